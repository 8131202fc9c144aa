#include "run.h"

#include "angle.h"
#include "arguments.h"
#include "csv_run.h"
#include "pcf_command.h"
#include "utf8.h"

#include <string_view>
#include <thread>

namespace {

constexpr std::string_view kUsage =
    "Usage: korvath-angle X1 Y1 Z1 X2 Y2 Z2\n"
    "       korvath-angle --csv [--strict] [--jobs N] [FILE]\n"
    "       korvath-angle --pcf [--summary] [--pipe-od asme|en|ks] [FILE...]\n"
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
    "--pcf: reads PCF files (the piping component files of plant-design programs;\n"
    "standard input for none or \"-\") and writes a CSV row for each ELBOW, BEND and\n"
    "their -TEED forms, in file order: file, pipeline, line, component, skey, bore,\n"
    "angle, file-angle, agreement, radius, class, elbows, heel, centre, throat,\n"
    "take-out, reason. The angle is the deflection between the runs CENTRE-POINT minus\n"
    "END-POINT 1 and END-POINT 2 minus CENTRE-POINT, in mm (INCH times 25.4), as the\n"
    "window calculates it, legs shorter than 1 included; a missing point, a coordinate\n"
    "that is not a number or a leg of zero length leaves it empty with a reason.\n"
    "file-angle is the file's ANGLE in degrees (a whole number above 180 read as\n"
    "hundredths); agreement says whether it agrees with the angle within 0.05, is the\n"
    "included angle (180 minus it), differs, or is unreadable. radius is the mean leg\n"
    "divided by tan(angle/2), class the standard radius class it matches within 1 mm\n"
    "for the bore (LR, SR, 3D; EN 2D, 3D, 5D). For an ELBOW neither 45.00 nor 90.00:\n"
    "the stock elbows cut (45, 90, or 90+90 beyond 90) and the marks in mm measured\n"
    "from the kept end (heel, centre, throat) and the take-out, for that radius and the\n"
    "outside diameter of the bore in the series of --pipe-od (asme: ASME B36.10M, the\n"
    "default; en: EN 10220; ks: KS/JIS; a bore in MM is the DN or A size), rounded\n"
    "half-up to one decimal. --summary prints instead one line for each file: file,\n"
    "elbows, trimmed, refused. A file that cannot be read is named on standard error\n"
    "and the others are still read.\n"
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
    "  1,\"1,200.5\",0,0,1,0,,\"column 2 (Y1) is not a number: 1,200.5\"\n";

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

int RunAngle(const std::vector<std::u16string>& arguments, Host& host)
{
    const AngleResult result = CalculateAngle(arguments[0], arguments[1], arguments[2],
                                              arguments[3], arguments[4], arguments[5]);
    std::string line;
    AppendUtf8FromUtf16(result.accepted ? result.resultText : result.refusalMessage, line);
    line.push_back('\n');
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
                  Host& host)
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
    const CsvRunResult result =
        RunCsv(file ? *file : host.StandardInput(), host.StandardOutput(), options);
    if (result.readFailed) {
        ReportUnreadable(arguments, inputFile, host);
        return kExitUsage;
    }
    if (result.writeFailed) return ReportWriteFailure(host);
    return result.anyLineFailed ? kExitRefused : kExitSuccess;
}

} // namespace

int RunKorvathAngle(const std::vector<std::u16string>& arguments, Host& host)
{
    const Command command = ParseArguments(arguments);
    switch (command.kind) {
    case CommandKind::Angle:
        return RunAngle(arguments, host);
    case CommandKind::Csv:
        return RunCsvCommand(arguments, command, host);
    case CommandKind::Pcf:
        return RunPcfCommand(arguments, command, host);
    case CommandKind::Help:
        return WriteOutput(std::string(kUsage) + std::string(kHelpBody), kExitSuccess, host);
    case CommandKind::Version:
        return WriteOutput(KORVATH_VERSION "\n", kExitSuccess, host);
    case CommandKind::UsageError:
        break;
    }
    host.StandardError().Write(std::string(kUsage) + std::string(kUsageHint));
    return kExitUsage;
}
