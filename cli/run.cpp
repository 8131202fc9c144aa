/*
 * Turns the argument list into one Command, runs the branch for its kind and returns the exit
 * status. A single pair of vectors is read, checked and calculated here, and a known angle goes
 * straight to the elbow marks; CSV input is opened here and streamed through RunCsv, while the
 * line and PCF commands are handed on whole. Results go to standard output, and notes, refusals
 * and usage errors to standard error. The texts written here pass through WriteOutput, so output
 * that cannot be written ends in kExitUsage whatever status was due.
 */
#include "run.h"

#include "angle.h"
#include "angle_kernel.h"
#include "arguments.h"
#include "coordinate_notes.h"
#include "csv_run.h"
#include "decoding_source.h"
#include "elbow_report.h"
#include "line_command.h"
#include "pcf_command.h"
#include "reports.h"
#include "utf8.h"

#include <array>
#include <string_view>
#include <thread>

namespace {

// Shared by --help, which puts kHelpBody after it, and by a usage error, which puts kUsageHint
// after it. Both are appended without a separator, so the text has to end with its own line end.
constexpr std::string_view kUsage =
    "Usage: korvath-angle [--strict] [ELBOW] X1 Y1 Z1 X2 Y2 Z2\n"
    "       korvath-angle --csv [--strict] [--warnings] [--fields LIST] [--jobs N]\n"
    "                     [ELBOW] [FILE]\n"
    "       korvath-angle ELBOW --angle DEG\n"
    "       korvath-angle --line [--csv] [--strict] [--fields LIST] [--gap MM] [--stock MM]\n"
    "                     [--min-piece MM] [ELBOW] [FILE]\n"
    "       korvath-angle --pcf [--summary] [--pipe-od asme|en|ks] [FILE]...\n"
    "       korvath-angle --pcf --cut-list [--gap MM] [--stock MM] [--kerf MM]\n"
    "                     [--units in|mm] [--materials] [--pipe-od asme|en|ks] [FILE]...\n"
    "       korvath-angle --help | --version\n"
    "where ELBOW is --elbow NAME [--units in|mm] [--kerf MM] [--stations 8|16]\n";

// Follows kUsage on a usage error only; --help leaves it out, as the reader has just asked for the
// help.
constexpr std::string_view kUsageHint = "Try 'korvath-angle --help' for more information.\n";

constexpr std::string_view kHelpBody =
    "\n"
    "Computes the angle between vector 1 (X1, Y1, Z1), which runs to the elbow, and\n"
    "vector 2 (X2, Y2, Z2), which runs on from it: the angle to which the elbow is trimmed.\n"
    "\n"
    "Six coordinates: prints the angle as the Korvath window shows it. A coordinate reads\n"
    "as the window reads it: its leading number, so 1,200.5 reads 1 and a text without a\n"
    "number 0; when it holds more than that number, a warning on standard error says\n"
    "what was read: korvath-angle: X1 \"1,9\" read as 1. A vector shorter than 1 is\n"
    "refused, and a coordinate beyond the range of numbers (1e400) gives no angle: a\n"
    "message on standard error and exit status 1.\n"
    "\n"
    "--csv: reads lines of six coordinates from FILE, or from standard input when FILE is\n"
    "missing or \"-\". Fields are separated by tabs or semicolons, or by commas when a line\n"
    "holds exactly five: the first of tab, semicolon and comma that occurs exactly five\n"
    "times outside quotes separates the line. A line with none of the three is split at\n"
    "runs of spaces. Fields may be quoted as in RFC 4180: a field that starts with a\n"
    "double quote (after any spaces) runs to the closing quote, separators included, and\n"
    "\"\" inside it is one quote; a line whose quoted field is still open at its end is\n"
    "malformed. The text between the quotes then reads as the window reads it.\n"
    "Each line is written back as it came, with two added columns in the line's own\n"
    "separator (a space for a line split at spaces): the angle with two decimals, and\n"
    "the reason when there is none (\"vector shorter than 1\", \"coordinate out of\n"
    "range\", \"not six fields\", \"7 fields: choose the six coordinates with --fields\",\n"
    "\"quoted field runs past the line end\", \"line too long\" beyond 1 MiB). The first\n"
    "line that is not blank is a header when none of its six fields holds a number, such\n"
    "as X1;Y1;Z1;X2;Y2;Z2; it gets the headings \"angle\" and \"reason\". A line that holds\n"
    "only separators and blanks (an empty spreadsheet row) gets empty added columns, an\n"
    "empty line or one of spaces alone is copied as it is, and neither counts as refused.\n"
    "\n"
    "Encodings: UTF-8, with or without a byte-order mark. UTF-16 with a byte-order mark,\n"
    "either byte order (Excel's \"Unicode Text\"), is read as text and answered in UTF-8\n"
    "with a byte-order mark. Without a mark the bytes are taken as they are: text in\n"
    "other encodings (CP949, Latin-1) outside the coordinates is copied unchanged. CR LF\n"
    "line ends are kept.\n"
    "\n"
    "--fields LIST: the six columns that hold X1 Y1 Z1 X2 Y2 Z2, counted from 1: numbers\n"
    "and ranges separated by commas, such as 2-7 or 3,4,5,7,8,9. The line's separator is\n"
    "then the first of tab, semicolon and comma that gives it that many columns, and the\n"
    "other columns (an elbow or weld number) are copied as they came.\n"
    "\n"
    "--warnings: adds a column \"warning\" after \"reason\" with a note for each coordinate\n"
    "that holds more than its number, such as: X1 \"1,9\" read as 1.\n"
    "\n"
    "--strict: a coordinate that holds anything besides white space and one number (an\n"
    "empty one too) gets no angle. Its line is malformed, with a reason that names the\n"
    "column and its text, such as: column 2 (Y1) is not a number: 1,200.5 (quoted as a\n"
    "field when it holds the separator or a quote); for one pair the same goes to\n"
    "standard error, with exit status 1.\n"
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
    "elbows: a 45 for a turn up to 45 where the class has a 45 that is an arc of radius R\n"
    "from end to end, a 90 up to 90, and beyond that a whole 90 welded to a second elbow\n"
    "cut to the rest; exactly 90, or 45 where the tables hold a 45, is a whole elbow, no\n"
    "cut; the offcut angle less the kerf; the heel (outside), centre-line and throat\n"
    "(inside) lengths of the cut, measured along the elbow from the end that is kept, with\n"
    "their length a degree; the lengths at 8 or 16 stations around the pipe from the heel;\n"
    "and the take-out, from where the runs' centre lines meet to each end: R tan(angle/2),\n"
    "and for a whole 45 its centre-to-end as tabulated (ASME B16.9 B, KS/JIS H).\n"
    "The tables hold 45s for ASME LR and 3D and KS/JIS LR (not SR, not EN). B16.9's B is\n"
    "not R tan 22.5: where it lies more than 0.5 mm from it (NPS 1 LR: 22.4 mm against\n"
    "15.8 mm; most sizes but NPS 1/2, 4, 5 and 38 LR), the 45 carries straight ends, and\n"
    "marks measured along an arc from its end would land short: those cuts come from a\n"
    "90, an arc from end to end. The marks are for the angle as shown, to two decimals, so that\n"
    "typing the angle read off the window gives the same marks. A turn of 180 degrees or\n"
    "more takes a return, not elbows: the angle line is printed and the refusal goes to\n"
    "standard error (exit status 1).\n"
    "\n"
    "--angle DEG: the marks for an angle already known, without coordinates.\n"
    "\n"
    "--csv with --elbow: five more columns between angle and reason: elbows (45, 90,\n"
    "90+45, 90+90, or none for a straight run), heel, centre, throat (empty when nothing is\n"
    "cut) and take-out; empty on a line without marks. With --warnings the warning column\n"
    "still comes last.\n"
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
    "--line: a pipe line from its points, one a line of FILE (standard input when FILE\n"
    "is missing or \"-\"): the first where the line starts (a pipe end or a flange face),\n"
    "each next where two runs' centre lines meet (an elbow), the last where it ends. A line\n"
    "holds X Y Z, split as --csv splits (tab, semicolon, comma or spaces; quotes), and may\n"
    "hold a label: X Y Z LABEL, or LABEL X Y Z when the first field holds no number;\n"
    "--fields names the columns of X, Y, Z and the label (3,4,5,1). A first line without\n"
    "a number is a header; empty rows are passed over. A line that is not a point stops\n"
    "the line there, with a message naming it (exit status 1).\n"
    "For each inner point, the elbow: the angle as the window calculates it for vector 1\n"
    "= the point less the one before and vector 2 = the next less the point (refused when\n"
    "either is shorter than 1), with the stock elbows, marks and take-out of --elbow; 0.00\n"
    "is a straight joint, a butt weld without an elbow; 180 or more is refused. For each\n"
    "pipe between two points: its centre-line length, and its cut length = the length\n"
    "less the take-out of the elbow at each end (none at the first and last point) less\n"
    "--gap MM (the root gap of a butt weld, default 0) at each welded end (an elbow or a\n"
    "straight joint). A pipe whose cut would be below 0 is refused (\"elbows overlap: the\n"
    "run is 23.4 mm too short\"); one below --min-piece MM (default the larger of 50 mm\n"
    "and the pipe's OD) is kept with a warning. Lengths are rounded half-up as the marks\n"
    "are. Without --elbow: angles and centre-line lengths only.\n"
    "--stock MM nests the cuts into bars of that length, first-fit decreasing with --kerf\n"
    "between cuts; a cut longer than the stock needs a joint weld. Without --csv, a report\n"
    "for the bench: the rule, each piece in order with the elbows' marks, the travel (the\n"
    "centre-line length), the total cut, the elbows by kind and the bars. With --csv, a\n"
    "row for each piece in order: piece, kind (pipe or elbow), label, angle, elbows, heel,\n"
    "centre, throat, take-out, length, cut, bar, reason, warning. Memory stays flat but\n"
    "with --stock, whose cuts wait for the end of the line.\n"
    "\n"
    "--pcf: reads PCF files (the piping component files of plant-design programs; every\n"
    "argument that is no option is a FILE, standard input for none or \"-\") and writes a CSV\n"
    "row for each ELBOW, BEND and their -TEED forms, in file order: file, pipeline, line,\n"
    "component, skey, bore, angle, file-angle, agreement, radius, class, elbows, heel,\n"
    "centre, throat, take-out, reason. The angle is the deflection between the runs CENTRE-\n"
    "POINT minus END-POINT 1 and END-POINT 2 minus CENTRE-POINT, in mm (INCH times 25.4),\n"
    "as the window calculates it, legs shorter than 1 included; a missing point, a\n"
    "coordinate that is not a number or a leg of zero length leaves it empty with a reason.\n"
    "file-angle is the file's ANGLE in degrees (a whole number above 180 read as\n"
    "hundredths); agreement says whether it agrees with the angle within 0.05, is the\n"
    "included angle (180 minus it), differs, or is unreadable. radius is the mean leg\n"
    "divided by tan(angle/2). A BEND's class is the standard radius it matches within 1 mm\n"
    "for the bore (LR, SR, 3D; EN 2D, 3D, 5D); it gets no marks. An ELBOW is the standard\n"
    "elbow of its bore, in the tables of --pipe-od (asme: ASME B16.9 and B36.10M, the\n"
    "default; en: EN 10253 and 10220; ks: KS/JIS; a bore in MM is the DN or A size), whose\n"
    "R, 45's centre-to-end / tan 22.5, or whole 90's or 45's centre-to-end fits the file's\n"
    "radius or mean leg within 1 mm. Within 0.1 degrees of 45 or 90 it is that whole elbow\n"
    "(take-out its tabulated centre-to-end); else that elbow is cut as --elbow cuts it, with\n"
    "the table's R: elbows, the marks in mm measured from the kept end (heel, centre,\n"
    "throat) and take-out, rounded half-up to one decimal. An ELBOW that fits no elbow gets\n"
    "no marks and a reason (radius 54.0 mm matches no elbow of 1 in). --summary prints\n"
    "instead one line for each file: file, elbows, trimmed, refused (rows with a reason).\n"
    "A file that cannot be read is reported (korvath-angle: cannot read FILE: <reason>)\n"
    "and the others are still read.\n"
    "\n"
    "--pcf --cut-list: the rows of every pipeline, in file order: every PIPE and every\n"
    "elbow and bend as --pcf lists them. Columns: file, pipeline, line, piece, kind (pipe,\n"
    "elbow), component, skey, bore, angle, file-angle, agreement, radius, class, elbows,\n"
    "heel, centre, throat, take-out, length, cut, bar, reason, warning. A pipe's length is\n"
    "the distance of its END-POINTs. Its cut is that length less, at each end whose\n"
    "END-POINT lies within 0.5 mm of an ELBOW's END-POINT, the root gap (--gap MM,\n"
    "default 0) and what the real elbow's take-out exceeds the file's leg by (a warning\n"
    "says how much longer or shorter to cut). Flanges, valves, tees, reducers and the rest\n"
    "are not cut: a pipe ends at their END-POINTs. A cut below 0 is refused; one below the\n"
    "minimum piece (50 mm or the pipe's outside diameter) is kept with a warning. --stock\n"
    "MM nests each pipeline's cuts bore by bore into bars of that length (first-fit\n"
    "decreasing, --kerf MM between cuts): bar is the bar's number. --units in gives the\n"
    "lengths in inches. --materials prints instead, for each pipeline, the items of the\n"
    "file's MATERIALS it uses (by ITEM-CODE or MATERIAL-IDENTIFIER): file, pipeline,\n"
    "material, item-code, description, quantity, unit (pcs for components, the total cut\n"
    "length for pipe).\n"
    "\n"
    "Options may stand anywhere, before or after the coordinates or FILE, a value after\n"
    "its option or after \"=\" (--jobs=4). \"--\" ends the options. Negative coordinates\n"
    "such as -100 need no \"--\".\n"
    "\n"
    "Exit status: 0 success; 1 refused, or some line without an angle; 2 usage error,\n"
    "unreadable input (korvath-angle: cannot read FILE: <reason>), or output that cannot\n"
    "be written (a full disk, a failing device), which is reported as: korvath-angle:\n"
    "cannot write output: <reason>. A reader that closes the pipe early ends the program\n"
    "as it ends other tools.\n"
    "\n"
    "Examples:\n"
    "  $ korvath-angle 0 0 -100 200 500 -300\n"
    "   60.88 Degree\n"
    "  $ printf 'x1;y1;z1;x2;y2;z2\\n0;0;-100;200;500;-300\\n' | korvath-angle --csv\n"
    "  x1;y1;z1;x2;y2;z2;angle;reason\n"
    "  0;0;-100;200;500;-300;60.88;\n"
    "  $ printf 'E-101;1;0;0;0;1;0\\n' | korvath-angle --csv --fields 2-7\n"
    "  E-101;1;0;0;0;1;0;90.00;\n"
    "  $ printf '1,\"1,200.5\",0,0,1,0\\n' | korvath-angle --csv --warnings\n"
    "  1,\"1,200.5\",0,0,1,0,45.00,,\"Y1 \"\"1,200.5\"\" read as 1\"\n"
    "  $ printf '1,\"1,200.5\",0,0,1,0\\n' | korvath-angle --csv --strict\n"
    "  1,\"1,200.5\",0,0,1,0,,\"column 2 (Y1) is not a number: 1,200.5\"\n"
    "  $ korvath-angle --elbow NPS4-LR --angle 60\n"
    "  $ korvath-angle --elbow 150A-LR --units in --kerf 3 0 0 -100 200 500 -300\n"
    "  A rolling offset: 500 advance, 400 rise and 300 roll between two whole 45s, a\n"
    "  travel of 707.1 mm and a cut of 707.1 less twice B16.9's B (63.5 mm):\n"
    "  $ printf '0 0 0\\n1000 0 0\\n1500 400 300\\n2500 400 300\\n' |\n"
    "    korvath-angle --line --csv --elbow NPS4-LR\n"
    "  piece,kind,label,angle,elbows,heel,centre,throat,take-out,length,cut,bar,reason,warning\n"
    "  1,pipe,,,,,,,,1000.0,936.5,,,\n"
    "  2,elbow,,45.00,45,,,,63.5,,,,,\n"
    "  3,pipe,,,,,,,,707.1,580.1,,,\n"
    "  4,elbow,,45.00,45,,,,63.5,,,,,\n"
    "  5,pipe,,,,,,,,1000.0,936.5,,,\n"
    "  $ korvath-angle --pcf --cut-list --gap 3 --stock 6000 --kerf 3 line.pcf\n";


// KORVATH_VERSION has to expand to a string literal: it is joined to its neighbours by literal
// concatenation, and a bare number there would not compile.
constexpr std::string_view kVersion =
    "korvath-angle (Korvath) " KORVATH_VERSION "\n"
    "Copyright (C) The Korvath developers\n"
    "License MIT: <https://opensource.org/license/mit>\n";

// The same text twice, Korean first and then English, with the same five sample commands in each
// half; a change to one half belongs in the other too. The bytes have to be UTF-8, as the header
// promises, so the source must be compiled with UTF-8 as the encoding of narrow literals.
constexpr std::string_view kStartedAloneHelp =
    "korvath-angle: Korvath의 명령줄 도구입니다. 두 배관 벡터 사이의 각도,\n"
    "곧 엘보를 자르는 각도를 계산합니다. 명령 프롬프트나 PowerShell에서 실행하십시오.\n"
    "  korvath-angle 0 0 -100 200 500 -300     한 쌍의 벡터 (X1 Y1 Z1 X2 Y2 Z2)\n"
    "  korvath-angle --csv 좌표.csv            한 줄에 벡터 한 쌍씩 (Excel의 CSV,\n"
    "                                          유니코드 텍스트도 읽습니다)\n"
    "  korvath-angle --elbow NPS4-LR --angle 60\n"
    "                                          NPS 4 장반경 엘보를 60°로 자르는 표시\n"
    "  korvath-angle --pcf 배관.pcf            PCF 파일의 모든 엘보와 각도\n"
    "  korvath-angle --help                    모든 옵션 (영어)\n"
    "창에서 계산하려면 Korvath.exe를 실행하십시오.\n"
    "\n"
    "korvath-angle is Korvath's command-line tool: it computes the angle between two pipe\n"
    "runs, the angle to which an elbow is trimmed. Run it from a Command Prompt or\n"
    "PowerShell:\n"
    "  korvath-angle 0 0 -100 200 500 -300     one pair of vectors (X1 Y1 Z1 X2 Y2 Z2)\n"
    "  korvath-angle --csv coordinates.csv     a pair on each line (Excel's CSV and\n"
    "                                          Unicode Text files)\n"
    "  korvath-angle --elbow NPS4-LR --angle 60\n"
    "                                          cut marks for an NPS 4 long-radius elbow\n"
    "  korvath-angle --pcf piping.pcf          every elbow of a PCF file, with its angle\n"
    "  korvath-angle --help                    every option\n"
    "For the window, run Korvath.exe.\n";

// Writes `text` to standard output; kExitUsage, reported, when it cannot be written.
int WriteOutput(std::string_view text, int status, Host& host)
{
    // A failed write outranks `status`: even a run that was to end in kExitRefused (1) ends in
    // kExitUsage (2).
    return host.StandardOutput().Write(text) ? status : ReportWriteFailure(host);
}

// The angle line, then the marks for `degrees` as the line shows it, or their refusal on
// standard error.
int WriteMarks(const std::string& angleLine, double degrees, const ElbowSettings& elbow, Host& host)
{
    // The marks are taken from the rounded angle and not from `degrees` itself, so that they
    // belong to the figure the user sees. An angle of 60.878 prints as 60.88 and is marked as
    // 60.88, and a later --angle 60.88 then gives the same marks.
    const double shown = fittings::ShownDeflection(degrees);
    const std::string_view refusal = fittings::DeflectionRefusal(shown);
    // An empty refusal means that the angle can be cut. Line and report are joined and go out in
    // one write, so one status covers both.
    if (refusal.empty()) return WriteOutput(angleLine + ElbowReport(elbow, shown), kExitSuccess, host);
    // The angle itself is still valid, so it is printed before the refusal. `status` is
    // kExitRefused, or kExitUsage when that write failed; the refusal is written in either case.
    const int status = WriteOutput(angleLine, kExitRefused, host);
    WriteError(refusal, host);
    return status;
}

// Formats the typed angle into the line that a calculated one would have and leaves the rest to
// WriteMarks. There are no coordinates here, so none of RunAngle's checks apply.
int RunKnownAngle(double degrees, const ElbowSettings& elbow, Host& host)
{
    char text[kAngleTextCapacity];
    const char* const end = WriteAngleText(degrees, text);
    // WriteAngleText returns the end of what it wrote, so the text is taken as a range and no
    // terminating null is relied on. The cast gives both ends the same pointer type, which
    // std::string's range constructor needs.
    return WriteMarks(std::string(static_cast<const char*>(text), end) + "\n", degrees, elbow, host);
}

// Calculates one pair of vectors. The checks run in a fixed order, and the first that fails
// decides the message: --strict, then vectors that are too short, then an angle out of range. Each
// returns kExitRefused with nothing on standard output. The notes on partly read coordinates come
// between the strict check and the calculation, and they don't change the status.
int RunAngle(const std::vector<std::u16string>& arguments, const Command& command, Host& host)
{
    // Views into `arguments`, which the caller keeps alive for the whole call. The UTF-16 texts go
    // to CalculateAngle; the UTF-8 copies serve the readings and the messages.
    std::array<std::u16string_view, kFieldCount> texts;
    std::array<std::string, kFieldCount> utf8Texts;
    std::array<CoordinateReading, kFieldCount> readings;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        // `operands` holds positions in `arguments`, not texts, because options may stand between
        // the coordinates. With --strict 1 0 0 0 1 0, the first coordinate is argument 1, not 0.
        // The loop needs kFieldCount operands to be there for this kind of command.
        texts[i] = arguments[command.operands[i]];
        AppendUtf8FromUtf16(texts[i], utf8Texts[i]);
        readings[i] = ReadCoordinate(utf8Texts[i]);
    }
    // This pass ends before any note is written, so a strict refusal stands alone on standard
    // error. It names the first coordinate at fault, in the order X1 to Z2, and leaves the others
    // unmentioned.
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (command.strict && !IsOneNumber(utf8Texts[i], readings[i])) {
            WriteError(std::string(kCoordinateNames[i]) + " is not a number: " + utf8Texts[i], host);
            return kExitRefused;
        }
    }
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        // A coordinate read in part is a warning and not a refusal: "1,9" counts as 1, the note
        // says so, and the calculation goes on with 1. Each such coordinate gets a line of its
        // own.
        if (!ReadsPartly(utf8Texts[i], readings[i])) continue;
        std::string note;
        AppendReadNote(kCoordinateNames[i], utf8Texts[i], readings[i], note);
        WriteError(note, host);
    }
    // Works from the texts and gives either the finished result text or the refusal. Its length
    // check comes before the range check below, so a pair it refuses is reported as too short even
    // when another coordinate is out of range.
    const AngleResult result = CalculateAngle(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    if (!result.accepted) {
        std::string message = "vector shorter than 1: ";
        AppendUtf8FromUtf16(result.refusalMessage, message);
        WriteError(message, host);
        return kExitRefused;
    }
    // Calculates the angle again as a number, from the readings taken above. The text in `result`
    // is enough to print, but the range check and the elbow marks need the value in degrees.
    const AngleValue angle = AngleBetween(readings[0].value, readings[1].value, readings[2].value,
                                          readings[3].value, readings[4].value, readings[5].value);
    // Acceptance above does not settle this: a coordinate such as 1e400 shows in the angle that
    // comes out, so the angle is tested before the result text is used.
    if (IsOutOfRange(angle.degrees)) {
        WriteError("coordinate out of range", host);
        return kExitRefused;
    }
    std::string line;
    AppendUtf8FromUtf16(result.resultText, line);
    line.push_back('\n');
    // WriteMarks prints the line itself, in front of the marks, so this path must not go through
    // WriteOutput as well, or the angle would appear twice.
    if (command.elbow) return WriteMarks(line, angle.degrees, *command.elbow, host);
    return WriteOutput(line, kExitSuccess, host);
}

