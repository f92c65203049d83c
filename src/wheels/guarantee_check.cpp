#include "wheels/guarantee_check.h"

#include "wheels/position_sets.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace tallyvane::guaranteecheck {

using namespace positionsets;

namespace {

// The marks of the sets of `match` positions: 32 MB at most.
constexpr uint64_t MostMarkedSets = uint64_t(1) << 28;
// The counts of matches per ticket the pattern method keeps apart.
constexpr uint64_t MostPatternStates = uint64_t(1) << 22;
// Steps of work, measured: stepping to the next draw costs about as much
// as 16 tickets compared with it (a division); marking a set about 6 steps
// a position and 18 more; a state of the pattern counts 16 (hashing).
constexpr uint64_t NextDrawWork = 16;
constexpr uint64_t PatternStateWork = 16;

uint64_t setWork(int size)
{
    return uint64_t(6 * size + 18);
}

constexpr uint64_t Unbounded = UINT64_MAX;

uint64_t plus(uint64_t a, uint64_t b)
{
    return a > Unbounded - b ? Unbounded : a + b;
}

uint64_t times(uint64_t a, uint64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return a > Unbounded / b ? Unbounded : a * b;
}

uint64_t power(uint64_t base, int exponent)
{
    uint64_t result = 1;
    for (int i = 0; i < exponent && result != Unbounded; ++i)
        result = times(result, base);
    return result;
}

uint64_t enumeration(int total, uint64_t tickets, int correct)
{
    return times(binomial()(total, correct), tickets + NextDrawWork);
}

// Marking the sets of `match` positions the tickets hold (`held` of them,
// repeats counted), then looking for a draw that contains none.
uint64_t marking(int total, uint64_t held, int match, int correct)
{
    const Binomials &c = binomial();
    if (c(total, match) > MostMarkedSets)
        return Unbounded;
    uint64_t work = plus(times(held, setWork(match)), c(total, match) / 64 + 1);
    if (correct > match)
        work = plus(work, times(c(total, correct), plus(times(c(correct, match), setWork(match)), NextDrawWork)));
    return work;
}

// A draw no ticket meets in `match` positions meets each ticket's missed
// positions in correct - match + 1 or more: it is built by adding missed
// positions of a ticket still short of them, at most `correct` deep, each
// step one of the `missed` positions of that ticket.
uint64_t missing(int total, int smallest, int largest, uint64_t tickets, int match, int correct)
{
    const int needed = correct - match + 1;
    if (tickets > 0 && total - largest < needed)
        return tickets; // one ticket misses too few positions to be avoided
    const uint64_t missed = uint64_t(total - smallest);
    uint64_t nodes = 1;
    uint64_t level = 1;
    for (int depth = 1; depth <= correct && nodes != Unbounded; ++depth) {
        level = times(level, missed);
        nodes = plus(nodes, level);
    }
    return times(nodes, 2 * tickets + 1);
}

} // namespace

uint64_t estimatedWork(int total, int perTicket, uint64_t tickets, int match, int correct)
{
    const uint64_t held = times(tickets, binomial()(perTicket, match));
    return std::min({enumeration(total, tickets, correct), marking(total, held, match, correct),
                     missing(total, perTicket, perTicket, tickets, match, correct)});
}

