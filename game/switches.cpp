/*
 * Switches the buttons, offers and blinks that the spin code turns on and off. The functions call
 * one another and share buttonflash, so the last call in a sequence decides whether the buttons
 * blink.
 */
#include "machine.h"

namespace zorvane {

namespace {

void disable(Button& button) {
    button.enabled = false;
    button.caption = button.owntext;
}

} // namespace

void Machine::holdson() {
    face.Start.enabled = false;  // its caption stays as the blink left it
    m.nudgemode = 0;
    for (int n = 1; n <= 3; ++n) {
        Button& hold = face.holdButton(n);
        switchOn(hold);
        hold.caption = hold.owntext;
    }
    canceloff();
    face.buttonflash.enabled = true;
}

void Machine::holdsoff() {
    for (int n = 1; n <= 3; ++n) disable(face.holdButton(n));
    screenstats();
    face.buttonflash.enabled = false;
}

void Machine::nudgeson() {
    face.nudgeflash.enabled = true;
    holdson();
    // A draw of 2 gives x = 1: two nudges, with digits 0 and 1 lit.
    const std::int64_t x = draw(3) - 1;
    m.nudges = x + 1;
    for (std::int64_t i = 0; i <= x; ++i) face.nudge_pic2[static_cast<std::size_t>(i)] = true;
    // Set after holdson, which resets nudgemode to 0.
    m.nudgemode = 1;
}

void Machine::nudgesoff() {
    face.nudgeflash.enabled = false;
    face.nudge_pic2 = {false, false, false};
    m.nudges = 0;
    holdsoff();
    screenstats();
    // holdsoff has just stopped this blink, so it is switched on last.
    face.buttonflash.enabled = true;
}

void Machine::starton() {
    switchOn(face.Start);
    face.buttonflash.enabled = true;
}

void Machine::startoff() {
    disable(face.Start);
    face.buttonflash.enabled = false;
}

void Machine::canceloff() {
    disable(face.cancel);
    face.buttonflash.enabled = false;
}

void Machine::screenstats() {
    face.stats.caption = countText(m.bank);
    face.goes.caption = countText(m.goesleft);
}

void Machine::buttonflash_Timer() {
    if (!face.buttonflash.enabled) return;
    for (Button* button : {&face.Start, &face.hold01, &face.hold03, &face.hold02, &face.cancel}) {
        if (!button->enabled) continue;
        // Each caption flips on its own, so buttons enabled at different moments can blink in
        // opposite phases.
        button->caption = button->caption.empty() ? button->owntext : std::string();
    }
}

} // namespace zorvane
