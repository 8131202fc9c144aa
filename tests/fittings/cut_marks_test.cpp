/*
 * Checks how a turn in degrees becomes marks on a stock elbow: which elbow is taken, the arc
 * lengths round the pipe, the take-out and the offcut. The MarksFor tests load a fitting by name,
 * pass it on with a kerf and a station count, and compare the result. Most lengths are compared as
 * formatted text, so rounding is part of the expectation; exact equality is kept for values that
 * must be the same double.
 */
#include "fittings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using fittings::CutMarks;
using fittings::Fitting;
using fittings::Parent;

// A name that does not load fails the test here, yet the caller still gets a Fitting instead of
// reading an empty optional. The braces fill its members by position, in the order Fitting
// declares them.
Fitting Named(const char* name)
{
    std::string error;
    const std::optional<Fitting> fitting = fittings::FindFitting(name, &error);
    EXPECT_TRUE(fitting.has_value()) << name << ": " << error;
    return fitting.value_or(Fitting{name, fittings::RadiusClass::Custom, 0, 0, "", false});
}

std::string Length(double mm, bool inches)
{
    return inches ? fittings::FormatInches(mm) : fittings::FormatMillimetres(mm);
}

// Lets a mismatch print as names instead of enum values. The switch has no default, so compilers
// that warn about unhandled enumerators point here when Parent grows.
const char* ParentName(Parent parent)
{
    switch (parent) {
    case Parent::None: return "None";
    case Parent::Elbow45: return "Elbow45";
    case Parent::Elbow90: return "Elbow90";
    case Parent::Elbow90Plus: return "Elbow90Plus";
    }
    return "?";
}

} // namespace

// The worked values of the fitting notes, in the units they are given in. `from90`: cut from
// a 90 even where a 45 exists, as those figures are the 45 degree arcs.
TEST(MarksFor, WorkedValues)
{
    struct WorkedCase {
        const char* fitting;
        double degrees;
        bool from90;
        bool inches;
        const char* heel;
        const char* centre;
        const char* throat;
        const char* takeOut;
        const char* heelPerDegree;    // empty: not given
        const char* throatPerDegree;
    };
    // Arc length is radius times angle in radians, with half the OD added for the heel and taken
    // off for the throat. NPS2-LR at 45 has R 3.00 in and OD 2.375 in: heel 4.1875 x 0.7854 =
    // 3.289, throat 1.8125 x 0.7854 = 1.424, take-out 3.00 x tan 22.5 = 1.243.
    const WorkedCase cases[] = {
        {"NPS4-LR", 60, false, false, "219.4", "159.6", "99.7", "88.0", "3.657", "1.662"},
        {"NPS2-LR", 45, true, true, "3.289", "2.356", "1.424", "1.243", "0.073", "0.032"},
        {"NPS6-LR", 30, false, true, "6.447", "4.712", "2.978", "2.412", "0.215", "0.099"},
        {"NPS12-LR", 72.5, false, true, "30.843", "22.777", "14.710", "13.198", "0.425", "0.203"},
        {"NPS4-SR", 45, false, true, "4.909", "3.142", "1.374", "1.657", "", ""},
        {"DN100-2D", 60, false, false, "166.7", "106.8", "47.0", "58.9", "", ""},
        {"150A-LR", 60, false, false, "325.9", "239.4", "152.9", "132.0", "", ""},
        {"NPS6-LR", 60, false, false, "327.5", "239.4", "151.3", "132.0", "", ""},
        {"100A-LR", 60, false, false, "219.4", "159.6", "99.7", "88.0", "", ""},
        {"R152-OD114.3", 60, false, false, "219.0", "159.2", "99.3", "87.8", "", ""},
    };
    for (const WorkedCase& c : cases) {
        Fitting fitting = Named(c.fitting);
        // With its 45 left in place a 45 degree turn would take that elbow whole, nothing would be
        // cut and the assertion below would end the test. Both members have to go: NPS1-LR in
        // ParentElbowByTurn is never cut from a 45 but still takes a whole one.
        if (c.from90) {
            fitting.has45Elbow = false;
            fitting.centreToEnd45Mm = 0;
        }
        const CutMarks marks = fittings::MarksFor(c.degrees, fitting, 0, 8);
        const std::string label = std::string(c.fitting) + " at " + std::to_string(c.degrees);
        ASSERT_TRUE(marks.cut) << label;
        EXPECT_EQ(Length(marks.heelMm, c.inches), c.heel) << label << " heel";
        EXPECT_EQ(Length(marks.centreMm, c.inches), c.centre) << label << " centre";
        EXPECT_EQ(Length(marks.throatMm, c.inches), c.throat) << label << " throat";
        EXPECT_EQ(Length(marks.takeOutMm, c.inches), c.takeOut) << label << " take-out";
        if (*c.heelPerDegree == '\0') continue;
        // Millimetres need three decimals here, as FormatMillimetres would turn 3.657 into 3.7.
        const auto perDegree = [&](double mm) {
            return c.inches ? fittings::FormatInches(mm) : fittings::FormatDecimals(mm, 3);
        };
        EXPECT_EQ(perDegree(marks.heelPerDegreeMm), c.heelPerDegree) << label << " heel per degree";
        EXPECT_EQ(perDegree(marks.throatPerDegreeMm), c.throatPerDegree) << label << " throat per degree";
    }
}

