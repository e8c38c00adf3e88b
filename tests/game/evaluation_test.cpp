// The key panel, the win test on the middle row, and the count-up that pays
// a prize into the bank.

#include "game_fixture.h"
#include "machine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using testing::countingStrip;

// The game on counting strips, with the reels set by hand and evaluated alone.
struct CountingGame : testing::Game {
    explicit CountingGame(const std::string& s1 = countingStrip, const std::string& s2 = countingStrip,
                          const std::string& s3 = countingStrip)
        : Game(s1, s2, s3) {}

    // Sets the stop positions alone. The reel windows, keys and lamps stay as they were until an
    // evaluation runs, so a test has to evaluate before it looks at keys or wins.
    void stopAt(std::int64_t p1, std::int64_t p2, std::int64_t p3) {
        m.reel1pos = p1;
        m.reel2pos = p2;
        m.reel3pos = p3;
    }
    // The evaluation that closes every spin and every nudge.
    void evaluate() {
        // The same order as at the end of a spin: keys and their lamps first, then the win test.
        machine.checkwin();
        machine.checkforwin();
    }
};

// The lamps of one column for a key value: only the row of the key is lit.
LampArray column(std::int64_t key) { return {key == 1, key == 2, key == 3}; }

// Indexed by stop position, so entry 0 is a filler that no position reaches. A 0 means no lamp:
// position 5 has key 3, position 8 has none.
const std::array<std::int64_t, 11> keyOf = {-1, 2, 1, 0, 0, 3, 2, 1, 0, 0, 3};

TEST(Keys, everyStopPositionGivesItsKeyOnEveryReel) {
    CountingGame game;
    Machine& machine = game.machine;
    for (std::int64_t p = 1; p <= 10; ++p) {
        // Each reel at a different position, so a key read off the wrong reel shows.
        const std::int64_t positions[] = {p, p % 10 + 1, (p + 1) % 10 + 1};
        // The offsets wrap round the reel: p = 9 puts the reels on 9, 10 and 1, and p = 10 on 10,
        // 1 and 2. Over the loop each reel therefore visits all ten positions.
        game.stopAt(positions[0], positions[1], positions[2]);
        machine.checkwin();
        EXPECT_EQ(Machine::keyFor(p), keyOf[p]) << "position " << p;
        const std::int64_t keys[] = {machine.m.key1, machine.m.key2, machine.m.key3};
        for (int reel = 1; reel <= 3; ++reel) {
            const std::int64_t want = keyOf[positions[reel - 1]];
            EXPECT_EQ(keys[reel - 1], want) << "reel " << reel << " at " << positions[reel - 1];
            EXPECT_EQ(machine.face.keyLamps(reel), column(want)) << "reel " << reel << " at " << positions[reel - 1];
        }
    }
}

TEST(Keys, columnShowsOnlyTheLampOfItsNewKey) {
    CountingGame game;
    // Reel 1 starts on a position with key 3, so its first change has a lamp to put out as well as
    // one to light. Reels 2 and 3 stand on 3, which has no key.
    game.stopAt(5, 3, 3);
    game.machine.checkwin();
    ASSERT_EQ(game.machine.face.pic_key1, column(3));
    // From 3 to 1, back to 3, to 1, to 2 and to none.
    for (std::int64_t p : {2, 10, 7, 1, 4}) {
        game.machine.m.reel1pos = p;
        game.machine.checkwin();
        EXPECT_EQ(game.machine.face.pic_key1, column(keyOf[p])) << "position " << p;
        // Reel 2 does not move, so its column must stay dark whatever reel 1 shows.
        EXPECT_EQ(game.machine.face.pic_key2, column(0));
    }
}

TEST(Keys, positionsTwoFiveNineLightTopOfColumnOneAndBottomOfColumnTwo) {
    CountingGame game;
    game.stopAt(2, 5, 9);
    game.machine.checkwin();
    EXPECT_EQ(game.machine.face.pic_key1, (LampArray{true, false, false}));
    EXPECT_EQ(game.machine.face.pic_key2, (LampArray{false, false, true}));
    EXPECT_EQ(game.machine.face.pic_key3, (LampArray{false, false, false}));
}

