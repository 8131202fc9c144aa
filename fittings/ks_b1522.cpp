// KS B 1522 / JIS B 2311 butt-welding elbows (the same as KS B 1541 / JIS B 2312 for these
// figures): centre-to-end F of 90 degree elbows, which is the bend radius R, long and short,
// in mm as the tables print them (0.1 mm; long 38.1 mm x B, short 25.4 mm x B, with 15A to
// 25A long at 38.1), and the pipe outside diameter by A size, the same in KS D 3507 / JIS G
// 3452 (SGP), KS D 3562 / JIS G 3454 (STPG) and KS D 3576 / JIS G 3459 (stainless).
// The standards' texts were not at hand: the elbow figures come from a MISUMI-derived JIS
// table (aobaCAD), Japanese and Korean fitting makers' tables and rule notes, checked against
// each other and against the rule; the diameters from pipe makers' KS/JIS tables (Dongshin,
// Gilsan, DKC, TubeSolution, Continental). Short elbows start at 25A (none at 15A and 20A,
// as B16.9); 175A has a long elbow only, 225A none, 650A no short one. These sizes are not
// the ASME ones: 150A is 165.2 mm where NPS 6 is 168.3. Every long elbow also comes as 45
// degrees (H = F tan 22.5, rounded to 0.1 mm as the tables print it; from 200A up but 600A
// derived from that rule, not seen printed); no short one does.
#include "tables.h"

namespace fittings {
namespace {

// A, B in, OD mm, LR mm, SR mm, LR 45 H mm
constexpr KsRow kRows[] = {
    {6, 0.125, 10.5, 0, 0, 0},
    {8, 0.25, 13.8, 0, 0, 0},
    {10, 0.375, 17.3, 0, 0, 0},
    {15, 0.5, 21.7, 38.1, 0, 15.8},
    {20, 0.75, 27.2, 38.1, 0, 15.8},
    {25, 1, 34.0, 38.1, 25.4, 15.8},
    {32, 1.25, 42.7, 47.6, 31.8, 19.7},
    {40, 1.5, 48.6, 57.2, 38.1, 23.7},
    {50, 2, 60.5, 76.2, 50.8, 31.6},
    {65, 2.5, 76.3, 95.3, 63.5, 39.5},
    {80, 3, 89.1, 114.3, 76.2, 47.3},
    {90, 3.5, 101.6, 133.4, 88.9, 55.3},
    {100, 4, 114.3, 152.4, 101.6, 63.1},
    {125, 5, 139.8, 190.5, 127.0, 78.9},
    {150, 6, 165.2, 228.6, 152.4, 94.7},
    {175, 7, 190.7, 266.7, 0, 110.5},
    {200, 8, 216.3, 304.8, 203.2, 126.2},
    {225, 9, 241.8, 0, 0, 0},
    {250, 10, 267.4, 381.0, 254.0, 157.8},
    {300, 12, 318.5, 457.2, 304.8, 189.4},
    {350, 14, 355.6, 533.4, 355.6, 220.9},
    {400, 16, 406.4, 609.6, 406.4, 252.5},
    {450, 18, 457.2, 685.8, 457.2, 284.1},
    {500, 20, 508.0, 762.0, 508.0, 315.6},
    {550, 22, 558.8, 838.2, 558.8, 347.2},
    {600, 24, 609.6, 914.4, 609.6, 378.7},
    {650, 26, 660.4, 990.6, 0, 410.3},
};

} // namespace

Table<KsRow> KsB1522() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

} // namespace fittings