Checker::Checker(const std::vector<uint64_t> &tickets, int total) : total_(total)
{
    const uint64_t inside = lowBits(total);
    tickets_.reserve(tickets.size());
    smallest_ = total;
    uint64_t covered = 0;
    for (uint64_t ticket : tickets) {
        tickets_.push_back(ticket & inside);
        const int size = std::popcount(ticket & inside);
        smallest_ = std::min(smallest_, size);
        largest_ = std::max(largest_, size);
        covered |= ticket & inside;
    }
    if (tickets_.empty())
        smallest_ = 0;
    unheld_ = total - std::popcount(covered);
    if (tickets_.size() <= 64) {
        std::unordered_map<uint64_t, int> sizes;
        for (int p = 0; p < total; ++p) {
            uint64_t pattern = 0;
            for (size_t i = 0; i < tickets_.size(); ++i) {
                if (tickets_[i] & bit(p))
                    pattern |= bit(int(i));
            }
            if (pattern)
                ++sizes[pattern];
        }
        patterns_.assign(sizes.begin(), sizes.end());
        // The same order every run, so the same wheel costs the same.
        std::sort(patterns_.begin(), patterns_.end());
    }
    // The costs that depend on every ticket, counted once: the choice of a
    // method weighs them for every count and match many times over.
    std::array<uint64_t, MostNumbers + 1> ofSize{};
    for (uint64_t ticket : tickets_)
        ++ofSize[size_t(std::popcount(ticket))];
    for (int match = 0; match <= MostNumbers; ++match) {
        for (int size = match; size <= MostNumbers; ++size)
            held_[size_t(match)] = plus(held_[size_t(match)], times(ofSize[size_t(size)], binomial()(size, match)));
        patternWork_[size_t(match)] = match >= 1 ? countPatternWork(match) : 0;
    }
}

uint64_t Checker::enumerationWork(int correct) const
{
    return enumeration(total_, tickets_.size(), correct);
}

uint64_t Checker::markingWork(int match, int correct) const
{
    return marking(total_, held_[size_t(match)], match, correct);
}

uint64_t Checker::missWork(int match, int correct) const
{
    return missing(total_, smallest_, largest_, tickets_.size(), match, correct);
}

uint64_t Checker::patternWork(int match) const
{
    return patternWork_[size_t(match)];
}

uint64_t Checker::countPatternWork(int match) const
{
    const size_t tickets = tickets_.size();
    if (match == 1)
        return 1; // nothing can be drawn of a ticket: only the positions on none
    const int width = std::bit_width(unsigned(match - 1));
    if (tickets == 0 || tickets > 64 || int(tickets) * width > 64)
        return Unbounded;
    const uint64_t most = std::min(power(uint64_t(match), int(tickets)), MostPatternStates + 1);
    uint64_t states = 1;
    uint64_t work = 0;
    for (const auto &[pattern, size] : patterns_) {
        work = plus(work, times(states, uint64_t(tickets) + uint64_t(size) + 1));
        states = std::min(most, times(states, uint64_t(size) + 1));
        if (states > MostPatternStates)
            return Unbounded;
    }
    return times(work, PatternStateWork);
}

Checker::Choice Checker::cheapest(int match, int correct, bool needDraw) const
{
    Choice best{Method::Draws, enumerationWork(correct)};
    const auto consider = [&](Method method, uint64_t work) {
        if (work < best.work)
            best = {method, work};
    };
    consider(Method::Marks, markingWork(match, correct));
    consider(Method::Misses, missWork(match, correct));
    if (!needDraw)
        consider(Method::Patterns, patternWork(match));
    return best;
}

int Checker::mostHeld(uint64_t draw) const
{
    int most = 0;
    for (uint64_t ticket : tickets_)
        most = std::max(most, std::popcount(ticket & draw));
    return most;
}

std::pair<int, uint64_t> Checker::fewestHeld(int correct, int floor, int ceiling) const
{
    int least = ceiling;
    uint64_t worst = 0;
    // Neighbouring draws are mostly held by the same ticket, so that one is tried first.
    size_t last = 0;
    forEachSet(total_, correct, [&](uint64_t draw) {
        if (!tickets_.empty() && std::popcount(tickets_[last] & draw) >= least)
            return true;
        int best = 0;
        for (size_t i = 0; i < tickets_.size(); ++i) {
            best = std::max(best, std::popcount(tickets_[i] & draw));
            if (best >= least) {
                last = i;
                return true;
            }
        }
        least = best;
        worst = draw;
        return least > floor;
    });
    return {least, worst};
}