TEST(Keys, heldReelKeepsItsLampThroughTheSpin) {
    CountingGame game;
    Machine& machine = game.machine;
    game.stopAt(1, 5, 2);
    machine.checkwin();
    // The hold is set directly, after checkwin has given reel 2 its key 3. The script below then
    // has no draw for reel 2, as a held reel neither steps nor draws.
    machine.m.held2 = 1;

    // Reel 1's seven draws ending on 2, reel 3's stop 9; then no offer.
    for (int k : {4, 4, 4, 4, 4, 4, 2, 9, 1, 1}) game.random.pushTen(k);
    ASSERT_TRUE(machine.face.Start.enabled);
    machine.Start_Click();
    int ticks = 0;
    // The limit of 20 ticks makes a spin that fails to end show up as a failed count below instead
    // of hanging the test.
    while (machine.face.spin.enabled && ticks < 20) {
        // Start_Click has already cleared the keys of the two moving reels, so this holds from the
        // first pass, before any tick has run.
        EXPECT_EQ(machine.m.key1, 0);
        EXPECT_EQ(machine.m.key2, 3);
        EXPECT_EQ(machine.m.key3, 0);
        EXPECT_EQ(machine.face.pic_key1, column(0)) << "tick " << ticks;
        EXPECT_EQ(machine.face.pic_key2, column(3)) << "tick " << ticks;
        EXPECT_EQ(machine.face.pic_key3, column(0)) << "tick " << ticks;
        machine.spin_Timer();
        ++ticks;
    }
    ASSERT_EQ(ticks, 11);
    // Reel 1 stopped on 2, which has key 1, and reel 3 on 9, which has none. Reel 2 still shows
    // key 3 from before the spin.
    EXPECT_EQ(machine.face.pic_key1, column(1));
    EXPECT_EQ(machine.face.pic_key2, column(3));
    EXPECT_EQ(machine.face.pic_key3, column(0));
    EXPECT_EQ(game.random.left(), 0u);
}

TEST(Wins, lineOfThreePaysByTheSymbolOrByReelOnesPosition) {
    // 0: by position of reel 1.
    const std::array<std::int64_t, 9> prizeOf = {100, 50, 40, 30, 20, 10, 0, 0, 0};
    for (int symbol = 0; symbol <= 8; ++symbol) {
        for (std::int64_t p = 1; p <= 10; ++p) {
            SCOPED_TRACE("symbol " + std::to_string(symbol) + ", reel 1 at " + std::to_string(p));
            // Symbols 0 to 5 have a fixed prize; for 6 to 8 the prize is ten times reel 1's
            // position, so symbol 7 with reel 1 at 4 pays 40.
            const std::int64_t want = prizeOf[symbol] != 0 ? prizeOf[symbol] : 10 * p;
            EXPECT_EQ(Machine::prizeFor(symbol, p), want);

            // Reel 1 shows the symbol everywhere; reels 2 and 3 show it only where
            // they stand, at positions other than reel 1's.
            const char s = static_cast<char>('0' + symbol);
            // The next symbol up, with 8 wrapping round to 0, so it differs from s and is still a
            // valid digit.
            const char other = static_cast<char>('0' + (symbol + 1) % 9);
            // For p = 3 reels 2 and 3 stand at 8 and 4. Neither formula can give p itself, so a
            // prize worked out from the wrong reel's position would come out as 80 or 40 instead
            // of 30.
            const std::int64_t p2 = 11 - p;
            const std::int64_t p3 = p % 10 + 1;
            std::string strip2(10, other), strip3(10, other);
            strip2[static_cast<std::size_t>(p2 - 1)] = s;
            strip3[static_cast<std::size_t>(p3 - 1)] = s;
            // Reels 2 and 3 carry the symbol at a single position each. Reading either of them at
            // reel 1's position would find the other symbol and miss the win.
            CountingGame game(std::string(10, s), strip2, strip3);
            game.stopAt(p, p2, p3);
            game.evaluate();
            EXPECT_EQ(game.machine.m.prize, want);
            EXPECT_EQ(game.machine.m.winning, 1);
            EXPECT_TRUE(game.machine.face.winflash.enabled);
        }
    }
}

