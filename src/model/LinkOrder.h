// The order SortItems gives a diagram's links: every link after the links it hangs on, as the
// exchanges of its scan leave them.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// Link k stands at place k at first; ends[k] holds the links it hangs on: distinct, other than
// k, -1 for an end that is not a link. The links must not hang on each other in a circle.
using LinkEnds = std::vector<std::array<int, 2>>;

// Whether some links hang on each other in a circle. Here ends may repeat, and a link hung on
// itself is a circle.
bool LinksHangInACircle(const LinkEnds& ends);

// SortItems gives each entry this many exchanges of the budget below: ladders and braids of
// links hung on two links each would otherwise take time quadratic in their length. With this
// many the slowest of them still reads 65,536 entries within a second; fewer would give up the
// exact order on smaller diagrams of those shapes too.
inline constexpr int64_t SortExchangesPerEntry = 16;

// The order SortItems gives entries: isLink for each entry in list order, and for a link the
// entry numbers of its ends (-1 for an end outside them). Blocks come first in their order; each
// block met after the first link takes the place of the run of links before it, whose first link
// moves to the run's end; then the links are ordered by OrderLinks, or, when some hang on each
// other in a circle, keep the places the blocks left them. A caller that knows there is no such
// circle leaves checkCircles false. Gives the entry numbers in their new order.
std::vector<int> SortedOrder(const std::vector<bool>& isLink, const std::vector<std::array<int, 2>>& ends,
                             bool checkCircles);

// The link for each place after the scan. The scan at place i exchanges the link there with the
// highest-placed link it hangs on until it hangs on none placed above i. Each way of reaching
// that order gets budget exchanges (the walks count one for every link they pass that hangs on
// two unplaced links); when neither gets there, the order the scan has reached is finished
// otherwise: every link after the links it hangs on, each as early as that allows.
std::vector<int> OrderLinks(const LinkEnds& ends, int64_t budget);

// The two ways OrderLinks has of reaching that order; each is fast where the other is slow.
std::vector<int> OrderLinksByExchanges(const LinkEnds& ends);
std::vector<int> OrderLinksByTrees(const LinkEnds& ends);
