// Holding reels through a spin, Cancel, nudging reels down and the blinking
// nudge digits.

#include "face.h"
#include "machine.h"
#include "module1.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>

namespace zorvane {

// Readable failure messages for whole-face comparisons.
void PrintTo(const Face& f, std::ostream* os) {
    auto button = [&](const char* name, const Button& b) {
        *os << name << (b.enabled ? "(on,'" : "(off,'") << b.caption << "') ";
    };
    auto lamps = [&](const char* name, const LampArray& l) { *os << name << '=' << l[0] << l[1] << l[2] << ' '; };
    auto reel = [&](const char* name, const ReelWindow& r) {
        *os << name << '=' << r.top << '/' << r.middle << '/' << r.bottom << ' ';
    };
    button("Start", f.Start);
    for (int n = 1; n <= 3; ++n) button(n == 1 ? "hold01" : n == 2 ? "hold02" : "hold03", f.holdButton(n));
    button("cancel", f.cancel);
    *os << "stats='" << f.stats.caption << "' goes='" << f.goes.caption << "' ";
    for (int n = 1; n <= 3; ++n) lamps(n == 1 ? "key1" : n == 2 ? "key2" : "key3", f.keyLamps(n));
    for (int row = 1; row <= 5; ++row) {
        *os << "sf" << row;
        lamps("", f.ladderRow(row));
    }
    lamps("nudge", f.nudge_pic2);
    for (int n = 1; n <= 3; ++n) reel(n == 1 ? "reel1" : n == 2 ? "reel2" : "reel3", f.reelWindow(n));
    *os << "spin=" << f.spin.enabled << " winflash=" << f.winflash.enabled << " nudgeflash=" << f.nudgeflash.enabled
        << " buttonflash=" << f.buttonflash.enabled;
}

namespace {

using testing::CountingDesktop;
using testing::ReelFolder;
using testing::ScriptedDialogs;
using testing::ScriptedRandom;

// The same strip on all three reels: symbol p - 1 at position p and a bell
// again at 10, so a line wins exactly when the three stops show one symbol.
// Cells of the window at p (top/middle/bottom): p - 2, p - 1, p for p = 2..8;
// 1/0/1 at 1, 7/8/1 at 9 and 8/1/0 at 10.
const std::string strip = "0123456781";

// Every variable, so two states compare as a whole. The binding stops
// compiling when a variable is added, so none can be left out.
auto fields(const Module1& m) {
    const auto& [apppath, spincount, spintick, held1, held2, held3, reel1pos, reel2pos, reel3pos, nudges, winning,
                 nudgemode, key1, key2, key3, goesleft, bank, countup, prize, spin1pos, spin2pos, spin3pos, reel1data,
                 reel2data, reel3data] = m;
    return std::tie(apppath, spincount, spintick, held1, held2, held3, reel1pos, reel2pos, reel3pos, nudges, winning,
                    nudgemode, key1, key2, key3, goesleft, bank, countup, prize, spin1pos, spin2pos, spin3pos,
                    reel1data, reel2data, reel3data);
}

struct Game {
    ReelFolder folder{strip, strip, strip};
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    CountingDesktop desktop;
    Machine machine{random, dialogs, desktop, folder.folder()};
    Module1& m = machine.m;
    Face& face = machine.face;

    Game() { machine.Form_Load(); }

    std::int64_t& held(int reel) { return reel == 1 ? m.held1 : reel == 2 ? m.held2 : m.held3; }
    std::int64_t& pos(int reel) { return reel == 1 ? m.reel1pos : reel == 2 ? m.reel2pos : m.reel3pos; }

    // The stops of the next spin, for the reels that will move.
    void stops(int p1, int p2, int p3) {
        if (m.held1 == 0) {
            for (int tick = 1; tick <= 7; ++tick) random.pushTen(p1);
        }
        if (m.held2 == 0) random.pushTen(p2);
        if (m.held3 == 0) random.pushTen(p3);
    }
    void holdsOffered() { random.pushTen(9); }
    void noHolds() { random.pushTen(8); }
    // The nudge draw and then the count.
    void nudgesOffered(int count) {
        random.pushTen(8);
        random.pushNudges(count);
    }
    void noNudges() { random.pushTen(7); }

