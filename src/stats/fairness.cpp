#include "stats/fairness.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <cstdio>
#include <numeric>

namespace tallyvane {

namespace {

constexpr double LeastExpected = 5.0;
constexpr double UnusualBelow = 0.01;

std::optional<FairnessTest> pearson(const std::vector<long long> &counts, double expected, double factor)
{
    FairnessTest test;
    test.degreesOfFreedom = int(counts.size()) - 1;
    if (expected < LeastExpected) {
        test.tooFew = true;
        return test;
    }
    double sum = 0;
    for (long long observed : counts) {
        const double d = double(observed) - expected;
        sum += d * d / expected;
    }
    test.chiSquare = sum * factor;
    const boost::math::chi_squared distribution(test.degreesOfFreedom);
    test.p = boost::math::cdf(boost::math::complement(distribution, test.chiSquare));
    return test;
}

QString format(const char *pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return QString::fromLatin1(buffer);
}

} // namespace

std::optional<FairnessTest> lotteryFairness(const std::vector<long long> &counts, long long drawings, int k)
{
    const auto n = static_cast<long long>(counts.size());
    if (n < 2 || k < 1 || k >= n || drawings < 0)
        return std::nullopt;
    const double expected = double(drawings) * k / double(n);
    return pearson(counts, expected, double(n - 1) / double(n - k));
}

std::optional<FairnessTest> digitFairness(const std::vector<long long> &counts)
{
    if (counts.size() < 2)
        return std::nullopt;
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
    return pearson(counts, double(total) / double(counts.size()), 1.0);
}

QString fairnessLine(const std::optional<FairnessTest> &test)
{
    if (!test)
        return {};
    if (test->tooFew)
        return QStringLiteral("Fairness test: too few drawings");
    const QString p = test->p >= 0.01 ? QStringLiteral("= ") + format("%.2f", test->p)
                      : test->p >= 0.001 ? QStringLiteral("= ") + format("%.3f", test->p)
                                         : QStringLiteral("< 0.001");
    return QStringLiteral("Fairness test: chi-square %1 on %2 degrees of freedom, p %3 (%4)")
        .arg(format("%.1f", test->chiSquare))
        .arg(test->degreesOfFreedom)
        .arg(p, test->p >= UnusualBelow ? QStringLiteral("consistent with a fair draw")
                                        : QStringLiteral("unusual for a fair draw"));
}

} // namespace tallyvane
