#include "elbow_figures.h"
#include "pcf_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pcf_test::ReadFileBytes;
using pcf_test::RowsOf;

std::string Fixture(const char* name)
{
    bool found = false;
    std::string bytes = ReadFileBytes(std::string(KORVATH_PCF_FIXTURES) + "/" + name, &found);
    EXPECT_TRUE(found) << "fixture missing: " << name;
    return bytes;
}

// Each refusal with its reason, and legs shorter than 1 mm, which are calculated (and match
// no elbow).
TEST(ElbowFiguresTest, RefusalsSayWhy)
{
    EXPECT_EQ(RowsOf(Fixture("refusals.pcf")),
              "f,R-1,2,ELBOW,,100 mm,,,,,,,,,,,no CENTRE-POINT\n"
              "f,R-1,5,ELBOW,,100 mm,,,,,,,,,,,one END-POINT only\n"
              "f,R-1,8,BEND,,,,,,,,,,,,,no END-POINT\n"
              "f,R-1,10,ELBOW,,100 mm,,,,,,,,,,,CENTRE-POINT on line 13: Y is not a number: abc\n"
              "f,R-1,14,ELBOW,,100 mm,,,,,,,,,,,END-POINT 2 on line 16: Z is missing\n"
              "f,R-1,18,ELBOW,,100 mm,,,,,,,,,,,leg 1 has zero length: END-POINT 1 on line 19 is the CENTRE-POINT\n"
              "f,R-1,22,ELBOW,,100 mm,,,,,,,,,,,END-POINT 1 on line 23: X is out of range: 1e999\n"
              "f,R-1,26,ELBOW,,100 mm,,,,,,,,,,,CENTRE-POINT on line 29: Y is not a number: 12abc\n"
              "f,R-1,30,BEND,,,,,,,,,,,,,leg 1 is out of range\n"
              "f,R-1,34,ELBOW,,15 mm,90.00,,,0.4,,,,,,,radius 0.4 mm matches no elbow of 15 mm\n");
}

// The file's ANGLE: hundredths (a whole number above 180), plain degrees (90, 90.0000),
// agreeing within 0.05 either way and not beyond, 180 less the deflection ("included"),
// unreadable, absent. The elbows have no bore, so no elbows and a reason that says why.
TEST(ElbowFiguresTest, FileAngleIsReadAndCompared)
{
    EXPECT_EQ(RowsOf(Fixture("file_angles.pcf")),
              "f,A-1,2,ELBOW,,,90.00,90.00,agrees,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,7,ELBOW,,,90.00,90.00,agrees,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,12,ELBOW,,,90.00,90.00,agrees,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,17,ELBOW,,,90.00,90.05,agrees,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,22,ELBOW,,,90.00,90.06,differs,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,27,ELBOW,,,90.00,89.95,agrees,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,32,ELBOW,,,90.00,89.94,differs,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,37,ELBOW,,,90.00,,unreadable,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,42,ELBOW,,,90.00,9000.50,differs,100.0,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,47,ELBOW,,,45.00,135.00,included,241.4,,,,,,,no bore: the elbow's size is not known\n"
              "f,A-1,52,BEND,,,0.00,180.00,included,,,,,,,,\n"
              "f,A-1,57,ELBOW,,,90.00,,,100.0,,,,,,,no bore: the elbow's size is not known\n");
}

// A 30 degree turn of NPS 6 / DN150 / 150A long radius (R 228.6) in each series of outside
// diameters: ASME B36.10M 168.275, cut from a 90 (B16.9's NPS 6 LR 45 has B 3.75 in, 0.56 mm
// beyond R tan 22.5: no arc from end to end); KS/JIS 165.2, cut from its 45 (H 94.7); EN
// 10220 168.3, where the radius is EN 3D and the marks take the table's R, 229, and the cut
// comes from a 90. Marks by hand: heel (R + OD/2) pi/6, centre R pi/6, throat (R - OD/2) pi/6,
// take-out R tan 15.
TEST(ElbowFiguresTest, PipeSeriesGivesOutsideDiameterAndClass)
{
    const std::string text = "ELBOW\n"
                             "    END-POINT 0 0 0 150\n"
                             "    END-POINT 114.30000 30.62659 0 150\n"
                             "    CENTRE-POINT 61.25319 0 0\n";
    const struct {
        fittings::PipeSeries series;
        const char* row;
    } cases[] = {
        {fittings::PipeSeries::Asme, "f,,1,ELBOW,,150 mm,30.00,,,228.6,LR,90,163.7,119.7,75.6,61.3,\n"},
        {fittings::PipeSeries::Ks, "f,,1,ELBOW,,150 mm,30.00,,,228.6,LR,45,162.9,119.7,76.4,61.3,\n"},
        {fittings::PipeSeries::En, "f,,1,ELBOW,,150 mm,30.00,,,228.6,EN 3D,90,164.0,119.9,75.8,61.4,\n"},
    };
    for (const auto& c : cases) {
        pcf::FigureOptions options;
        options.pipeSeries = c.series;
        EXPECT_EQ(RowsOf(text, 0, options), c.row) << "series: " << static_cast<int>(c.series);
    }
}

