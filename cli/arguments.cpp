#include "arguments.h"

#include "csv_run.h"
#include "utf8.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string_view>

namespace {

// Applies an option, with its value when it takes one, to `command`; returns the mistake in
// the value, empty when there is none.
using ApplyOption = std::string (*)(std::string_view value, Command& command);

struct OptionRule {
    std::u16string_view name;
    bool takesValue;
    bool csvOnly;  // given without --csv, a usage error
    ApplyOption apply;
};

std::string SetCsv(std::string_view, Command& command)
{
    command.kind = CommandKind::Csv;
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
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string_view::npos;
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
    std::string mistake;
    command.fields = ParseFieldChoice(text, mistake);
    return mistake;
}

constexpr OptionRule kOptions[] = {
    {u"--csv", false, false, SetCsv},
    {u"--strict", false, false, SetStrict},
    {u"--warnings", false, true, SetWarnings},
    {u"--jobs", true, true, SetJobs},
    {u"--fields", true, true, SetFields},
    {u"--help", false, false, SetHelp},
    {u"--version", false, false, SetVersion},
};

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool LooksLikeOption(std::u16string_view argument)
{
    return argument.size() >= 2 && argument[0] == u'-' && (argument[1] == u'-' || IsAsciiLetter(argument[1]));
}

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
    Command command;
    command.kind = CommandKind::UsageError;
    command.mistake = std::move(mistake);
    return command;
}

std::string Counted(std::size_t count, std::string_view singular)
{
    return std::to_string(count) + " " + std::string(singular) + (count == 1 ? "" : "s");
}

// The checks that need every argument: the operands' count and options that need --csv.
Command Complete(Command command, const OptionRule* csvOnlyOption, const std::vector<std::u16string>& arguments)
{
    if (command.kind == CommandKind::Csv) {
        if (command.operands.size() > 1) {
            return UsageError("--csv reads one FILE, " + std::to_string(command.operands.size()) + " given");
        }
        if (!command.operands.empty() && arguments[command.operands.front()] != u"-") {
            command.inputFile = command.operands.front();
        }
        return command;
    }
    if (csvOnlyOption != nullptr) return UsageError(Utf8(csvOnlyOption->name) + " works only with --csv");
    if (arguments.empty()) return UsageError("no coordinates given");
    if (command.operands.size() != kFieldCount) {
        return UsageError(Counted(command.operands.size(), "coordinate") + " given, " +
                          std::to_string(kFieldCount) + " needed");
    }
    return command;
}

} // namespace

Command ParseArguments(const std::vector<std::u16string>& arguments)
{
    Command command;
    const OptionRule* csvOnlyOption = nullptr;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            command.operands.push_back(i);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find(u'=');
        const OptionRule* rule = FindOption(argument.substr(0, equals));
        if (rule == nullptr) return UsageError("unknown option " + Utf8(argument));
        const std::string name = Utf8(rule->name);
        std::string value;
        if (equals != std::u16string_view::npos) {
            if (!rule->takesValue) return UsageError(name + " takes no value");
            value = Utf8(argument.substr(equals + 1));
        } else if (rule->takesValue) {
            if (++i == arguments.size()) return UsageError(name + " needs a value");
            value = Utf8(arguments[i]);
        }
        std::string mistake = rule->apply(value, command);
        if (!mistake.empty()) return UsageError(mistake.insert(0, name + ": "));
        if (command.kind == CommandKind::Help || command.kind == CommandKind::Version) return command;
        if (rule->csvOnly && csvOnlyOption == nullptr) csvOnlyOption = rule;
    }
    return Complete(std::move(command), csvOnlyOption, arguments);
}
