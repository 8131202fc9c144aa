#include "arguments.h"

#include "csv_run.h"
#include "field_splitter.h"

namespace {

constexpr std::u16string_view kJobsOption = u"--jobs";

// A count of jobs from 1 to kMostJobs in decimal digits; 0 for anything else.
std::size_t ParseJobs(std::u16string_view text)
{
    if (text.empty() || text.size() > 3) return 0;
    std::size_t jobs = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        jobs = jobs * 10 + static_cast<std::size_t>(c - u'0');
    }
    return jobs <= kMostJobs ? jobs : 0;
}

Command UsageError() { return {CommandKind::UsageError, std::nullopt, false, 0}; }

// The arguments after --csv: --strict, --jobs N (or --jobs=N), and at most one FILE ("-" for
// standard input).
Command ParseCsvArguments(const std::vector<std::u16string>& arguments)
{
    Command command{CommandKind::Csv, std::nullopt, false, 0};
    bool fileSeen = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        if (argument == u"--strict") {
            command.strict = true;
        } else if (argument == kJobsOption) {
            if (++i == arguments.size() || (command.jobs = ParseJobs(arguments[i])) == 0) return UsageError();
        } else if (argument.substr(0, kJobsOption.size() + 1) == u"--jobs=") {
            command.jobs = ParseJobs(argument.substr(kJobsOption.size() + 1));
            if (command.jobs == 0) return UsageError();
        } else if (fileSeen) {
            return UsageError();
        } else {
            fileSeen = true;
            if (argument != u"-") command.inputFile = i;
        }
    }
    return command;
}

constexpr std::u16string_view kPipeOdOption = u"--pipe-od";

// asme, en or ks; empty for anything else.
std::optional<fittings::PipeSeries> ParsePipeSeries(std::u16string_view text)
{
    if (text == u"asme") return fittings::PipeSeries::Asme;
    if (text == u"en") return fittings::PipeSeries::En;
    if (text == u"ks") return fittings::PipeSeries::Ks;
    return std::nullopt;
}

// The arguments after --pcf: --summary, --pipe-od X (or --pipe-od=X), and FILEs ("-" for
// standard input); after "--" every argument is a FILE.
Command ParsePcfArguments(const std::vector<std::u16string>& arguments)
{
    Command command{CommandKind::Pcf, std::nullopt, false, 0};
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        std::optional<fittings::PipeSeries> series;
        if (optionsEnded || argument == u"-" || argument.substr(0, 2) != u"--") {
            command.pcfFiles.push_back(i);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--summary") {
            command.pcfSummary = true;
        } else if (argument == kPipeOdOption) {
            if (++i == arguments.size() || !(series = ParsePipeSeries(arguments[i]))) return UsageError();
            command.pipeSeries = *series;
        } else if (argument.substr(0, kPipeOdOption.size() + 1) == u"--pipe-od=") {
            if (!(series = ParsePipeSeries(argument.substr(kPipeOdOption.size() + 1)))) return UsageError();
            command.pipeSeries = *series;
        } else {
            return UsageError();
        }
    }
    return command;
}

} // namespace

Command ParseArguments(const std::vector<std::u16string>& arguments)
{
    // Before the six coordinates: --pcf and five files are files.
    if (!arguments.empty() && arguments.front() == u"--pcf") return ParsePcfArguments(arguments);
    if (arguments.size() == kFieldCount) return {CommandKind::Angle, std::nullopt, false, 0};
    if (arguments.empty()) return UsageError();
    const std::u16string& first = arguments.front();
    if (first == u"--csv") return ParseCsvArguments(arguments);
    if (arguments.size() != 1) return UsageError();
    if (first == u"--help") return {CommandKind::Help, std::nullopt, false, 0};
    if (first == u"--version") return {CommandKind::Version, std::nullopt, false, 0};
    return UsageError();
}