TEST(MarksFor, StationsRunFromHeelPastTheSideToTheThroat)
{
    // Eight stations lie 45 degrees apart, counted from the heel. Station 1 is (152.4 + 57.15 x
    // cos 45) x 1.0472 = 201.9; at station 3 the cosine is negative, which gives 117.3.
    const CutMarks marks = fittings::MarksFor(60, Named("NPS4-LR"), 0, 8);
    const char* const expected[] = {"219.4", "201.9", "159.6", "117.3", "99.7", "117.3", "159.6", "201.9"};
    ASSERT_EQ(marks.stationsMm.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(fittings::FormatMillimetres(marks.stationsMm[k]), expected[k]) << "station " << k;
    }
    // Heel, side and throat stations are the heel, centre and throat marks themselves, and
    // the two sides of the pipe mirror each other exactly.
    EXPECT_EQ(marks.stationsMm[0], marks.heelMm);
    EXPECT_EQ(marks.stationsMm[2], marks.centreMm);
    EXPECT_EQ(marks.stationsMm[4], marks.throatMm);
    EXPECT_EQ(marks.stationsMm[6], marks.centreMm);
    // Starts at 1, since station 0 would pair with index 8, past the end; station 4 pairs with
    // itself. Both sides must hold the same double, not merely the same text.
    for (std::size_t k = 1; k < 8; ++k) EXPECT_EQ(marks.stationsMm[k], marks.stationsMm[8 - k]) << "station " << k;
}

TEST(MarksFor, SixteenStations)
{
    const CutMarks marks = fittings::MarksFor(60, Named("NPS4-LR"), 0, 16);
    ASSERT_EQ(marks.stationsMm.size(), 16u);
    EXPECT_EQ(fittings::FormatMillimetres(marks.stationsMm[1]), "214.9");  // 22.5 degrees
    EXPECT_EQ(fittings::FormatMillimetres(marks.stationsMm[2]), "201.9");
    EXPECT_EQ(marks.stationsMm[4], marks.centreMm);
    EXPECT_EQ(marks.stationsMm[8], marks.throatMm);
    EXPECT_EQ(marks.stationsMm[12], marks.centreMm);
    for (std::size_t k = 1; k < 16; ++k) EXPECT_EQ(marks.stationsMm[k], marks.stationsMm[16 - k]) << "station " << k;
}

