// The Game menu: New, Minimize and Exit.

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
#include <utility>
#include <vector>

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
    void payOneUnit() {
        ASSERT_TRUE(face.winflash.enabled);
        machine.winflash_Timer();
    }
    void tickSpin() {
        ASSERT_TRUE(face.spin.enabled);
        machine.spin_Timer();
    }
    void newGame(bool yes) {
        dialogs.yesNo.push_back(yes);
        machine.mnu_new_Click();
    }
    // Spends every go on losing spins with no offer.
    void playToGameOver() {
        while (m.goesleft > 0) {
            stops(2, 6, 5);
            noHolds();
            noNudges();
            spin();
        }
    }
};

using Asked = std::vector<std::pair<std::string, std::string>>;

Asked asked(const ScriptedDialogs& dialogs) {
    Asked result;
    for (const auto& box : dialogs.asked) result.emplace_back(box.prompt, box.title);
    return result;
}

const Asked newQuestion{{"Are you sure you would like to start a new game?", "New game?"}};
const Asked quitQuestion{{"Are you sure you want to Quit?", "Quit?"}};

constexpr LampArray dark{false, false, false};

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

TEST(NewGame, answeredNoChangesNothing) {
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Game g;
        state.reach(g);
        g.dialogs.asked.clear();
        const Face face = g.face;
        const Module1 m = g.m;

        g.newGame(false);

        EXPECT_EQ(asked(g.dialogs), newQuestion);
        EXPECT_EQ(g.face, face);
        EXPECT_EQ(fields(g.m), fields(m));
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
        states[2].reach(g);  // nudges offered
        g.dialogs.asked.clear();
        const Face face = g.face;
        const Module1 m = g.m;
        g.dialogs.yesNo.push_back(yes);

        g.machine.mnu_exit_Click();

        EXPECT_EQ(asked(g.dialogs), quitQuestion);
        EXPECT_EQ(g.desktop.unloaded, yes ? 1 : 0);
        EXPECT_EQ(g.desktop.minimized, 0);
        EXPECT_EQ(g.face, face);
        EXPECT_EQ(fields(g.m), fields(m));
    }
}

TEST(Minimize, minimisesWithoutAQuestionAndChangesNoState) {
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Game g;
        state.reach(g);
        g.dialogs.asked.clear();
        const Face face = g.face;
        const Module1 m = g.m;

        g.machine.mnu_min_Click();

        EXPECT_EQ(g.desktop.minimized, 1);
        EXPECT_EQ(g.desktop.unloaded, 0);
        EXPECT_TRUE(g.dialogs.asked.empty());
        EXPECT_EQ(g.face, face);
        EXPECT_EQ(fields(g.m), fields(m));
    }
}

} // namespace
} // namespace zorvane
