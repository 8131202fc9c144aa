/*
 * Checks the --line command at two levels: what ParseArguments makes of an argument list, and what
 * a whole run writes and returns. For the second, each row's input goes into a MemoryHost,
 * RunKorvathAngle reads and writes through that host, and the captured output, error text and exit
 * status are compared with the row. Expected text is exact, so a change of wording, column order
 * or rounding in the program shows up here as a failed row.
 */
#include "arguments.h"
#include "run.h"

#include "memory_streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Standard streams in memory; no file opens.
class MemoryHost : public Host {
public:
    // input_ takes StringSource's default chunk, so a read hands over seven bytes at most. A line
    // such as 1500;400;300;C is longer than that and reaches the program over several reads.
    explicit MemoryHost(std::string input) : input_(std::move(input)) {}

    // Hands out the member itself, so the read position carries on from one call to the next. The
    // reference is good only while the host lives.
    ByteSource& StandardInput() override { return input_; }
    ByteSink& StandardOutput() override { return output; }
    ByteSink& StandardError() override { return error; }
    std::unique_ptr<ByteSource> OpenArgumentFile(std::size_t, std::string& failureReason) override
    {
        // The reason goes out through the reference and the null pointer tells of the failure. The
        // runs below name no FILE argument; their points come from standard input.
        failureReason = "No such file or directory";
        return nullptr;
    }

    // Public so that the test can read the text once the run is over. The sink only appends, so
    // the text holds all writes in order.
    StringSink output;
    StringSink error;

private:
    StringSource input_;
};

// One argument list and what parsing it must give. Rows for a plain valid command stop after kind
// and take the defaults. The empty mistake is compared too, so such a row also requires that no
// mistake was set.
struct LineArgumentsCase {
    std::vector<std::u16string> arguments;
    CommandKind kind;
    // Compared only when kind is Line. Usage-error rows spell it out just to reach the mistake
    // behind it in the initializer.
    bool csv = false;
    // The full message, with the value as it was typed. For example, --fields 2-7 spans columns 2
    // to 7, which makes six and is refused, while 2-4,1 names four and parses.
    std::string mistake{};
};

// Columns: arguments, expected command, CSV rows, the mistake a usage error names.
const LineArgumentsCase kLineArguments[] = {
    {{u"--line"}, CommandKind::Line},
    {{u"--line", u"--csv", u"points.txt"}, CommandKind::Line, true},
    {{u"points.txt", u"--csv", u"--line", u"--elbow", u"NPS4-LR", u"--gap=3", u"--stock", u"6000"}, CommandKind::Line, true},
    {{u"--line", u"--units", u"in", u"--kerf", u"2"}, CommandKind::Line},  // no fitting: lengths only
    {{u"--line", u"--fields", u"2-4,1"}, CommandKind::Line},
    {{u"--line", u"a", u"b"}, CommandKind::UsageError, false, "--line reads one FILE, 2 given"},
    {{u"--line", u"--gap", u"-1"}, CommandKind::UsageError, false, "--gap: -1 is not 0 or more millimetres"},
    {{u"--line", u"--stock", u"0"}, CommandKind::UsageError, false, "--stock: 0 is not a length of more than 0 millimetres"},
    {{u"--line", u"--stock", u"1e400"}, CommandKind::UsageError, false, "--stock: 1e400 is not a length of more than 0 millimetres"},
    {{u"--line", u"--min-piece", u"x"}, CommandKind::UsageError, false, "--min-piece: x is not 0 or more millimetres"},
    {{u"--line", u"--fields", u"2-7"}, CommandKind::UsageError, false, "--fields: 2-7 names 6 columns, 3 or 4 needed"},
    {{u"--line", u"--fields", u"1,1,2"}, CommandKind::UsageError, false, "--fields: 1,1,2 names column 1 twice"},
    {{u"--line", u"--jobs", u"2"}, CommandKind::UsageError, false, "--jobs does not go with --line"},
    {{u"--line", u"--angle", u"30", u"--elbow", u"NPS4-LR"}, CommandKind::UsageError, false, "--angle does not go with --line"},
    {{u"--line", u"--pcf"}, CommandKind::UsageError, false, "--line does not go with --pcf"},
    {{u"--gap", u"3", u"0", u"0", u"0", u"1", u"0", u"0"}, CommandKind::UsageError, false, "--gap works only with --line or --pcf --cut-list"},
    {{u"--csv", u"--stock", u"6000"}, CommandKind::UsageError, false, "--stock works only with --line or --pcf --cut-list"},
    // --fields keeps its six columns for --csv.
    {{u"--csv", u"--fields", u"2-4"}, CommandKind::UsageError, false, "--fields: 2-4 names 3 columns, 6 needed"},
};

