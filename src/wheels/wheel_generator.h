#pragma once

#include "wheels/wheel_file.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tallyvane {

// What a generated wheel must give: tickets of numbersPerTicket of the
// totalNumbers positions such that whichever `correct` positions are drawn,
// some ticket holds at least `match` of them.
struct WheelRequest {
    int numbersPerTicket = 0;
    int totalNumbers = 0;
    int match = 0;
    int correct = 0;

    bool isFull() const { return match == numbersPerTicket && correct == numbersPerTicket; }
};

// Why the request is no wheel at all, or "": numbers per ticket from 1 to
// the total numbers, a total up to 64, 1 <= match <= correct <= numbers per
// ticket, and a full wheel at most 9999 tickets.
QString wheelRequestRangeProblem(const WheelRequest &request);

// Why the request cannot be generated, or "" when it can: a range problem
// as above; a problem too large to hold in memory (the draws of `correct`
// and the sets of `match` numbers each at most a few million); or a wheel
// whose guarantee would take more than a few seconds to check against every
// draw ("... too large to check every draw ..."), told from the counts
// before any search starts.
QString wheelRequestProblem(const WheelRequest &request);

// A draw (a mask of positions 0..total-1) of `correct` positions in which
// no ticket holds `match`, or nullopt when the wheel gives that guarantee.
// Exact, whatever it takes: every draw is accounted for, by the cheapest of
// walking the draws, marking the sets the tickets hold, or building draws
// from the positions each ticket misses. Tickets are masks of positions 0..63.
std::optional<uint64_t> firstFailingDraw(const std::vector<uint64_t> &tickets, int totalNumbers, int match,
                                         int correct);
// Whether a wheel's tickets (positions from 1) give the guarantee, exactly.
bool wheelGives(const Wheel &wheel, int match, int correct);

// A lower bound on the tickets any wheel of the request needs: the
// Schönheim bound when match equals correct; otherwise 1, or 2 when one
// ticket cannot give the guarantee.
int wheelLowerBound(const WheelRequest &request);

// How far a generation is: the tickets of the smallest wheel found so far
// (0 before the first), the time it has run and its time limit.
struct GenerateProgress {
    int tickets = 0;
    int lowerBound = 0;
    std::chrono::milliseconds elapsed{0};
    std::chrono::milliseconds limit{0};
};

struct GenerateOptions {
    // The search stops at this time (the first complete wheel is always
    // finished, however long it takes) or at the lower bound.
    std::chrono::milliseconds timeLimit{std::chrono::seconds(10)};
    // The same seed makes the same moves: a search that ends at the lower
    // bound or after `maxSteps` gives the same wheel every time.
    uint64_t seed = 1;
    // Steps of the search after the first wheel; 0 for no limit.
    uint64_t maxSteps = 0;
    // A wheel of this many tickets or fewer is good enough to stop at; 0
    // stops only at the lower bound.
    int enough = 0;
    // Called now and then from the generating thread; return false to
    // cancel.
    std::function<bool(const GenerateProgress &)> progress;
};

struct GeneratedWheel {
    // When cancelled: the smallest wheel found before, verified, or empty
    // when the first was not complete yet.
    Wheel wheel;
    bool cancelled = false;
    int lowerBound = 0;
    // Found when the wheel first had its final ticket count.
    std::chrono::milliseconds foundAfter{0};
};

// Generates a wheel for the request: every combination for a full wheel,
// otherwise a greedy wheel made smaller by a local search. The wheel is
// verified by trying every draw before it is returned; its tickets are
// sorted. Throws WheelError for a request wheelRequestProblem refuses.
GeneratedWheel generateWheel(const WheelRequest &request, const GenerateOptions &options = {});

} // namespace tallyvane
