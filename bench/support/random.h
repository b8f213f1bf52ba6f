// Deterministic random numbers for the benchmarks' data: splitmix64, the same
// stream everywhere, unlike the standard distributions, whose results the
// library may choose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bench {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // 0 to n - 1.
    unsigned below(unsigned n) { return unsigned(next() % n); }
    bool percent(unsigned p) { return below(100) < p; }

    // An index into weights, each chosen in proportion to its weight.
    template <std::size_t N>
    std::size_t weighted(const std::array<unsigned, N>& weights)
    {
        unsigned total = 0;
        for (unsigned w : weights)
            total += w;
        unsigned roll = below(total);
        for (std::size_t i = 0; i < N; ++i) {
            if (roll < weights[i])
                return i;
            roll -= weights[i];
        }
        return N - 1;
    }

private:
    std::uint64_t state_;
};

}  // namespace bench
