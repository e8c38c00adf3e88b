// One go: Start, the eleven ticks of the spin, and the end of the spin with
// its offers or game over. Every draw is scripted.

#include "game_fixture.h"
#include "machine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using testing::countingStrip;
using testing::ScriptedRandom;

// Plays goes on the machine from the click on Start, through the ticks of the spin timer, to the
// offers or the game over, checking variables and face on the way. The random numbers come from a
// queue that a test fills beforehand in the order the machine takes them: the draws of reel 1,
// reel 2 and reel 3, then the hold draw, the nudge draw and the number of nudges. An empty queue
// at the end shows that no expected draw was skipped.
double ten(int k) { return ScriptedRandom::pick(k, 10); }
// Scripts the number of nudges in an offer, 1 to 3, where ten scripts a stop or the draw that
// decides an offer.
double three(int k) { return ScriptedRandom::pick(k, 3); }

// The game on counting strips, with every draw of a spin scripted by hand.
struct CountingGame : testing::Game {
    // One strip serves all three reels unless a test passes its own, so equal stops show equal
    // symbols; that is how 6, 6, 6 makes a winning line.
    explicit CountingGame(const std::string& s1 = countingStrip, const std::string& s2 = countingStrip,
                          const std::string& s3 = countingStrip)
        : Game(s1, s2, s3) {}

    // The draws of one spin with every reel free: reel 1's seven, reel 2's, reel 3's.
    void scriptStops(int stop1, int stop2, int stop3) {
        // Reel 1 draws on each of its seven ticks and rests on the last draw, so these six are
        // passing positions and stop1 is the real stop. A held reel takes no draw, so calling this
        // before a spin with holds would leave draws in the queue.
        for (int k : {4, 9, 1, 10, 6, 2}) random.pushTen(k);
        random.pushTen(stop1);
        random.pushTen(stop2);
        random.pushTen(stop3);
    }
    // Adds what follows the stops: the hold draw, then the nudge draw and the nudge count where
    // the machine gets that far.
    void script(std::initializer_list<double> draws) {
        for (double r : draws) random.push(r);
    }
    // The direct call to Start_Click goes round the button, so the button's state is checked
    // first. The assertion returns from this helper alone; the calling test runs on with the
    // failure recorded.
    void clickStart() {
        ASSERT_TRUE(face.Start.enabled) << "Start clicked while disabled";
        machine.Start_Click();
    }
    // A whole go: Start, then the spin to its end.
    void play() {
        clickStart();
        // runSpin gives the number of ticks it took until the spin timer went off: eleven from the
        // click, fewer if a test has already ticked by hand.
        EXPECT_EQ(runSpin(), 11);
    }
};

// The cells a reel window shows at p: the positions before, at and after p.
ReelWindow at(const std::string& strip, int p) {
    // The strip is a ring: position 10 comes before position 1, and position 1 after position 10.
    // On "0123456788", p = 1 gives the cells 8, 0, 1.
    const int before = p == 1 ? 10 : p - 1;
    const int after = p == 10 ? 1 : p + 1;
    // Positions count from 1 and the string from 0. Taking '0' away turns the digit character into
    // the number the window holds.
    auto cell = [&](int q) { return strip[static_cast<std::size_t>(q - 1)] - '0'; };
    return {cell(before), cell(p), cell(after)};
}

