// Outside diameters and radius classes by nominal bore, for readers of piping files that give
// a bore and a bend radius but no fitting name.
#include "fittings.h"
#include "tables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fittings {
namespace {

// Exactly 25.4 mm to the inch, applied to the ASME rows, which are in inches; the EN and KS
// columns are already in mm.
constexpr double kMillimetresPerInch = 25.4;

// The first row whose `size` column holds `bore`.
template <typename Row, typename Size>
const Row* FindRow(Table<Row> table, Size Row::*size, double bore)
{
    // The comparison is exact, with no rounding to the nearest size: in the KS table 1.25 finds
    // the 32A row and 1.3 finds none. An int column is converted to double for the test, so 150
    // matches but 150.5 does not.
    const Row* row = std::find_if(table.begin(), table.end(), [=](const Row& r) { return r.*size == bore; });
    return row == table.end() ? nullptr : row;
}

// The flag picks the column to search, not a conversion: an inch bore is looked up as NPS, any
// other as DN.
const AsmeRow* AsmeBore(double bore, bool boreInches)
{
    return boreInches ? FindRow(AsmeB169(), &AsmeRow::npsInches, bore) : FindRow(AsmeB169(), &AsmeRow::dn, bore);
}

const EnRow* EnBore(double bore, bool boreInches)
{
    return boreInches ? FindRow(En10253(), &EnRow::npsInches, bore) : FindRow(En10253(), &EnRow::dn, bore);
}

const KsRow* KsBore(double bore, bool boreInches)
{
    // A bore of 6 in inches and one of 150 otherwise both reach the 150A row.
    return boreInches ? FindRow(KsB1522(), &KsRow::bInches, bore) : FindRow(KsB1522(), &KsRow::aSize, bore);
}

// A value-initialised entry has radius 0, so it counts as absent.
struct Candidate {
    RadiusClass radiusClass;
    double radiusMm;  // 0: none in this size
};

// Keeps the candidate closest to `radiusMm` within the tolerance.
void Consider(const Candidate& candidate, double radiusMm, double toleranceMm,
              std::optional<RadiusClass>& best, double& bestDistance)
{
    // Without this test a bend radius near 0 could match an elbow that the size does not have.
    if (candidate.radiusMm == 0) return;
    const double distance = std::fabs(candidate.radiusMm - radiusMm);
    // The tolerance is inclusive, and a tie keeps the earlier candidate. While `best` is empty
    // `bestDistance` is not read, so its starting value does not matter.
    if (distance <= toleranceMm && (!best || distance < bestDistance)) {
        best = candidate.radiusClass;
        bestDistance = distance;
    }
}

} // namespace

std::optional<double> OutsideDiameter(PipeSeries series, double bore, bool boreInches)
{
    switch (series) {
    case PipeSeries::Asme:
        if (const AsmeRow* row = AsmeBore(bore, boreInches)) return row->odInches * kMillimetresPerInch;
        break;
    case PipeSeries::En:
        if (const EnRow* row = EnBore(bore, boreInches)) return row->odMm;
        break;
    case PipeSeries::Ks:
        if (const KsRow* row = KsBore(bore, boreInches)) return row->odMm;
        break;
    }
    // Reached when the bore is not in the series' table.
    return std::nullopt;
}

// Builds each name from size and class and asks FindFitting for it, so KS bore 150 tries "150A-LR"
// and then "150A-SR". Names it does not find are left out, and the result keeps the order of
// `classes`.
std::vector<Fitting> StandardElbows(PipeSeries series, double bore, bool boreInches)
{
    // The size as fitting names spell it, and the classes its series names.
    std::string size;
    std::vector<std::string_view> classes;
    switch (series) {
    case PipeSeries::Asme:
        // Uses the printed size rather than the number, so 2-1/2 gives "NPS2-1/2-".
        if (const AsmeRow* row = AsmeBore(bore, boreInches)) size = "NPS" + std::string(row->nps) + "-";
        classes = {"LR", "SR", "3D"};
        break;
    case PipeSeries::En:
        if (const EnRow* row = EnBore(bore, boreInches)) size = "DN" + std::to_string(row->dn) + "-";
        classes = {"2D", "3D", "5D"};
        break;
    case PipeSeries::Ks:
        if (const KsRow* row = KsBore(bore, boreInches)) size = std::to_string(row->aSize) + "A-";
        classes = {"LR", "SR"};
        break;
    }
    std::vector<Fitting> elbows;
    for (const std::string_view radiusClass : classes) {
        // An empty size means the bore has no row; going on would look up a bare class such as
        // "LR".
        if (size.empty()) break;
        if (std::optional<Fitting> fitting = FindFitting(size + std::string(radiusClass), nullptr)) {
            elbows.push_back(std::move(*fitting));
        }
    }
    return elbows;
}

std::optional<RadiusClass> MatchRadiusClass(PipeSeries series, double bore, bool boreInches,
                                            double radiusMm, double toleranceMm)
{
    // Zeroed so that unfilled entries are skipped: the third one for KS, and all three when the
    // bore has no row.
    Candidate candidates[3] = {};
    switch (series) {
    case PipeSeries::Asme:
        if (const AsmeRow* row = AsmeBore(bore, boreInches)) {
            // Converted to mm because `radiusMm` and the tolerance are in mm.
            candidates[0] = {RadiusClass::LR, row->lrInches * kMillimetresPerInch};
            candidates[1] = {RadiusClass::SR, row->srInches * kMillimetresPerInch};
            candidates[2] = {RadiusClass::D3, row->d3Inches * kMillimetresPerInch};
        }
        break;
    case PipeSeries::En:
        if (const EnRow* row = EnBore(bore, boreInches)) {
            candidates[0] = {RadiusClass::En2D, row->r2dMm};
            candidates[1] = {RadiusClass::En3D, row->r3dMm};
            candidates[2] = {RadiusClass::En5D, row->r5dMm};
        }
        break;
    case PipeSeries::Ks:
        if (const KsRow* row = KsBore(bore, boreInches)) {
            candidates[0] = {RadiusClass::LR, row->lrMm};
            candidates[1] = {RadiusClass::SR, row->srMm};
        }
        break;
    }
    std::optional<RadiusClass> best;
    double bestDistance = 0;
    // For KS 150A, a radius of 230 with tolerance 5 gives LR: 228.6 is 1.4 away, while SR at 152.4
    // is 77.6 away.
    for (const Candidate& candidate : candidates) Consider(candidate, radiusMm, toleranceMm, best, bestDistance);
    return best;
}

std::string_view RadiusClassName(RadiusClass radiusClass)
{
    switch (radiusClass) {
    case RadiusClass::LR: return "LR";
    case RadiusClass::SR: return "SR";
    // The EN names carry a prefix, which keeps this "3D" distinct from "EN 3D".
    case RadiusClass::D3: return "3D";
    case RadiusClass::En2D: return "EN 2D";
    case RadiusClass::En3D: return "EN 3D";
    case RadiusClass::En5D: return "EN 5D";
    case RadiusClass::Custom: break;
    }
    return "custom";
}

} // namespace fittings
