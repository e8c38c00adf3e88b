/*
 * Sets up the game and holds the per-reel helpers the other procedures build on. Start-up loads
 * the strips, resets the counts and lamps, then shows each reel at stop 1. State lives in m and
 * its display in face, so both must be changed together.
 */
#include "machine.h"

#include "reelstrip.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

Machine::Machine(RandomSource& random, Dialogs& dialogs, Desktop& desktop, std::string programFolder)
    : random_(random), dialogs_(dialogs), desktop_(desktop), programFolder_(std::move(programFolder)) {}

// The members are references, so writing to the result changes m itself; any n but 1 or 2 means
// reel 3.
Machine::Reel Machine::reel(int n) {
    switch (n) {
    case 1: return {m.held1, m.reel1pos, m.spin1pos, m.key1, m.reel1data};
    case 2: return {m.held2, m.reel2pos, m.spin2pos, m.key2, m.reel2data};
    default: return {m.held3, m.reel3pos, m.spin3pos, m.key3, m.reel3data};
    }
}

void Machine::switchOn(Button& button) {
    if (!spinning()) button.enabled = true;
}

std::int64_t Machine::draw(std::int64_t n) {
    // With n = 10 and a draw of 0.37, floor(3.7) is 3 and the result 4.
    const auto x = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * random_.rnd()));
    // A source is bound to [0, 1); clamping keeps a faulty one from reaching outside the reel.
    return std::clamp<std::int64_t>(x, 0, n - 1) + 1;
}

void Machine::Form_Load() {
    m.apppath = programFolder_ + "/";
    // Needs apppath, and must precede getreel, which reads the strips; a bad file throws and ends
    // start-up here.
    getreeldata();
    m.spincount = 1;
    m.goesleft = 50;
    m.bank = 0;
    random_.randomize();
    for (std::size_t i = 0; i < 3; ++i) {
        for (LampArray* lamps : {&face.pic_key1, &face.pic_key2, &face.pic_key3, &face.sf1, &face.sf2,
                                 &face.sf3, &face.sf4, &face.sf5}) {
            (*lamps)[i] = false;
        }
    }
    m.reel1pos = 1;
    m.reel2pos = 1;
    m.reel3pos = 1;
    getreel1(1);
    getreel2(1);
    getreel3(1);
    canceloff();
    holdsoff();
    nudgesoff();
    starton();
}

void Machine::getreeldata() {
    m.reel1data = readReelStrip(m.apppath + "reels/reel1.dat");
    m.reel2data = readReelStrip(m.apppath + "reels/reel2.dat");
    m.reel3data = readReelStrip(m.apppath + "reels/reel3.dat");
}

void Machine::getreel(int n, std::int64_t p) {
    const std::string& strip = reel(n).data;
    ReelWindow& window = face.reelWindow(n);
    window.top = symbolAt(strip, stepDown(p));
    window.middle = symbolAt(strip, p);
    window.bottom = symbolAt(strip, stepUp(p));
}

} // namespace zorvane