// Spin positions run backwards round the ring. On ticks 1 to 5 reels 1, 2 and 3 step by 1, 2 and
// 3; reel 2 then steps by 1 on ticks 6 and 7, reel 3 by 2 on ticks 6 to 8 and by 1 on ticks 9 and
// 10. On tick 4 reel 3 goes from 2 to 9, because 2 - 3 = -1 wraps round.
TEST(Spin, eachTickStepsOrDrawsTheReelsOfItsStage) {
    // On each strip the ten possible windows differ from one another, even where a digit repeats,
    // so a window on the face pins down the position it was painted from.
    const std::string strip1 = "0123456788", strip2 = "8765432100", strip3 = "4567801233";
    CountingGame game(strip1, strip2, strip3);
    Machine& machine = game.machine;
    // Reel 1 draws on ticks 1 to 7, reel 2 on tick 8, reel 3 on tick 11; then no offer.
    for (int k : {3, 9, 4, 10, 2, 6, 8, 5, 7, 1, 1}) game.random.pushTen(k);

    struct Tick {
        int spin1, spin2, spin3;  // spinning positions after the tick
        int pos1, pos2, pos3;     // stop positions after the tick
        // The position whose window is on the face. Reel 1 shows the stop just drawn from tick 1
        // on; reels 2 and 3 show their spin position until they stop, on ticks 8 and 11.
        int shown1, shown2, shown3;
        int draws;                // draws made so far
    };
    // The draw count jumps from 8 to 11 on the last tick: reel 3 takes its stop 7, then come a
    // hold draw of 1 and a nudge draw of 1, which offer nothing.
    const std::vector<Tick> ticks = {
        {10, 9, 8, 3, 1, 1, 3, 9, 8, 1},   {9, 7, 5, 9, 1, 1, 9, 7, 5, 2},   {8, 5, 2, 4, 1, 1, 4, 5, 2, 3},
        {7, 3, 9, 10, 1, 1, 10, 3, 9, 4},  {6, 1, 6, 2, 1, 1, 2, 1, 6, 5},   {6, 10, 4, 6, 1, 1, 6, 10, 4, 6},
        {6, 9, 2, 8, 1, 1, 8, 9, 2, 7},    {6, 9, 10, 8, 5, 1, 8, 5, 10, 8}, {6, 9, 9, 8, 5, 1, 8, 5, 9, 8},
        {6, 9, 8, 8, 5, 1, 8, 5, 8, 8},    {6, 9, 8, 8, 5, 7, 8, 5, 7, 11},
    };

    game.clickStart();
    // Loading leaves the spin positions at 0, so the click has to bring them into 1 to 10. The
    // first row of the table counts on from here: 1 - 1, 1 - 2 and 1 - 3 wrap to 10, 9 and 8.
    EXPECT_EQ(machine.m.spin1pos, 1);
    EXPECT_EQ(machine.m.spin2pos, 1);
    EXPECT_EQ(machine.m.spin3pos, 1);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const Tick& t = ticks[i];
        const int number = static_cast<int>(i) + 1;
        SCOPED_TRACE("tick " + std::to_string(number));
        game.tickSpin();
        EXPECT_EQ(machine.m.spin1pos, t.spin1);
        EXPECT_EQ(machine.m.spin2pos, t.spin2);
        EXPECT_EQ(machine.m.spin3pos, t.spin3);
        EXPECT_EQ(machine.m.reel1pos, t.pos1);
        EXPECT_EQ(machine.m.reel2pos, t.pos2);
        EXPECT_EQ(machine.m.reel3pos, t.pos3);
        EXPECT_EQ(machine.face.reel1, at(strip1, t.shown1));
        EXPECT_EQ(machine.face.reel2, at(strip2, t.shown2));
        EXPECT_EQ(machine.face.reel3, at(strip3, t.shown3));
        EXPECT_EQ(game.random.drawn, t.draws);
        EXPECT_EQ(machine.face.spin.enabled, number < 11);
        // spincount is the number of the coming tick; the eleventh tick sets it back to 1 for the
        // next go.
        EXPECT_EQ(machine.m.spincount, number < 11 ? number + 1 : 1);
    }
    EXPECT_EQ(machine.m.spintick, 1);
    EXPECT_EQ(game.random.left(), 0u);
}

// The first go only sets the scene: it stops at 3, 4, 5, and its hold draw of 9 brings the offer
// that lets all three reels be held.
TEST(Spin, spinWithEveryReelHeldMovesNothingYetSpendsItsGo) {
    CountingGame game;
    Machine& machine = game.machine;
    game.scriptStops(3, 4, 5);
    game.script({ten(9)});
    game.play();
    ASSERT_EQ(machine.face.stats.caption, "Hold now!");
    for (int reel = 1; reel <= 3; ++reel) game.hold(reel);

    const Face before = machine.face;
    game.script({ten(9)});  // only the offer at the end is drawn
    game.clickStart();
    // The go is paid for at the click, before a tick has run: 50 at the start, 49 after the first
    // go, 48 now.
    EXPECT_EQ(machine.m.goesleft, 48);
    EXPECT_EQ(machine.face.goes.caption, "48");
    for (int tick = 1; tick <= 11; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        game.tickSpin();
        EXPECT_EQ(machine.face.reel1, before.reel1);
        EXPECT_EQ(machine.face.reel2, before.reel2);
        EXPECT_EQ(machine.face.reel3, before.reel3);
        EXPECT_EQ(machine.m.spin1pos, 3);
        EXPECT_EQ(machine.m.spin2pos, 4);
        EXPECT_EQ(machine.m.spin3pos, 5);
    }
    EXPECT_FALSE(machine.face.spin.enabled);
    EXPECT_EQ(machine.m.reel1pos, 3);
    EXPECT_EQ(machine.m.reel2pos, 4);
    EXPECT_EQ(machine.m.reel3pos, 5);
    EXPECT_EQ(game.random.left(), 0u) << "a held reel drew";
    // The holds are released before the new offer, and the keys come from the stops.
    EXPECT_EQ(machine.m.held1 + machine.m.held2 + machine.m.held3, 0);
    EXPECT_EQ(machine.face.stats.caption, "Hold now!");
    for (int reel = 1; reel <= 3; ++reel) EXPECT_TRUE(machine.face.holdButton(reel).enabled);
    EXPECT_EQ(machine.m.key3, 3);
    EXPECT_EQ(machine.m.spincount, 1);
}

