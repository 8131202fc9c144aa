// First-fit decreasing with a tree of the bars' room, so that finding the first bar a cut fits
// takes log(bars) steps rather than a look at every bar: a line of a million pieces nests in
// well under a second, and the few cuts of a pipeline's bore in a few steps each.
#include "line.h"

#include <algorithm>

namespace line {
namespace {

// The room of each bar (what a further cut may take: the stock less its cuts and a kerf after
// each), bars not yet opened holding the whole stock; each inner node the largest room below.
// The bars it holds double when a cut fits none of them, so that its depth follows the bars
// opened rather than the cuts. Kept in `room`, whose memory is reused.
class BarRooms {
public:
    BarRooms(double stockMm, std::vector<double>& room) : stockMm_(stockMm), room_(room) { room_.assign(2, stockMm); }

    // The first bar with room for `cutMm`, which is no longer than the stock.
    std::size_t FirstFit(double cutMm)
    {
        while (room_[1] < cutMm) Double();
        std::size_t node = 1;
        while (node < leaves_) node = room_[2 * node] >= cutMm ? 2 * node : 2 * node + 1;
        return node - leaves_;
    }

    // Rooms only shrink: the walk up ends at the first node whose largest room below stays.
    void Take(std::size_t bar, double mm)
    {
        std::size_t node = bar + leaves_;
        double room = room_[node] - mm;
        room_[node] = room;
        for (; node > 1; node /= 2) {
            const bool right = (node & 1) != 0;
            room = right ? std::max(room_[node - 1], room) : std::max(room, room_[node + 1]);
            if (room_[node / 2] == room) break;
            room_[node / 2] = room;
        }
    }

    double Room(std::size_t bar) const { return room_[bar + leaves_]; }

private:
    // Twice the bars: the ones held so far, then as many unopened.
    void Double()
    {
        const std::size_t held = leaves_;
        room_.resize(4 * held);
        std::copy(room_.begin() + static_cast<std::ptrdiff_t>(held), room_.begin() + static_cast<std::ptrdiff_t>(2 * held),
                  room_.begin() + static_cast<std::ptrdiff_t>(2 * held));
        std::fill(room_.begin() + static_cast<std::ptrdiff_t>(3 * held), room_.end(), stockMm_);
        leaves_ = 2 * held;
        for (std::size_t node = leaves_ - 1; node >= 1; --node) {
            room_[node] = std::max(room_[2 * node], room_[2 * node + 1]);
        }
    }

    double stockMm_;
    std::size_t leaves_ = 1;
    std::vector<double>& room_;
};

}  // namespace

void NestCuts(const std::vector<double>& cutsMm, double stockMm, double kerfMm, Nesting& nesting, NestingWork& work)
{
    nesting.barOfCut.assign(cutsMm.size(), 0);
    nesting.offcutsMm.clear();
    // The cuts a bar can hold (not one longer than the stock, nor one that is no number),
    // longest first, equal ones in the order given.
    std::vector<std::size_t>& order = work.order;
    order.clear();
    for (std::size_t cut = 0; cut < cutsMm.size(); ++cut) {
        if (cutsMm[cut] <= stockMm) order.push_back(cut);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (cutsMm[a] != cutsMm[b]) return cutsMm[a] > cutsMm[b];
        return a < b;
    });
    BarRooms rooms(stockMm, work.rooms);
    std::size_t bars = 0;
    for (const std::size_t cut : order) {
        const std::size_t bar = rooms.FirstFit(cutsMm[cut]);
        rooms.Take(bar, cutsMm[cut] + kerfMm);
        nesting.barOfCut[cut] = bar + 1;
        bars = std::max(bars, bar + 1);
    }
    nesting.offcutsMm.reserve(bars);
    for (std::size_t bar = 0; bar < bars; ++bar) nesting.offcutsMm.push_back(std::max(0.0, rooms.Room(bar)));
}

Nesting NestCuts(const std::vector<double>& cutsMm, double stockMm, double kerfMm)
{
    Nesting nesting;
    NestingWork work;
    NestCuts(cutsMm, stockMm, kerfMm, nesting, work);
    return nesting;
}

}  // namespace line
