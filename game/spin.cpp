/*
 * Plays one go. Start_Click spends the go, clears the offers and starts the spin timer; spin_Timer
 * then moves the reels tick by tick until tick 11, when endOfSpin tests the line and decides on
 * holds, nudges and Start. The tick number lives in spincount between ticks and must be back at 1
 * before the next spin.
 */
#include "machine.h"

#include "reelstrip.h"

namespace zorvane {

void Machine::Start_Click() {
    if (!face.Start.enabled) return;
    m.goesleft -= 1;
    screenstats();
    m.spin1pos = m.reel1pos;
    m.spin2pos = m.reel2pos;
    m.spin3pos = m.reel3pos;
    startoff();
    holdsoff();
    canceloff();
    nudgesoff();
    face.nudgeflash.enabled = false;
    // This has to follow nudgesoff, which ends by switching this blink on.
    face.buttonflash.enabled = false;
    for (int n = 1; n <= 3; ++n) {
        Reel r = reel(n);
        if (r.held != 0) continue;
        r.key = 0;
        face.keyLamps(n) = {false, false, false};
    }
    face.spin.enabled = true;
}

void Machine::stepReel(int n) {
    Reel r = reel(n);
    if (r.held != 0) return;
    r.spinpos = stepDown(r.spinpos);
    getreel(n, r.spinpos);
}

void Machine::drawReel(int n) {
    Reel r = reel(n);
    if (r.held != 0) return;
    r.pos = draw(reelPositions);
    getreel(n, r.pos);
}

// Reel 1 draws on ticks 1 to 7, so its seventh draw is its stop; reel 2 draws its stop on tick 8
// and reel 3 on tick 11. Until then they step.
void Machine::spin_Timer() {
    if (!face.spin.enabled) return;
    m.spintick = m.spincount;
    const std::int64_t t = m.spintick;
    if (t <= 5) {
        stepReel(1);
        stepReel(2);
        stepReel(3);
    }
    if (t < 8) {
        drawReel(1);
        stepReel(2);
        stepReel(3);
    }
    if (t == 8) {
        drawReel(2);
        stepReel(3);
    }
    if (t < 11) stepReel(3);
    if (t == 11) drawReel(3);
    if (t == 11) {
        endOfSpin();
    } else {
        m.spintick = t + 1;
    }
    m.spincount = m.spintick;
}

void Machine::endOfSpin() {
    m.held1 = 0;
    m.held2 = 0;
    m.held3 = 0;
    screenstats();
    face.spin.enabled = false;
    m.spintick = 1;
    checkwin();
    checkforwin();

    // The draw is made last, so a win or nudges already granted use up no random number here.
    const bool holdsOffered = m.winning == 0 && m.nudges == 0 && draw(10) > 8;
    if (holdsOffered) {
        holdson();
        face.stats.caption = "Hold now!";
        face.buttonflash.enabled = true;
    } else {
        face.buttonflash.enabled = false;
        holdsoff();
        if (draw(10) > 7) {
            face.stats.caption = "Nudge Now!";
            nudgeson();
        } else {
            nudgesoff();
        }
    }
    m.winning = 0;

    if (m.goesleft >= 1) {
        starton();
    } else {
        // Game over. A nudge offer drawn on the last go could never be played,
        // so it goes with the rest.
        nudgesoff();
        // These calls come after nudgesoff because it leaves buttonflash on, and they switch it
        // off.
        holdsoff();
        canceloff();
        startoff();
    }
}

void Machine::stopSpin() {
    face.spin.enabled = false;
    m.spincount = 1;
    // A reel still moving comes to rest on the stop position it already has.
    for (int n = 1; n <= 3; ++n) {
        Reel r = reel(n);
        if (r.held == 0) getreel(n, r.pos);
    }
}

} // namespace zorvane