// One job for each core.
std::size_t DefaultJobs()
{
    // The standard lets this return 0 when the number of cores cannot be told.
    const std::size_t cores = std::thread::hardware_concurrency();
    // Keeps the result between 1 and kMostJobs. With the limit of 64 that the help gives, 0
    // becomes 1, 8 stays 8 and 96 becomes 64.
    return cores == 0 ? 1 : cores > kMostJobs ? kMostJobs : cores;
}

// Opens the input, runs the conversion and turns its result into an exit status. A file that
// cannot be opened ends the run before anything is written to standard output. A failure during
// the run is found only afterwards, so rows may already have been written by then.
int RunCsvCommand(const std::vector<std::u16string>& arguments, const Command& command,
                  Host& host)
{
    const std::optional<std::size_t> inputFile = command.inputFile;
    // Owns the opened file and stays null for standard input, which belongs to the host. It is
    // declared before `input`, so it is destroyed after the decoder that reads from it.
    std::unique_ptr<ByteSource> file;
    if (inputFile) {
        std::string reason;
        file = host.OpenArgumentFile(*inputFile, reason);
        if (!file) {
            ReportUnreadable(arguments, inputFile, reason, host);
            return kExitUsage;
        }
    }
    CsvOptions options;
    // Filled by position, so the order here has to follow the order of the members. The elbow is
    // passed as a pointer into `command`, null when no marks are wanted; `options` must therefore
    // not be used after `command` is gone.
    options.line = {command.strict, command.warnings, command.fields, command.elbow ? &*command.elbow : nullptr};
    // 0 means that no number of jobs was given, and the machine's cores decide.
    options.jobs = command.jobs != 0 ? command.jobs : DefaultJobs();
    // Both arms are references to a ByteSource, so the choice copies nothing. The decoder stands
    // between the source and RunCsv, which lets UTF-16 input arrive there as UTF-8.
    DecodingSource input(file ? *file : host.StandardInput());
    const CsvRunResult result = RunCsv(input, host.StandardOutput(), options);
    // Failures are tested from the most to the least serious. An input that broke off is reported
    // first, even if the output failed or some lines were refused as well. The reason is asked of
    // `input`, the source that RunCsv was reading.
    if (result.readFailed) {
        ReportUnreadable(arguments, inputFile, input.FailureReason(), host);
        return kExitUsage;
    }
    if (result.writeFailed) return ReportWriteFailure(host);
    // Refused or malformed lines don't stop the run; they only turn the final status from 0 into
    // 1.
    return result.anyLineFailed ? kExitRefused : kExitSuccess;
}

} // namespace

