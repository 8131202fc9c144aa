#include "line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Columns: what, cuts (mm), stock, kerf, each cut's bar, each bar's offcut.
TEST(NestCuts, FirstFitDecreasing)
{
    struct NestingCase {
        const char* what;
        std::vector<double> cuts;
        double stock;
        double kerf;
        std::vector<std::size_t> bars;
        std::vector<double> offcuts;
    };
    const NestingCase cases[] = {
        // 4000 opens bar 1, 3000 bar 2, 2500 fits bar 2 (2997 left), 1000 and 500 bar 1.
        {"kerf between cuts", {1000, 4000, 500, 3000, 2500}, 6000, 3, {1, 1, 1, 2, 2}, {491, 494}},
        {"exact fit leaves no offcut", {3000, 3000}, 6000, 0, {1, 1}, {0}},
        // The kerf after the first cut leaves 2997, too little for the second 3000.
        {"kerf that tips a cut over", {3000, 3000}, 6000, 3, {1, 2}, {2997, 2997}},
        {"a cut longer than the stock", {7000, 100}, 6000, 0, {0, 1}, {5900}},
        {"a cut of exactly the stock", {6000}, 6000, 3, {1}, {0}},
        {"nothing", {}, 6000, 3, {}, {}},
        // The first 3000 opens bar 1, the second bar 2; 2000 then fits bar 1.
        {"equal cuts in the order given", {3000, 2000, 3000}, 5003, 0, {1, 1, 2}, {3, 2003}},
        {"a cut that is no number", {std::nan(""), 100}, 6000, 0, {0, 1}, {5900}},
    };
    // The same with the memory of one nesting reused for the next, as a cut list nests each
    // pipeline's bores.
    line::Nesting reused;
    line::NestingWork work;
    for (const NestingCase& c : cases) {
        const line::Nesting nesting = line::NestCuts(c.cuts, c.stock, c.kerf);
        EXPECT_EQ(nesting.barOfCut, c.bars) << c.what;
        EXPECT_EQ(nesting.offcutsMm, c.offcuts) << c.what;
        line::NestCuts(c.cuts, c.stock, c.kerf, reused, work);
        EXPECT_EQ(reused.barOfCut, c.bars) << c.what << ", memory reused";
        EXPECT_EQ(reused.offcutsMm, c.offcuts) << c.what << ", memory reused";
    }
}

// Many cuts: every bar holds no more than the stock, and bars are used in order.
TEST(NestCuts, ManyCutsStayWithinTheirBars)
{
    std::vector<double> cuts;
    for (int i = 0; i < 10000; ++i) cuts.push_back(100 + (i * 7919) % 5000);
    const line::Nesting nesting = line::NestCuts(cuts, 6000, 3);
    std::vector<double> used(nesting.offcutsMm.size(), 0);
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        ASSERT_GE(nesting.barOfCut[i], 1u);
        used[nesting.barOfCut[i] - 1] += cuts[i] + 3;
    }
    for (std::size_t bar = 0; bar < used.size(); ++bar) {
        EXPECT_LE(used[bar] - 3, 6000) << "bar " << bar + 1;
        EXPECT_GT(used[bar], 0) << "bar " << bar + 1;
    }
}

namespace {

// First-fit decreasing by its definition: the cuts longest first (equal ones in the order
// given), each into the first bar it fits, a look at every bar.
line::Nesting PlainFirstFitDecreasing(const std::vector<double>& cuts, double stock, double kerf)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        if (cuts[i] <= stock) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cuts[a] > cuts[b]; });
    line::Nesting nesting;
    nesting.barOfCut.assign(cuts.size(), 0);
    std::vector<double> rooms;
    for (const std::size_t i : order) {
        std::size_t bar = 0;
        while (bar < rooms.size() && rooms[bar] < cuts[i]) ++bar;
        if (bar == rooms.size()) rooms.push_back(stock);
        rooms[bar] -= cuts[i] + kerf;
        nesting.barOfCut[i] = bar + 1;
    }
    for (const double room : rooms) nesting.offcutsMm.push_back(std::max(0.0, room));
    return nesting;
}

}  // namespace

// Sets of every size up to a few hundred cuts, short and long against the stock (from one cut
// a bar to many), nested with the memory of the set before: as by the definition.
TEST(NestCuts, AsFirstFitDecreasingByItsDefinition)
{
    line::Nesting nesting;
    line::NestingWork work;
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1'103'515'245u + 12'345u; };
    for (std::size_t size = 0; size <= 300; size += 1 + size / 8) {
        for (const double longest : {6000.0, 3000.0, 700.0, 90.0}) {
            std::vector<double> cuts;
            for (std::size_t i = 0; i < size; ++i) cuts.push_back(1 + next() % 1000 * longest / 1000);
            line::NestCuts(cuts, 6000, 3, nesting, work);
            const line::Nesting expected = PlainFirstFitDecreasing(cuts, 6000, 3);
            ASSERT_EQ(nesting.barOfCut, expected.barOfCut) << size << " cuts up to " << longest;
            ASSERT_EQ(nesting.offcutsMm, expected.offcutsMm) << size << " cuts up to " << longest;
        }
    }
}
