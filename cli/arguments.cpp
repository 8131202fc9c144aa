/*
 * Turns the command line into one Command, or into a usage error with its message. ParseArguments
 * walks the arguments once, finds each option in kOptions and lets the rule's function write into
 * the Command; operands are kept as indices into the argument list. Options may come in any order,
 * so NeedingOptions only notes those that depend on others or exclude them, and Complete judges
 * them after the walk, handing over to CompleteLine or CompletePcf for those modes. The first
 * mistake found is the one reported.
 */
#include "arguments.h"

#include "angle_kernel.h"
#include "csv_run.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <string_view>

namespace {

// Applies an option, with its value when it takes one, to `command`; returns the mistake in
// the value, empty when there is none.
using ApplyOption = std::string (*)(std::string_view value, Command& command);

// What an option needs beside it; given without that, a usage error. ElbowOrCutList: --elbow,
// or --pcf with --cut-list; LineOrCutList: --line, or --pcf with --cut-list.
enum class Needs { Nothing, Csv, CsvOrLine, Elbow, ElbowOrCutList, Line, LineOrCutList, Pcf, CutList };

// One row of the option table. `apply` also identifies the row: IsPcfOption and NeedingOptions
// compare it with SetPcf and SetLine, so no other row may share these two functions.
struct OptionRule {
    std::u16string_view name;
    bool takesValue;
    Needs needs;
    ApplyOption apply;
};

std::string SetCsv(std::string_view, Command& command)
{
    // With --line this kind is only a passing mark, which CompleteLine turns into lineCsv.
    command.kind = CommandKind::Csv;
    return {};
}

// Writes nothing: NeedingOptions::line records the mode, and leaving `kind` alone lets
// CompleteLine still see whether --csv was given.
std::string SetLine(std::string_view, Command&) { return {}; }

std::string SetPcf(std::string_view, Command& command)
{
    // This overwrites the kind of an earlier --csv, but NeedingOptions still remembers that option
    // and CompletePcf refuses the pair.
    command.kind = CommandKind::Pcf;
    return {};
}

std::string SetSummary(std::string_view, Command& command)
{
    command.pcfSummary = true;
    return {};
}

std::string SetCutList(std::string_view, Command& command)
{
    command.cutList = true;
    return {};
}

std::string SetMaterials(std::string_view, Command& command)
{
    command.materials = true;
    return {};
}

std::string SetPipeSeries(std::string_view text, Command& command)
{
    // The names must match exactly, so ASME in capitals is refused.
    if (text == "asme") {
        command.pipeSeries = fittings::PipeSeries::Asme;
    } else if (text == "en") {
        command.pipeSeries = fittings::PipeSeries::En;
    } else if (text == "ks") {
        command.pipeSeries = fittings::PipeSeries::Ks;
    } else {
        return std::string(text) + " is not asme, en or ks";
    }
    return {};
}

std::string SetStrict(std::string_view, Command& command)
{
    command.strict = true;
    return {};
}

std::string SetWarnings(std::string_view, Command& command)
{
    command.warnings = true;
    return {};
}

std::string SetHelp(std::string_view, Command& command)
{
    command.kind = CommandKind::Help;
    return {};
}

std::string SetVersion(std::string_view, Command& command)
{
    command.kind = CommandKind::Version;
    return {};
}

// A count of jobs from 1 to kMostJobs in decimal digits.
std::string SetJobs(std::string_view text, Command& command)
{
    // With at most three digits the sum below cannot overflow. Leading zeros count as digits: 007
    // is 7, while 0007 is refused.
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string_view::npos;
    // 0 stands for every unreadable text and fails the range check below. For 12 the sum runs 0 *
    // 10 + 1 = 1, then 1 * 10 + 2 = 12.
    const std::size_t jobs = !digits ? 0 : std::accumulate(text.begin(), text.end(), std::size_t{0},
                                                           [](std::size_t value, char digit) {
                                                               return value * 10 + static_cast<std::size_t>(digit - '0');
                                                           });
    if (jobs == 0 || jobs > kMostJobs) {
        return std::string(text) + " is not 1 to " + std::to_string(kMostJobs);
    }
    command.jobs = jobs;
    return {};
}

std::string SetFields(std::string_view text, Command& command)
{
    // The list stays text for now, because its meaning depends on the mode: CompleteLine reads it
    // with ParsePointFields, Complete with ParseFieldChoice for --csv.
    command.fieldList = std::string(text);
    return {};
}

// A text that holds one number, read as a coordinate is, and nothing else but white space.
std::optional<double> OneNumber(std::string_view text)
{
    const CoordinateReading reading = ReadCoordinate(text);
    // The rest behind the number has to be checked here: 12mm leaves mm and is refused.
    if (!reading.hasNumber || !IsBlank(text.substr(reading.numberEnd))) return std::nullopt;
    return reading.value;
}

// The settings the elbow options fill in, whichever of them comes first.
ElbowSettings& Elbow(Command& command)
{
    // Created on first use, so that --kerf or --units may stand before --elbow, and a Command
    // without any elbow option has no settings at all.
    if (!command.elbow) command.elbow.emplace();
    return *command.elbow;
}

// True once --elbow has named a fitting (FindFitting names every fitting it finds).
bool NamesFitting(const Command& command) { return command.elbow && !command.elbow->fitting.name.empty(); }

std::string SetElbow(std::string_view text, Command& command)
{
    std::string mistake;
    std::optional<fittings::Fitting> fitting = fittings::FindFitting(text, &mistake);
    // Only the fitting is replaced; units, kerf and stations given earlier stay.
    if (fitting) Elbow(command).fitting = std::move(*fitting);
    return mistake;
}

std::string SetKnownAngle(std::string_view text, Command& command)
{
    // An empty optional marks the unreadable text, and the next line turns it into the message.
    command.knownAngle = OneNumber(text);
    return command.knownAngle ? std::string() : std::string(text) + " is not a number of degrees";
}

std::string SetUnits(std::string_view text, Command& command)
{
    if (text != "in" && text != "mm") return std::string(text) + " is not in or mm";
    Elbow(command).inches = text == "in";
    return {};
}

std::string SetKerf(std::string_view text, Command& command)
{
    const std::optional<double> mm = OneNumber(text);
    // The negated comparison also refuses NaN, which a test for *mm < 0 would let through.
    if (!mm || !(*mm >= 0) || !std::isfinite(*mm)) return std::string(text) + " is not 0 or more millimetres";
    Elbow(command).kerfMm = *mm;
    return {};
}

// A length of 0 or more millimetres (`positive`: more than 0).
std::optional<double> Millimetres(std::string_view text, bool positive)
{
    const std::optional<double> mm = OneNumber(text);
    // Zero passes unless `positive` is set: a gap of 0 is accepted, a stock length of 0 is not.
    if (!mm || !std::isfinite(*mm) || !(*mm >= 0) || (positive && !(*mm > 0))) return std::nullopt;
    return mm;
}

std::string SetGap(std::string_view text, Command& command)
{
    const std::optional<double> mm = Millimetres(text, false);
    if (!mm) return std::string(text) + " is not 0 or more millimetres";
    command.gapMm = *mm;
    return {};
}

std::string SetStock(std::string_view text, Command& command)
{
    command.stockMm = Millimetres(text, true);
    return command.stockMm ? std::string() : std::string(text) + " is not a length of more than 0 millimetres";
}

std::string SetMinimumPiece(std::string_view text, Command& command)
{
    command.minimumPieceMm = Millimetres(text, false);
    return command.minimumPieceMm ? std::string() : std::string(text) + " is not 0 or more millimetres";
}

std::string SetStations(std::string_view text, Command& command)
{
    // Compared as text, so 08 and 8.0 are refused too.
    if (text != "8" && text != "16") return std::string(text) + " is not 8 or 16";
    Elbow(command).stations = text == "16" ? 16 : 8;
    return {};
}

// A new option needs a row here. If it also needs a new kind of companion, Needs,
// NeedingOptions::Note and the checks in Complete must learn of it. Functions in rows that take no
// value are called with an empty one.
constexpr OptionRule kOptions[] = {
    {u"--csv", false, Needs::Nothing, SetCsv},
    {u"--strict", false, Needs::Nothing, SetStrict},
    {u"--warnings", false, Needs::Csv, SetWarnings},
    {u"--jobs", true, Needs::Csv, SetJobs},
    {u"--fields", true, Needs::CsvOrLine, SetFields},
    {u"--elbow", true, Needs::Nothing, SetElbow},
    {u"--angle", true, Needs::Elbow, SetKnownAngle},
    {u"--units", true, Needs::ElbowOrCutList, SetUnits},
    {u"--kerf", true, Needs::ElbowOrCutList, SetKerf},
    {u"--stations", true, Needs::Elbow, SetStations},
    {u"--line", false, Needs::Nothing, SetLine},
    {u"--gap", true, Needs::LineOrCutList, SetGap},
    {u"--stock", true, Needs::LineOrCutList, SetStock},
    {u"--min-piece", true, Needs::Line, SetMinimumPiece},
    {u"--pcf", false, Needs::Nothing, SetPcf},
    {u"--summary", false, Needs::Pcf, SetSummary},
    {u"--pipe-od", true, Needs::Pcf, SetPipeSeries},
    {u"--cut-list", false, Needs::Pcf, SetCutList},
    {u"--materials", false, Needs::CutList, SetMaterials},
    {u"--help", false, Needs::Nothing, SetHelp},
    {u"--version", false, Needs::Nothing, SetVersion},
};

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A minus sign alone is not enough, because coordinates may be negative: -100, -.5 and a single -
// are operands, while -x and --csv count as options.
bool LooksLikeOption(std::u16string_view argument)
{
    return argument.size() >= 2 && argument[0] == u'-' && (argument[1] == u'-' || IsAsciiLetter(argument[1]));
}

// Finds whole names only; an abbreviation such as --str gives null and ends as an unknown option.
const OptionRule* FindOption(std::u16string_view name)
{
    const OptionRule* const rule = std::find_if(std::begin(kOptions), std::end(kOptions),
                                                [name](const OptionRule& option) { return option.name == name; });
    return rule == std::end(kOptions) ? nullptr : rule;
}

std::string Utf8(std::u16string_view text)
{
    std::string utf8;
    AppendUtf8FromUtf16(text, utf8);
    return utf8;
}

Command UsageError(std::string mistake)
{
    // A fresh Command, so nothing of the half-read one reaches the caller.
    Command command;
    command.kind = CommandKind::UsageError;
    command.mistake = std::move(mistake);
    return command;
}

// Gives 1 coordinate, but 0 coordinates and 5 coordinates.
std::string Counted(std::size_t count, std::string_view singular)
{
    return std::to_string(count) + " " + std::string(singular) + (count == 1 ? "" : "s");
}

bool IsPcfOption(const OptionRule& rule)
{
    // --pcf itself must count; otherwise notPcf would hold it and CompletePcf would refuse every
    // --pcf run.
    return rule.needs == Needs::Pcf || rule.needs == Needs::CutList || rule.needs == Needs::ElbowOrCutList ||
           rule.needs == Needs::LineOrCutList || rule.apply == SetPcf;
}

// The first option given that needs --csv (alone, or with --line), the first that needs
// --elbow, the first that needs --line, the first that needs --pcf, the first that needs
// --cut-list (or goes with it), the first that is no PCF option, --line and --pcf themselves.
struct NeedingOptions {
    // Each pointer leads into kOptions, or is null when no such option was given.
    const OptionRule* csvOnly = nullptr;
    const OptionRule* csv = nullptr;
    const OptionRule* elbow = nullptr;
    const OptionRule* lineOnly = nullptr;
    const OptionRule* pcfOnly = nullptr;
    const OptionRule* cutList = nullptr;
    // Also catches options that need nothing themselves, such as --strict and --elbow.
    const OptionRule* notPcf = nullptr;
    const OptionRule* line = nullptr;
    const OptionRule* pcf = nullptr;

