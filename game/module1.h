#pragma once

#include <cstdint>
#include <string>

namespace zorvane {

// The game state every procedure of the window shares. Whole numbers are
// 64-bit so that the bank, and the goes left once the console lets play run
// past zero, can never overflow.
struct Module1 {
    std::string apppath;
    std::int64_t spincount = 0;
    std::int64_t spintick = 0;
    std::int64_t held1 = 0;
    std::int64_t held2 = 0;
    std::int64_t held3 = 0;
    std::int64_t reel1pos = 0;
    std::int64_t reel2pos = 0;
    std::int64_t reel3pos = 0;
    std::int64_t nudges = 0;
    std::int64_t winning = 0;
    std::int64_t nudgemode = 0;
    std::int64_t key1 = 0;
    std::int64_t key2 = 0;
    std::int64_t key3 = 0;
    std::int64_t goesleft = 0;
    std::int64_t bank = 0;
    std::int64_t countup = 0;
    std::int64_t prize = 0;
    std::int64_t spin1pos = 0;
    std::int64_t spin2pos = 0;
    std::int64_t spin3pos = 0;
    std::string reel1data;
    std::string reel2data;
    std::string reel3data;
};

} // namespace zorvane