// Columns: name, record text, the row. Which rows get marks: an ELBOW that is a standard elbow
// of its bore and is cut; beyond 90 a whole 90 and a second elbow; none for a BEND, for a
// whole 45 or 90, and none, with a reason, for an ELBOW whose bore or radius names no elbow.
const struct {
    const char* name;
    const char* text;
    const char* row;
} kMarkCases[] = {
    {"bend trimmed to 60: no marks",
     "BEND\n END-POINT 0 0 0 4\n END-POINT 131.98227 76.2 0 4\n CENTRE-POINT 87.98818 0 0\n",
     "f,,1,BEND,,4 mm,60.00,,,152.4,,,,,,,\n"},
    {"120 with NPS 6 LR: a whole 90 and a second 90 (NPS 6 has no arc 45) trimmed to 30; take-out "
     "R tan 60 for both",
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 6\n END-POINT 197.97340 342.9 0 6\n"
     " CENTRE-POINT 395.94681 0 0\n",
     "f,,2,ELBOW,,6 in,120.00,,,228.6,LR,90+90,163.7,119.7,75.6,395.9,\n"},
    {"45 of NPS 4 SR: B16.9 makes no SR 45, so a 90 cut to 45",
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 4\n END-POINT 71.84205 29.75795 0 4\n"
     " CENTRE-POINT 42.08410 0 0\n",
     "f,,2,ELBOW,,4 in,45.00,,,101.6,SR,90,124.7,79.8,34.9,42.1,\n"},
    {"bore that is no size of the tables: no elbows, and why",
     "ELBOW\n END-POINT 0 0 0 168\n END-POINT 131.98227 76.2 0 168\n CENTRE-POINT 87.98818 0 0\n",
     "f,,1,ELBOW,,168 mm,60.00,,,152.4,,,,,,,no elbow of 168 mm in ASME B16.9\n"},
    {"radius within the pipe: no elbow has it",
     "ELBOW\n END-POINT 0 0 0 100\n END-POINT 45 25.98076 0 100\n CENTRE-POINT 30 0 0\n",
     "f,,1,ELBOW,,100 mm,60.00,,,52.0,,,,,,,radius 52.0 mm matches no elbow of 100 mm\n"},
};

TEST(ElbowFiguresTest, MarksOnlyForTrimmedElbows)
{
    for (const auto& c : kMarkCases) {
        EXPECT_EQ(RowsOf(c.text), c.row) << "case: " << c.name;
    }
}

