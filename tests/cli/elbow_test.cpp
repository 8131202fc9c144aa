/*
 * Checks elbow settings at three points: as ParseArguments reads them from the command line, as
 * the columns RunCsv adds to each line, and as the text of ElbowReport. The option tests compare
 * whole commands or the exact mistake. The other tests skip parsing: Settings builds the values
 * directly, and RunCsvWith passes them to RunCsv through the line options. The expected lengths
 * can be worked out by hand from the bend radius R and the outside diameter OD.
 */
#include "arguments.h"
#include "csv_run.h"
#include "elbow_report.h"

#include "memory_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins arguments into a label for failure messages. Each UTF-16 unit is cut down to one char,
// which is enough for the ASCII arguments used here.
std::string Narrow(const std::vector<std::u16string>& arguments)
{
    std::string text;
    for (const std::u16string& argument : arguments) text += std::string(argument.begin(), argument.end()) + " ";
    return text;
}

// value() throws when the fitting is not found, so a mistyped name fails the test at once. The
// number of stations keeps its default.
ElbowSettings Settings(const char* name, bool inches = false, double kerfMm = 0)
{
    ElbowSettings settings;
    settings.fitting = fittings::FindFitting(name, nullptr).value();
    settings.inches = inches;
    settings.kerfMm = kerfMm;
    return settings;
}

// The options hold just a pointer to elbow, which must live until RunCsv returns. A temporary
// passed in the call lives long enough. The result's flags are dropped; callers compare text.
std::string RunCsvWith(const ElbowSettings& elbow, const std::string& input, std::size_t jobs = 1,
                       std::size_t batchBytes = kBatchBytes)
{
    StringSource source(input);
    StringSink sink;
    CsvOptions options;
    options.line.elbow = &elbow;
    options.jobs = jobs;
    options.batchBytes = batchBytes;
    RunCsv(source, sink, options);
    return sink.text;
}

} // namespace

// Columns: arguments; the command; the coordinates' or FILE's indexes; then the settings.
TEST(ElbowOptions, AnywhereInTheOptionTable)
{
    // The defaults are what a command must hold when an option is absent: millimetres, no kerf, 8
    // stations. operands are indexes into arguments, not values: in "1 --elbow 150A-LR 2 3 4 5 -6"
    // the option and its value take 1 and 2, which leaves 0, 3, 4, 5, 6, 7. There -6 is a
    // coordinate, not an option.
    struct ElbowCase {
        std::vector<std::u16string> arguments;
        CommandKind kind;
        std::vector<std::size_t> operands;
        const char* fitting = "";
        std::optional<double> angle = std::nullopt;
        bool inches = false;
        double kerfMm = 0;
        std::size_t stations = 8;
    };
    const ElbowCase cases[] = {
        {{u"--elbow", u"NPS4-LR", u"--angle", u"60"}, CommandKind::KnownAngle, {}, "NPS4-LR", 60.0},
        {{u"--angle=60", u"--elbow=nps4-lr"}, CommandKind::KnownAngle, {}, "NPS4-LR", 60.0},
        {{u"1", u"--elbow", u"150A-LR", u"2", u"3", u"4", u"5", u"-6"}, CommandKind::Angle, {0, 3, 4, 5, 6, 7},
         "150A-LR"},
        {{u"--csv", u"--units", u"in", u"--elbow", u"DN100-2D", u"--kerf", u"3.2", u"lines.csv", u"--stations",
          u"16"},
         CommandKind::Csv, {7}, "DN100-2D", std::nullopt, true, 3.2, 16},
        {{u"--elbow", u"NPS4-LR", u"--units", u"mm", u"--angle", u" 1e1 "}, CommandKind::KnownAngle, {}, "NPS4-LR",
         10.0},
        // The last --elbow counts, as the last value of any option does.
        {{u"--elbow", u"NPS4-LR", u"--elbow", u"NPS6-LR", u"--angle", u"30"}, CommandKind::KnownAngle, {}, "NPS6-LR",
         30.0},
        // After "--" nothing is an option.
        {{u"--elbow", u"NPS4-LR", u"--csv", u"--", u"--kerf"}, CommandKind::Csv, {4}, "NPS4-LR"},
        {{u"--elbow", u"NPS4-LR", u"--", u"--angle", u"0", u"0", u"0", u"1", u"0"}, CommandKind::Angle,
         {3, 4, 5, 6, 7, 8}, "NPS4-LR"},
    };
    for (const ElbowCase& c : cases) {
        const Command command = ParseArguments(c.arguments);
        const std::string label = Narrow(c.arguments);
        ASSERT_EQ(command.kind, c.kind) << label << " mistake: " << command.mistake;
        EXPECT_EQ(command.operands, c.operands) << label;
        EXPECT_EQ(command.knownAngle, c.angle) << label;
        // Stops here if there are no settings, because the lines below dereference them.
        ASSERT_TRUE(command.elbow.has_value()) << label;
        EXPECT_EQ(command.elbow->fitting.name, c.fitting) << label;
        EXPECT_EQ(command.elbow->inches, c.inches) << label;
        // The kerf stays in millimetres whatever --units says: the case with "in" still expects
        // 3.2. The comparison is exact.
        EXPECT_EQ(command.elbow->kerfMm, c.kerfMm) << label;
        EXPECT_EQ(command.elbow->stations, c.stations) << label;
    }
    EXPECT_FALSE(ParseArguments({u"0", u"0", u"-100", u"200", u"500", u"-300"}).elbow.has_value());
}

