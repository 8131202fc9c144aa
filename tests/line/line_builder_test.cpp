#include "line.h"
#include "line_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Collector : line::PieceSink {
    void OnPiece(const line::Piece& piece) override { pieces.push_back(piece); }
    std::vector<line::Piece> pieces;
};

fittings::Fitting Named(const char* name)
{
    std::string error;
    const std::optional<fittings::Fitting> fitting = fittings::FindFitting(name, &error);
    EXPECT_TRUE(fitting.has_value()) << name << ": " << error;
    return fitting.value_or(fittings::Fitting{});
}

std::vector<line::Piece> Build(const std::vector<line::Point>& points, const char* fitting, double gapMm = 0)
{
    line::LineOptions options;
    if (fitting != nullptr) options.fitting = Named(fitting);
    options.gapMm = gapMm;
    options.minimumPieceMm = line::DefaultMinimumPiece(options.fitting);
    Collector collector;
    line::LineBuilder builder(options, collector);
    for (const line::Point& point : points) builder.Add(point);
    builder.Finish();
    return collector.pieces;
}

// The CSV rows of a line, without the header.
std::string Rows(const std::vector<line::Point>& points, const char* fitting, double gapMm, bool inches)
{
    line::RowOptions rowOptions;
    rowOptions.inches = inches;
    rowOptions.minimumPieceMm = line::DefaultMinimumPiece(fitting ? std::optional(Named(fitting)) : std::nullopt);
    std::string rows;
    for (const line::Piece& piece : Build(points, fitting, gapMm)) line::AppendCsvRow(piece, 0, rowOptions, rows);
    return rows;
}

}  // namespace