// Without a win, a hold draw of 9 or 10 offers holds and ends the drawing. Otherwise a nudge draw
// of 8 or more offers nudges, and a third draw says how many: 8, 8, 2 means no holds, then two
// nudges. On the last go the same draws are taken, but no offer follows.
TEST(Spin, endOfTheSpinOffersHoldsOrNudgesOrNothingOrEndsTheGame) {
    struct Outcome {
        const char* name;
        std::int64_t goes;  // before the go
        std::vector<double> draws;
        // Nudges are played on the hold buttons too, so holds is true for either kind of offer.
        bool start, holds;
        std::int64_t nudgemode;  // -1: not asked
        const char* stats;
        bool buttonflash, nudgeflash;
        std::int64_t nudges;
    };
    const std::vector<Outcome> outcomes = {
        {"hold draw 9", 50, {ten(9)}, true, true, 0, "Hold now!", true, false, 0},
        {"hold draw 10", 50, {ten(10)}, true, true, 0, "Hold now!", true, false, 0},
        {"hold draw 8, nudge draw 8", 50, {ten(8), ten(8), three(2)}, true, true, 1, "Nudge Now!", true, true, 2},
        {"nudge draw 10, three nudges", 50, {ten(1), ten(10), three(3)}, true, true, 1, "Nudge Now!", true, true, 3},
        {"nudge draw 7", 50, {ten(8), ten(7)}, true, false, 1, "70", true, false, 0},
        {"last go, holds drawn", 1, {ten(9)}, false, false, -1, "70", false, false, 0},
        {"last go, nudges drawn", 1, {ten(1), ten(8), three(3)}, false, false, -1, "70", false, false, 0},
        {"last go, nothing drawn", 1, {ten(1), ten(1)}, false, false, -1, "70", false, false, 0},
    };
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.name);
        CountingGame game;
        Machine& machine = game.machine;
        machine.m.bank = 70;
        machine.m.goesleft = o.goes;
        machine.m.nudgemode = 1;  // as an earlier nudge offer left it
        game.scriptStops(3, 4, 5);
        for (double r : o.draws) game.random.push(r);
        game.play();

        const Face& face = machine.face;
        EXPECT_EQ(game.random.left(), 0u) << "draws left over";
        EXPECT_EQ(face.Start.enabled, o.start);
        EXPECT_EQ(face.Start.caption, "Start / Gamble");
        for (int reel = 1; reel <= 3; ++reel) {
            EXPECT_EQ(face.holdButton(reel).enabled, o.holds) << "hold " << reel;
            EXPECT_EQ(face.holdButton(reel).caption, "Hold / Nudge");
        }
        // A hold offer sets nudgemode to 0 and a nudge offer sets it to 1. A spin with no offer
        // leaves it alone, so "nudge draw 7" expects the 1 set above.
        if (o.nudgemode >= 0) {
            EXPECT_EQ(machine.m.nudgemode, o.nudgemode);
        }
        EXPECT_FALSE(face.cancel.enabled);
        EXPECT_EQ(face.cancel.caption, "Cancel");
        EXPECT_EQ(face.stats.caption, o.stats);
        EXPECT_EQ(face.goes.caption, std::to_string(o.goes - 1));
        EXPECT_EQ(face.buttonflash.enabled, o.buttonflash);
        EXPECT_EQ(face.nudgeflash.enabled, o.nudgeflash);
        EXPECT_EQ(machine.m.nudges, o.nudges);
        EXPECT_EQ(face.nudge_pic2, (LampArray{o.nudges >= 1, o.nudges >= 2, o.nudges >= 3}));
        EXPECT_FALSE(face.spin.enabled);
        EXPECT_EQ(machine.m.spincount, 1);
        EXPECT_EQ(machine.m.winning, 0);
    }
}