// Which stock elbow each turn takes, and what is cut from it; no kerf.
TEST(MarksFor, ParentElbowByTurn)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct ParentCase {
        const char* fitting;
        double degrees;
        Parent parent;
        // With Parent::None this tells a whole elbow (45 or 90) from none at all (0); past ninety
        // it is the size of the second elbow.
        double parentDeg;
        bool cut;
        double trimmedDeg;
        double offcutDeg;
        const char* takeOut;
    };
    // Past 90 degrees a whole 90 comes first and the rest is made as a turn of its own: 100 leaves
    // 10, cut from a 45 with 35 over; 150 leaves 60, cut from a 90 with 30 over. The take-out
    // still belongs to the whole turn: 152.4 x tan 50 = 181.6. Refused angles give the same result
    // as a straight run.
    const ParentCase cases[] = {
        {"NPS4-LR", 0, Parent::None, 0, false, 0, 0, "0.0"},            // straight: no elbow
        {"NPS4-LR", 30, Parent::Elbow45, 45, true, 30, 15, "40.8"},
        {"NPS4-LR", 45, Parent::None, 45, false, 0, 0, "63.5"},         // a whole 45: B 2.50 in, not R tan 22.5
        // B16.9 Table 6.1-1, NPS 1: the 45's B (0.88 in) is 6.6 mm beyond R tan 22.5 (1.50 in
        // R): a whole 45 takes out B, and cuts come from a 90, an arc end to end.
        {"NPS1-LR", 45, Parent::None, 45, false, 0, 0, "22.4"},
        {"NPS1-LR", 30, Parent::Elbow90, 90, true, 30, 60, "10.2"},
        {"NPS1-LR", 135, Parent::Elbow90Plus, 90, true, 45, 45, "92.0"},
        {"150A-LR", 45, Parent::None, 45, false, 0, 0, "94.7"},         // KS/JIS H
        {"NPS4-SR", 45, Parent::Elbow90, 90, true, 45, 45, "42.1"},     // no SR 45 exists
        {"NPS4-SR", 30, Parent::Elbow90, 90, true, 30, 60, "27.2"},
        {"DN100-2D", 30, Parent::Elbow90, 90, true, 30, 60, "27.3"},
        {"R152.4-OD114.3", 30, Parent::Elbow90, 90, true, 30, 60, "40.8"},
        {"NPS4-LR", 60, Parent::Elbow90, 90, true, 60, 30, "88.0"},
        {"NPS4-LR", 90, Parent::None, 90, false, 0, 0, "152.4"},        // a whole 90
        {"NPS4-LR", 100, Parent::Elbow90Plus, 45, true, 10, 35, "181.6"},
        {"NPS4-LR", 135, Parent::Elbow90Plus, 45, false, 0, 0, "367.9"},  // a whole 90 and a whole 45
        {"NPS4-SR", 135, Parent::Elbow90Plus, 90, true, 45, 45, "245.3"},
        {"NPS4-LR", 150, Parent::Elbow90Plus, 90, true, 60, 30, "568.8"},
        {"NPS4-LR", 180, Parent::None, 0, false, 0, 0, "0.0"},          // refused: a return
        {"NPS4-LR", 200, Parent::None, 0, false, 0, 0, "0.0"},
        {"NPS4-LR", kInfinity, Parent::None, 0, false, 0, 0, "0.0"},
        {"NPS4-LR", -1, Parent::None, 0, false, 0, 0, "0.0"},
        {"NPS4-LR", kNaN, Parent::None, 0, false, 0, 0, "0.0"},
    };
    for (const ParentCase& c : cases) {
        const CutMarks marks = fittings::MarksFor(c.degrees, Named(c.fitting), 0, 8);
        const std::string label = std::string(c.fitting) + " at " + std::to_string(c.degrees);
        EXPECT_STREQ(ParentName(marks.parent), ParentName(c.parent)) << label;
        EXPECT_EQ(marks.parentDeg, c.parentDeg) << label;
        EXPECT_EQ(marks.cut, c.cut) << label;
        EXPECT_EQ(marks.trimmedDeg, c.trimmedDeg) << label;
        EXPECT_EQ(marks.offcutDeg, c.offcutDeg) << label;
        EXPECT_EQ(fittings::FormatMillimetres(marks.takeOutMm), c.takeOut) << label << " take-out";
        EXPECT_EQ(marks.stationsMm.empty(), !c.cut) << label;
        if (!c.cut) {
            EXPECT_EQ(marks.heelMm, 0) << label;
            EXPECT_EQ(marks.throatMm, 0) << label;
        }
    }
}