std::optional<uint64_t> Checker::unmarkedDraw(int match, int correct) const
{
    // Every set of `match` positions on a ticket is marked; a draw holding a
    // marked set is met by that ticket in `match` positions. Marking costs
    // the tickets' sets, not draws times tickets.
    const Binomials &c = binomial();
    std::vector<uint64_t> marked(size_t(c(total_, match) / 64 + 1), 0);
    for (uint64_t ticket : tickets_) {
        const int size = std::popcount(ticket);
        if (size < match)
            continue;
        std::array<int, MostNumbers> e;
        elementsOf(ticket, e);
        forEachSet(size, match, [&](uint64_t chosen) {
            uint64_t set = 0;
            for (; chosen; chosen &= chosen - 1)
                set |= bit(e[size_t(std::countr_zero(chosen))]);
            const uint64_t r = rankOf(set);
            marked[size_t(r / 64)] |= bit(int(r % 64));
            return true;
        });
    }
    const uint64_t sets = c(total_, match);
    const auto isMarked = [&](uint64_t r) { return (marked[size_t(r / 64)] >> (r % 64)) & 1; };
    if (correct == match) {
        for (size_t w = 0; w < marked.size(); ++w) {
            if (marked[w] == ~uint64_t(0))
                continue;
            const uint64_t r = uint64_t(w) * 64 + uint64_t(std::countr_one(marked[w]));
            if (r < sets)
                return unrank(r, match);
        }
        return std::nullopt;
    }
    const auto subsets = indexSubsets(correct, match);
    std::optional<uint64_t> failing;
    std::array<int, MostNumbers> e{};
    forEachSet(total_, correct, [&](uint64_t draw) {
        elementsOf(draw, e);
        for (const auto &subset : subsets) {
            const uint64_t set = setOf(e, subset);
            if (isMarked(rankOf(set)))
                return true;
        }
        failing = draw;
        return false;
    });
    return failing;
}

std::optional<uint64_t> Checker::missingDraw(int match, int correct) const
{
    // A draw meets a ticket in `match` or more unless it takes at least
    // `needed` of the positions the ticket misses. A draw that does so for
    // every ticket is built a ticket short of them at a time, from the
    // ticket with the fewest positions left to add; any draw that fails
    // contains one found so.
    const int needed = correct - match + 1;
    std::vector<uint64_t> missed;
    missed.reserve(tickets_.size());
    for (uint64_t ticket : tickets_) {
        const uint64_t m = lowBits(total_) & ~ticket;
        if (std::popcount(m) < needed)
            return std::nullopt;
        missed.push_back(m);
    }
    std::optional<uint64_t> found;
    const auto search = [&](auto &self, uint64_t draw) -> bool {
        const int left = correct - std::popcount(draw);
        int fewest = MostNumbers + 1;
        uint64_t choices = 0;
        for (uint64_t m : missed) {
            const int lacking = needed - std::popcount(draw & m);
            if (lacking <= 0)
                continue;
            const uint64_t open = m & ~draw;
            const int count = std::popcount(open);
            if (lacking > left || count < lacking)
                return false;
            if (count < fewest) {
                fewest = count;
                choices = open;
            }
        }
        if (fewest > MostNumbers) {
            // Every ticket misses enough of the draw: it is filled up with
            // the first positions not drawn, which only adds to what each
            // ticket misses.
            for (uint64_t rest = lowBits(total_) & ~draw; std::popcount(draw) < correct; rest &= rest - 1)
                draw |= rest & (~rest + 1);
            found = draw;
            return true;
        }
        for (; choices; choices &= choices - 1) {
            if (self(self, draw | (choices & (~choices + 1))))
                return true;
        }
        return false;
    };
    search(search, 0);
    return found;
}