TEST(Spin, noHoldDrawIsMadeAfterAWin) {
    struct Case {
        const char* name;
        std::int64_t winningBefore;  // 1: a nudge won before this spin
        int stop1, stop2, stop3;     // 6, 6, 6 is a line of cherries
    };
    const std::vector<Case> cases = {
        {"a win in this spin", 0, 6, 6, 6},
        {"a win by a nudge before this spin", 1, 3, 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingGame game;
        Machine& machine = game.machine;
        // The flag has to last from before the click to the end of the spin, where it suppresses
        // the hold draw. It is cleared there, so one win costs the hold draw of one spin.
        machine.m.winning = c.winningBefore;
        game.scriptStops(c.stop1, c.stop2, c.stop3);
        // A hold draw would take the 9 and offer holds; the nudge draw takes it
        // and offers one nudge.
        game.script({ten(9), three(1)});
        game.play();
        EXPECT_EQ(game.random.left(), 0u);
        EXPECT_EQ(machine.face.stats.caption, "Nudge Now!");
        EXPECT_EQ(machine.m.nudges, 1);
        EXPECT_EQ(machine.m.nudgemode, 1);
        EXPECT_EQ(machine.m.winning, 0);
        EXPECT_TRUE(machine.face.Start.enabled);
    }
}

// The offer text and the bank share the stats label. The first count-up tick pays one unit and
// writes the bank, now 1, over the text, while the two nudge digits stay lit.
TEST(Spin, nudgeOfferAfterAWinGivesWayToTheBankAtTheNextCountUpTick) {
    CountingGame game;
    Machine& machine = game.machine;
    game.scriptStops(6, 6, 6);
    game.script({ten(8), three(2)});
    game.play();
    ASSERT_EQ(machine.face.stats.caption, "Nudge Now!");
    ASSERT_TRUE(machine.face.winflash.enabled);
    machine.winflash_Timer();
    EXPECT_EQ(machine.face.stats.caption, "1");
    EXPECT_EQ(machine.face.nudge_pic2, (LampArray{true, true, false}));
}

// Start is enabled while a prize is still being counted, so the count-up can run on into the next
// spin. Its closing tick must not enable Start then, or another go could begin inside the running
// one.
TEST(Spin, startStaysDisabledMidSpinWhenACountUpClosesThen) {
    CountingGame game;
    Machine& machine = game.machine;
    game.scriptStops(6, 6, 6);  // cherries: a prize of 10
    // After a win there is no hold draw, so this single 1 is the nudge draw; the go without a win
    // below needs two.
    game.script({ten(1)});
    game.play();
    ASSERT_TRUE(machine.face.winflash.enabled);
    ASSERT_TRUE(machine.face.Start.enabled) << "Start comes back at once after a winning spin";

    game.scriptStops(3, 4, 5);
    game.script({ten(1), ten(1)});
    game.clickStart();
    for (int i = 0; i < 3; ++i) game.tickSpin();
    int countTicks = 0;
    // The bound keeps a count-up that never closes from hanging the test.
    while (machine.face.winflash.enabled && countTicks < 100) {
        machine.winflash_Timer();
        ++countTicks;
    }
    // Ten ticks pay one unit each, and the eleventh closes the count-up.
    ASSERT_EQ(countTicks, 11);
    ASSERT_TRUE(machine.face.spin.enabled);
    EXPECT_FALSE(machine.face.Start.enabled) << "the closing tick gave Start back mid-spin";
    for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(machine.face.holdButton(reel).enabled);
    EXPECT_FALSE(machine.face.cancel.enabled);
    EXPECT_EQ(machine.m.bank, 10);

    // Three of the eleven ticks were spent before the count-up ran.
    EXPECT_EQ(game.runSpin(), 8);
    EXPECT_TRUE(machine.face.Start.enabled);
    EXPECT_EQ(machine.m.goesleft, 48);
    EXPECT_EQ(machine.m.spincount, 1);
    EXPECT_EQ(game.random.left(), 0u);
}

} // namespace
} // namespace zorvane