TEST(MarksFor, BeyondNinetyTheSecondElbowIsMarkedForTheRest)
{
    const Fitting fitting = Named("NPS4-LR");
    // 150 is a whole 90 plus 60, so the second elbow must carry the marks of a plain 60.
    const CutMarks pair = fittings::MarksFor(150, fitting, 0, 8);
    const CutMarks single = fittings::MarksFor(60, fitting, 0, 8);
    EXPECT_EQ(pair.heelMm, single.heelMm);
    EXPECT_EQ(pair.centreMm, single.centreMm);
    EXPECT_EQ(pair.throatMm, single.throatMm);
    EXPECT_EQ(pair.stationsMm, single.stationsMm);
    EXPECT_NE(pair.takeOutMm, single.takeOutMm);  // the pair's take-out is the whole turn's
}

TEST(MarksFor, TakeOutAtNinetyIsTheRadiusExactly)
{
    // No tolerance: std::tan(pi/4) is 0.9999999999999999 in doubles, so a plain R x tan could miss
    // the radius by a bit. Every family of names is represented.
    for (const char* name : {"NPS4-LR", "NPS1/2-LR", "65A-LR", "DN100-5D", "R95.3-OD76.3"}) {
        const Fitting fitting = Named(name);
        EXPECT_EQ(fittings::MarksFor(90, fitting, 0, 8).takeOutMm, fitting.radiusMm) << name;
    }
}

TEST(MarksFor, KerfComesOffTheOffcut)
{
    // 60 from a 90 leaves 30 degrees, and 30 - 1.128 = 28.87. At 89.9 only 0.1 degree is left,
    // about 0.27 mm along the centre line and less than the 3 mm kerf, so the offcut stops at 0.
    const Fitting fitting = Named("NPS4-LR");
    // 3 mm on R 152.4 is 1.128 degrees at the centre line.
    EXPECT_EQ(fittings::FormatDecimals(fittings::MarksFor(60, fitting, 3, 8).offcutDeg, 2), "28.87");
    // The marks themselves do not move.
    EXPECT_EQ(fittings::MarksFor(60, fitting, 3, 8).heelMm, fittings::MarksFor(60, fitting, 0, 8).heelMm);
    // A kerf wider than what is left leaves no offcut, not a negative one.
    EXPECT_EQ(fittings::MarksFor(89.9, fitting, 3, 8).offcutDeg, 0);
}

TEST(DeflectionRefusal, RefusesWhatNoElbowMakes)
{
    // The upper limit is exclusive, and infinity counts as beyond it. NaN gets the same text as a
    // negative angle: it fails every ordered comparison, so a check for 180 or more cannot catch
    // it.
    EXPECT_EQ(fittings::DeflectionRefusal(0), "");
    EXPECT_EQ(fittings::DeflectionRefusal(179.999), "");
    EXPECT_EQ(fittings::DeflectionRefusal(180), "a turn of 180 degrees or more takes a return, not elbows");
    EXPECT_EQ(fittings::DeflectionRefusal(std::numeric_limits<double>::infinity()),
              "a turn of 180 degrees or more takes a return, not elbows");
    EXPECT_EQ(fittings::DeflectionRefusal(-0.5), "not a deflection: the angle runs from 0 to below 180 degrees");
    EXPECT_EQ(fittings::DeflectionRefusal(std::nan("")),
              "not a deflection: the angle runs from 0 to below 180 degrees");
}
