// The standards' tables, a row per size, as fittings.cpp reads them. Each table lives in a
// file of its own with its sources on top; 0 stands for "no such elbow in this size".
#pragma once

#include <cstddef>
#include <string_view>

namespace fittings {

template <typename Row>
struct Table {
    const Row* rows;
    std::size_t count;
    const Row* begin() const { return rows; }
    const Row* end() const { return rows + count; }
};

// ASME B16.9 elbows with the ASME B36.10M outside diameter, in inches as printed.
struct AsmeRow {
    std::string_view nps;  // as B16.9 prints the size: "1/2", "2-1/2", "48"
    double npsInches;
    int dn;                // the DN that ISO 6708 pairs with the NPS
    double odInches;
    double lrInches;       // 90 degree long radius, centre to end A = R
    double srInches;       // short radius
    double d3Inches;       // 3D radius
    double lr45Inches;     // 45 degree long radius, centre to end B
    double d345Inches;     // 45 degree 3D radius, centre to end B
};
Table<AsmeRow> AsmeB169();

// KS B 1522 / JIS B 2311 elbows with the KS D 3507 / JIS G 3452 outside diameter, in mm.
struct KsRow {
    int aSize;             // 150 for 150A
    double bInches;        // the B size: 6 for 6B
    double odMm;
    double lrMm;           // 90 degree long, centre to end F = R
    double srMm;           // short
    double lr45Mm;         // 45 degree long, centre to end H
};
Table<KsRow> KsB1522();

// EN 10253 elbows with the EN 10220 outside diameter, in mm.
struct EnRow {
    int dn;
    double npsInches;      // the NPS of the same DN
    double odMm;
    double r2dMm;
    double r3dMm;
    double r5dMm;
};
Table<EnRow> En10253();

} // namespace fittings
