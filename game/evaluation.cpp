#include "machine.h"

#include "reelstrip.h"

namespace zorvane {

std::int64_t Machine::keyFor(std::int64_t position) {
    if (position == 2 || position == 7) return 1;
    if (position == 1 || position == 6) return 2;
    if (position == 5 || position == 10) return 3;
    return 0;
}

std::int64_t Machine::prizeFor(int symbol, std::int64_t reel1position) {
    switch (symbol) {
    case 0: return 100;  // seven
    case 1: return 50;   // bell
    case 2: return 40;   // triple bar
    case 3: return 30;   // melon
    case 4: return 20;   // plum
    case 5: return 10;   // cherries
    default: return 10 * reel1position;  // lemon, wild wheel and blank pay by position
    }
}

void Machine::checkwin() {
    for (int n = 1; n <= 3; ++n) {
        Reel r = reel(n);
        r.key = keyFor(r.pos);
        dispkey();
    }
}

void Machine::dispkey() {
    for (std::int64_t k = 1; k <= 3; ++k) {
        for (int n = 1; n <= 3; ++n) {
            face.keyLamps(n)[static_cast<std::size_t>(k - 1)] = reel(n).key == k;
        }
    }
}

void Machine::checkforwin() {
    const int line1 = symbolAt(m.reel1data, m.reel1pos);
    const int line2 = symbolAt(m.reel2data, m.reel2pos);
    const int line3 = symbolAt(m.reel3data, m.reel3pos);
    if (line2 != line1 || line3 != line2) return;

    m.nudges = 0;
    holdsoff();
    nudgesoff();
    startoff();
    m.winning = 1;
    // A win while an earlier count-up still pays adds its whole prize to what
    // is owed, so the bank receives every prize in full.
    const std::int64_t won = prizeFor(line1, m.reel1pos);
    m.prize = face.winflash.enabled ? m.prize + won : won;
    face.winflash.enabled = true;
}

void Machine::winflash_Timer() {
    if (!face.winflash.enabled) return;
    if (m.countup < m.prize) {
        m.bank += 1;
        face.stats.caption = countText(m.bank);
        m.countup += 1;
        return;
    }
    face.winflash.enabled = false;
    m.countup = 0;
    if (m.goesleft >= 1) starton();
    screenstats();
}

} // namespace zorvane
