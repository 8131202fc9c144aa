/*
 * Checks two lookups of the fittings library: the outside diameter for a pipe series and bore, and
 * the radius class whose elbow radius lies nearest to a given one. Each test walks a local table,
 * makes one library call per row and folds the optional result into a plain value, so rows with
 * and without a result share one comparison. A bore is a number plus an inch flag, and the same
 * number can mean different pipes in the two units.
 */
#include "fittings.h"

#include <gtest/gtest.h>

namespace {

using fittings::PipeSeries;
using fittings::RadiusClass;

const char* SeriesName(PipeSeries series)
{
    switch (series) {
    case PipeSeries::Asme: return "Asme";
    case PipeSeries::En: return "En";
    case PipeSeries::Ks: return "Ks";
    }
    // Reached only by a value outside the three enumerators. Without a default label, a compiler
    // can warn when a new enumerator has no case here.
    return "?";
}

} // namespace

// Columns: series, bore, bore in inches, outside diameter (0: none).
TEST(OutsideDiameter, BySeriesAndBore)
{
    struct DiameterCase {
        PipeSeries series;
        double bore;
        // Decides how bore is read: Ks 6 in inches is 165.2 mm across, Ks 6 in millimetres only
        // 10.5.
        bool inches;
        double expected;
    };
    const DiameterCase cases[] = {
        {PipeSeries::Asme, 4, true, 114.3},
        {PipeSeries::Asme, 100, false, 114.3},
        {PipeSeries::Asme, 10, true, 273.05},
        {PipeSeries::Asme, 2.5, true, 73.025},
        {PipeSeries::En, 65, false, 76.1},   // not ASME's 73.0
        {PipeSeries::En, 2.5, true, 76.1},
        {PipeSeries::En, 125, false, 139.7},
        {PipeSeries::Ks, 65, false, 76.3},   // neither
        {PipeSeries::Ks, 150, false, 165.2},
        {PipeSeries::Ks, 6, true, 165.2},
        {PipeSeries::Ks, 225, false, 241.8}, // a pipe size without elbows
        {PipeSeries::Ks, 6, false, 10.5},
        {PipeSeries::Asme, 7, true, 0},
        {PipeSeries::Asme, 4, false, 0},
        {PipeSeries::En, 90, false, 0},
        {PipeSeries::Ks, 5, false, 0},
    };
    for (const DiameterCase& c : cases) {
        const std::optional<double> diameter = fittings::OutsideDiameter(c.series, c.bore, c.inches);
        // A bore without an entry gives an empty optional, which value_or turns into the table's
        // 0. EXPECT_DOUBLE_EQ allows just 4 units in the last place, so the diameters must agree
        // almost to the bit.
        EXPECT_DOUBLE_EQ(diameter.value_or(0), c.expected)
            << SeriesName(c.series) << " bore " << c.bore << (c.inches ? " in" : " mm");
    }
}

// Columns: series, bore, bore in inches, radius, tolerance, class ("" for none).
TEST(MatchRadiusClass, ClosestClassWithinTheTolerance)
{
    struct MatchCase {
        PipeSeries series;
        double bore;
        bool inches;
        double radiusMm;
        // Bounds the distance to a class radius, but does not choose between classes. At 1 in, 31
        // mm is 7.1 from LR (38.1) and 5.6 from SR (25.4); a tolerance of 10 admits both and the
        // smaller distance wins.
        double toleranceMm;
        const char* expected;
    };
    const MatchCase cases[] = {
        {PipeSeries::Asme, 4, true, 152.4, 0.5, "LR"},
        {PipeSeries::Asme, 100, false, 152, 0.5, "LR"},   // the printed mm column
        {PipeSeries::Asme, 4, true, 101.6, 0.5, "SR"},
        {PipeSeries::Asme, 4, true, 304.8, 1, "3D"},
        {PipeSeries::Asme, 0.5, true, 38, 0.5, "LR"},
        {PipeSeries::Asme, 1, true, 31, 10, "SR"},        // both within: SR is nearer
        {PipeSeries::Asme, 4, true, 200, 1, ""},
        {PipeSeries::Asme, 7, true, 152.4, 1, ""},
        {PipeSeries::En, 100, false, 102, 0.5, "EN 2D"},
        {PipeSeries::En, 100, false, 152, 0.5, "EN 3D"},
        {PipeSeries::En, 4, true, 270, 0.5, "EN 5D"},
        {PipeSeries::En, 550, false, 914, 0.5, ""},
        {PipeSeries::Ks, 150, false, 228.6, 0.1, "LR"},
        {PipeSeries::Ks, 150, false, 152.4, 0.1, "SR"},
        {PipeSeries::Ks, 20, false, 25.4, 1, ""},          // no short elbow at 20A
    };
    for (const MatchCase& c : cases) {
        const std::optional<RadiusClass> match =
            fittings::MatchRadiusClass(c.series, c.bore, c.inches, c.radiusMm, c.toleranceMm);
        // The name is taken only behind the check of match, because dereferencing an empty
        // optional is undefined.
        EXPECT_EQ(match ? fittings::RadiusClassName(*match) : "", c.expected)
            << SeriesName(c.series) << " bore " << c.bore << " R " << c.radiusMm;
    }
}
