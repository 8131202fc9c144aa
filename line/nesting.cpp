// First-fit decreasing with a tree of the bars' room, so that finding the first bar a cut fits
// takes log(bars) steps rather than a look at every bar: a line of a million pieces nests in
// well under a second.
#include "line.h"

#include <algorithm>

namespace line {
namespace {

// The room of each bar (what a further cut may take: the stock less its cuts and a kerf after
// each), bars not yet opened holding the whole stock; each inner node the largest room below.
// Kept in `room`, whose memory is reused.
class BarRooms {
public:
    BarRooms(std::size_t most, double stockMm, std::vector<double>& room) : leaves_(1), room_(room)
    {
        while (leaves_ < most) leaves_ *= 2;
        room_.assign(2 * leaves_, stockMm);
    }

    // The first bar with room for `cutMm`; `most` when none has (the cut exceeds the stock).
    std::size_t FirstFit(double cutMm) const
    {
        if (room_[1] < cutMm) return leaves_;
        std::size_t node = 1;
        while (node < leaves_) node = room_[2 * node] >= cutMm ? 2 * node : 2 * node + 1;
        return node - leaves_;
    }

    void Take(std::size_t bar, double mm)
    {
        std::size_t node = bar + leaves_;
        room_[node] -= mm;
        for (node /= 2; node >= 1; node /= 2) room_[node] = std::max(room_[2 * node], room_[2 * node + 1]);
    }

    double Room(std::size_t bar) const { return room_[bar + leaves_]; }

private:
    std::size_t leaves_;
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
    BarRooms rooms(std::max<std::size_t>(order.size(), 1), stockMm, work.rooms);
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