    // One option can fill several places: --units counts for elbow and cutList, --gap for lineOnly
    // and cutList, --materials for pcfOnly and cutList. Which place matters depends on the mode
    // that Complete finds.
    void Note(const OptionRule& rule)
    {
        // A place once filled stays, so the message names the option that came first on the
        // command line.
        const auto first = [&rule](const OptionRule*& noted, bool applies) {
            if (applies && noted == nullptr) noted = &rule;
        };
        const Needs needs = rule.needs;
        first(csvOnly, needs == Needs::Csv);
        first(csv, needs == Needs::Csv || needs == Needs::CsvOrLine);
        first(elbow, needs == Needs::Elbow || needs == Needs::ElbowOrCutList);
        first(lineOnly, needs == Needs::Line || needs == Needs::LineOrCutList);
        first(pcfOnly, needs == Needs::Pcf || needs == Needs::CutList);
        first(cutList, needs == Needs::CutList || needs == Needs::ElbowOrCutList || needs == Needs::LineOrCutList);
        first(notPcf, !IsPcfOption(rule));
        first(line, rule.apply == SetLine);
        first(pcf, rule.apply == SetPcf);
    }
};

// --pcf reads every operand as a FILE and takes only its own options; those of the cut list
// only with --cut-list, and not with --summary.
Command CompletePcf(Command command, const NeedingOptions& needing)
{
    if (needing.notPcf != nullptr) return UsageError(Utf8(needing.notPcf->name) + " does not go with --pcf");
    // So --pcf --gap 3 is refused here, while --pcf --cut-list --gap 3 passes.
    if (!command.cutList && needing.cutList != nullptr) {
        return UsageError(Utf8(needing.cutList->name) + " works only with --cut-list");
    }
    if (command.cutList && command.pcfSummary) return UsageError("--summary does not go with --cut-list");
    command.kind = CommandKind::Pcf;
    return command;
}

// The FILE of a mode that reads one: none for standard input or "-".
Command TakeInputFile(Command command, std::string_view mode, const std::vector<std::u16string>& arguments)
{
    if (command.operands.size() > 1) {
        return UsageError(std::string(mode) + " reads one FILE, " + std::to_string(command.operands.size()) + " given");
    }
    // The operand is an index, so its text is looked up in `arguments`; inputFile receives the
    // index as well.
    if (!command.operands.empty() && arguments[command.operands.front()] != u"-") {
        command.inputFile = command.operands.front();
    }
    return command;
}

// --line reads points from one FILE; --csv asks for its rows as CSV, and the elbow options
// shape the marks and lengths with or without --elbow.
Command CompleteLine(Command command, const NeedingOptions& needing, const std::vector<std::u16string>& arguments)
{
    if (needing.pcf != nullptr) return UsageError("--line does not go with --pcf");
    if (needing.pcfOnly != nullptr) return UsageError(Utf8(needing.pcfOnly->name) + " works only with --pcf");
    // Stops --warnings and --jobs. --fields is noted only under `csv`, so it works here with or
    // without --csv.
    if (needing.csvOnly != nullptr) return UsageError(Utf8(needing.csvOnly->name) + " does not go with --line");
    // The elbow options are not checked against --elbow in this mode, so --angle has to be refused
    // by itself.
    if (command.knownAngle) return UsageError("--angle does not go with --line");
    if (command.fieldList) {
        std::string mistake;
        command.pointFields = ParsePointFields(*command.fieldList, mistake);
        if (!command.pointFields) return UsageError("--fields: " + mistake);
    }
    // Must come before the next line, which overwrites the kind that --csv has left.
    command.lineCsv = command.kind == CommandKind::Csv;
    command.kind = CommandKind::Line;
    return TakeInputFile(std::move(command), "--line", arguments);
}

// The checks that need every argument: the operands' count and options that need another.
Command Complete(Command command, const NeedingOptions& needing, const std::vector<std::u16string>& arguments)
{
    // The two modes come first, because they permit options that the checks below refuse, such as
    // --gap without --elbow. With both given, CompleteLine reports the conflict, whatever their
    // order.
    if (needing.line != nullptr) return CompleteLine(std::move(command), needing, arguments);
    if (needing.pcf != nullptr) return CompletePcf(std::move(command), needing);
    if (needing.lineOnly != nullptr) {
        // --min-piece belongs to --line alone; --gap and --stock are also used by the cut list, so
        // their message names both ways.
        const bool cutListToo = needing.lineOnly->needs == Needs::LineOrCutList;
        return UsageError(Utf8(needing.lineOnly->name) + " works only with --line" +
                          (cutListToo ? " or --pcf --cut-list" : ""));
    }
    if (needing.pcfOnly != nullptr) return UsageError(Utf8(needing.pcfOnly->name) + " works only with --pcf");
    // Asks for a named fitting, not just for command.elbow, since --units alone already creates
    // the settings.
    if (needing.elbow != nullptr && !NamesFitting(command)) {
        return UsageError(Utf8(needing.elbow->name) + " works only with --elbow");
    }
    // --angle needs --elbow itself, so the check above has made sure of a fitting by now. The
    // angle replaces the coordinates, hence no operands.
    if (command.knownAngle) {
        if (command.kind == CommandKind::Csv) return UsageError("--angle does not go with --csv");
        if (!command.operands.empty()) {
            return UsageError(Counted(command.operands.size(), "coordinate") + " given with --angle, none needed");
        }
    }
    if (command.kind == CommandKind::Csv) {
        if (command.fieldList) {
            std::string mistake;
            command.fields = ParseFieldChoice(*command.fieldList, mistake);
            if (!command.fields) return UsageError("--fields: " + mistake);
        }
        return TakeInputFile(std::move(command), "--csv", arguments);
    }
    // Past this point --csv was not given, so --warnings, --jobs and --fields have nothing to act
    // on.
    if (needing.csv != nullptr) return UsageError(Utf8(needing.csv->name) + " works only with --csv");
    if (command.knownAngle) {
        command.kind = CommandKind::KnownAngle;
        return command;
    }
    // With --elbow the message also offers --angle, which would have done instead of coordinates.
    if (command.operands.empty()) {
        return UsageError(command.elbow ? "no coordinates or --angle given" : "no coordinates given");
    }
    if (command.operands.size() != kFieldCount) {
        return UsageError(Counted(command.operands.size(), "coordinate") + " given, " +
                          std::to_string(kFieldCount) + " needed");
    }
    // No mode option was given, so `kind` still has its initial value; the operands are exactly
    // the coordinates needed.
    return command;
}

} // namespace