// Columns: name, series, record text, the row. Which standard elbow an ELBOW is, by the tables
// (ASME B16.9-2018 Table 6.1-1: NPS 1 LR A 1.50 in, B 0.88 in; NPS 3/4 LR B 0.75 in; KS B 1522
// 100A LR H 63.1 mm), not by R tan 22.5 (NPS 1: 15.8 mm): legs equal to B within 0.1 of 45
// are a whole 45; a turn whose radius is B / tan 22.5 (the writer's 45 drawn as an arc, 54.0
// mm) is that class, cut as its own elbows are (NPS 1 LR: from a 90 of R 38.1); near 90 a
// leg of B names nothing (a socket-weld 90).
const struct {
    const char* name;
    fittings::PipeSeries series;
    const char* text;
    const char* row;
} kMatchCases[] = {
    {"NPS 1 LR 45 at 44.95, legs B 22.352: whole 45, take-out B", fittings::PipeSeries::Asme,
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 1\n END-POINT 38.17104 15.79145 0 1\n CENTRE-POINT 22.352 0 0\n",
     "f,,2,ELBOW,,1 in,44.95,,,54.0,LR,45,,,,22.4,\n"},
    {"NPS 1 LR 45 at 44.85, beyond 0.1: LR named by its legs, cut from a 90", fittings::PipeSeries::Asme,
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 1\n END-POINT 38.19857 15.76382 0 1\n CENTRE-POINT 22.352 0 0\n",
     "f,,2,ELBOW,,1 in,44.85,,,54.2,LR,90,42.9,29.8,16.8,15.7,\n"},
    {"NPS 3/4 LR 45 at 45.00, legs B 19.05", fittings::PipeSeries::Asme,
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 0.75\n END-POINT 32.52038 13.47038 0 0.75\n CENTRE-POINT 19.05 0 0\n",
     "f,,2,ELBOW,,0.75 in,45.00,,,46.0,LR,45,,,,19.0,\n"},
    {"NPS 1 at 29.88 with radius B / tan 22.5: LR, a 90 of R 38.1 cut", fittings::PipeSeries::Asme,
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 1\n END-POINT 26.88331 7.1732 0 1\n CENTRE-POINT 14.39866 0 0\n",
     "f,,2,ELBOW,,1 in,29.88,,,54.0,LR,90,28.6,19.9,11.2,10.2,\n"},
    {"NPS 1 at 90 with legs 22.352, a socket-weld 90: no elbow", fittings::PipeSeries::Asme,
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 1\n END-POINT 22.352 22.352 0 1\n CENTRE-POINT 22.352 0 0\n",
     "f,,2,ELBOW,,1 in,90.00,,,22.4,,,,,,,radius 22.4 mm matches no elbow of 1 in\n"},
    {"NPS 1 LR 90 at 89.95, legs R: whole 90, take-out R", fittings::PipeSeries::Asme,
     "UNITS-BORE INCH\nELBOW\n END-POINT 0 0 0 1\n END-POINT 38.13325 38.09999 0 1\n CENTRE-POINT 38.1 0 0\n",
     "f,,2,ELBOW,,1 in,89.95,,,38.1,LR,90,,,,38.1,\n"},
    {"100A LR 45, legs H 63.1: whole 45 of KS B 1522", fittings::PipeSeries::Ks,
     "ELBOW\n END-POINT 0 0 0 100\n END-POINT 107.71844 44.61844 0 100\n CENTRE-POINT 63.1 0 0\n",
     "f,,1,ELBOW,,100 mm,45.00,,,152.3,LR,45,,,,63.1,\n"},
};

TEST(ElbowFiguresTest, ElbowsAreMatchedByTheTables)
{
    for (const auto& c : kMatchCases) {
        pcf::FigureOptions options;
        options.pipeSeries = c.series;
        EXPECT_EQ(RowsOf(c.text, 0, options), c.row) << "case: " << c.name;
    }
}

// A record with END-POINT 1 `x 0 0 100`, CENTRE-POINT `0 1 z` and END-POINT 2 `0 1 -3`.
pcf::ElbowRecord RecordWithWords(const std::string& x, const std::string& z)
{
    pcf::ElbowRecord record;
    record.component = "ELBOW";
    record.endPointCount = 2;
    record.endPoints[0] = {1, x + " 0 0 100"};
    record.endPoints[1] = {2, "0 1 -3"};
    record.centrePoint = {3, "0 1 " + z};
    return record;
}

// Columns: the word, its value. Words of up to fifteen digits are read as their digits are
// scanned: up to seven digits, a point and up to seven digits in two steps where sixteen bytes
// are left, others eight digits at a time where eight bytes are left; longer ones and other
// forms are read whole; all exactly (the nearest double). As X the word has bytes after it,
// as the CENTRE-POINT's Z it ends the text.
const struct {
    const char* word;
    double value;
} kCoordinateCases[] = {
    {"7", 7},
    {"12345678", 12345678},
    {"123456789", 123456789},
    {"-87654321.12345678", -87654321.12345678},
    {"123456789.123456", 123456789.123456},
    {"1234567890123456", 1234567890123456},
    {"99999999.99999999", 99999999.99999999},
    {"0.1", 0.1},
    {"-0.000001", -0.000001},
    {"00000000012.50", 12.5},
    {"440314.148", 440314.148},
    {"-1234567.1234567", -1234567.1234567},
    {"1234567.12345678", 1234567.12345678},
    {"12345678.5", 12345678.5},
    {"0.0", 0.0},
    {"189032.920000", 189032.92},
    {"1e3", 1000},
    {"5.", 5},
    {"-0.5e-1", -0.05},
};

