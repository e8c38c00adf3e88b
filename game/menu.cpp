#include "machine.h"

#include "wholenumber.h"

namespace zorvane {

void Machine::mnu_new_Click() {
    if (!dialogs_.askYesNo("Are you sure you would like to start a new game?", "New game?")) return;
    // A new game starts clean: a spin still turning stops where it stands, and
    // the unpaid rest of a count-up belongs to the game that ends here.
    if (spinning()) stopSpin();
    face.winflash.enabled = false;
    m.countup = 0;

    m.bank = 0;
    m.goesleft = 50;
    nudgesoff();
    holdsoff();
    canceloff();
    starton();
    screenstats();
}

void Machine::mnu_min_Click() { desktop_.minimize(); }

void Machine::mnu_exit_Click() {
    if (!dialogs_.askYesNo("Are you sure you want to Quit?", "Quit?")) return;
    desktop_.unload();
}

void Machine::mnu_cheat_Click() {
    const std::string word = dialogs_.askText("Enter keyword", "Cheating");
    if (word == "holds") {
        holdson();
        starton();
        face.stats.caption = "Hold now!";
        face.buttonflash.enabled = true;
    }
    if (word == "nudges") {
        face.stats.caption = "Nudge Now!";
        nudgeson();
    }
    if (word == "start") starton();
    if (word == "sf") ladderLampSteps();
    if (word == "sfall") {
        for (std::size_t i = 0; i < 3; ++i) {
            for (int row = 1; row <= 5; ++row) face.ladderRow(row)[i] = true;
        }
    }
}

void Machine::ladderLampSteps() {
    const auto row = wholeNumber(dialogs_.askText("Which one 1-5", ""));
    const auto lamp = wholeNumber(dialogs_.askText("Of which 0-2", ""));
    const auto onoff = wholeNumber(dialogs_.askText("0= off ; 1= on", ""));
    // Only numbers are compared; anything else, and a lamp outside its row, changes nothing.
    if (!row || !onoff || *row < 1 || *row > 5) return;
    if (!lamp || *lamp < 0 || *lamp > 2) return;
    face.ladderRow(static_cast<int>(*row))[static_cast<std::size_t>(*lamp)] = *onoff != 0;
}

} // namespace zorvane
