#include "csv_run.h"
#include "elbow_arguments.h"
#include "elbow_report.h"

#include "memory_streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const std::vector<std::u16string>& arguments)
{
    std::string text;
    for (const std::u16string& argument : arguments) text += std::string(argument.begin(), argument.end()) + " ";
    return text;
}

ElbowSettings Settings(const char* name, bool inches = false, double kerfMm = 0)
{
    ElbowSettings settings;
    settings.fitting = fittings::FindFitting(name, nullptr).value();
    settings.inches = inches;
    settings.kerfMm = kerfMm;
    return settings;
}

std::string RunCsvWith(const ElbowSettings& elbow, const std::string& input, std::size_t jobs = 1,
                       std::size_t batchBytes = kBatchBytes)
{
    StringSource source(input);
    StringSink sink;
    CsvOptions options;
    options.elbow = &elbow;
    options.jobs = jobs;
    options.batchBytes = batchBytes;
    RunCsv(source, sink, options);
    return sink.text;
}

} // namespace

// Columns: arguments; whether cut marks were asked for; the mistake (empty: none); the other
// arguments with their indices; then the settings taken when there is no mistake.
TEST(TakeElbowArguments, OptionsAnywhereTheRestAsGiven)
{
    struct TakeCase {
        std::vector<std::u16string> arguments;
        bool asked;
        std::string error;
        std::vector<std::u16string> rest;
        std::vector<std::size_t> restIndex;
        const char* fitting = "";
        std::optional<double> angle = std::nullopt;
        bool inches = false;
        double kerfMm = 0;
        std::size_t stations = 8;
    };
    const TakeCase cases[] = {
        {{u"0", u"0", u"-100", u"200", u"500", u"-300"}, false, "", {u"0", u"0", u"-100", u"200", u"500", u"-300"},
         {0, 1, 2, 3, 4, 5}},
        {{u"--elbow", u"NPS4-LR", u"--angle", u"60"}, true, "", {}, {}, "NPS4-LR", 60.0},
        {{u"--angle=60", u"--elbow=nps4-lr"}, true, "", {}, {}, "NPS4-LR", 60.0},
        {{u"1", u"--elbow", u"150A-LR", u"2", u"3", u"4", u"5", u"-6"}, true, "",
         {u"1", u"2", u"3", u"4", u"5", u"-6"}, {0, 3, 4, 5, 6, 7}, "150A-LR"},
        {{u"--csv", u"--units", u"in", u"--elbow", u"DN100-2D", u"--kerf", u"3.2", u"lines.csv", u"--stations",
          u"16"},
         true, "", {u"--csv", u"lines.csv"}, {0, 7}, "DN100-2D", std::nullopt, true, 3.2, 16},
        {{u"--elbow", u"NPS4-LR", u"--units", u"mm", u"--angle", u" 1e1 "}, true, "", {}, {}, "NPS4-LR", 10.0},
        // After "--" nothing is an option.
        {{u"--elbow", u"NPS4-LR", u"--csv", u"--", u"--kerf"}, true, "", {u"--csv", u"--", u"--kerf"}, {2, 3, 4},
         "NPS4-LR"},
        {{u"--angle", u"60"}, true, "--angle, --units, --kerf and --stations go with --elbow NAME", {}, {}},
        {{u"--elbow"}, true, "--elbow needs a value", {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--elbow", u"NPS6-LR"}, true, "--elbow is given twice", {}, {}},
        {{u"--elbow", u"NPS4-XX"}, true, "no class \"XX\" of NPS elbows: LR, SR or 3D, as in NPS4-LR", {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--angle", u"sixty"}, true, "--angle takes a number of degrees, not \"sixty\"",
         {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--angle", u"60deg"}, true, "--angle takes a number of degrees, not \"60deg\"",
         {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--units", u"ft"}, true, "--units takes in or mm, not \"ft\"", {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--kerf", u"-1"}, true,
         "--kerf takes a width in millimetres, 0 or more, not \"-1\"", {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--kerf=1e999"}, true,
         "--kerf takes a width in millimetres, 0 or more, not \"1e999\"", {}, {}},
        {{u"--elbow", u"NPS4-LR", u"--stations", u"12"}, true, "--stations takes 8 or 16, not \"12\"", {}, {}},
    };
    for (const TakeCase& c : cases) {
        const ElbowArguments taken = TakeElbowArguments(c.arguments);
        const std::string label = Narrow(c.arguments);
        EXPECT_EQ(taken.asked, c.asked) << label;
        EXPECT_EQ(taken.error, c.error) << label;
        EXPECT_EQ(taken.rest, c.rest) << label;
        EXPECT_EQ(taken.restIndex, c.restIndex) << label;
        EXPECT_EQ(taken.settings.has_value(), c.asked && c.error.empty()) << label;
        if (!taken.settings) continue;
        EXPECT_EQ(taken.settings->fitting.name, c.fitting) << label;
        EXPECT_EQ(taken.angle, c.angle) << label;
        EXPECT_EQ(taken.settings->inches, c.inches) << label;
        EXPECT_EQ(taken.settings->kerfMm, c.kerfMm) << label;
        EXPECT_EQ(taken.settings->stations, c.stations) << label;
    }
}

// Columns: name, input, expected output. NPS 4 LR, millimetres.
TEST(ElbowColumns, BetweenAngleAndReasonEmptyWithoutMarks)
{
    struct ColumnsCase {
        const char* name;
        std::string input;
        std::string expected;
    };
    const ColumnsCase cases[] = {
        {"header", "X1;Y1;Z1;X2;Y2;Z2\n", "X1;Y1;Z1;X2;Y2;Z2;angle;elbows;heel;centre;throat;take-out;reason\n"},
        {"cut from a 90", "0;0;-100;200;500;-300\n", "0;0;-100;200;500;-300;60.88;90;222.7;161.9;101.2;89.6;\n"},
        {"cut from a 45", "1;0;0;1;1;0\n", "1;0;0;1;1;0;45.00;45;;;;63.1;\n"},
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

TEST(ElbowColumns, InchesWithThreeDecimals)
{
    EXPECT_EQ(RunCsvWith(Settings("NPS4-LR", true), "0;0;-100;200;500;-300\n"),
              "0;0;-100;200;500;-300;60.88;90;8.766;6.375;3.985;3.526;\n");
}

// Batches on other threads write the same columns as one thread.
TEST(ElbowColumns, SameOnEveryThread)
{
    std::string input = "X1;Y1;Z1;X2;Y2;Z2\n";
    for (int i = 1; i <= 300; ++i) input += std::to_string(i) + ";0;0;0;" + std::to_string(301 - i) + ";" + std::to_string(i % 7) + "\n";
    const ElbowSettings settings = Settings("DN100-2D");
    const std::string oneThread = RunCsvWith(settings, input);
    EXPECT_EQ(RunCsvWith(settings, input, 3, 512), oneThread);
    EXPECT_NE(oneThread.find(";90;"), std::string::npos);
}

TEST(ElbowReport, NamesTheStockElbowsAndTheEndThatIsKept)
{
    struct ReportCase {
        const char* fitting;
        double degrees;
        bool inches;
        double kerfMm;
        bool cut;
        std::vector<std::string> lines;
    };
    const ReportCase cases[] = {
        {"NPS4-LR", 100, false, 0, true,
         {"Elbows     a whole 90\xC2\xB0 elbow welded to a 45\xC2\xB0 elbow cut to 10.00\xC2\xB0\n",
          "Offcut     35.00\xC2\xB0\n", "Marks along the second elbow, measured from the end that is kept:\n",
          "Take-out   181.6 mm, from where the runs' centre lines meet to each end of the pair\n"}},
        {"NPS4-SR", 45, false, 0, true, {"Elbows     a 90\xC2\xB0 elbow cut to 45.00\xC2\xB0\n"}},
        {"NPS4-LR", 45, false, 0, false, {"Elbows     a whole 45\xC2\xB0 elbow, no cut\n", "Take-out   63.1 mm"}},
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
        EXPECT_EQ(report.find("Marks") != std::string::npos, c.cut) << c.fitting << " at " << c.degrees << ":\n"
                                                                      << report;
    }
}
