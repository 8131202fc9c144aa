// EN 10253-2 / -4 butt-welding elbows: the bend radius R of types 2D, 3D and 5D (about 1.0,
// 1.5 and 2.5 x OD; not ASME's 3D, which is 3 x NPS), with the EN 10220 (series 1) outside
// diameter by DN, in mm. From fitting makers' EN 10253 tables (ZC, Officine Orsi, RO-FI,
// Taban) and a DN-keyed radius table of a piping CAD tool (Autocad-Civil3d-Tools NTRExport),
// which alone gives 3D above DN400 and 5D above DN150.
// Where sources disagree, EN is taken over DIN 2605: DN15 2D is 25 (DIN 17.5), 5D 45/57/72
// at DN15/20/25 (DIN 42.5/57.5/72.5); DN25 2D is 25 (EN 10253-2; EN 10253-4 says 28).
// Left out: DN90 (not a series-1 size; one catalogue lists 101.6 x 133 without a DN),
// DN550 3D and 5D (the one source has a placeholder 1000), DN1150 (its one source prints
// 1166 for both OD and R, apparently for 1168).
#include "tables.h"

namespace fittings {
namespace {

// DN, NPS, OD mm, 2D mm, 3D mm, 5D mm
constexpr EnRow kRows[] = {
    {15, 0.5, 21.3, 25, 28, 45},
    {20, 0.75, 26.9, 25, 29, 57},
    {25, 1, 33.7, 25, 38, 72},
    {32, 1.25, 42.4, 32, 48, 93},
    {40, 1.5, 48.3, 38, 57, 108},
    {50, 2, 60.3, 51, 76, 135},
    {65, 2.5, 76.1, 63, 95, 175},
    {80, 3, 88.9, 76, 114, 205},
    {100, 4, 114.3, 102, 152, 270},
    {125, 5, 139.7, 127, 190, 330},
    {150, 6, 168.3, 152, 229, 390},
    {200, 8, 219.1, 203, 305, 510},
    {250, 10, 273.0, 254, 381, 650},
    {300, 12, 323.9, 305, 457, 775},
    {350, 14, 355.6, 356, 533, 850},
    {400, 16, 406.4, 406, 610, 970},
    {450, 18, 457.0, 457, 686, 1122},
    {500, 20, 508.0, 508, 762, 1245},
    {550, 22, 559.0, 559, 0, 0},
    {600, 24, 610.0, 610, 914, 1524},
    {650, 26, 660.0, 660, 0, 0},
    {700, 28, 711.0, 711, 1067, 1778},
    {750, 30, 762.0, 762, 0, 0},
    {800, 32, 813.0, 813, 1219, 2033},
    {850, 34, 864.0, 864, 0, 0},
    {900, 36, 914.0, 914, 1372, 2285},
    {1000, 40, 1016.0, 1016, 1524, 2540},
    {1050, 42, 1067.0, 1067, 0, 0},
    {1100, 44, 1118.0, 1118, 0, 0},
    {1200, 48, 1219.0, 1219, 0, 0},
};

} // namespace

Table<EnRow> En10253() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

} // namespace fittings