int Checker::largestUnmatched(int match) const
{
    // The draws of the positions with the same tickets are told apart only
    // by how many each takes: the matches per ticket, kept below `match`,
    // and the most positions drawn for them, pattern by pattern.
    if (match == 1)
        return unheld_;
    const unsigned width = unsigned(std::bit_width(unsigned(match - 1)));
    const auto field = [width](uint64_t state, size_t ticket) {
        return int((state >> (ticket * width)) & ((uint64_t(1) << width) - 1));
    };
    std::unordered_map<uint64_t, int> states{{0, 0}};
    for (const auto &[pattern, size] : patterns_) {
        uint64_t unit = 0;
        for (uint64_t p = pattern; p; p &= p - 1)
            unit |= uint64_t(1) << (size_t(std::countr_zero(p)) * width);
        std::unordered_map<uint64_t, int> next = states;
        for (const auto &[state, drawn] : states) {
            int most = 0;
            for (uint64_t p = pattern; p; p &= p - 1)
                most = std::max(most, field(state, size_t(std::countr_zero(p))));
            const int room = std::min(size, match - 1 - most);
            uint64_t s = state;
            for (int j = 1; j <= room; ++j) {
                s += unit;
                int &best = next.try_emplace(s, 0).first->second;
                best = std::max(best, drawn + j);
            }
        }
        states = std::move(next);
    }
    int most = 0;
    for (const auto &[state, drawn] : states)
        most = std::max(most, drawn);
    return most + unheld_;
}

std::optional<uint64_t> Checker::run(Method method, int match, int correct) const
{
    switch (method) {
    case Method::Marks:
        return unmarkedDraw(match, correct);
    case Method::Misses:
        return missingDraw(match, correct);
    default: {
        const auto [least, draw] = fewestHeld(correct, match - 1, match);
        return least < match ? std::optional<uint64_t>(draw) : std::nullopt;
    }
    }
}

std::optional<uint64_t> Checker::failingDraw(int match, int correct) const
{
    if (match <= 0)
        return std::nullopt;
    return run(cheapest(match, correct, true).method, match, correct);
}

bool Checker::gives(int match, int correct) const
{
    if (match <= 0)
        return true;
    const Choice choice = cheapest(match, correct, false);
    if (choice.method == Method::Patterns)
        return correct > largestUnmatched(match);
    return !run(choice.method, match, correct).has_value();
}

std::vector<int> Checker::grownDrawMatches() const
{
    std::vector<int> result(size_t(total_) + 1, 0);
    uint64_t draw = 0;
    std::vector<int> matched(tickets_.size(), 0);
    int best = 0;
    for (int c = 1; c <= total_; ++c) {
        // The position that raises the best ticket least, and leaves fewest
        // tickets at the top.
        int chosen = -1;
        std::pair<int, int> chosenRise{INT32_MAX, INT32_MAX};
        for (int p = 0; p < total_; ++p) {
            if (draw & bit(p))
                continue;
            int top = best;
            int atTop = 0;
            for (size_t i = 0; i < tickets_.size(); ++i) {
                const int m = matched[i] + int((tickets_[i] >> p) & 1);
                if (m > top) {
                    top = m;
                    atTop = 0;
                }
                atTop += m == top;
            }
            const std::pair<int, int> rise{top, atTop};
            if (rise < chosenRise) {
                chosenRise = rise;
                chosen = p;
            }
        }
        draw |= bit(chosen);
        for (size_t i = 0; i < tickets_.size(); ++i)
            matched[i] += int((tickets_[i] >> chosen) & 1);
        best = chosenRise.first;
        result[size_t(c)] = best;
    }
    return result;
}