// Columns: arguments, the mistake named.
TEST(ElbowOptions, NamesTheMistake)
{
    // Some rows have more than one thing to report and fix which comes first: with --stations=16
    // and --kerf beside --elbow=bogus, the unknown fitting is named. After "--", the words --angle
    // and 60 count as two coordinates. 1e999 is too large for a double and is refused as a kerf.
    const std::pair<std::vector<std::u16string>, const char*> cases[] = {
        {{u"--angle", u"60"}, "--angle works only with --elbow"},
        {{u"--units", u"in", u"1", u"0", u"0", u"0", u"1", u"0"}, "--units works only with --elbow"},
        {{u"--csv", u"--stations=16", u"--elbow=bogus", u"--kerf", u"1"}, "--elbow: unknown fitting \"bogus\": "
         "names are NPS<size>-LR|SR|3D (ASME B16.9), <n>A-LR|SR (KS B 1522 / JIS B 2311), DN<n>-2D|3D|5D (EN 10253) "
         "and R<mm>-OD<mm> (any bend)"},
        {{u"--elbow"}, "--elbow needs a value"},
        {{u"--elbow", u"NPS4-LR"}, "no coordinates or --angle given"},
        {{u"--elbow", u"NPS4-XX"}, "--elbow: no class \"XX\" of NPS elbows: LR, SR or 3D, as in NPS4-LR"},
        {{u"--elbow", u"NPS4-LR", u"--angle", u"sixty"}, "--angle: sixty is not a number of degrees"},
        {{u"--elbow", u"NPS4-LR", u"--angle", u"60deg"}, "--angle: 60deg is not a number of degrees"},
        {{u"--elbow", u"NPS4-LR", u"--angle", u"60", u"1", u"0", u"0", u"0", u"1", u"0"},
         "6 coordinates given with --angle, none needed"},
        {{u"--csv", u"--elbow", u"NPS4-LR", u"--angle", u"60"}, "--angle does not go with --csv"},
        {{u"--elbow", u"NPS4-LR", u"--units", u"cm", u"--angle", u"60"}, "--units: cm is not in or mm"},
        {{u"--elbow", u"NPS4-LR", u"--kerf", u"-1"}, "--kerf: -1 is not 0 or more millimetres"},
        {{u"--elbow", u"NPS4-LR", u"--kerf=1e999"}, "--kerf: 1e999 is not 0 or more millimetres"},
        {{u"--elbow", u"NPS4-LR", u"--stations", u"12"}, "--stations: 12 is not 8 or 16"},
        {{u"--elbow", u"NPS4-LR", u"--", u"--angle", u"60"}, "2 coordinates given, 6 needed"},
        {{u"--elbow", u"NPS4-LR", u"--warnings", u"1", u"0", u"0", u"0", u"1", u"0"},
         "--warnings works only with --csv"},
    };
    for (const auto& [arguments, mistake] : cases) {
        const Command command = ParseArguments(arguments);
        EXPECT_EQ(command.kind, CommandKind::UsageError) << Narrow(arguments);
        EXPECT_EQ(command.mistake, mistake) << Narrow(arguments);
    }
}

