#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tallyvane {

// A goodness-of-fit test of drawn frequencies against a fair draw.
struct FairnessTest {
    bool tooFew = false;   // fewer than 5 expected per number: no figures
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double p = 1;          // chance of a value this large or larger in a fair draw
};

// Numbers drawn without replacement, k of the N = counts.size() numbers in
// each of `drawings` drawings: Pearson's statistic with E = drawings * k / N,
// times (N - 1) / (N - k) because the counts of one drawing are tied
// together, on N - 1 degrees of freedom. nullopt when the game allows no
// test (fewer than 2 numbers, k outside 1..N-1).
std::optional<FairnessTest> lotteryFairness(const std::vector<long long> &counts, long long drawings, int k);

// Every digit an independent draw from 0..9: plain Pearson on 9 degrees of freedom.
std::optional<FairnessTest> digitFairness(const std::vector<long long> &counts);

// "Fairness test: chi-square 61.3 on 68 degrees of freedom, p = 0.71
// (consistent with a fair draw)", "Fairness test: too few drawings", or ""
// when there is no test.
QString fairnessLine(const std::optional<FairnessTest> &test);

} // namespace tallyvane
