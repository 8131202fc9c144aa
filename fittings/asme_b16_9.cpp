// ASME B16.9-2018 factory-made wrought butt-welding fittings: centre-to-end A of 90 degree
// elbows, which is the bend radius R (Table 6.1-1 long radius, Table 6.1-4 short radius,
// Table 6.1-6 3D radius), and centre-to-end B of the 45 degree elbows of the long radius
// (Table 6.1-1) and 3D (Table 6.1-6) classes, with the pipe outside diameter of ASME B36.10M,
// in the standards' own inch columns (the mm columns are these, rounded: 6.00 in prints as
// 152 mm). B is tabulated, not R tan 22.5: it is up to 0.26 in longer (NPS 1) and up to
// 0.17 in shorter (NPS 22), so a 45 of most sizes is no arc from end to end.
// Cross-checked against published dimension tables (Wellgrow, Emirerri, wermac elbow
// catalogues; the pms-toolkit B16.9 extract; the fluids and bd_warehouse pipe tables).
// Where sources disagree: the long radius stays 1.50 in for NPS 1/2, 3/4 and 1 (tables that
// scale 1.5 x NPS, or copy earlier editions' 1.125 in for NPS 3/4, are wrong); there is no
// short radius elbow below NPS 1 or above NPS 24; 3D starts at NPS 3/4. B16.9 makes 45
// degree elbows in the long radius and 3D classes, not in the short.
#include "tables.h"

namespace fittings {
namespace {

// nps, NPS, DN, OD in, LR in, SR in, 3D in, LR 45 B in, 3D 45 B in
constexpr AsmeRow kRows[] = {
    {"1/2", 0.5, 15, 0.840, 1.50, 0, 0, 0.62, 0},
    {"3/4", 0.75, 20, 1.050, 1.50, 0, 2.25, 0.75, 0.94},
    {"1", 1, 25, 1.315, 1.50, 1.00, 3.00, 0.88, 1.25},
    {"1-1/4", 1.25, 32, 1.660, 1.88, 1.25, 3.75, 1.00, 1.56},
    {"1-1/2", 1.5, 40, 1.900, 2.25, 1.50, 4.50, 1.12, 1.88},
    {"2", 2, 50, 2.375, 3.00, 2.00, 6.00, 1.38, 2.50},
    {"2-1/2", 2.5, 65, 2.875, 3.75, 2.50, 7.50, 1.75, 3.12},
    {"3", 3, 80, 3.500, 4.50, 3.00, 9.00, 2.00, 3.75},
    {"3-1/2", 3.5, 90, 4.000, 5.25, 3.50, 10.50, 2.25, 4.38},
    {"4", 4, 100, 4.500, 6.00, 4.00, 12.00, 2.50, 5.00},
    {"5", 5, 125, 5.563, 7.50, 5.00, 15.00, 3.12, 6.19},
    {"6", 6, 150, 6.625, 9.00, 6.00, 18.00, 3.75, 7.44},
    {"8", 8, 200, 8.625, 12.00, 8.00, 24.00, 5.00, 9.94},
    {"10", 10, 250, 10.750, 15.00, 10.00, 30.00, 6.25, 12.44},
    {"12", 12, 300, 12.750, 18.00, 12.00, 36.00, 7.50, 14.88},
    {"14", 14, 350, 14.000, 21.00, 14.00, 42.00, 8.75, 17.38},
    {"16", 16, 400, 16.000, 24.00, 16.00, 48.00, 10.00, 19.88},
    {"18", 18, 450, 18.000, 27.00, 18.00, 54.00, 11.25, 22.38},
    {"20", 20, 500, 20.000, 30.00, 20.00, 60.00, 12.50, 24.88},
    {"22", 22, 550, 22.000, 33.00, 22.00, 66.00, 13.50, 27.31},
    {"24", 24, 600, 24.000, 36.00, 24.00, 72.00, 15.00, 29.81},
    {"26", 26, 650, 26.000, 39.00, 0, 78.00, 16.00, 32.31},
    {"28", 28, 700, 28.000, 42.00, 0, 84.00, 17.25, 34.75},
    {"30", 30, 750, 30.000, 45.00, 0, 90.00, 18.50, 37.25},
    {"32", 32, 800, 32.000, 48.00, 0, 96.00, 19.75, 39.75},
    {"34", 34, 850, 34.000, 51.00, 0, 102.00, 21.00, 42.25},
    {"36", 36, 900, 36.000, 54.00, 0, 108.00, 22.25, 44.69},
    {"38", 38, 950, 38.000, 57.00, 0, 114.00, 23.62, 47.25},
    {"40", 40, 1000, 40.000, 60.00, 0, 120.00, 24.88, 49.75},
    {"42", 42, 1050, 42.000, 63.00, 0, 126.00, 26.00, 52.19},
    {"44", 44, 1100, 44.000, 66.00, 0, 132.00, 27.38, 54.69},
    {"46", 46, 1150, 46.000, 69.00, 0, 138.00, 28.62, 57.19},
    {"48", 48, 1200, 48.000, 72.00, 0, 144.00, 29.88, 59.69},
};

} // namespace

Table<AsmeRow> AsmeB169() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

} // namespace fittings
