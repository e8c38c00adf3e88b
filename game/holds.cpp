/*
 * Turns a press of a hold button into a hold or a nudge, as nudgemode says, and lets cancel
 * release all holds. A nudge moves one reel, redraws it and has the line evaluated, which can
 * start a payout. The flash timer blinks the lamps of the nudges left.
 */
#include "machine.h"

#include "reelstrip.h"

namespace zorvane {

void Machine::holdClick(int n) {
    Button& button = face.holdButton(n);
    if (!button.enabled) return;
    Reel r = reel(n);
    if (m.nudgemode == 0) {
        button.enabled = false;
        button.caption = button.owntext;
        r.held = 1;
        switchOn(face.cancel);
        return;
    }
    if (m.nudges >= 1) {
        r.pos = stepDown(r.pos);
        getreel(n, r.pos);
        // With 3 nudges left, index 2 goes out and 2 remain.
        face.nudge_pic2[static_cast<std::size_t>(m.nudges - 1)] = false;
        m.nudges -= 1;
        if (m.nudges == 0) nudgesoff();
    }
    checkwin();
    checkforwin();
}

void Machine::cancel_Click() {
    if (!face.cancel.enabled) return;
    m.held1 = 0;
    m.held2 = 0;
    m.held3 = 0;
    // The captions stay as they are, so the buttons blink on in their own phases.
    for (int n = 1; n <= 3; ++n) switchOn(face.holdButton(n));
    canceloff();
    face.buttonflash.enabled = true;
}

void Machine::nudgeflash_Timer() {
    if (!face.nudgeflash.enabled) return;
    for (std::size_t i = 0; i < 3; ++i) {
        if (m.nudges >= static_cast<std::int64_t>(i) + 1) face.nudge_pic2[i] = !face.nudge_pic2[i];
    }
}

} // namespace zorvane
