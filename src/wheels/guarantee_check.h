#pragma once

// The exact check of a wheel's guarantees ("whichever `correct` positions
// are drawn, some ticket holds `match` of them"), by whichever of several
// methods needs least work for the wheel at hand. The work of each method
// is known from the counts of sets before it starts, so a check that would
// take hours is refused at once instead of begun. Internal to the play
// library: the wheel check and the generator share it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallyvane::guaranteecheck {

// Work is counted in steps of one ticket compared with one draw: a fifth
// to half a nanosecond on a current machine (measured for each method), so
// this much is one to three seconds. Past it the exact methods can take
// hours or ages.
constexpr uint64_t MostWork = 6'000'000'000;

// The work the cheapest method needs for a wheel not made yet: `tickets`
// tickets of `perTicket` of `total` positions.
uint64_t estimatedWork(int total, int perTicket, uint64_t tickets, int match, int correct);

// What the draws of each count show: the most matching positions some
// ticket is sure to hold lies from atLeast to atMost (equal when found).
struct Bounds {
    int atLeast = 0;
    int atMost = 0;
    bool exact() const { return atLeast == atMost; }
};

// Tickets are masks of positions 0..total-1 (total at most 64).
class Checker {
public:
    Checker(const std::vector<uint64_t> &tickets, int total);

    // A draw of `correct` positions in which no ticket holds `match`, or
    // nullopt when the wheel gives that guarantee, however long it takes.
    // 1 <= match <= correct <= total.
    std::optional<uint64_t> failingDraw(int match, int correct) const;
    // The same without the draw; may use the cheaper counting of patterns.
    bool gives(int match, int correct) const;

    // For each count of correct positions from 0 to total, the bounds of
    // what the wheel is sure to match, found exactly while the work allows:
    // first for the count `claimCorrect` (whether `claimMatch` holds there),
    // then the cheapest questions first until `budget` is spent.
    std::vector<Bounds> guarantees(int claimMatch, int claimCorrect, int largestCorrect, uint64_t budget) const;

private:
    enum class Method { Draws, Marks, Misses, Patterns, None };
    struct Choice {
        Method method = Method::None;
        uint64_t work = UINT64_MAX;
    };
    Choice cheapest(int match, int correct, bool needDraw) const;

    uint64_t enumerationWork(int correct) const;
    uint64_t markingWork(int match, int correct) const;
    uint64_t missWork(int match, int correct) const;
    uint64_t patternWork(int match) const;
    uint64_t countPatternWork(int match) const;

    // The least over the draws of `correct` positions of the most any
    // ticket holds, knowing it lies from `floor` to `ceiling`; the draw
    // where it is reached, or 0 when none goes below the ceiling.
    std::pair<int, uint64_t> fewestHeld(int correct, int floor, int ceiling) const;
    std::optional<uint64_t> unmarkedDraw(int match, int correct) const;
    std::optional<uint64_t> missingDraw(int match, int correct) const;
    int largestUnmatched(int match) const;
    std::optional<uint64_t> run(Method method, int match, int correct) const;
    int mostHeld(uint64_t draw) const;
    // The most any ticket holds of one draw grown a position at a time,
    // for each count: an upper bound of every guarantee, found at once.
    std::vector<int> grownDrawMatches() const;

    int total_;
    std::vector<uint64_t> tickets_;
    int smallest_ = 0;  // the fewest positions on a ticket
    int largest_ = 0;   // the most
    // Positions with the same tickets, as (tickets holding them, how many);
    // filled only while there are at most 64 tickets.
    std::vector<std::pair<uint64_t, int>> patterns_;
    int unheld_ = 0;  // positions on no ticket
    // Per count to match: the sets of that many the tickets hold, repeats
    // counted, and the work of the pattern method.
    std::array<uint64_t, 65> held_{};
    std::array<uint64_t, 65> patternWork_{};
};

} // namespace tallyvane::guaranteecheck