    // Presses Start and ticks the spin timer while it runs, as the window does.
    int spin(const std::function<void()>& afterEachTick = {}) {
        EXPECT_TRUE(face.Start.enabled);
        machine.Start_Click();
        int ticks = 0;
        while (face.spin.enabled && ticks < 100) {
            machine.spin_Timer();
            ++ticks;
            if (afterEachTick) afterEachTick();
        }
        EXPECT_EQ(random.left(), 0u) << "the spin took fewer draws than scripted";
        return ticks;
    }
    int countUp(const std::function<void()>& afterEachTick = {}) {
        int ticks = 0;
        while (face.winflash.enabled && ticks < 1000) {
            machine.winflash_Timer();
            ++ticks;
            if (afterEachTick) afterEachTick();
        }
        return ticks;
    }
    void blink() {
        ASSERT_TRUE(face.buttonflash.enabled);
        machine.buttonflash_Timer();
    }
    void nudgeBlink() {
        ASSERT_TRUE(face.nudgeflash.enabled);
        machine.nudgeflash_Timer();
    }
    void hold(int reel) {
        ASSERT_TRUE(face.holdButton(reel).enabled) << "hold0" << reel << " is off";
        if (reel == 1) machine.hold01_Click();
        if (reel == 2) machine.hold02_Click();
        if (reel == 3) machine.hold03_Click();
    }
    // Opens the console once; the answers go to its boxes in order.
    void console(std::initializer_list<std::string> answers) {
        dialogs.texts.insert(dialogs.texts.end(), answers);
        machine.mnu_cheat_Click();
    }
};

constexpr LampArray dark{false, false, false};

// Opened by the console right at start-up: the reels stand on a line of sevens
// and the key lamps are dark although position 1 has key 2, so any evaluation
// the click ran would show.
TEST(HoldClick, inHoldModeHoldsItsReelAndChangesNothingElse) {
    for (int reel = 1; reel <= 3; ++reel) {
        SCOPED_TRACE("reel " + std::to_string(reel));
        Game g;
        g.console({"holds"});
        g.blink();  // Start and the hold buttons go blank
        ASSERT_EQ(g.face.holdButton(reel).caption, "");

        Face expected = g.face;
        expected.holdButton(reel).enabled = false;
        expected.holdButton(reel).caption = "Hold / Nudge";
        expected.cancel.enabled = true;
        Module1 expectedState = g.m;
        (reel == 1 ? expectedState.held1 : reel == 2 ? expectedState.held2 : expectedState.held3) = 1;

        g.hold(reel);

        EXPECT_EQ(g.face, expected);
        EXPECT_EQ(fields(g.m), fields(expectedState));
    }
}

TEST(Cancel, releasesEveryHoldAndTheButtonsBlinkOnInTheirOwnPhases) {
    Game g;
    g.stops(2, 6, 5);
    g.holdsOffered();
    g.spin();
    ASSERT_EQ(g.face.stats.caption, "Hold now!");
    g.hold(2);
    g.hold(3);
    g.blink();  // Start, hold01 and cancel go blank; the held buttons are off and keep their text
    ASSERT_EQ(g.face.cancel.caption, "");

    Face expected = g.face;
    for (int reel = 1; reel <= 3; ++reel) expected.holdButton(reel).enabled = true;
    expected.cancel.enabled = false;
    expected.cancel.caption = "Cancel";
    expected.buttonflash.enabled = true;
    Module1 expectedState = g.m;
    expectedState.held2 = 0;
    expectedState.held3 = 0;

    g.machine.cancel_Click();

    EXPECT_EQ(g.face, expected);
    EXPECT_EQ(fields(g.m), fields(expectedState));

    g.blink();
    EXPECT_EQ(g.face.hold01.caption, "Hold / Nudge");
    EXPECT_EQ(g.face.hold02.caption, "");
    EXPECT_EQ(g.face.hold03.caption, "");

    // The offer goes on: reels can be held again.
    g.hold(1);
    EXPECT_EQ(g.m.held1, 1);
    EXPECT_TRUE(g.face.cancel.enabled);
}

TEST(Holds, heldReelsStayStillThroughTheNextSpinAndAreReleasedAtItsEnd) {
    struct Case {
        const char* name;
        std::array<bool, 3> held;
    };
    const Case cases[] = {
        {"reel 2", {false, true, false}},
        {"reels 1 and 3", {true, false, true}},
        {"all three", {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.stops(2, 6, 5);  // keys 1, 2 and 3: every key column has a lamp lit
        g.holdsOffered();
        g.spin();
        for (int reel = 1; reel <= 3; ++reel) {
            if (c.held[reel - 1]) g.hold(reel);
        }
        const Face before = g.face;
        const std::array<std::int64_t, 3> newStops{4, 3, 8};

        // Only the reels that move are scripted: a draw for a held reel would
        // run past the script.
        g.stops(4, 3, 8);
        g.noHolds();
        g.noNudges();
        const int ticks = g.spin([&] {
            for (int reel = 1; reel <= 3; ++reel) {
                if (!c.held[reel - 1]) continue;
                EXPECT_EQ(g.face.reelWindow(reel), before.reelWindow(reel)) << "reel " << reel;
                EXPECT_EQ(g.face.keyLamps(reel), before.keyLamps(reel)) << "reel " << reel;
                if (g.face.spin.enabled) {
                    EXPECT_EQ(g.held(reel), 1) << "reel " << reel;
                }
            }
        });

        EXPECT_EQ(ticks, 11);
        EXPECT_EQ(g.m.goesleft, 48);
        const std::array<std::int64_t, 3> oldStops{2, 6, 5};
        for (int reel = 1; reel <= 3; ++reel) {
            const auto i = static_cast<std::size_t>(reel - 1);
            EXPECT_EQ(g.pos(reel), c.held[i] ? oldStops[i] : newStops[i]) << "reel " << reel;
            EXPECT_EQ(g.held(reel), 0) << "reel " << reel;
        }
    }
}

TEST(Nudges, threeNudgesStepOneReelDownAndDarkenTheDigitsFromTheTop) {
    Game g;
    g.stops(2, 5, 7);
    g.noHolds();
    g.nudgesOffered(3);
    g.spin();
    ASSERT_EQ(g.m.nudges, 3);
    ASSERT_EQ(g.face.nudge_pic2, (LampArray{true, true, true}));
    ASSERT_EQ(g.face.stats.caption, "Nudge Now!");

    struct Step {
        std::int64_t pos;
        ReelWindow window;
        LampArray digits;
        LampArray keyLamps;  // the key of the new position, so each nudge is evaluated
    };
    const Step steps[] = {
        {1, {1, 0, 1}, {true, true, false}, {false, true, false}},
        {10, {8, 1, 0}, {true, false, false}, {false, false, true}},
        {9, {7, 8, 1}, {false, false, false}, dark},
    };
    std::int64_t left = 3;
    for (const Step& step : steps) {
        SCOPED_TRACE("nudge to " + std::to_string(step.pos));
        g.hold(1);
        --left;
        EXPECT_EQ(g.m.reel1pos, step.pos);
        EXPECT_EQ(g.face.reel1, step.window);
        EXPECT_EQ(g.face.nudge_pic2, step.digits);
        EXPECT_EQ(g.m.nudges, left);
        EXPECT_EQ(g.face.pic_key1, step.keyLamps);
        EXPECT_EQ(g.face.hold01.enabled, left > 0);
        EXPECT_EQ(g.face.nudgeflash.enabled, left > 0);
    }
    // The last nudge ended the offer.
    for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
    EXPECT_EQ(g.face.stats.caption, "0");
    EXPECT_EQ(g.face.goes.caption, "49");
    EXPECT_TRUE(g.face.buttonflash.enabled);
    EXPECT_TRUE(g.face.Start.enabled);
    EXPECT_EQ(g.m.reel2pos, 5);
    EXPECT_EQ(g.m.reel3pos, 7);
    EXPECT_FALSE(g.face.winflash.enabled);
}

// Reel 1 from 7 to 6 lines up three cherries (10 units). With one nudge
// offered the win comes on the last nudge: its offer ends before the win
// test, which leaves the blink off with Start.
TEST(Nudges, aNudgeThatLinesUpThreeSymbolsPaysAndLosesTheNudgesLeft) {
    for (int offered : {3, 1}) {
        SCOPED_TRACE(std::to_string(offered) + " nudges offered");
        Game g;
        g.stops(7, 6, 6);
        g.noHolds();
        g.nudgesOffered(offered);
        g.spin();
        ASSERT_TRUE(g.face.Start.enabled);
        ASSERT_FALSE(g.face.winflash.enabled);

        g.hold(1);

        EXPECT_EQ(g.m.reel1pos, 6);
        EXPECT_EQ(g.m.nudges, 0);
        EXPECT_EQ(g.face.nudge_pic2, dark);
        EXPECT_FALSE(g.face.nudgeflash.enabled);
        for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
        EXPECT_FALSE(g.face.Start.enabled);
        EXPECT_EQ(g.face.Start.caption, "Start / Gamble");
        EXPECT_FALSE(g.face.buttonflash.enabled);
        EXPECT_TRUE(g.face.winflash.enabled);
        EXPECT_EQ(g.m.prize, 10);
        EXPECT_EQ(g.m.winning, 1);

        std::int64_t bank = 0;
        const int ticks = g.countUp([&] {
            if (!g.face.winflash.enabled) return;
            EXPECT_EQ(g.m.bank, ++bank);
            EXPECT_FALSE(g.face.Start.enabled);
            for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
        });
        EXPECT_EQ(ticks, 11);  // ten units, then the closing tick
        EXPECT_EQ(g.m.bank, 10);
        EXPECT_EQ(g.face.stats.caption, "10");
        EXPECT_TRUE(g.face.Start.enabled);
        EXPECT_TRUE(g.face.buttonflash.enabled);

        // The win is carried into the next spin, whose end draws no holds:
        // only the nudge draw is scripted.
        EXPECT_EQ(g.m.winning, 1);
        g.stops(4, 3, 8);
        g.noNudges();
        EXPECT_NO_THROW(g.spin());
        EXPECT_EQ(g.m.winning, 0);
        EXPECT_EQ(g.face.stats.caption, "10");
        for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
    }
}

TEST(NudgeBlink, theFirstTickHidesTheLitDigitsAndTheNextShowsThemAgain) {
    const LampArray lit[] = {{true, false, false}, {true, true, false}, {true, true, true}};
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(std::to_string(count) + " nudges");
        Game g;
        g.stops(2, 5, 7);
        g.noHolds();
        g.nudgesOffered(count);
        g.spin();
        ASSERT_EQ(g.face.nudge_pic2, lit[count - 1]);
        g.nudgeBlink();
        EXPECT_EQ(g.face.nudge_pic2, dark);
        g.nudgeBlink();
        EXPECT_EQ(g.face.nudge_pic2, lit[count - 1]);
    }
}

TEST(NudgeBlink, aDigitDarkenedByANudgeNeverComesBack) {
    Game g;
    g.stops(2, 5, 7);
    g.noHolds();
    g.nudgesOffered(3);
    g.spin();
    g.hold(2);  // reel 2 from 5 to 4: no win
    ASSERT_EQ(g.face.nudge_pic2, (LampArray{true, true, false}));
    for (int tick = 1; tick <= 4; ++tick) {
        g.nudgeBlink();
        const bool shown = tick % 2 == 0;
        EXPECT_EQ(g.face.nudge_pic2, (LampArray{shown, shown, false})) << "tick " << tick;
    }
}

// A second console offer of fewer nudges leaves the digits above its count
// lit; the blink must not take them over.
TEST(NudgeBlink, aTickLeavesTheDigitsAtAndAboveTheCountAlone) {
    Game g;
    g.random.pushNudges(3);
    g.console({"nudges"});
    g.random.pushNudges(1);
    g.console({"nudges"});
    ASSERT_EQ(g.m.nudges, 1);
    ASSERT_EQ(g.face.nudge_pic2, (LampArray{true, true, true}));
    g.nudgeBlink();
    EXPECT_EQ(g.face.nudge_pic2, (LampArray{false, true, true}));
    g.nudgeBlink();
    EXPECT_EQ(g.face.nudge_pic2, (LampArray{true, true, true}));

    // No play leaves the timer running with no nudge left, so it is set here.
    g.m.nudges = 0;
    const Face before = g.face;
    g.nudgeBlink();
    EXPECT_EQ(g.face, before);
}

// No play reaches nudge mode with the buttons on and no nudge left, so the
// count is set here. Two lines: sevens at start-up, which the click must pay
// for, and a losing line whose digits must stay as they are.
TEST(NudgeClick, withNoNudgeLeftItOnlyEvaluates) {
    {
        SCOPED_TRACE("winning line");
        Game g;
        g.random.pushNudges(2);
        g.console({"nudges"});
        g.m.nudges = 0;
        const Face before = g.face;

        g.hold(2);

        EXPECT_EQ(g.m.reel2pos, 1);
        EXPECT_EQ(g.face.reel2, before.reel2);
        for (int reel = 1; reel <= 3; ++reel) EXPECT_EQ(g.face.keyLamps(reel), (LampArray{false, true, false}));
        EXPECT_TRUE(g.face.winflash.enabled);
        EXPECT_EQ(g.m.prize, 100);
        EXPECT_EQ(g.m.winning, 1);
    }
    {
        SCOPED_TRACE("losing line");
        Game g;
        g.stops(2, 5, 7);
        g.noHolds();
        g.nudgesOffered(2);
        g.spin();
        g.m.nudges = 0;
        const Face before = g.face;
        const Module1 state = g.m;

        g.hold(3);

        EXPECT_EQ(g.face, before);
        EXPECT_EQ(fields(g.m), fields(state));
    }
}

} // namespace
} // namespace zorvane
