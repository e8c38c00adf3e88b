// Holding reels through a spin, Cancel, nudging reels down and the blinking
// nudge digits.

#include "face.h"
#include "game_fixture.h"
#include "machine.h"
#include "module1.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zorvane {
namespace {

using testing::dark;
using testing::fields;
using testing::Game;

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
