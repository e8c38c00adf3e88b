#pragma once

#include "face.h"
#include "host.h"
#include "module1.h"
#include "random.h"

#include <cstdint>
#include <string>

namespace zorvane {

// The game window's procedures, over the game state and the face. The window
// delivers each event by its procedure's name, then shows what the face now says.
class Machine {
public:
    // programFolder: the folder of the running program, where the reels folder lies.
    Machine(RandomSource& random, Dialogs& dialogs, Desktop& desktop, std::string programFolder);

    Module1 m;
    Face face;

    // Start-up and end.
    void Form_Load();
    void Form_Unload() {}
    void getreeldata();
    void getreel1(std::int64_t p) { getreel(1, p); }
    void getreel2(std::int64_t p) { getreel(2, p); }
    void getreel3(std::int64_t p) { getreel(3, p); }

    // Switches and displays.
    void holdson();
    void holdsoff();
    void nudgeson();
    void nudgesoff();
    void starton();
    void startoff();
    void canceloff();
    void screenstats();
    void buttonflash_Timer();

    // Evaluation.
    void checkwin();
    void dispkey();
    void checkforwin();
    void winflash_Timer();

    // The spin.
    void Start_Click();
    void spin_Timer();

    // Holds and nudges.
    void hold01_Click() { holdClick(1); }
    void hold02_Click() { holdClick(2); }
    void hold03_Click() { holdClick(3); }
    void cancel_Click();
    void nudgeflash_Timer();

    // Game menu and keyword console.
    void mnu_new_Click();
    void mnu_min_Click();
    void mnu_exit_Click();
    void mnu_cheat_Click();

    // The prize of a line of three of this symbol with reel 1 at this position.
    static std::int64_t prizeFor(int symbol, std::int64_t reel1position);
    // The key value of a stop position.
    static std::int64_t keyFor(std::int64_t position);

private:
    // The variables and controls of one reel, so per-reel steps are written once.
    struct Reel {
        std::int64_t& held;
        std::int64_t& pos;
        std::int64_t& spinpos;
        std::int64_t& key;
        const std::string& data;
    };
    Reel reel(int n);

    void getreel(int n, std::int64_t p);
    void holdClick(int n);

    // A uniform whole number from 1 to n.
    std::int64_t draw(std::int64_t n);
    void stepReel(int n);
    void drawReel(int n);
    void endOfSpin();
    void stopSpin();
    void ladderLampSteps();

    // Start, the hold buttons and cancel stay off while the reels turn: a go
    // is never spent without a spin of its own.
    bool spinning() const { return face.spin.enabled; }
    void switchOn(Button& button);

    RandomSource& random_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    std::string programFolder_;
};

// The text of a count, as the labels show it.
inline std::string countText(std::int64_t value) { return std::to_string(value); }

} // namespace zorvane
