#pragma once

// The game on a program folder of its own, with scripted draws and boxes, and
// the moves of the player and the timers on it.

#include "face.h"
#include "machine.h"
#include "module1.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zorvane {

// Readable failure messages for whole-face comparisons. It stands beside Face
// so that GoogleTest finds it.
inline void PrintTo(const Face& f, std::ostream* os) {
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

} // namespace zorvane

namespace zorvane::testing {

// Every variable, so two states compare as a whole. The binding stops
// compiling when a variable is added, so none can be left out.
inline auto fields(const Module1& m) {
    const auto& [apppath, spincount, spintick, held1, held2, held3, reel1pos, reel2pos, reel3pos, nudges, winning,
                 nudgemode, key1, key2, key3, goesleft, bank, countup, prize, spin1pos, spin2pos, spin3pos, reel1data,
                 reel2data, reel3data] = m;
    return std::tie(apppath, spincount, spintick, held1, held2, held3, reel1pos, reel2pos, reel3pos, nudges, winning,
                    nudgemode, key1, key2, key3, goesleft, bank, countup, prize, spin1pos, spin2pos, spin3pos,
                    reel1data, reel2data, reel3data);
}

// The boxes opened, as prompt and title.
using Asked = std::vector<std::pair<std::string, std::string>>;

inline Asked asked(const ScriptedDialogs& dialogs) {
    Asked result;
    for (const auto& box : dialogs.asked) result.emplace_back(box.prompt, box.title);
    return result;
}

inline constexpr LampArray dark{false, false, false};

// The same strip on all three reels: symbol p - 1 at position p and a bell
// again at 10, so a line wins exactly when the three stops show one symbol.
// Cells of the window at p (top/middle/bottom): p - 2, p - 1, p for p = 2..8;
// 1/0/1 at 1, 7/8/1 at 9 and 8/1/0 at 10.
inline const std::string lineStrip = "0123456781";

// Position p shows symbol p - 1 and position 10 a blank: equal stops line up.
inline const std::string countingStrip = "0123456788";

enum class FormLoad { run, skip };

// The machine on three reel files of the test's own, loaded unless the test
// wants to watch start-up itself.
struct Game {
    explicit Game(const std::string& strip1 = lineStrip, const std::string& strip2 = lineStrip,
                  const std::string& strip3 = lineStrip, FormLoad load = FormLoad::run)
        : folder(strip1, strip2, strip3) {
        if (load == FormLoad::run) machine.Form_Load();
    }

    ReelFolder folder;
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    CountingDesktop desktop;
    Machine machine{random, dialogs, desktop, folder.folder()};
    Module1& m = machine.m;
    Face& face = machine.face;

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

    // Ticks the spin to its end; the number of ticks it took.
    int runSpin(const std::function<void()>& afterEachTick = {}) {
        return run(face.spin, &Machine::spin_Timer, 100, afterEachTick);
    }
    // Presses Start and runs the spin, which must take every scripted draw.
    int spin(const std::function<void()>& afterEachTick = {}) {
        EXPECT_TRUE(face.Start.enabled);
        machine.Start_Click();
        const int ticks = runSpin(afterEachTick);
        EXPECT_EQ(random.left(), 0u) << "the spin took fewer draws than scripted";
        return ticks;
    }
    // Ticks the count-up to its end; the number of ticks it took.
    int countUp(const std::function<void()>& afterEachTick = {}) {
        return run(face.winflash, &Machine::winflash_Timer, 10000, afterEachTick);
    }

    // One tick of a timer, as the window gives it: only while the timer is on.
    void tickSpin() { tick(face.spin, &Machine::spin_Timer, "spin"); }
    void payOneUnit() { tick(face.winflash, &Machine::winflash_Timer, "winflash"); }
    void blink() { tick(face.buttonflash, &Machine::buttonflash_Timer, "buttonflash"); }
    void nudgeBlink() { tick(face.nudgeflash, &Machine::nudgeflash_Timer, "nudgeflash"); }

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
    // Game > New, answered yes or no.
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

private:
    void tick(const Timer& timer, void (Machine::*step)(), const char* name) {
        ASSERT_TRUE(timer.enabled) << name << " ticked while off";
        (machine.*step)();
    }
    // Ticks a timer while it runs, as the window does; the bound only stops a
    // timer that never ends.
    int run(const Timer& timer, void (Machine::*step)(), int most, const std::function<void()>& afterEachTick) {
        int ticks = 0;
        while (timer.enabled && ticks < most) {
            (machine.*step)();
            ++ticks;
            if (afterEachTick) afterEachTick();
        }
        return ticks;
    }
};

} // namespace zorvane::testing