TEST(Wins, winWithdrawsTheOffersAndStartAndStartsTheCountUp) {
    CountingGame game;
    Machine& machine = game.machine;
    game.random.pushNudges(2);
    machine.face.stats.caption = "Nudge Now!";
    machine.nudgeson();
    // Start goes on after nudgeson, which switches it off through holdson. Now both the nudge
    // offer and Start are there for the win to withdraw.
    machine.starton();
    machine.m.bank = 30;
    machine.m.goesleft = 12;

    game.stopAt(2, 2, 2);
    game.evaluate();
    const Face& face = machine.face;
    EXPECT_EQ(machine.m.nudges, 0);
    EXPECT_EQ(machine.m.winning, 1);
    EXPECT_EQ(machine.m.prize, 50);
    EXPECT_EQ(machine.m.countup, 0);
    EXPECT_EQ(machine.m.bank, 30) << "the win pays only through the count-up";
    EXPECT_FALSE(face.Start.enabled);
    EXPECT_EQ(face.Start.caption, "Start / Gamble");
    for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(face.holdButton(reel).enabled);
    EXPECT_FALSE(face.cancel.enabled);
    EXPECT_EQ(face.nudge_pic2, (LampArray{false, false, false}));
    EXPECT_FALSE(face.nudgeflash.enabled);
    EXPECT_FALSE(face.buttonflash.enabled);
    EXPECT_TRUE(face.winflash.enabled);
    // The caption was \"Nudge Now!\", so seeing the bank here shows that the win refreshed the
    // display.
    EXPECT_EQ(face.stats.caption, "30");
    EXPECT_EQ(face.goes.caption, "12");
}