// Lines worked by hand. Columns: what the line is, its points, the fitting, the root gap,
// inches, the rows expected (piece, kind, label, angle, elbows, heel, centre, throat,
// take-out, length, cut, bar, reason, warning).
TEST(LineBuilder, HandCheckedLines)
{
    struct LineCase {
        const char* what;
        std::vector<line::Point> points;
        const char* fitting;
        double gapMm;
        bool inches;
        std::string rows;
    };
    const LineCase cases[] = {
        // A rolling offset: 500 advance, 400 rise, 300 roll; travel sqrt(500000) = 707.107;
        // two whole 45s whose take-out is B16.9's B, 2.50 in = 63.5 mm (not R tan 22.5 = 63.1).
        {"rolling offset with 45s",
         {{0, 0, 0}, {1000, 0, 0}, {1500, 400, 300}, {2500, 400, 300}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,1000.0,936.5,,,\n"
         "2,elbow,,45.00,45,,,,63.5,,,,,\n"
         "3,pipe,,,,,,,,707.1,580.1,,,\n"
         "4,elbow,,45.00,45,,,,63.5,,,,,\n"
         "5,pipe,,,,,,,,1000.0,936.5,,,\n"},
        // A square offset of two 90s, R 3.00 in = 76.2 mm; a 3 mm gap at each welded end.
        {"square offset with 90s and a gap",
         {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {2000, 500, 0}}, "NPS2-LR", 3, false,
         "1,pipe,,,,,,,,1000.0,920.8,,,\n"
         "2,elbow,,90.00,90,,,,76.2,,,,,\n"
         "3,pipe,,,,,,,,500.0,341.6,,,\n"
         "4,elbow,,90.00,90,,,,76.2,,,,,\n"
         "5,pipe,,,,,,,,1000.0,920.8,,,\n"},
        // A 135 degree turn: a whole 90 and a whole 45, take-out R tan 67.5 = 367.926 mm.
        {"90+45 turn",
         {{0, 0, 0}, {1000, 0, 0}, {500, 500, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,1000.0,632.1,,,\n"
         "2,elbow,,135.00,90+45,,,,367.9,,,,,\n"
         "3,pipe,,,,,,,,707.1,339.2,,,\n"},
        // A 60 degree elbow cut from a 90: heel 219.4, centre 159.6, throat 99.7, take-out 88.0.
        {"a trimmed elbow",
         {{0, 0, 0}, {1000, 0, 0}, {1500, 866.0254037844386, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,1000.0,912.0,,,\n"
         "2,elbow,,60.00,90,219.4,159.6,99.7,88.0,,,,,\n"
         "3,pipe,,,,,,,,1000.0,912.0,,,\n"},
        // A straight joint is a butt weld with no elbow: no take-out, one gap each side.
        {"straight joint",
         {{0, 0, 0}, {1000, 0, 0}, {2500, 0, 0}}, "NPS4-LR", 2, false,
         "1,pipe,,,,,,,,1000.0,998.0,,,\n"
         "2,elbow,,0.00,none,,,,0.0,,,,,\n"
         "3,pipe,,,,,,,,1500.0,1498.0,,,\n"},
        // 200 mm between two 90s of R 152.4: 104.8 mm too short.
        {"run too short",
         {{0, 0, 0}, {1000, 0, 0}, {1000, 200, 0}, {2000, 200, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,1000.0,847.6,,,\n"
         "2,elbow,,90.00,90,,,,152.4,,,,,\n"
         "3,pipe,,,,,,,,200.0,,,elbows overlap: the run is 104.8 mm too short,\n"
         "4,elbow,,90.00,90,,,,152.4,,,,,\n"
         "5,pipe,,,,,,,,1000.0,847.6,,,\n"},
        // 45.2 mm between the 90s: under the minimum, the OD 114.3 mm.
        {"short piece",
         {{0, 0, 0}, {1000, 0, 0}, {1000, 350, 0}, {2000, 350, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,1000.0,847.6,,,\n"
         "2,elbow,,90.00,90,,,,152.4,,,,,\n"
         "3,pipe,,,,,,,,350.0,45.2,,,shorter than the 114.3 mm minimum piece\n"
         "4,elbow,,90.00,90,,,,152.4,,,,,\n"
         "5,pipe,,,,,,,,1000.0,847.6,,,\n"},
        // The square offset in inches: 923.8 mm = 36.370 in, 347.6 mm = 13.685 in.
        {"inches",
         {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {2000, 500, 0}}, "NPS2-LR", 0, true,
         "1,pipe,,,,,,,,39.370,36.370,,,\n"
         "2,elbow,,90.00,90,,,,3.000,,,,,\n"
         "3,pipe,,,,,,,,19.685,13.685,,,\n"
         "4,elbow,,90.00,90,,,,3.000,,,,,\n"
         "5,pipe,,,,,,,,39.370,36.370,,,\n"},
        // A U-turn takes a return: the elbow is refused and so are the cuts beside it.
        {"a return",
         {{0, 0, 0}, {1000, 0, 0}, {0, 0, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,1000.0,,,no cut: the turn at its end has no elbow,\n"
         "2,elbow,,180.00,,,,,,,,,\"a turn of 180 degrees or more takes a return, not elbows\",\n"
         "3,pipe,,,,,,,,1000.0,,,no cut: the turn at its start has no elbow,\n"},
        // Two points 0.5 apart: no angle, as the window refuses a vector shorter than 1.
        {"a run shorter than 1",
         {{0, 0, 0}, {0.5, 0, 0}, {1000, 0, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,0.5,,,no cut: the turn at its end has no elbow,\n"
         "2,elbow,,,,,,,,,,,a run shorter than 1: no angle,\n"
         "3,pipe,,,,,,,,999.5,,,no cut: the turn at its start has no elbow,\n"},
        // Without a fitting: angles and lengths only.
        {"no fitting",
         {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}}, nullptr, 0, false,
         "1,pipe,,,,,,,,1000.0,,,,\n"
         "2,elbow,,90.00,,,,,,,,,,\n"
         "3,pipe,,,,,,,,500.0,,,,\n"},
        {"one pipe", {{0, 0, 0}, {0, 0, 6000}}, "NPS4-LR", 3, false, "1,pipe,,,,,,,,6000.0,6000.0,,,\n"},
        // Squares beyond the double range: the length is taken by scaling, 2e200 as a double.
        {"a long run", {{-1e200, 0, 0}, {1e200, 0, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,," + fittings::FormatMillimetres(2e200) + "," + fittings::FormatMillimetres(2e200) + ",,,\n"},
        // The difference itself overflows: no length, no cut.
        {"a run beyond the range", {{-1e308, 0, 0}, {1e308, 0, 0}}, "NPS4-LR", 0, false,
         "1,pipe,,,,,,,,inf,,,no length: the run is beyond the range of numbers,\n"},
        {"a single point", {{1, 2, 3}}, "NPS4-LR", 0, false, ""},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Rows(c.points, c.fitting, c.gapMm, c.inches), c.rows) << c.what;
    }
}

// NPS 1 LR: B16.9's 45 (B 0.88 in = 22.4 mm) is no arc from end to end (R tan 22.5 = 15.8
// mm), so a whole 45 takes out its B, and a 30 degree turn is cut from a 90.
TEST(LineBuilder, SmallBoreFortyFivesTakeOutTheirB)
{
    const auto pieces = Build({{0, 0, 0}, {1000, 0, 0}, {2000, 1000, 0}, {3000, 1000 + 267.9491924311227, 0}},
                              "NPS1-LR");
    ASSERT_EQ(pieces.size(), 5u);
    ASSERT_TRUE(pieces[1].marks && pieces[3].marks);
    EXPECT_EQ(fittings::FormatMillimetres(pieces[1].marks->takeOutMm), "22.4");
    EXPECT_FALSE(pieces[1].marks->cut);
    EXPECT_EQ(fittings::FormatDecimals(*pieces[3].angleDeg, 2), "30.00");
    EXPECT_EQ(pieces[3].marks->parentDeg, 90);
    EXPECT_TRUE(pieces[3].marks->cut);
}

// Labels ride along: an elbow takes its point's, a pipe "FROM-TO" when both ends have one.
TEST(LineBuilder, LabelsOfPointsAndPipes)
{
    line::LineOptions options;
    options.fitting = Named("NPS4-LR");
    Collector collector;
    line::LineBuilder builder(options, collector);
    builder.Add({0, 0, 0}, "A");
    builder.Add({1000, 0, 0}, "B");
    builder.Add({1000, 1000, 0}, "");
    builder.Finish();
    ASSERT_EQ(collector.pieces.size(), 3u);
    EXPECT_EQ(collector.pieces[0].label, "A-B");
    EXPECT_EQ(collector.pieces[1].label, "B");
    EXPECT_EQ(collector.pieces[2].label, "");
}

// For any line, each pipe's cut plus its take-outs and gaps is its centre-line length, and the
// take-outs at a point are those of its elbow.
TEST(LineBuilder, CutsTakeOutsAndGapsAddUpToTheCentreLine)
{
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> coordinate(-5000, 5000);
    for (const char* fitting : {"NPS4-LR", "NPS1-LR", "150A-LR", "DN100-3D", "NPS6-SR"}) {
        for (int line = 0; line < 50; ++line) {
            std::vector<line::Point> points(static_cast<std::size_t>(2 + line % 7));
            for (line::Point& p : points) p = {coordinate(random), coordinate(random), coordinate(random)};
            const double gap = line % 3;
            const auto pieces = Build(points, fitting, gap);
            ASSERT_EQ(pieces.size(), 2 * points.size() - 3);
            for (std::size_t i = 0; i < pieces.size(); i += 2) {
                const line::Piece& pipe = pieces[i];
                const double before = i > 0 && pieces[i - 1].marks ? pieces[i - 1].marks->takeOutMm : 0;
                const double after = i + 1 < pieces.size() && pieces[i + 1].marks ? pieces[i + 1].marks->takeOutMm : 0;
                EXPECT_EQ(pipe.takeOutStartMm, before) << fitting << " piece " << pipe.number;
                EXPECT_EQ(pipe.takeOutEndMm, after) << fitting << " piece " << pipe.number;
                const double accounted = pipe.takeOutStartMm + pipe.takeOutEndMm + gap * pipe.weldedEnds;
                if (pipe.cutMm) {
                    EXPECT_NEAR(*pipe.cutMm + accounted, pipe.lengthMm, 1e-9) << fitting << " piece " << pipe.number;
                } else {
                    EXPECT_NEAR(accounted - pipe.overlapMm, pipe.lengthMm, 1e-9) << fitting << " piece " << pipe.number;
                }
            }
        }
    }
}
