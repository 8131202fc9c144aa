/*
 * Takes the elbow options and their values out of a command line and turns them into checked
 * settings. TakeElbowArguments walks the arguments once, keeps each value in a table of five
 * options and passes the other arguments on with their indexes. Resolve reads that table only
 * after the walk, and only if an option was met and no mistake was noted, so the options may come
 * in any order. The settings are filled in one go at the end, so a mistake leaves them unset.
 */
#include "elbow_arguments.h"

#include "angle_kernel.h"
#include "utf8.h"

#include <cmath>

namespace {

struct Option {
    std::u16string_view name;
    // Empty until the option is met, which tells an absent option from one given an empty value.
    std::optional<std::u16string> value;
};

std::string Utf8(std::u16string_view text)
{
    std::string utf8;
    AppendUtf8FromUtf16(text, utf8);
    return utf8;
}

// A text that holds one number, read as a coordinate is, and nothing else but white space.
std::optional<double> Number(std::u16string_view text)
{
    const std::string utf8 = Utf8(text);
    const CoordinateReading reading = ReadCoordinate(std::string_view(utf8));
    // White space may follow the number, but nothing else: "45 " gives 45, "45x" gives nothing.
    if (!reading.hasNumber || !IsBlank(std::string_view(utf8).substr(reading.numberEnd))) return std::nullopt;
    return reading.value;
}

std::string Mistake(std::u16string_view option, std::string_view wants, const std::u16string& value)
{
    return Utf8(option) + " takes " + std::string(wants) + ", not \"" + Utf8(value) + "\"";
}

// Turns the option values into settings; false with `error` set at the first mistake.
bool Resolve(Option (&options)[5], ElbowArguments& taken)
{
    // The names bind by position, so they must keep the order of the table in TakeElbowArguments.
    const auto& [elbow, angle, units, kerf, stations] = options;
    if (!elbow.value) {
        taken.error = "--angle, --units, --kerf and --stations go with --elbow NAME";
        return false;
    }
    ElbowSettings settings;
    std::optional<fittings::Fitting> fitting = fittings::FindFitting(Utf8(*elbow.value), &taken.error);
    if (!fitting) return false;
    settings.fitting = std::move(*fitting);
    if (angle.value) {
        // Stored before the later options are checked, so the angle can be set although `settings`
        // stays empty.
        taken.angle = Number(*angle.value);
        if (!taken.angle) {
            taken.error = Mistake(angle.name, "a number of degrees", *angle.value);
            return false;
        }
    }
    if (units.value) {
        settings.inches = *units.value == u"in";
        if (!settings.inches && *units.value != u"mm") {
            taken.error = Mistake(units.name, "in or mm", *units.value);
            return false;
        }
    }
    if (kerf.value) {
        const std::optional<double> mm = Number(*kerf.value);
        // !(x >= 0) refuses NaN as well as negative widths; infinity passes that test and needs
        // the second one.
        if (!mm || !(*mm >= 0) || !std::isfinite(*mm)) {
            taken.error = Mistake(kerf.name, "a width in millimetres, 0 or more", *kerf.value);
            return false;
        }
        settings.kerfMm = *mm;
    }
    if (stations.value) {
        settings.stations = *stations.value == u"16" ? 16 : 8;
        if (*stations.value != u"8" && *stations.value != u"16") {
            taken.error = Mistake(stations.name, "8 or 16", *stations.value);
            return false;
        }
    }
    taken.settings = std::move(settings);
    return true;
}

} // namespace

ElbowArguments TakeElbowArguments(const std::vector<std::u16string>& arguments)
{
    Option options[5] = {{u"--elbow", {}}, {u"--angle", {}}, {u"--units", {}}, {u"--kerf", {}}, {u"--stations", {}}};
    ElbowArguments taken;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        // Stays set once met, so the "--" itself and what follows it go to `rest`, even an
        // "--angle".
        optionsEnd |= argument == u"--";
        Option* matched = nullptr;
        std::optional<std::u16string> inlineValue;
        for (Option& option : options) {
            if (optionsEnd) break;
            if (argument == option.name) {
                matched = &option;
            } else if (argument.size() > option.name.size() && argument.substr(0, option.name.size()) == option.name &&
                       argument[option.name.size()] == u'=') {
                matched = &option;
                // "--kerf=3" gives "3"; "--kerf=" gives an empty value, which still counts as
                // given.
                inlineValue = std::u16string(argument.substr(option.name.size() + 1));
            }
        }
        if (matched == nullptr) {
            taken.rest.push_back(arguments[i]);
            taken.restIndex.push_back(i);
            continue;
        }
        taken.asked = true;
        // Only the end of the command line counts as a missing value; otherwise the next argument
        // is taken, whatever it looks like.
        if (!inlineValue && i + 1 == arguments.size()) {
            if (taken.error.empty()) taken.error = Utf8(matched->name) + " needs a value";
            continue;
        }
        if (matched->value && taken.error.empty()) taken.error = Utf8(matched->name) + " is given twice";
        // The ++i steps over the value, so it is neither matched as an option nor copied to
        // `rest`.
        matched->value = inlineValue ? *inlineValue : arguments[++i];
    }
    if (taken.asked && taken.error.empty()) Resolve(options, taken);
    return taken;
}
