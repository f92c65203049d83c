#pragma once

#include <cstdint>
#include <random>

namespace tallyvane {

// The draws the ticket-making windows take their numbers from. Each making of
// tickets starts from a fresh seed (the clock, or a seed given on the command
// line or by a test, so a run can be repeated exactly); draw(n) gives 0..n-1,
// each equally likely (no modulo bias).
class NumberDraws {
public:
    explicit NumberDraws(std::uint64_t seed) : engine_(seed) {}

    // A seed from the system clock, for the windows.
    static std::uint64_t clockSeed();

    // 0 .. n-1; n must be at least 1.
    int draw(int n)
    {
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }
    // from .. to inclusive.
    int between(int from, int to) { return from + draw(to - from + 1); }

private:
    std::mt19937_64 engine_;
};

} // namespace tallyvane
