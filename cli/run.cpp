#include "run.h"

#include "angle.h"
#include "angle_kernel.h"
#include "arguments.h"
#include "csv_run.h"
#include "elbow_arguments.h"
#include "utf8.h"

#include <string_view>
#include <thread>

namespace {

constexpr std::string_view kUsage =
    "Usage: korvath-angle X1 Y1 Z1 X2 Y2 Z2\n"
    "       korvath-angle --csv [--strict] [--jobs N] [FILE]\n"
    "       korvath-angle --elbow NAME [--units in|mm] [--kerf MM] [--stations 8|16]\n"
    "                     X1 Y1 Z1 X2 Y2 Z2 | --angle DEG | --csv [OPTIONS] [FILE]\n"
    "       korvath-angle --help | --version\n";

constexpr std::string_view kUsageHint = "Try 'korvath-angle --help' for more information.\n";

constexpr std::string_view kHelpBody =
    "\n"
    "Computes the angle between vector 1 (X1, Y1, Z1), which runs to the elbow, and\n"
    "vector 2 (X2, Y2, Z2), which runs on from it: the angle to which the elbow is trimmed.\n"
    "\n"
    "Six coordinates: prints the angle as the Korvath window shows it. A vector shorter\n"
    "than 1 is refused with a message on standard error. A coordinate reads as the window\n"
    "reads it: its leading number, so 1,200.5 reads 1 and a text without a number 0.\n"
    "\n"
    "--csv: reads lines of six coordinates from FILE, or from standard input when FILE is\n"
    "missing or \"-\". Fields are separated by tabs or semicolons, or by commas when a line\n"
    "holds exactly five: the first of tab, semicolon and comma that occurs exactly five\n"
    "times outside quotes separates the line. Fields may be quoted as in RFC 4180: a field\n"
    "that starts with a double quote (after any spaces) runs to the closing quote, separators\n"
    "included, and \"\" inside it is one quote; a line whose quoted field is still open at\n"
    "its end is malformed. The text between the quotes then reads as the window reads it.\n"
    "Each line is written back as it came, with two added columns in the line's own\n"
    "separator: the angle with two decimals, and the reason when there is none (\"vector\n"
    "shorter than 1\", \"not six fields\", \"quoted field runs past the line end\", \"line\n"
    "too long\" beyond 1 MiB). A first line of six fields none of which holds a number,\n"
    "such as X1;Y1;Z1;X2;Y2;Z2, is a header and gets the headings \"angle\" and \"reason\".\n"
    "Empty lines are copied as they are. UTF-8; a byte-order mark and CR LF line ends are\n"
    "kept.\n"
    "\n"
    "--strict: a field that holds anything besides white space and one number (an empty\n"
    "field too) makes its line malformed, with a reason that names the column and its\n"
    "text, such as: column 2 (Y1) is not a number: 1,200.5 (quoted as a field when it\n"
    "holds the separator or a quote).\n"
    "\n"
    "--jobs N: calculates on N threads at once (1 to 64; the default is one for each\n"
    "core), past 256 KiB of input a batch of lines for each; the output keeps the\n"
    "input's order. --jobs 1 calculates on one thread.\n"
    "\n"
    "--elbow NAME: also gives the marks for trimming a butt-weld elbow to the angle. NAME\n"
    "is NPS<size>-LR|SR|3D (ASME B16.9: NPS1/2-LR, NPS2-1/2-SR, NPS4-3D; R and OD are the\n"
    "standards' inch figures x 25.4), <n>A-LR|SR (KS B 1522 / JIS B 2311 with the KS/JIS\n"
    "pipe: 150A-LR has OD 165.2 mm, not NPS 6's 168.3), DN<n>-2D|3D|5D (EN 10253), or\n"
    "R<mm>-OD<mm> for any bend in hand (R152.4-OD114.3), in any case. An unknown name or\n"
    "size is a usage error whose message lists the sizes there are.\n"
    "\n"
    "After the angle line come the fitting with its R, OD and their source; the stock\n"
    "elbows: a 45 for a turn up to 45 where the class has one (not SR, not EN), a 90 up to\n"
    "90, and beyond that a whole 90 welded to a second elbow cut to the rest; exactly 45 or\n"
    "90 is a whole elbow, no cut; the offcut angle less the kerf; the heel (outside),\n"
    "centre-line and throat (inside) lengths of the cut, measured along the elbow from the\n"
    "end that is kept, with their length a degree; the lengths at 8 or 16 stations around\n"
    "the pipe from the heel; and the take-out R tan(angle/2), from where the runs' centre\n"
    "lines meet to each end. The marks are for the angle as shown, to two decimals, so that\n"
    "typing the angle read off the window gives the same marks.\n"
    "\n"
    "A turn of 180 degrees or more takes a return, not elbows: the angle line is printed\n"
    "and the refusal goes to standard error (exit status 1).\n"
    "\n"
    "--angle DEG: the marks for an angle already known, without coordinates.\n"
    "\n"
    "--csv with --elbow: five more columns between angle and reason: elbows (45, 90,\n"
    "90+45, 90+90, or none for a straight run), heel, centre, throat (empty when nothing is\n"
    "cut) and take-out; empty on a line without marks.\n"
    "\n"
    "--units in|mm: lengths in inches with three decimals (and, in the report, the nearest\n"
    "1/16 in, such as 8-5/8) or in millimetres with one decimal (the default). Every figure\n"
    "is rounded half up from its exact value: a length exactly halfway goes up, and inches\n"
    "are the exact millimetre value divided by exactly 25.4.\n"
    "\n"
    "--kerf MM: the width of the cut in millimetres (default 0), taken off the offcut.\n"
    "\n"
    "--stations 8|16: stations around the pipe in the report (default 8).\n"
    "\n"
    "Exit status: 0 success; 1 refused, or some line without an angle; 2 usage error,\n"
    "unreadable input, or output that cannot be written (a full disk, a failing device),\n"
    "which is reported as: korvath-angle: cannot write output: <reason>. A reader that\n"
    "closes the pipe early ends the program as it ends other tools.\n"
    "\n"
    "Examples:\n"
    "  $ korvath-angle 0 0 -100 200 500 -300\n"
    "   60.88 Degree\n"
    "  $ printf 'x1;y1;z1;x2;y2;z2\\n0;0;-100;200;500;-300\\n' | korvath-angle --csv\n"
    "  x1;y1;z1;x2;y2;z2;angle;reason\n"
    "  0;0;-100;200;500;-300;60.88;\n"
    "  $ printf '1,\"1,200.5\",0,0,1,0\\n' | korvath-angle --csv --strict\n"
    "  1,\"1,200.5\",0,0,1,0,,\"column 2 (Y1) is not a number: 1,200.5\"\n"
    "  $ korvath-angle --elbow NPS4-LR --angle 60\n"
    "  $ korvath-angle --elbow 150A-LR --units in --kerf 3 0 0 -100 200 500 -300\n";

int ReportWriteFailure(Host& host)
{
    host.StandardError().Write("korvath-angle: cannot write output: " +
                               host.StandardOutput().FailureReason() + "\n");
    return kExitUsage;
}

// Writes `text` to standard output; kExitUsage, reported, when it cannot be written.
int WriteOutput(std::string_view text, int status, Host& host)
{
    return host.StandardOutput().Write(text) ? status : ReportWriteFailure(host);
}

// The angle line, then the marks for `degrees` as the line shows it, or their refusal on
// standard error.
int WriteMarks(const std::string& angleLine, double degrees, const ElbowSettings& elbow, Host& host)
{
    const double shown = fittings::ShownDeflection(degrees);
    const std::string_view refusal = fittings::DeflectionRefusal(shown);
    if (refusal.empty()) return WriteOutput(angleLine + ElbowReport(elbow, shown), kExitSuccess, host);
    const int status = WriteOutput(angleLine, kExitRefused, host);
    host.StandardError().Write("korvath-angle: " + std::string(refusal) + "\n");
    return status;
}

int RunKnownAngle(double degrees, const ElbowSettings& elbow, Host& host)
{
    char text[kAngleTextCapacity];
    const char* const end = WriteAngleText(degrees, text);
    return WriteMarks(std::string(static_cast<const char*>(text), end) + "\n", degrees, elbow, host);
}

int RunAngle(const std::vector<std::u16string>& arguments, Host& host, const ElbowSettings* elbow = nullptr)
{
    const AngleResult result = CalculateAngle(arguments[0], arguments[1], arguments[2],
                                              arguments[3], arguments[4], arguments[5]);
    std::string line;
    AppendUtf8FromUtf16(result.accepted ? result.resultText : result.refusalMessage, line);
    line.push_back('\n');
    if (result.accepted && elbow != nullptr) {
        const AngleValue angle = AngleBetween(ParseCoordinate(arguments[0]), ParseCoordinate(arguments[1]),
                                              ParseCoordinate(arguments[2]), ParseCoordinate(arguments[3]),
                                              ParseCoordinate(arguments[4]), ParseCoordinate(arguments[5]));
        return WriteMarks(line, angle.degrees, *elbow, host);
    }
    if (result.accepted) return WriteOutput(line, kExitSuccess, host);
    host.StandardError().Write(line);
    return kExitRefused;
}

void ReportUnreadable(const std::vector<std::u16string>& arguments,
                      std::optional<std::size_t> inputFile, Host& host)
{
    std::string message = "korvath-angle: cannot read ";
    if (inputFile) {
        AppendUtf8FromUtf16(arguments[*inputFile], message);
    } else {
        message += "standard input";
    }
    message.push_back('\n');
    host.StandardError().Write(message);
}

// One job for each core.
std::size_t DefaultJobs()
{
    const std::size_t cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores > kMostJobs ? kMostJobs : cores;
}

int RunCsvCommand(const std::vector<std::u16string>& arguments, const Command& command,
                  Host& host, const ElbowSettings* elbow = nullptr)
{
    const std::optional<std::size_t> inputFile = command.inputFile;
    std::unique_ptr<ByteSource> file;
    if (inputFile) {
        file = host.OpenArgumentFile(*inputFile);
        if (!file) {
            ReportUnreadable(arguments, inputFile, host);
            return kExitUsage;
        }
    }
    CsvOptions options;
    options.strict = command.strict;
    options.jobs = command.jobs != 0 ? command.jobs : DefaultJobs();
    options.elbow = elbow;
    const CsvRunResult result =
        RunCsv(file ? *file : host.StandardInput(), host.StandardOutput(), options);
    if (result.readFailed) {
        ReportUnreadable(arguments, inputFile, host);
        return kExitUsage;
    }
    if (result.writeFailed) return ReportWriteFailure(host);
    return result.anyLineFailed ? kExitRefused : kExitSuccess;
}

int ReportUsageError(Host& host)
{
    host.StandardError().Write(std::string(kUsage) + std::string(kUsageHint));
    return kExitUsage;
}

// With --elbow: the rest of the command line reads as without it; its FILE keeps its index.
int RunWithElbow(const std::vector<std::u16string>& arguments, const ElbowArguments& elbow,
                 Host& host)
{
    if (!elbow.settings) {
        host.StandardError().Write("korvath-angle: " + elbow.error + "\n");
        return ReportUsageError(host);
    }
    if (elbow.angle) {
        if (!elbow.rest.empty()) return ReportUsageError(host);
        return RunKnownAngle(*elbow.angle, *elbow.settings, host);
    }
    Command command = ParseArguments(elbow.rest);
    if (command.inputFile) command.inputFile = elbow.restIndex[*command.inputFile];
    switch (command.kind) {
    case CommandKind::Angle:
        return RunAngle(elbow.rest, host, &*elbow.settings);
    case CommandKind::Csv:
        return RunCsvCommand(arguments, command, host, &*elbow.settings);
    default:
        return ReportUsageError(host);
    }
}

} // namespace

int RunKorvathAngle(const std::vector<std::u16string>& arguments, Host& host)
{
    const ElbowArguments elbow = TakeElbowArguments(arguments);
    if (elbow.asked) return RunWithElbow(arguments, elbow, host);
    const Command command = ParseArguments(arguments);
    switch (command.kind) {
    case CommandKind::Angle:
        return RunAngle(arguments, host);
    case CommandKind::Csv:
        return RunCsvCommand(arguments, command, host);
    case CommandKind::Help:
        return WriteOutput(std::string(kUsage) + std::string(kHelpBody), kExitSuccess, host);
    case CommandKind::Version:
        return WriteOutput(KORVATH_VERSION "\n", kExitSuccess, host);
    case CommandKind::UsageError:
        break;
    }
    return ReportUsageError(host);
}
