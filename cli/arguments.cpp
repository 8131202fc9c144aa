#include "arguments.h"

#include "field_splitter.h"

namespace {

Command ParseCsvArguments(const std::vector<std::u16string>& arguments)
{
    if (arguments.size() == 1) return {CommandKind::Csv, std::nullopt};
    if (arguments.size() != 2) return {CommandKind::UsageError, std::nullopt};
    if (arguments[1] == u"-") return {CommandKind::Csv, std::nullopt};
    return {CommandKind::Csv, std::size_t{1}};
}

} // namespace

Command ParseArguments(const std::vector<std::u16string>& arguments)
{
    if (arguments.size() == kFieldCount) return {CommandKind::Angle, std::nullopt};
    if (arguments.empty()) return {CommandKind::UsageError, std::nullopt};
    const std::u16string& first = arguments.front();
    if (first == u"--csv") return ParseCsvArguments(arguments);
    if (arguments.size() != 1) return {CommandKind::UsageError, std::nullopt};
    if (first == u"--help") return {CommandKind::Help, std::nullopt};
    if (first == u"--version") return {CommandKind::Version, std::nullopt};
    return {CommandKind::UsageError, std::nullopt};
}
