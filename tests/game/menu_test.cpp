// The Game menu: New, Minimize and Exit.

#include "face.h"
#include "game_fixture.h"
#include "machine.h"
#include "module1.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace zorvane {
namespace {

using testing::Asked;
using testing::asked;
using testing::dark;
using testing::fields;
using testing::Game;

const Asked newQuestion{{"Are you sure you would like to start a new game?", "New game?"}};
const Asked quitQuestion{{"Are you sure you want to Quit?", "Quit?"}};

struct State {
    const char* name;
    std::function<void(Game&)> reach;
};

// The states the menu is open in, each reached by play.
const State states[] = {
    {"start-up", [](Game&) {}},
    {"holds offered, reel 2 held",
     [](Game& g) {
         g.stops(2, 6, 5);
         g.holdsOffered();
         g.spin();
         g.hold(2);
         g.blink();
     }},
    {"nudges offered",
     [](Game& g) {
         g.stops(2, 6, 5);
         g.noHolds();
         g.nudgesOffered(2);
         g.spin();
         g.nudgeBlink();
     }},
    {"count-up running",
     [](Game& g) {
         g.stops(6, 6, 6);
         g.noNudges();
         g.spin();
         for (int unit = 0; unit < 3; ++unit) g.payOneUnit();
     }},
    {"spin running",
     [](Game& g) {
         g.random.pushTen(4);
         g.random.pushTen(9);
         g.machine.Start_Click();
         g.tickSpin();
         g.tickSpin();
     }},
    {"game over", [](Game& g) { g.playToGameOver(); }},
};

// What the game shows and holds, to check that a menu item left both alone.
struct Snapshot {
    Face face;
    Module1 m;
};

// Plays into a state; the boxes play opened are forgotten, so only the menu's own are seen.
Snapshot reach(Game& g, const State& state) {
    state.reach(g);
    g.dialogs.asked.clear();
    return {g.face, g.m};
}

void expectUnchanged(const Game& g, const Snapshot& before) {
    EXPECT_EQ(g.face, before.face);
    EXPECT_EQ(fields(g.m), fields(before.m));
}

TEST(NewGame, answeredNoChangesNothing) {
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Game g;
        const Snapshot before = reach(g, state);

        g.newGame(false);

        EXPECT_EQ(asked(g.dialogs), newQuestion);
        expectUnchanged(g, before);
    }
}

TEST(NewGame, atGameOverGivesFiftyGoesAnEmptyBankAndABlinkingStart) {
    Game g;
    g.stops(6, 6, 6);  // three cherries first, so there is a bank to lose
    g.noNudges();
    g.spin();
    g.countUp();
    g.console({"sfall"});
    g.console({"sf", "2", "1", "0"});
    g.playToGameOver();
    ASSERT_EQ(g.m.bank, 10);
    ASSERT_FALSE(g.face.Start.enabled);
    ASSERT_EQ(g.face.pic_key1, (LampArray{true, false, false}));

    Face expected = g.face;
    expected.Start.enabled = true;
    expected.buttonflash.enabled = true;
    expected.stats.caption = "0";
    expected.goes.caption = "50";
    Module1 expectedState = g.m;
    expectedState.bank = 0;
    expectedState.goesleft = 50;
    g.dialogs.asked.clear();

    g.newGame(true);

    EXPECT_EQ(asked(g.dialogs), newQuestion);
    EXPECT_EQ(g.face, expected);  // reels, keys and ladder lamps as they were
    EXPECT_EQ(fields(g.m), fields(expectedState));
    g.blink();
    EXPECT_EQ(g.face.Start.caption, "");
    g.blink();
    EXPECT_EQ(g.face.Start.caption, "Start / Gamble");
}

TEST(NewGame, duringAHoldOfferWithdrawsItAndTheHeldReelStaysStillInTheNextSpin) {
    Game g;
    g.stops(2, 6, 5);
    g.holdsOffered();
    g.spin();
    g.hold(2);
    g.blink();  // Start, hold01, hold03 and cancel blank

    Face expected = g.face;
    for (int reel = 1; reel <= 3; ++reel) {
        expected.holdButton(reel).enabled = false;
        expected.holdButton(reel).caption = "Hold / Nudge";
    }
    expected.cancel.enabled = false;
    expected.cancel.caption = "Cancel";
    expected.stats.caption = "0";  // in place of "Hold now!"
    expected.goes.caption = "50";
    Module1 expectedState = g.m;
    expectedState.goesleft = 50;

    g.newGame(true);

    EXPECT_EQ(g.face, expected);
    EXPECT_EQ(fields(g.m), fields(expectedState));
    EXPECT_EQ(g.m.held2, 1);

    const ReelWindow reel2 = g.face.reel2;
    g.stops(4, 3, 8);  // reel 2 takes no draw
    g.noHolds();
    g.noNudges();
    EXPECT_EQ(g.spin([&] { EXPECT_EQ(g.face.reel2, reel2); }), 11);
    EXPECT_EQ(g.m.reel2pos, 6);
    EXPECT_EQ(g.m.held2, 0);
}