// Columns: name, input, expected output. NPS 4 LR, millimetres.
TEST(ElbowColumns, BetweenAngleAndReasonEmptyWithoutMarks)
{
    // NPS4-LR has R 152.4 and OD 114.3. A cut of 60.88 degrees is 1.0626 radians, so heel = (152.4
    // + 57.15) * 1.0626 = 222.7, centre 161.9, throat 101.2, and take-out = 152.4 * tan(30.44) =
    // 89.6. Lengths follow the angle as printed: for 153.43 the take-out is 645.5, where the
    // unrounded 153.4349 would give 645.6. Whole elbows have no cut, so their three mark columns
    // are empty. In a pair, the marks belong to the second elbow: 116.57 - 90 = 26.57 degrees.
    struct ColumnsCase {
        const char* name;
        std::string input;
        std::string expected;
    };
    const ColumnsCase cases[] = {
        {"header", "X1;Y1;Z1;X2;Y2;Z2\n", "X1;Y1;Z1;X2;Y2;Z2;angle;elbows;heel;centre;throat;take-out;reason\n"},
        {"cut from a 90", "0;0;-100;200;500;-300\n", "0;0;-100;200;500;-300;60.88;90;222.7;161.9;101.2;89.6;\n"},
        {"a whole 45: take-out B16.9 Table 6.1-1 NPS 4 LR B 2.50 in, not R tan 22.5 (63.1)", "1;0;0;1;1;0\n",
         "1;0;0;1;1;0;45.00;45;;;;63.5;\n"},
        {"a whole 90", "1,0,0,0,1,0\n", "1,0,0,0,1,0,90.00,90,,,,152.4,\n"},
        {"a 90 and a whole 45", "1;0;0;-1;1;0\n", "1;0;0;-1;1;0;135.00;90+45;;;;367.9;\n"},
        {"a 90 and a cut 45", "1;0;0;-1;2;0\n", "1;0;0;-1;2;0;116.57;90+45;97.2;70.7;44.2;246.6;\n"},
        {"a 90 and a cut 90", "1;0;0;-1;0.5;0\n", "1;0;0;-1;0.5;0;153.43;90+90;232.0;168.7;105.4;645.5;\n"},
        {"straight", "1;0;0;5;0;0\n", "1;0;0;5;0;0;0.00;none;;;;0.0;\n"},
        {"refused vector", "0.5;0;0;1;0;0\n", "0.5;0;0;1;0;0;;;;;;;vector shorter than 1\n"},
        {"a U-turn, quoted where the reason holds the separator", "1,0,0,-1,0,0\n",
         "1,0,0,-1,0,0,180.00,,,,,,\"a turn of 180 degrees or more takes a return, not elbows\"\n"},
        {"not six fields", "1;2;3\n", "1;2;3;;;;;;;not six fields\n"},
    };
    const ElbowSettings settings = Settings("NPS4-LR");
    for (const ColumnsCase& c : cases) EXPECT_EQ(RunCsvWith(settings, c.input), c.expected) << c.name;
}

// Inches come from the unrounded length, not from the printed millimetres: the throat is 3.75 *
// 1.0626 = 3.985, while 101.2 / 25.4 would give 3.984.
TEST(ElbowColumns, InchesWithThreeDecimals)
{
    EXPECT_EQ(RunCsvWith(Settings("NPS4-LR", true), "0;0;-100;200;500;-300\n"),
              "0;0;-100;200;500;-300;60.88;90;8.766;6.375;3.985;3.526;\n");
}