// Parses once and hands the same Command to the branch. `arguments` is passed along with it
// because the Command refers to operands and files by their position in that list. The switch has
// no default, so a compiler that checks enum switches can point out a kind added without a branch
// here.
int RunKorvathAngle(const std::vector<std::u16string>& arguments, Host& host)
{
    const Command command = ParseArguments(arguments);
    switch (command.kind) {
    case CommandKind::Angle:
        return RunAngle(arguments, command, host);
    case CommandKind::Csv:
        return RunCsvCommand(arguments, command, host);
    case CommandKind::KnownAngle:
        // Both optionals are dereferenced without a test: ParseArguments has to fill the angle and
        // the elbow whenever it returns this kind.
        return RunKnownAngle(*command.knownAngle, *command.elbow, host);
    case CommandKind::Line:
        return RunLineCommand(arguments, command, host);
    case CommandKind::Pcf:
        return RunPcfCommand(arguments, command, host);
    case CommandKind::Help:
        // The two views are copied into strings because string_view offers no + for joining them.
        return WriteOutput(std::string(kUsage) + std::string(kHelpBody), kExitSuccess, host);
    case CommandKind::Version:
        return WriteOutput(kVersion, kExitSuccess, host);
    case CommandKind::UsageError:
        break;
    }
    // Reached for UsageError, whose case leaves the switch by break. The mistake comes first, then
    // the usage and the hint, all in one write. The result of the write is not looked at, as the
    // status is kExitUsage in any case.
    host.StandardError().Write("korvath-angle: " + command.mistake + "\n" + std::string(kUsage) +
                               std::string(kUsageHint));
    return kExitUsage;
}

// The view refers to a string literal, so it stays valid for the whole run and the caller has
// nothing to free.
std::string_view StartedAloneHelp() { return kStartedAloneHelp; }