TEST(NewGame, duringANudgeOfferWithdrawsIt) {
    Game g;
    g.stops(2, 6, 5);
    g.noHolds();
    g.nudgesOffered(2);
    g.spin();
    g.blink();
    ASSERT_EQ(g.face.nudge_pic2, (LampArray{true, true, false}));

    Face expected = g.face;
    expected.nudge_pic2 = dark;
    expected.nudgeflash.enabled = false;
    for (int reel = 1; reel <= 3; ++reel) {
        expected.holdButton(reel).enabled = false;
        expected.holdButton(reel).caption = "Hold / Nudge";
    }
    expected.stats.caption = "0";  // in place of "Nudge Now!"
    expected.goes.caption = "50";
    Module1 expectedState = g.m;
    expectedState.nudges = 0;
    expectedState.goesleft = 50;

    g.newGame(true);

    EXPECT_EQ(g.face, expected);
    EXPECT_EQ(fields(g.m), fields(expectedState));
    EXPECT_TRUE(g.face.Start.enabled);
    EXPECT_EQ(g.m.nudgemode, 1);
}

TEST(NewGame, duringACountUpStopsItSoTheNewBankStartsEmpty) {
    Game g;
    g.stops(6, 6, 6);
    g.noNudges();
    g.spin();
    for (int unit = 0; unit < 3; ++unit) g.payOneUnit();
    ASSERT_EQ(g.m.bank, 3);

    g.newGame(true);

    EXPECT_EQ(g.m.bank, 0);
    EXPECT_EQ(g.face.stats.caption, "0");
    EXPECT_EQ(g.m.countup, 0);
    EXPECT_FALSE(g.face.winflash.enabled);  // no tick is left to add the unpaid 7

    // The new game's first win pays its own prize, no more and no less.
    g.stops(6, 6, 6);
    g.noNudges();
    g.spin();
    g.countUp();
    EXPECT_EQ(g.m.bank, 10);
}

// Reel 3 held, New after four ticks: reel 1 has drawn 4, reel 2 still turns
// and must come to rest on its stop 6, and nothing is evaluated or offered.
TEST(NewGame, duringASpinStopsTheReelsWhereTheyStand) {
    Game g;
    g.stops(2, 6, 5);
    g.holdsOffered();
    g.spin();
    g.hold(3);
    const ReelWindow reel3 = g.face.reel3;
    g.machine.Start_Click();
    for (int draw : {9, 3, 7, 4}) {
        g.random.pushTen(draw);
        g.tickSpin();
    }
    ASSERT_NE(g.face.reel2, (ReelWindow{4, 5, 6}));

    g.newGame(true);

    EXPECT_FALSE(g.face.spin.enabled);
    EXPECT_EQ(g.m.spincount, 1);
    EXPECT_EQ(g.face.reel1, (ReelWindow{2, 3, 4}));
    EXPECT_EQ(g.face.reel2, (ReelWindow{4, 5, 6}));
    EXPECT_EQ(g.face.reel3, reel3);
    EXPECT_EQ(g.m.reel1pos, 4);
    EXPECT_EQ(g.m.reel2pos, 6);
    EXPECT_EQ(g.m.held3, 1);
    // Start cleared the keys of the moving reels; no evaluation lit them again.
    EXPECT_EQ(g.m.key2, 0);
    EXPECT_EQ(g.face.pic_key2, dark);
    EXPECT_EQ(g.face.pic_key3, (LampArray{false, false, true}));
    EXPECT_FALSE(g.face.winflash.enabled);
    for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
    EXPECT_EQ(g.face.stats.caption, "0");
    EXPECT_EQ(g.face.goes.caption, "50");
    EXPECT_TRUE(g.face.Start.enabled);
    EXPECT_EQ(g.random.left(), 0u);

    // The next spin runs from its first tick, and reel 3 is still held in it.
    g.stops(5, 7, 0);  // reel 3 takes no draw
    g.noHolds();
    g.noNudges();
    EXPECT_EQ(g.spin([&] { EXPECT_EQ(g.face.reel3, reel3); }), 11);
    EXPECT_EQ(g.m.reel1pos, 5);
    EXPECT_EQ(g.m.reel2pos, 7);
    EXPECT_EQ(g.m.reel3pos, 5);
    EXPECT_EQ(g.m.held3, 0);
    EXPECT_EQ(g.m.goesleft, 49);
}

TEST(Exit, asksToQuitAndUnloadsOnlyOnYes) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Game g;
        const Snapshot before = reach(g, states[2]);  // nudges offered
        g.dialogs.yesNo.push_back(yes);

        g.machine.mnu_exit_Click();

        EXPECT_EQ(asked(g.dialogs), quitQuestion);
        EXPECT_EQ(g.desktop.unloaded, yes ? 1 : 0);
        EXPECT_EQ(g.desktop.minimized, 0);
        expectUnchanged(g, before);
    }
}

TEST(Minimize, minimisesWithoutAQuestionAndChangesNoState) {
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Game g;
        const Snapshot before = reach(g, state);

        g.machine.mnu_min_Click();

        EXPECT_EQ(g.desktop.minimized, 1);
        EXPECT_EQ(g.desktop.unloaded, 0);
        EXPECT_TRUE(g.dialogs.asked.empty());
        expectUnchanged(g, before);
    }
}

} // namespace
} // namespace zorvane