// Batches on other threads write the same columns as one thread.
TEST(ElbowColumns, SameOnEveryThread)
{
    std::string input = "X1;Y1;Z1;X2;Y2;Z2\n";
    // The first vector lies along x and the second has no x part, so every line turns by 90
    // degrees. The text is about 4600 bytes, roughly nine batches of 512 for the three jobs.
    for (int i = 1; i <= 300; ++i) input += std::to_string(i) + ";0;0;0;" + std::to_string(301 - i) + ";" + std::to_string(i % 7) + "\n";
    const ElbowSettings settings = Settings("DN100-2D");
    const std::string oneThread = RunCsvWith(settings, input);
    EXPECT_EQ(RunCsvWith(settings, input, 3, 512), oneThread);
    EXPECT_NE(oneThread.find(";90;"), std::string::npos);
}

// The kerf is taken off at the centre line: 3 mm / 152.4 mm is 1.13 degrees, so cutting 60 from a
// 90 leaves an offcut of 28.87, not 30. At 100 degrees the second elbow supplies 10 of its 45 and
// leaves 35.
TEST(ElbowReport, NamesTheStockElbowsAndTheEndThatIsKept)
{
    struct ReportCase {
        const char* fitting;
        double degrees;
        bool inches;
        double kerfMm;
        bool cut;
        // Pieces that must occur somewhere in the report; their order and the rest of the text are
        // not checked.
        std::vector<std::string> lines;
    };
    const ReportCase cases[] = {
        {"NPS4-LR", 100, false, 0, true,
         {"Elbows     a whole 90\xC2\xB0 elbow welded to a 45\xC2\xB0 elbow cut to 10.00\xC2\xB0\n",
          "Offcut     35.00\xC2\xB0\n", "Marks along the second elbow, measured from the end that is kept:\n",
          "Take-out   181.6 mm, from where the runs' centre lines meet to each end of the pair\n"}},
        {"NPS4-SR", 45, false, 0, true, {"Elbows     a 90\xC2\xB0 elbow cut to 45.00\xC2\xB0\n"}},
        // The take-out of a whole 45 is B16.9 Table 6.1-1's B for NPS 4 LR, 2.50 in.
        {"NPS4-LR", 45, false, 0, false, {"Elbows     a whole 45\xC2\xB0 elbow, no cut\n", "Take-out   63.5 mm"}},
        {"NPS4-LR", 135, false, 0, false, {"Elbows     a whole 90\xC2\xB0 elbow welded to a whole 45\xC2\xB0 elbow\n"}},
        {"NPS4-LR", 0, false, 0, false, {"Elbows     none: a straight run\n"}},
        {"NPS4-LR", 60, true, 3, true,
         {"Fitting    NPS4-LR: R 6.000 in (6), OD 4.500 in (4-1/2)\n",
          "Offcut     28.87\xC2\xB0 after a kerf of 3.0 mm\n",
          "  heel        8.639 in (8-5/8)       (0.144 in a degree)\n",
          "  throat      3.927 in (3-15/16)     (0.065 in a degree)\n",
          "    180\xC2\xB0     3.927 in (3-15/16)\n",
          "Take-out   3.464 in (3-7/16), from where"}},
    };
    for (const ReportCase& c : cases) {
        ElbowSettings settings = Settings(c.fitting, c.inches, c.kerfMm);
        const std::string report = ElbowReport(settings, c.degrees);
        for (const std::string& line : c.lines) {
            EXPECT_NE(report.find(line), std::string::npos) << c.fitting << " at " << c.degrees << " lacks [" << line
                                                           << "]:\n" << report;
        }
        // Marks are for cutting, so the word must be missing when whole elbows or a straight run
        // will do.
        EXPECT_EQ(report.find("Marks") != std::string::npos, c.cut) << c.fitting << " at " << c.degrees << ":\n"
                                                                      << report;
    }
}
