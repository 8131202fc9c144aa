#include "arguments.h"

#include "field_splitter.h"

namespace {

// The arguments after --csv: --strict, and at most one FILE ("-" for standard input).
Command ParseCsvArguments(const std::vector<std::u16string>& arguments)
{
    Command command{CommandKind::Csv, std::nullopt, false};
    bool fileSeen = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--strict") {
            command.strict = true;
            continue;
        }
        if (fileSeen) return {CommandKind::UsageError, std::nullopt, false};
        fileSeen = true;
        if (arguments[i] != u"-") command.inputFile = i;
    }
    return command;
}

} // namespace

Command ParseArguments(const std::vector<std::u16string>& arguments)
{
    if (arguments.size() == kFieldCount) return {CommandKind::Angle, std::nullopt, false};
    if (arguments.empty()) return {CommandKind::UsageError, std::nullopt, false};
    const std::u16string& first = arguments.front();
    if (first == u"--csv") return ParseCsvArguments(arguments);
    if (arguments.size() != 1) return {CommandKind::UsageError, std::nullopt, false};
    if (first == u"--help") return {CommandKind::Help, std::nullopt, false};
    if (first == u"--version") return {CommandKind::Version, std::nullopt, false};
    return {CommandKind::UsageError, std::nullopt, false};
}