Command ParseArguments(const std::vector<std::u16string>& arguments)
{
    Command command;
    NeedingOptions needing;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        // After -- every argument is an operand, so even a text such as -x can be passed as one.
        if (optionsEnded || !LooksLikeOption(argument)) {
            command.operands.push_back(i);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find(u'=');
        // Without an equals sign `equals` is npos, and substr then takes the whole argument as the
        // name.
        const OptionRule* rule = FindOption(argument.substr(0, equals));
        if (rule == nullptr) return UsageError("unknown option " + Utf8(argument));
        const std::string name = Utf8(rule->name);
        std::string value;
        if (equals != std::u16string_view::npos) {
            // Even an empty value is refused: --csv= is a mistake, while --fields= passes an empty
            // text on to its function.
            if (!rule->takesValue) return UsageError(name + " takes no value");
            value = Utf8(argument.substr(equals + 1));
        } else if (rule->takesValue) {
            // The next argument is the value whatever it looks like, so --angle -30 works and
            // --fields --csv takes --csv as its list. Advancing i also keeps the loop from reading
            // the value again as an argument of its own.
            if (++i == arguments.size()) return UsageError(name + " needs a value");
            value = Utf8(arguments[i]);
        }
        std::string mistake = rule->apply(value, command);
        // For --jobs 0 the message starts with --jobs: 0 is not 1 to, followed by the limit.
        if (!mistake.empty()) return UsageError(mistake.insert(0, name + ": "));
        // Returns at once, so whatever follows --help or --version is not looked at and unmet
        // needs of earlier options do not matter. A mistake that stands before them has already
        // been reported.
        if (command.kind == CommandKind::Help || command.kind == CommandKind::Version) return command;
        needing.Note(*rule);
    }
    return Complete(std::move(command), needing, arguments);
}
