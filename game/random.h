#pragma once

#include <cstdint>
#include <random>

namespace zorvane {

// The game's one source of uniform numbers in [0, 1). Injected, so tests can
// script every draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called once, at start-up: the moment the source takes its seed.
    virtual void randomize() = 0;
    virtual double rnd() = 0;
};

// The real generator. The seed (the seconds since midnight in the game) is
// handed in by the caller, so the clock never enters the rules.
class DefaultRandom final : public RandomSource {
public:
    explicit DefaultRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}
    void randomize() override { engine_.seed(seed_); }
    double rnd() override {
        // 53 random bits give every double in [0, 1) on the 2^-53 grid and never 1.0.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

private:
    std::uint32_t seed_;
    std::mt19937_64 engine_;
};

} // namespace zorvane