std::vector<Bounds> Checker::guarantees(int claimMatch, int claimCorrect, int largestCorrect, uint64_t budget) const
{
    const int v = total_;
    std::vector<Bounds> b(size_t(v) + 1);
    for (int c = 0; c <= v; ++c)
        b[size_t(c)] = {0, std::min(c, largest_)};
    const auto settle = [&] {
        // More drawn is never less matched, and one more drawn adds one
        // match at most: a draw of c - 1 is part of a draw of c.
        bool changed = true;
        while (changed) {
            changed = false;
            for (int c = 1; c <= v; ++c) {
                Bounds &now = b[size_t(c)];
                const Bounds &before = b[size_t(c - 1)];
                const Bounds was = now;
                now.atLeast = std::max(now.atLeast, before.atLeast);
                now.atMost = std::min(now.atMost, before.atMost + 1);
                changed = changed || now.atLeast != was.atLeast || now.atMost != was.atMost;
            }
            for (int c = v - 1; c >= 0; --c) {
                Bounds &now = b[size_t(c)];
                const Bounds &after = b[size_t(c + 1)];
                const Bounds was = now;
                now.atLeast = std::max(now.atLeast, after.atLeast - 1);
                now.atMost = std::min(now.atMost, after.atMost);
                changed = changed || now.atLeast != was.atLeast || now.atMost != was.atMost;
            }
        }
    };
    const auto atLeast = [&](int c, int m) { b[size_t(c)].atLeast = std::max(b[size_t(c)].atLeast, m); };
    const auto atMost = [&](int c, int m) { b[size_t(c)].atMost = std::min(b[size_t(c)].atMost, m); };

    // What costs next to nothing first. The positions on no ticket can all
    // be drawn with nothing matched, and no more.
    for (int c = 0; c <= v; ++c) {
        if (c <= unheld_)
            atMost(c, 0);
        else
            atLeast(c, 1);
    }
    if (!tickets_.empty()) {
        // A draw's matches over all tickets add up to how many tickets hold
        // each drawn position, so the best ticket has at least their share.
        // A ticket misses total - largest positions at most.
        std::vector<uint64_t> held(size_t(v), 0);
        for (uint64_t ticket : tickets_) {
            for (uint64_t t = ticket; t; t &= t - 1)
                ++held[size_t(std::countr_zero(t))];
        }
        std::sort(held.begin(), held.end());
        uint64_t sum = 0;
        const uint64_t count = tickets_.size();
        for (int c = 1; c <= v; ++c) {
            sum += held[size_t(c - 1)];
            atLeast(c, int((sum + count - 1) / count));
            atLeast(c, c - (v - largest_));
        }
        const std::vector<int> grown = grownDrawMatches();
        for (int c = 1; c <= v; ++c)
            atMost(c, grown[size_t(c)]);
    }
    settle();

    uint64_t spent = 0;
    // Runs the cheapest way to narrow count c at match m (or to find it,
    // for the walk through the draws) and keeps what it shows.
    const auto ask = [&](Method method, int m, int c) {
        if (method == Method::Draws) {
            const Bounds now = b[size_t(c)];
            const int least = fewestHeld(c, now.atLeast, now.atMost).first;
            atLeast(c, least);
            atMost(c, least);
        } else if (method == Method::Patterns) {
            const int unmatched = largestUnmatched(m);
            for (int d = 0; d <= v; ++d) {
                if (d > unmatched)
                    atLeast(d, m);
                else
                    atMost(d, m - 1);
            }
        } else if (const auto draw = run(method, m, c)) {
            atMost(c, mostHeld(*draw));
        } else {
            atLeast(c, m);
        }
        settle();
    };
    const auto unsettled = [&](int c) { return !b[size_t(c)].exact(); };

    if (claimCorrect >= 1 && claimCorrect <= v && claimMatch >= 1 && unsettled(claimCorrect)
        && b[size_t(claimCorrect)].atLeast < claimMatch && claimMatch <= b[size_t(claimCorrect)].atMost) {
        const Choice choice = cheapest(claimMatch, claimCorrect, false);
        if (choice.work <= budget) {
            spent = choice.work;
            ask(choice.method, claimMatch, claimCorrect);
        }
    }
    while (true) {
        Choice best;
        int bestMatch = 0;
        int bestCorrect = 0;
        for (int c = 1; c <= std::min(largestCorrect, v); ++c) {
            if (!unsettled(c))
                continue;
            const Bounds now = b[size_t(c)];
            const uint64_t walk = enumerationWork(c);
            if (walk < best.work) {
                best = {Method::Draws, walk};
                bestMatch = now.atMost;
                bestCorrect = c;
            }
            for (int m = now.atLeast + 1; m <= now.atMost; ++m) {
                const Choice choice = cheapest(m, c, false);
                if (choice.method != Method::Draws && choice.work < best.work) {
                    best = choice;
                    bestMatch = m;
                    bestCorrect = c;
                }
            }
        }
        if (best.method == Method::None || best.work > budget - spent)
            break;
        spent += best.work;
        ask(best.method, bestMatch, bestCorrect);
    }
    return b;
}

} // namespace tallyvane::guaranteecheck