TEST(ElbowFiguresTest, CoordinatesAreReadExactly)
{
    pcf::ElbowFigures figures;
    for (const auto& c : kCoordinateCases) {
        pcf::FigureElbow(RecordWithWords(c.word, c.word), {}, figures);
        EXPECT_FALSE(figures.refused) << "word: " << c.word << ": " << figures.reason;
        EXPECT_EQ(figures.endPoint1.x, c.value) << "word: " << c.word << " as X";
        EXPECT_EQ(figures.centrePoint.z, c.value) << "word: " << c.word << " as the last Z";
    }
}

// Columns: the word, the reason. A run of digits that ends in something else is no number.
const struct {
    const char* word;
    const char* reason;
} kNotNumberCases[] = {
    {"12345678x", "END-POINT 1 on line 1: X is not a number: 12345678x"},
    {"1234567.8x", "END-POINT 1 on line 1: X is not a number: 1234567.8x"},
    {"1.2.3", "END-POINT 1 on line 1: X is not a number: 1.2.3"},
    {"1,5", "END-POINT 1 on line 1: X is not a number: 1,5"},
    {"--1", "END-POINT 1 on line 1: X is not a number: --1"},
};

TEST(ElbowFiguresTest, WordsThatAreNoNumberAreRefused)
{
    pcf::ElbowFigures figures;
    for (const auto& c : kNotNumberCases) {
        pcf::FigureElbow(RecordWithWords(c.word, "0"), {}, figures);
        EXPECT_EQ(figures.reason, c.reason) << "word: " << c.word;
    }
}

// A pipe of two scanned END-POINTs whose first has `bore` after its coordinates.
pcf::ComponentRecord PipeWithBore(const std::string& bore, pcf::Units boreUnits)
{
    pcf::ComponentRecord record;
    record.component = "PIPE";
    record.boreUnits = boreUnits;
    record.endPointCount = 2;
    for (std::size_t i = 0; i < 2; ++i) {
        record.endPoints[i].line = i + 2;
        record.scannedEndPoints[i].scanned = true;
        record.scannedEndPoints[i].coordinates[0] = 1000.0 * static_cast<double>(i);
    }
    record.scannedEndPoints[0].next = bore;
    return record;
}

// Pipes one after another share the memo of the bores they read last: each must come out as it
// would with a memo of its own. The words: alike in their first eight bytes; each in both
// units and both series in turn; more of them than the memo keeps, then the first ones again.
TEST(ElbowFiguresTest, KeptBoresGiveWhatAFreshReadingGives)
{
    std::vector<std::string> words = {"168.30001", "168.30002", "168.3000", "4", "4.0", "40", "4.00000000001",
                                      "2,5", "abc", ""};
    for (int size = 1; size <= 40; ++size) words.push_back(std::to_string(size * 25) + ".0000");
    const std::size_t distinct = words.size();
    for (std::size_t i = 0; i < distinct; ++i) words.push_back(words[i]);

    pcf::PipeBoreMemo shared;
    pcf::PipeFigures figures;
    for (const std::string& word : words) {
        for (const fittings::PipeSeries series : {fittings::PipeSeries::Asme, fittings::PipeSeries::En}) {
            for (const pcf::Units units : {pcf::Units::Mm, pcf::Units::Inch}) {
                const pcf::ComponentRecord record = PipeWithBore(word, units);
                const pcf::FigureOptions options{series};
                pcf::PipeBoreMemo fresh;
                pcf::PipeFigures expected;
                pcf::FigurePipe(record, options, expected, fresh);
                pcf::FigurePipe(record, options, figures, shared);
                EXPECT_EQ(figures.bore, expected.bore) << "word " << word << ", series " << static_cast<int>(series);
                EXPECT_EQ(figures.outsideDiameterMm, expected.outsideDiameterMm)
                    << "word " << word << ", series " << static_cast<int>(series);
            }
        }
    }
}

}  // namespace
