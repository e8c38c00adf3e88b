// The odds the README promises players, counted again over every way the
// shipped reels can stop.

#include "machine.h"
#include "reelstrip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace zorvane {
namespace {

struct Odds {
    std::int64_t winningLines = 0;  // of the 1000 stop combinations
    std::int64_t totalPrize = 0;    // over the 1000, one go each
};

Odds countShippedReels() {
    const std::string reels = ZORVANE_SOURCE_DIR "/reels/reel";
    const std::string strips[] = {readReelStrip(reels + "1.dat"), readReelStrip(reels + "2.dat"),
                                  readReelStrip(reels + "3.dat")};
    Odds odds;
    // Stops are numbered from 1 to 10 on each reel, and every combination counts once with equal
    // weight. The 10 * 10 * 10 = 1000 total is what the divisors in the test below rely on.
    for (std::int64_t p1 = 1; p1 <= 10; ++p1) {
        for (std::int64_t p2 = 1; p2 <= 10; ++p2) {
            for (std::int64_t p3 = 1; p3 <= 10; ++p3) {
                const int symbol = symbolAt(strips[0], p1);
                if (symbolAt(strips[1], p2) != symbol || symbolAt(strips[2], p3) != symbol) continue;
                ++odds.winningLines;
                // The prize takes the first reel's stop as well as the symbol, so it is added per
                // combination, not worked out from a count of lines.
                odds.totalPrize += Machine::prizeFor(symbol, p1);
            }
        }
    }
    return odds;
}

// A file that cannot be opened gives an empty string, which the caller asserts against.
std::string readme() {
    std::ifstream file(ZORVANE_SOURCE_DIR "/README.md");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Odds, readmeStatesTheChanceOfAWinAndTheExpectedPrizeOfTheShippedReels) {
    const Odds odds = countShippedReels();
    const std::string text = readme();
    ASSERT_FALSE(text.empty()) << "README.md not found";

    // Spacing and wording must match the README table row exactly. The inner decimal group does
    // not capture, so chance[2] is the whole percentage.
    const std::regex chanceRow(R"(\| chance of a winning line per spin \| (\d+) in 1000 \((\d+(?:\.\d+)?) %\) \|)");
    std::smatch chance;
    // Must stop the test on failure: without a match chance[1] is empty and std::stoll would
    // throw.
    ASSERT_TRUE(std::regex_search(text, chance, chanceRow)) << "README has no row for the chance of a win";
    EXPECT_EQ(std::stoll(chance[1]), odds.winningLines) << "winning lines in 1000";
    // 43 lines in 1000 would be 4.3 %.
    EXPECT_DOUBLE_EQ(std::stod(chance[2]), static_cast<double>(odds.winningLines) / 10) << "per cent";

    const std::regex prizeRow(
        R"(\| expected prize per go \| (\d+) units in 1000 goes \((\d+(?:\.\d+)?) units a go\) \|)");
    std::smatch prize;
    ASSERT_TRUE(std::regex_search(text, prize, prizeRow)) << "README has no row for the expected prize";
    EXPECT_EQ(std::stoll(prize[1]), odds.totalPrize) << "units in 1000 goes";
    // The README figure must be unrounded: a total of 925 needs 0.925, and 0.93 would fail.
    EXPECT_DOUBLE_EQ(std::stod(prize[2]), static_cast<double>(odds.totalPrize) / 1000) << "units a go";
}

} // namespace
} // namespace zorvane