struct LineRun {
    const char* what;
    std::vector<std::u16string> arguments;
    std::string input;
    std::string output;
    std::string error;
    // 0 also covers a run that only warns: the piece longer than its stock keeps its cut and ends
    // with 0. A refused piece or a line cut short by bad input gives 1.
    int status;
};

}  // namespace

TEST(LineArguments, ParsesEachForm)
{
    for (const LineArgumentsCase& c : kLineArguments) {
        const Command command = ParseArguments(c.arguments);
        // Rows have no name, so the index is worked out from the address of c. This needs c to be
        // a reference into the array; a copy would have an unrelated address.
        const std::string label = "case " + std::to_string(&c - kLineArguments);
        // The parser's own message is printed with the kind, which tells why a row meant to be
        // valid was refused.
        EXPECT_EQ(command.kind, c.kind) << label << ": " << command.mistake;
        EXPECT_EQ(command.mistake, c.mistake) << label;
        if (c.kind == CommandKind::Line) EXPECT_EQ(command.lineCsv, c.csv) << label;
    }
}

// Whole runs of the program. Columns: what, arguments, standard input, standard output,
// standard error, exit status.
TEST(LineCommand, RunsAsAUserRunsIt)
{
    // Expected even from runs that stop at a bad line and list no piece. In the rows below it, a
    // refused piece has an empty cut and its cause under reason, while a warning leaves the cut in
    // place.
    const std::string header = "piece,kind,label,angle,elbows,heel,centre,throat,take-out,length,cut,bar,reason,warning\n";
    // A cut is the centre-line length less the take-out at each end that meets an elbow. In the
    // first row B to C is (500, 400, 300), 707.1 long and 45 degrees off the X axis; 63.5 off both
    // ends leaves 580.1. In the refused row 200 less twice 152.4 is -104.8, the shortfall in the
    // message. In the report 936.5 + 580.1 + 936.5 makes 2453.1, which leaves 3546.9 of the 6000
    // bar.
    const LineRun runs[] = {
        {"labels first and last, a header, blank rows, CR LF, a BOM",
         {u"--line", u"--csv", u"--elbow", u"NPS4-LR"},
         "\xEF\xBB\xBFname;X;Y;Z\r\nA;0;0;0\r\n;;;\r\nB;1000;0;0\r\n\r\n1500;400;300;C\r\n2500;400;300;D\r\n",
         header + "1,pipe,A-B,,,,,,,1000.0,936.5,,,\n"
                  "2,elbow,B,45.00,45,,,,63.5,,,,,\n"
                  "3,pipe,B-C,,,,,,,707.1,580.1,,,\n"
                  "4,elbow,C,45.00,45,,,,63.5,,,,,\n"
                  "5,pipe,C-D,,,,,,,1000.0,936.5,,,\n",
         "", 0},
        {"--fields picks the columns and the label",
         {u"--line", u"--csv", u"--elbow", u"NPS2-LR", u"--fields", u"3,4,5,1"},
         "P1\tx\t0\t0\t0\nP2\tx\t1000\t0\t0\nP3\tx\t1000\t500\t0\n",
         header + "1,pipe,P1-P2,,,,,,,1000.0,923.8,,,\n"
                  "2,elbow,P2,90.00,90,,,,76.2,,,,,\n"
                  "3,pipe,P2-P3,,,,,,,500.0,423.8,,,\n",
         "", 0},
        // 1695.2 + 3 + 847.6 fit one bar of 3000.
        {"stock bars, a kerf, and a piece too long for the stock",
         {u"--line", u"--csv", u"--elbow", u"NPS4-LR", u"--stock", u"3000", u"--kerf", u"3"},
         "0 0 0\n4000 0 0\n4000 2000 0\n4000 2000 1000\n",
         header + "1,pipe,,,,,,,,4000.0,3847.6,,,longer than the 3000.0 mm stock: needs a joint weld\n"
                  "2,elbow,,90.00,90,,,,152.4,,,,,\n"
                  "3,pipe,,,,,,,,2000.0,1695.2,1,,\n"
                  "4,elbow,,90.00,90,,,,152.4,,,,,\n"
                  "5,pipe,,,,,,,,1000.0,847.6,1,,\n",
         "", 0},
        {"a refused piece makes the exit status 1",
         {u"--line", u"--csv", u"--elbow", u"NPS4-LR", u"--min-piece", u"0"},
         "0 0 0\n1000 0 0\n1000 200 0\n2000 200 0\n",
         header + "1,pipe,,,,,,,,1000.0,847.6,,,\n"
                  "2,elbow,,90.00,90,,,,152.4,,,,,\n"
                  "3,pipe,,,,,,,,200.0,,,elbows overlap: the run is 104.8 mm too short,\n"
                  "4,elbow,,90.00,90,,,,152.4,,,,,\n"
                  "5,pipe,,,,,,,,1000.0,847.6,,,\n",
         "", 1},
        {"a malformed line stops the line before it",
         {u"--line", u"--csv", u"--elbow", u"NPS4-LR"},
         "0 0 0\n1000 0 0\n1000 1000\n2000 1000 0\n",
         header, "korvath-angle: line 3: 2 fields, 3 needed: the line stops before it, at point 2\n", 1},
        {"--strict refuses a coordinate with more than its number",
         {u"--line", u"--csv", u"--strict"},
         "0;0;0\n1,5;0;0\n",
         header, "korvath-angle: line 2: column 1 (X) is not a number: 1,5: the line stops before it, at point 1\n", 1},
        {"a coordinate beyond the range of numbers",
         {u"--line", u"--csv"},
         "0 0 0\n1e400 0 0\n",
         header, "korvath-angle: line 2: coordinate out of range: the line stops before it, at point 1\n", 1},
        {"five fields need --fields",
         {u"--line", u"--csv"},
         "1;2;3;4;5\n",
         header, "korvath-angle: line 1: 5 fields: choose X, Y, Z and the label with --fields: the line stops before it, at point 0\n", 1},
        {"one point is no line",
         {u"--line", u"--csv"},
         "0 0 0\n",
         header, "korvath-angle: a line needs two points or more, 1 given\n", 1},
        {"the report: the rule, the pieces, the totals and the bars",
         {u"--line", u"--elbow", u"NPS4-LR", u"--stock", u"6000"},
         "0 0 0\n1000 0 0\n1500 400 300\n2500 400 300\n",
         "Fitting    NPS4-LR: R 152.4 mm, OD 114.3 mm\n"
         "           ASME B16.9-2018 Table 6.1-1, 90\xC2\xB0 long radius A 6.00 in; OD 4.500 in, ASME B36.10M; both x 25.4\n"
         "Cut        centre-line length less the take-out of the elbow at each end and a root gap of 0.0 mm at each weld\n"
         "           pieces under 114.3 mm are marked short\n"
         "\n"
         "   #  piece  point       cut           centre line\n"
         "   1  pipe                   936.5 mm  1000.0 mm\n"
         "   2  elbow              45.00\xC2\xB0  a whole 45\xC2\xB0 elbow, no cut; take-out 63.5 mm\n"
         "   3  pipe                   580.1 mm  707.1 mm\n"
         "   4  elbow              45.00\xC2\xB0  a whole 45\xC2\xB0 elbow, no cut; take-out 63.5 mm\n"
         "   5  pipe                   936.5 mm  1000.0 mm\n"
         "\n"
         "Points     4\n"
         "Travel     2707.1 mm along the centre line, 3 pipes\n"
         "Total cut  2453.1 mm in 3 pieces\n"
         "Elbows     2 whole 45\xC2\xB0\n"
         "Stock      1 bar of 6000.0 mm, a kerf of 0.0 mm between cuts\n"
         "  bar 1    piece 1 936.5 mm, piece 3 580.1 mm, piece 5 936.5 mm; offcut 3546.9 mm\n",
         "", 0},
    };
    for (const LineRun& run : runs) {
        // A new host for each row: its sinks only grow, so a shared one would bring the text of
        // earlier runs into the comparison.
        MemoryHost host(run.input);
        const int status = RunKorvathAngle(run.arguments, host);
        // EXPECT lets the test go on after a mismatch, so a failing row still shows its error text
        // and status, and later rows still run.
        EXPECT_EQ(host.output.text, run.output) << run.what;
        EXPECT_EQ(host.error.text, run.error) << run.what;
        EXPECT_EQ(status, run.status) << run.what;
    }
}
