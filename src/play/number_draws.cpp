#include "play/number_draws.h"

#include <chrono>

namespace tallyvane {

std::uint64_t NumberDraws::clockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace tallyvane