TEST(Wins, lineThatIsNotThreeOfOneSymbolChangesNothing) {
    struct Case {
        const char* line;
        std::int64_t p1, p2, p3;  // positions 1 to 9 show the symbols 0 to 8
    };
    const std::vector<Case> cases = {
        {"wild wheel after two sevens", 1, 1, 8}, {"wild wheel before two sevens", 8, 1, 1},
        {"wild wheel between sevens", 1, 8, 1},   {"two wild wheels and a seven", 8, 8, 1},
        {"bell, bell, bar", 2, 2, 3},             {"bar, bell, bell", 3, 2, 2},
        {"bell, bar, bell", 2, 3, 2},             {"three different", 4, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CountingGame game;
        Machine& machine = game.machine;
        game.random.pushNudges(2);
        machine.nudgeson();
        // A leftover prize and an open nudge offer give a wrongly detected win, or a stray reset,
        // something visible to change.
        machine.m.prize = 40;
        game.stopAt(c.p1, c.p2, c.p3);
        machine.checkwin();
        // The snapshots come after checkwin because that call may change keys and lamps. What is
        // compared below is the effect of checkforwin alone.
        const Module1 before = machine.m;
        const Face face = machine.face;

        machine.checkforwin();
        EXPECT_TRUE(machine.face == face) << "the face changed";
        EXPECT_EQ(machine.m.prize, before.prize);
        EXPECT_EQ(machine.m.winning, before.winning);
        EXPECT_EQ(machine.m.nudges, before.nudges);
        EXPECT_EQ(machine.m.countup, before.countup);
        EXPECT_EQ(machine.m.bank, before.bank);
    }
}

TEST(Wins, prizeOfPTakesPPayingTicksAndOneClosingTick) {
    struct Case {
        const char* line;
        // Reel 1 gets its own strip so that the line forms with reel 1 away from the other two. In
        // the blanks case it shows 8 at position 3 while they show it at 9, and the prize of 30
        // follows from the 3.
        std::string strip1;
        std::int64_t p1, p23;
        std::int64_t prize;
    };
    const std::vector<Case> cases = {
        {"sevens, reel 1 at 4", "1230456788", 4, 1, 100},
        {"cherries, reel 1 at 10", "0123456785", 10, 6, 10},
        {"blanks, reel 1 at 3", "0183456788", 3, 9, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CountingGame game(c.strip1);
        Machine& machine = game.machine;
        // Starting from 40 keeps the bank and the count-up apart: after five ticks they read 45
        // and 5, so a caption showing the wrong one fails.
        machine.m.bank = 40;
        game.stopAt(c.p1, c.p23, c.p23);
        game.evaluate();
        ASSERT_EQ(machine.m.prize, c.prize);

        for (std::int64_t paid = 1; paid <= c.prize; ++paid) {
            game.payOneUnit();
            ASSERT_EQ(machine.m.bank, 40 + paid);
            ASSERT_EQ(machine.m.countup, paid);
            ASSERT_EQ(machine.face.stats.caption, std::to_string(40 + paid));
            ASSERT_FALSE(machine.face.Start.enabled) << "Start came back before the count-up closed";
        }
        // The last unit is paid but the timer still runs; the next tick pays nothing and closes
        // the count-up, so a prize of 10 takes eleven ticks.
        ASSERT_TRUE(machine.face.winflash.enabled) << "the count-up closed without its closing tick";
        game.payOneUnit();
        EXPECT_FALSE(machine.face.winflash.enabled);
        EXPECT_EQ(machine.m.countup, 0);
        EXPECT_EQ(machine.m.bank, 40 + c.prize);
        EXPECT_TRUE(machine.face.Start.enabled);
        EXPECT_TRUE(machine.face.buttonflash.enabled);
        EXPECT_EQ(machine.face.stats.caption, std::to_string(40 + c.prize));
        // No spin was played, so the goes are still at their starting number.
        EXPECT_EQ(machine.face.goes.caption, "50");
    }
}

TEST(Wins, twoWinsInOneCountUpArePaidInFull) {
    struct Case {
        std::int64_t first;   // the line's position: 1 sevens, 2 bells, 6 cherries
        int ticksBetween;     // paying ticks before the second win
        std::int64_t second;
        std::int64_t total;
    };
    const std::vector<Case> cases = {
        {1, 30, 2, 150},   // a smaller second prize while the first still pays
        {1, 60, 6, 110},   // a second prize below what is already paid
        {6, 10, 1, 110},   // the first paid to its last unit, not yet closed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("second win after " + std::to_string(c.ticksBetween) + " ticks");
        CountingGame game;
        game.stopAt(c.first, c.first, c.first);
        game.evaluate();
        for (int i = 0; i < c.ticksBetween; ++i) game.payOneUnit();
        ASSERT_TRUE(game.machine.face.winflash.enabled);

        // The second line is evaluated while the first count-up is still running. Whatever the
        // first prize still owes has to be kept and paid together with the second.
        game.stopAt(c.second, c.second, c.second);
        game.evaluate();
        const int rest = game.countUp();
        EXPECT_EQ(game.machine.m.bank, c.total);
        // In the first case 30 ticks have passed and 121 remain: 151 in all for a total of 150
        // units.
        EXPECT_EQ(c.ticksBetween + rest, c.total + 1) << "one unit a tick, then one closing tick";
        EXPECT_EQ(game.machine.m.countup, 0);
        EXPECT_TRUE(game.machine.face.Start.enabled);
    }
}

TEST(Wins, closingTickWithNoGoesLeftLeavesStartOff) {
    CountingGame game;
    Machine& machine = game.machine;
    // With no goes left the win must still be paid in full, here 10 units for three cherries, but
    // closing the count-up must not bring Start back.
    machine.m.goesleft = 0;
    game.stopAt(6, 6, 6);
    game.evaluate();
    EXPECT_EQ(game.countUp(), 11);
    EXPECT_EQ(machine.m.bank, 10);
    EXPECT_FALSE(machine.face.Start.enabled);
    EXPECT_FALSE(machine.face.buttonflash.enabled);
    EXPECT_EQ(machine.face.stats.caption, "10");
    EXPECT_EQ(machine.face.goes.caption, "0");
}

} // namespace
} // namespace zorvane
