// The real generator over many spins: the stops and the offers come with
// their odds. The seed is fixed, so every run sees the same spins.

#include "machine.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using testing::CountingDesktop;
using testing::ReelFolder;
using testing::ScriptedDialogs;

constexpr int spins = 200000;

// Upper bounds of chi-square at the 0.1 % level: a fair draw stays below them,
// while a skewed one (an offer at 9 in place of 8, a stop that never comes)
// lands far above at this many spins.
constexpr double chiSquareBound1 = 10.83;  // one degree of freedom
constexpr double chiSquareBound2 = 13.82;  // two
constexpr double chiSquareBound9 = 27.88;  // nine

double chiSquare(const std::vector<std::int64_t>& observed, const std::vector<double>& chances) {
    std::int64_t total = 0;
    for (auto n : observed) total += n;
    double sum = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double expected = static_cast<double>(total) * chances[i];
        const double d = static_cast<double>(observed[i]) - expected;
        sum += d * d / expected;
    }
    return sum;
}

struct Tally {
    // By reel, then stop position 1 to 10; element 0 counts stops outside them.
    std::array<std::array<std::int64_t, 11>, 3> stops{};
    // Offers by whether the spin won: holds, nudges, none.
    std::array<std::int64_t, 3> afterNoWin{};
    std::array<std::int64_t, 3> afterWin{};
    std::array<std::int64_t, 4> nudgeCounts{};  // offers of 1 to 3 nudges; 0 counts any other
    std::int64_t unpaid = 0;  // units won but missing from the bank
};

// Plays many goes the way a player who never takes an offer would.
Tally play() {
    // Reels 1 and 2 show cherries everywhere, reel 3 on its first five
    // positions: half the spins win, so both rows of offers get many spins.
    ReelFolder reels("5555555555", "5555555555", "5555501234");
    DefaultRandom random(20240607);
    ScriptedDialogs dialogs;
    CountingDesktop desktop;
    Machine machine(random, dialogs, desktop, reels.folder());
    machine.Form_Load();
    machine.m.goesleft = spins + 1;

    Tally tally;
    std::int64_t won = 0;
    for (int go = 0; go < spins; ++go) {
        if (!machine.face.Start.enabled) {
            ADD_FAILURE() << "Start is off after go " << go;
            break;
        }
        machine.Start_Click();
        while (machine.face.spin.enabled) machine.spin_Timer();

        const std::int64_t stops[] = {machine.m.reel1pos, machine.m.reel2pos, machine.m.reel3pos};
        for (int reel = 0; reel < 3; ++reel) {
            const auto p = stops[reel];
            ++tally.stops[static_cast<std::size_t>(reel)][p >= 1 && p <= 10 ? static_cast<std::size_t>(p) : 0];
        }

        const bool win = machine.face.winflash.enabled;
        const bool holds = machine.face.stats.caption == "Hold now!";
        const bool nudges = machine.face.nudgeflash.enabled;
        auto& offers = win ? tally.afterWin : tally.afterNoWin;
        ++offers[holds ? 0 : nudges ? 1 : 2];
        if (nudges) {
            const auto n = machine.m.nudges;
            ++tally.nudgeCounts[n >= 1 && n <= 3 ? static_cast<std::size_t>(n) : 0];
        }

        if (win) won += machine.m.prize;
        while (machine.face.winflash.enabled) machine.winflash_Timer();
    }
    tally.unpaid = won - machine.m.bank;
    return tally;
}

std::vector<std::int64_t> asVector(const auto& counts, std::size_t from, std::size_t to) {
    return {counts.begin() + static_cast<std::ptrdiff_t>(from), counts.begin() + static_cast<std::ptrdiff_t>(to)};
}

// One test, so the spins are played once per run of the suite.
TEST(Statistics, manySpinsGiveEveryStopAndEveryOfferItsOdds) {
    const Tally tally = play();

    for (std::size_t reel = 0; reel < 3; ++reel) {
        const auto& stops = tally.stops[reel];
        EXPECT_EQ(stops[0], 0) << "reel " << reel + 1 << " stopped outside 1 to 10";
        const auto counts = asVector(stops, 1, 11);
        EXPECT_LT(chiSquare(counts, std::vector<double>(10, 0.1)), chiSquareBound9)
            << "stops of reel " << reel + 1 << ", positions 1 to 10: " << ::testing::PrintToString(counts);
    }

    const auto noWin = asVector(tally.afterNoWin, 0, 3);
    ASSERT_GT(noWin[0] + noWin[1] + noWin[2], spins / 3);
    EXPECT_LT(chiSquare(noWin, {0.20, 0.24, 0.56}), chiSquareBound2)
        << "holds, nudges and no offer without a win: " << ::testing::PrintToString(noWin);

    const auto win = asVector(tally.afterWin, 0, 3);
    ASSERT_GT(win[1] + win[2], spins / 3);
    EXPECT_EQ(win[0], 0) << "holds were offered after a winning spin";
    EXPECT_LT(chiSquare({win[1], win[2]}, {0.3, 0.7}), chiSquareBound1)
        << "nudges and no offer after a win: " << ::testing::PrintToString(win);

    const auto& nudges = tally.nudgeCounts;
    EXPECT_EQ(nudges[0], 0) << "a nudge offer gave no nudges";
    EXPECT_LT(chiSquare(asVector(nudges, 1, 4), {1.0 / 3, 1.0 / 3, 1.0 / 3}), chiSquareBound2)
        << "offers of 1, 2 and 3 nudges: " << ::testing::PrintToString(nudges);

    EXPECT_EQ(tally.unpaid, 0) << "units won but missing from the bank";
}

} // namespace
} // namespace zorvane
