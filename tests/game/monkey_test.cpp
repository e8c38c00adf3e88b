// Long seeded random runs of every event the window can deliver, in any order,
// with what must always hold checked after each one. A run that breaks a rule
// stops and reports its seed and the events that led there.

#include "game_fixture.h"
#include "machine.h"
#include "random.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zorvane::Button;
using zorvane::Face;
using zorvane::LampArray;
using zorvane::Machine;
using zorvane::Module1;
using zorvane::ReelWindow;

// ---------------------------------------------------------------------------
// The rules the checks are made against, written out here on their own so a
// fault in the game's tables cannot hide itself.

constexpr std::int64_t positions = 10;

// Positions run from 1 to 10 round a closed strip, so down(1) is 10 and up(10) is 1. There is no
// position 0, which is why a plain modulo is not used.
std::int64_t down(std::int64_t p) { return p == 1 ? positions : p - 1; }
std::int64_t up(std::int64_t p) { return p == positions ? 1 : p + 1; }
// Repeats the single step so the wrap stays in one place: down(2, 4) goes 1, 10, 9, 8. Zero steps
// return p itself, which checkSpinTick relies on for ticks in which a reel does not move.
std::int64_t down(std::int64_t p, int steps) {
    for (int i = 0; i < steps; ++i) p = down(p);
    return p;
}

// The strip is text with one digit for each position, and p counts from 1, so position 1 reads
// strip[0]. Position 0 must not reach this: p - 1 would be cast to a huge index.
int symbol(const std::string& strip, std::int64_t p) { return strip[static_cast<std::size_t>(p - 1)] - '0'; }

// The middle symbol is the one on the win line; the top comes from the position before it and the
// bottom from the one after. At p = 1 the top symbol is read from position 10.
ReelWindow windowAt(const std::string& strip, std::int64_t p) {
    return {symbol(strip, down(p)), symbol(strip, p), symbol(strip, up(p))};
}

// The pattern repeats after five positions, so 1 and 6 both give key 2, while 5 and 10 give key 3.
// A 0 means the position has no key and its lamp column stays dark. p must be within 1 to 10.
std::int64_t keyOf(std::int64_t p) {
    constexpr std::int64_t keys[positions] = {2, 1, 0, 0, 3, 2, 1, 0, 0, 3};
    return keys[p - 1];
}

// Symbols 0 to 5 pay a fixed prize, from 100 down to 10. The others pay by where reel 1 stopped:
// symbol 6 with reel 1 at position 7 pays 70, and the same symbol at position 1 pays 10.
std::int64_t prizeOf(int sym, std::int64_t reel1) {
    constexpr std::int64_t fixed[6] = {100, 50, 40, 30, 20, 10};
    return sym < 6 ? fixed[sym] : 10 * reel1;
}

// Steps and draws a reel that is not held takes in spin tick t.
int stepsAt(int reel, std::int64_t t) {
    // Each flag is one step that reels share in tick t, and later reels add more of them. Reel 1
    // takes 1 step in ticks 1 to 5, then none. Reel 2 takes 2, then 1 in ticks 6 and 7. Reel 3
    // takes 3 in ticks 1 to 5, 2 in ticks 6 to 8, 1 in ticks 9 and 10, and none in tick 11.
    const int s1 = t <= 5, s2 = t < 8, s3 = t == 8, s4 = t < 11;
    switch (reel) {
    case 1: return s1;
    case 2: return s1 + s2;
    default: return s1 + s2 + s3 + s4;
    }
}
// Reel 1 draws a new stop in each of ticks 1 to 7, so the draw of tick 7 is the one that stands.
// Reels 2 and 3 draw once each, in ticks 8 and 11.
bool drawsAt(int reel, std::int64_t t) { return reel == 1 ? t < 8 : reel == 2 ? t == 8 : t == 11; }

// ---------------------------------------------------------------------------
// Per-reel views of the state, so the checks are written once.

std::int64_t& held(Module1& s, int n) { return n == 1 ? s.held1 : n == 2 ? s.held2 : s.held3; }
// These return references so the checks can build an expected state by assignment, as in held(m,
// n) = 1. Any n other than 1 or 2 selects reel 3.
std::int64_t& pos(Module1& s, int n) { return n == 1 ? s.reel1pos : n == 2 ? s.reel2pos : s.reel3pos; }
std::int64_t& spinpos(Module1& s, int n) { return n == 1 ? s.spin1pos : n == 2 ? s.spin2pos : s.spin3pos; }
std::int64_t& key(Module1& s, int n) { return n == 1 ? s.key1 : n == 2 ? s.key2 : s.key3; }
// The const overloads reuse the selection above through const_cast. They return a copy, so the
// state passed in is only read.
std::int64_t held(const Module1& s, int n) { return held(const_cast<Module1&>(s), n); }
std::int64_t pos(const Module1& s, int n) { return pos(const_cast<Module1&>(s), n); }
std::int64_t spinpos(const Module1& s, int n) { return spinpos(const_cast<Module1&>(s), n); }
std::int64_t key(const Module1& s, int n) { return key(const_cast<Module1&>(s), n); }
const std::string& strip(const Module1& s, int n) { return n == 1 ? s.reel1data : n == 2 ? s.reel2data : s.reel3data; }

// Goes through the fixture's fields(), so the monkey compares game states by the same measure as
// the menu tests.
bool same(const Module1& a, const Module1& b) {
    return zorvane::testing::fields(a) == zorvane::testing::fields(b);
}

std::string bits(const LampArray& lamps) {
    std::string out;
    for (bool lit : lamps) out += lit ? '1' : '0';
    return out;
}

std::string describe(const Module1& s) {
    std::ostringstream out;
    out << "goesleft " << s.goesleft << ", bank " << s.bank << ", prize " << s.prize << ", countup " << s.countup
        << ", winning " << s.winning << ", nudges " << s.nudges << ", nudgemode " << s.nudgemode << ", spincount "
        << s.spincount << ", spintick " << s.spintick << ", held " << s.held1 << s.held2 << s.held3 << ", reelpos "
        << s.reel1pos << '/' << s.reel2pos << '/' << s.reel3pos << ", spinpos " << s.spin1pos << '/' << s.spin2pos
        << '/' << s.spin3pos << ", keys " << s.key1 << s.key2 << s.key3;
    return out.str();
}

// Captions are quoted, so a button caught blank in the middle of a blink shows up in a report as
// '' and can be told from one with its text.
std::string describe(const Face& f) {
    std::ostringstream out;
    const auto button = [&out](const char* name, const Button& b) {
        out << name << (b.enabled ? " on '" : " off '") << b.caption << "', ";
    };
    button("Start", f.Start);
    button("hold01", f.hold01);
    button("hold02", f.hold02);
    button("hold03", f.hold03);
    button("cancel", f.cancel);
    out << "stats '" << f.stats.caption << "', goes '" << f.goes.caption << "', keys " << bits(f.pic_key1) << ' '
        << bits(f.pic_key2) << ' ' << bits(f.pic_key3) << ", ladder " << bits(f.sf1) << ' ' << bits(f.sf2) << ' '
        << bits(f.sf3) << ' ' << bits(f.sf4) << ' ' << bits(f.sf5) << ", digits " << bits(f.nudge_pic2) << ", reels";
    for (int n = 1; n <= 3; ++n) {
        const ReelWindow& w = f.reelWindow(n);
        out << ' ' << w.top << w.middle << w.bottom;
    }
    out << ", timers spin " << f.spin.enabled << " winflash " << f.winflash.enabled << " nudgeflash "
        << f.nudgeflash.enabled << " buttonflash " << f.buttonflash.enabled;
    return out.str();
}

// ---------------------------------------------------------------------------
// Events.

enum class Kind {
    Start, Hold1, Hold2, Hold3, Cancel,
    SpinTick, WinflashTick, NudgeflashTick, ButtonflashTick,
    New, Exit, Minimize, Cheat,
};

// An event carries every answer its boxes will need, so the report can describe it completely from
// the history. The answers keep their defaults for kinds that ask nothing, and sf is filled only
// when word is "sf".
struct Event {
    Kind kind = Kind::Start;
    bool yes = false;                 // the answer to New or Exit
    std::string word;                 // the console's keyword
    std::array<std::string, 3> sf{};  // row, lamp and switch answers after "sf"
};

// Maps a hold click to its reel number. The result 0 means the event is no hold click, and
// checkAlways uses it as that test.
int holdReel(Kind kind) { return kind == Kind::Hold1 ? 1 : kind == Kind::Hold2 ? 2 : kind == Kind::Hold3 ? 3 : 0; }

std::string describe(const Event& e) {
    switch (e.kind) {
    case Kind::Start: return "click Start";
    case Kind::Hold1: return "click hold01";
    case Kind::Hold2: return "click hold02";
    case Kind::Hold3: return "click hold03";
    case Kind::Cancel: return "click cancel";
    case Kind::SpinTick: return "tick spin";
    case Kind::WinflashTick: return "tick winflash";
    case Kind::NudgeflashTick: return "tick nudgeflash";
    case Kind::ButtonflashTick: return "tick buttonflash";
    case Kind::New: return e.yes ? "New, Yes" : "New, No";
    case Kind::Exit: return e.yes ? "Exit, Yes" : "Exit, No";
    case Kind::Minimize: return "Minimize";
    case Kind::Cheat: {
        std::string out = "Cheat '" + e.word + "'";
        if (e.word == "sf") out += " '" + e.sf[0] + "' '" + e.sf[1] + "' '" + e.sf[2] + "'";
        return out;
    }
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enumeration.
    return "?";
}

// Answers of the "sf" boxes with the number each one is, if it is one.
struct Answer {
    std::string_view text;
    // Empty for text that is no whole number. Such an answer must leave the ladder lamps alone,
    // which differs from the number 0, a valid lamp and a valid "off".
    std::optional<std::int64_t> value;
};
// The value expected for a number too large for 64 bits. As a row or lamp it is out of range; as
// the switch answer it is not 0 and so turns the lamp on.
constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
// The order matters: the 14 entries that are numbers come first and the 6 that are not follow, so
// pick() can draw from the numbers alone by limiting the index.
const std::array<Answer, 20> numberAnswers = {{
    {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"-1", -1}, {"7", 7}, {" 3 ", 3},
    {"+2", 2}, {"-0", 0}, {"02", 2}, {"99999999999999999999", huge},
    {"", std::nullopt}, {"x", std::nullopt}, {"1.5", std::nullopt}, {"3x", std::nullopt}, {"+", std::nullopt},
    {"1 1", std::nullopt},
}};
// The index of the first entry without a value, which is also the count of numbers before it. It
// must change with the table whenever a number is added or removed.
constexpr std::size_t firstJunkAnswer = 14;

const std::array<std::string_view, 5> keywords = {"holds", "nudges", "start", "sf", "sfall"};
// Near misses of the keywords: other case, extra spaces, a letter too few or too many.
// checkConsole has no branch for them, so it expects both the state and the face unchanged.
const std::array<std::string_view, 11> junkWords = {"", "Holds", " holds", "holds ", "HOLDS", "sfal",
                                                    "sfalls", "SF", "Start", "nudge", "cheat"};

// Looks the text up instead of parsing it, so the expected value does not depend on a second
// parser. A text missing from the table would look like junk, so answers must come from
// numberAnswers.
std::optional<std::int64_t> valueOf(const std::string& text) {
    for (const Answer& a : numberAnswers) {
        if (a.text == text) return a.value;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The boxes, answered as the monkey scripts them just before each event.

class MonkeyDialogs final : public zorvane::Dialogs {
public:
    // The defaulted comparison lets checkPrompts compare the whole list of boxes at once, with
    // their order and both texts.
    struct Asked {
        std::string prompt;
        std::string title;
        bool operator==(const Asked&) const = default;
    };

    // Records the box before answering, so a box nobody scripted still gets an answer, No, and is
    // then caught by checkPrompts as one too many.
    bool askYesNo(std::string_view prompt, std::string_view title) override {
        asked.push_back({std::string(prompt), std::string(title)});
        if (yesNo.empty()) return false;
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    // The fallback text is neither a keyword nor a number, so an unexpected box cannot set off a
    // console command by chance.
    std::string askText(std::string_view prompt, std::string_view title) override {
        asked.push_back({std::string(prompt), std::string(title)});
        if (texts.empty()) return "unscripted";
        std::string answer = texts.front();
        texts.pop_front();
        return answer;
    }
    // Called before each event, so answers left over from one event cannot be taken by the next
    // and the recorded boxes belong to one event only.
    void reset() {
        yesNo.clear();
        texts.clear();
        asked.clear();
    }

    // Answers are taken from the front in the order they were pushed, which must be the order the
    // boxes open in.
    std::deque<bool> yesNo;
    std::deque<std::string> texts;
    std::vector<Asked> asked;
};

// How often the runs reached the situations worth reaching.
struct Coverage {
    std::int64_t holdsMade = 0;
    std::int64_t cancels = 0;
    std::int64_t nudgesMade = 0;
    std::int64_t spinWins = 0;
    std::int64_t nudgeWins = 0;
    // Wins found while the count-up of an earlier prize was still running before the event.
    std::int64_t winsWhileCountingUp = 0;
    // Count-up ticks with nothing left to pay that arrive while the reels spin, when Start must
    // stay off.
    std::int64_t closingTicksInSpin = 0;
    std::int64_t newsInSpin = 0;
    std::int64_t newsInCountUp = 0;
    // Counts each Cheat event during a spin, those with a junk word too.
    std::int64_t consoleInSpin = 0;
    std::int64_t gameOvers = 0;
    // Counts valid "sf" commands, even one that sets a lamp to the state it already had.
    std::int64_t lampsSwitched = 0;
    std::int64_t disabledClicks = 0;
    std::int64_t exits = 0;

    // Sums the runs of one reel set. A new counter needs its own line here, or the totals tested
    // at the end stay 0 for it.
    void add(const Coverage& o) {
        holdsMade += o.holdsMade;
        cancels += o.cancels;
        nudgesMade += o.nudgesMade;
        spinWins += o.spinWins;
        nudgeWins += o.nudgeWins;
        winsWhileCountingUp += o.winsWhileCountingUp;
        closingTicksInSpin += o.closingTicksInSpin;
        newsInSpin += o.newsInSpin;
        newsInCountUp += o.newsInCountUp;
        consoleInSpin += o.consoleInSpin;
        gameOvers += o.gameOvers;
        lampsSwitched += o.lampsSwitched;
        disabledClicks += o.disabledClicks;
        exits += o.exits;
    }
};

// ---------------------------------------------------------------------------

class Monkey {
public:
    // The machine is given the random source, the dialogs and the desktop, so those members are
    // declared, and therefore built, before it.
    Monkey(std::uint32_t seed, const std::string& folder)
        : seed_(seed), picks_(picksFor(seed)), random_(seed),
          machine_(random_, dialogs_, desktop_, folder) {
        // The loaded state is checked before the first event, with itself as the state before, so
        // the rules about change have nothing to object to. goes_ must be set first, because
        // checkAlways compares it with goesleft. A fault found here stays in faults_ and is
        // reported by play() after its first event.
        machine_.Form_Load();
        goes_ = 50;
        checkAlways(Event{}, machine_.m, machine_.face);
    }

    // Plays `events` events; the first broken rule stops the run and is
    // returned with the events that led to it.
    std::optional<std::string> play(std::int64_t events) {
        for (std::int64_t i = 0; i < events; ++i) {
            const Event e = pick();
            // Recorded before it is delivered, so the event that breaks a rule is the last one in
            // the report. Thirty events are kept, which bounds memory over a long run.
            history_.push_back({i, e});
            if (history_.size() > 30) history_.pop_front();
            // Full copies, because the checks work out the expected result from the state before
            // the event and deliver() changes the machine in place.
            const Module1 before = machine_.m;
            const Face beforeFace = machine_.face;
            deliver(e);
            check(e, before, beforeFace);
            // Looked at only after all checks of the event have run, so one event can report
            // several broken rules together.
            if (!faults_.empty()) return report(i, before, beforeFace);
        }
        return std::nullopt;
    }

    const Coverage& coverage() const { return coverage_; }

private:
    // -- choosing and delivering ----------------------------------------------

    // Its own stream, so the monkey's choices never follow the game's draws.
    static std::mt19937_64 picksFor(std::uint32_t seed) {
        // The second word makes this sequence differ from one seeded with the seed alone. The same
        // seed still gives the same choices, so a reported run can be repeated.
        std::seed_seq sequence{seed, 0x6d6f6e6bu};
        return std::mt19937_64(sequence);
    }

    // n must be at least 1: with 0 the upper bound n - 1 would wrap to the largest value.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(picks_); }
    // below(100) gives 0 to 99, so chance(10) is true for exactly the ten values 0 to 9.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    // Draws one event by weight. Clicks are offered whether or not the button is enabled, since a
    // click on a disabled button must be shown to do nothing; check() tells the two cases apart.
    Event pick() {
        const Face& f = machine_.face;
        struct Choice {
            Kind kind;
            std::size_t weight;
        };
        // Timers tick only while they are on, as the window delivers them.
        const Choice all[] = {
            {Kind::Start, 8},
            {Kind::Hold1, 5},
            {Kind::Hold2, 5},
            {Kind::Hold3, 5},
            {Kind::Cancel, 3},
            {Kind::SpinTick, f.spin.enabled ? 30u : 0u},
            {Kind::WinflashTick, f.winflash.enabled ? 25u : 0u},
            {Kind::NudgeflashTick, f.nudgeflash.enabled ? 3u : 0u},
            {Kind::ButtonflashTick, f.buttonflash.enabled ? 4u : 0u},
            {Kind::New, 1},
            {Kind::Exit, 1},
            {Kind::Minimize, 1},
            {Kind::Cheat, 4},
        };
        // The events without a timer add up to 33, so the total cannot be 0 even with every timer
        // off. With all four on it is 95.
        std::size_t total = 0;
        for (const Choice& c : all) total += c.weight;
        std::size_t r = below(total);
        Event e;
        // Walks the weights, taking each off r until r falls inside one. With r = 9, Start's 8
        // leaves 1, which is below 5 and picks Hold1. A weight of 0 cannot be picked, as r is
        // never less than 0.
        for (const Choice& c : all) {
            if (r < c.weight) {
                e.kind = c.kind;
                break;
            }
            r -= c.weight;
        }
        // New is seldom confirmed, so games also run to their end.
        if (e.kind == Kind::New) e.yes = chance(10);
        if (e.kind == Kind::Exit) e.yes = chance(50);
        if (e.kind == Kind::Cheat) {
            e.word = chance(80) ? std::string(keywords[below(keywords.size())])
                                : std::string(junkWords[below(junkWords.size())]);
            if (e.word == "sf") {
                // A quarter of the answers come from the full table, where 6 of 20 are junk, so
                // about 7.5 percent of them are no number. All three must be valid for a lamp to
                // switch.
                for (std::string& answer : e.sf) {
                    // Mostly numbers, so lamps really switch.
                    const std::size_t i = chance(75) ? below(firstJunkAnswer) : below(numberAnswers.size());
                    answer = std::string(numberAnswers[i].text);
                }
            }
        }
        return e;
    }

    // Scripts the answers first and clicks afterwards, because the handler takes them from the
    // dialogs while it runs.
    void deliver(const Event& e) {
        dialogs_.reset();
        Machine& mc = machine_;
        switch (e.kind) {
        case Kind::Start: mc.Start_Click(); break;
        case Kind::Hold1: mc.hold01_Click(); break;
        case Kind::Hold2: mc.hold02_Click(); break;
        case Kind::Hold3: mc.hold03_Click(); break;
        case Kind::Cancel: mc.cancel_Click(); break;
        case Kind::SpinTick: mc.spin_Timer(); break;
        case Kind::WinflashTick: mc.winflash_Timer(); break;
        case Kind::NudgeflashTick: mc.nudgeflash_Timer(); break;
        case Kind::ButtonflashTick: mc.buttonflash_Timer(); break;
        case Kind::New:
            dialogs_.yesNo.push_back(e.yes);
            mc.mnu_new_Click();
            break;
        case Kind::Exit:
            dialogs_.yesNo.push_back(e.yes);
            mc.mnu_exit_Click();
            break;
        case Kind::Minimize: mc.mnu_min_Click(); break;
        case Kind::Cheat:
            dialogs_.texts.push_back(e.word);
            // The keyword is followed by row, lamp and switch, the order in which checkPrompts
            // expects the boxes. For other words only the keyword is queued, since an answer left
            // over counts as a fault.
            if (e.word == "sf") dialogs_.texts.insert(dialogs_.texts.end(), e.sf.begin(), e.sf.end());
            mc.mnu_cheat_Click();
            break;
        }
    }

    // -- checking ---------------------------------------------------------------

    void require(bool ok, const char* rule) {
        // Records the broken rule and carries on. Code after a require() still runs when it
        // failed, so callers must guard any index that depends on it.
        if (!ok) faults_.emplace_back(rule);
    }
    // Both values must have exactly the same type T, which is why callers write std::int64_t{0} or
    // std::string("0") instead of a bare literal.
    template <class T> void requireEqual(const T& actual, const T& expected, const char* what) {
        if (actual == expected) return;
        std::ostringstream out;
        out << what << " is " << actual << ", expected " << expected;
        faults_.push_back(out.str());
    }
    // Compares a whole state with an expected one, so a field that changed without being expected
    // to is caught as well as one that failed to change.
    void requireSame(const Module1& actual, const Module1& expected, const char* what) {
        if (same(actual, expected)) return;
        faults_.push_back(std::string(what) + ": the game state is\n      " + describe(actual) + "\n    expected\n      " +
                          describe(expected));
    }
    void requireSame(const Face& actual, const Face& expected, const char* what) {
        if (actual == expected) return;
        faults_.push_back(std::string(what) + ": the face is\n      " + describe(actual) + "\n    expected\n      " +
                          describe(expected));
    }

    static bool heldAny(const Module1& s) { return s.held1 != 0 || s.held2 != 0 || s.held3 != 0; }
    // Reads the symbols at the three stop positions, not what the windows show, and from the
    // strips held in the state, so it works for any reel set.
    static bool lineWins(const Module1& s) {
        const int a = symbol(s.reel1data, s.reel1pos);
        return a == symbol(s.reel2data, s.reel2pos) && a == symbol(s.reel3data, s.reel3pos);
    }
    // Expected form of a button switched off: its own text comes back even if a blink had just
    // blanked it. The offers of holds and nudges do not treat Start this way.
    static void disable(Button& b) {
        b.enabled = false;
        b.caption = b.owntext;
    }

    // b and bf are the game and face before the event, a and af those after it. Most cases copy
    // the state before, apply the changes the event should make and compare the whole; where the
    // outcome depends on a draw or a win, single values are compared.
    void check(const Event& e, const Module1& b, const Face& bf) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;
        const bool wasSpinning = bf.spin.enabled;
        bool grant = false;  // nudges were (re)granted in this event

        checkPrompts(e);

        switch (e.kind) {
        case Kind::Start:
        case Kind::Hold1:
        case Kind::Hold2:
        case Kind::Hold3:
        case Kind::Cancel: {
            const int n = holdReel(e.kind);
            // Whether a click counts is decided by the button before the event, since the click
            // itself may switch it off. holdButton(n) is evaluated only for hold clicks, so the n
            // = 0 of Start and cancel does not reach it.
            const Button& button = e.kind == Kind::Start    ? bf.Start
                                   : e.kind == Kind::Cancel ? bf.cancel
                                                            : bf.holdButton(n);
            if (!button.enabled) {
                ++coverage_.disabledClicks;
                requireSame(a, b, "a click on a disabled button changed the game");
                requireSame(af, bf, "a click on a disabled button changed the face");
            } else if (e.kind == Kind::Start) {
                checkStart(b, bf);
            } else if (e.kind == Kind::Cancel) {
                ++coverage_.cancels;
                // Cancel drops all holds at once, not just the last one, and offers all three hold
                // buttons again.
                Module1 m = b;
                m.held1 = m.held2 = m.held3 = 0;
                Face f = bf;
                for (int r = 1; r <= 3; ++r) f.holdButton(r).enabled = true;
                disable(f.cancel);
                f.buttonflash.enabled = true;
                requireSame(a, m, "cancel");
                requireSame(af, f, "cancel");
            } else if (b.nudgemode == 0) {
                // nudgemode decides what an enabled hold button means: at 0 it holds its reel, at
                // 1 it nudges it. A hold turns off its own button, so the same reel cannot be held
                // twice, and turns cancel on.
                ++coverage_.holdsMade;
                Module1 m = b;
                held(m, n) = 1;
                Face f = bf;
                disable(f.holdButton(n));
                f.cancel.enabled = true;
                requireSame(a, m, "a hold");
                requireSame(af, f, "a hold");
            } else {
                checkNudge(n, b, bf);
            }
            break;
        }
        case Kind::SpinTick: checkSpinTick(b, bf, grant); break;
        case Kind::WinflashTick: checkWinflashTick(b, bf); break;
        case Kind::NudgeflashTick: {
            // Only digits below the count toggle. With 2 nudges left, digits 0 and 1 change and
            // digit 2 stays as it is, even if an earlier, larger grant left it lit.
            Face f = bf;
            for (std::size_t i = 0; i < 3; ++i) {
                if (b.nudges >= static_cast<std::int64_t>(i) + 1) f.nudge_pic2[i] = !f.nudge_pic2[i];
            }
            requireSame(a, b, "a nudge digit blink");
            requireSame(af, f, "a nudge digit blink");
            break;
        }
        case Kind::ButtonflashTick: {
            // An enabled button swaps between its own text and an empty caption. Disabled ones
            // must not be touched, or they could be left blank with no later blink to restore
            // them.
            Face f = bf;
            for (Button* button : {&f.Start, &f.hold01, &f.hold02, &f.hold03, &f.cancel}) {
                if (button->enabled) button->caption = button->caption.empty() ? button->owntext : std::string();
            }
            requireSame(a, b, "a button blink");
            requireSame(af, f, "a button blink");
            break;
        }
        case Kind::New:
            if (e.yes) {
                checkNew(b, bf);
            } else {
                requireSame(a, b, "New answered No");
                requireSame(af, bf, "New answered No");
            }
            break;
        case Kind::Exit:
        case Kind::Minimize:
            if (e.kind == Kind::Exit && e.yes) {
                // The test desktop only counts unloads, so the machine lives on and the run
                // continues after an Exit answered Yes.
                ++exits_;
                ++coverage_.exits;
            }
            if (e.kind == Kind::Minimize) ++minimizes_;
            requireSame(a, b, "the menu");
            requireSame(af, bf, "the menu");
            break;
        case Kind::Cheat: checkConsole(e, b, bf, grant); break;
        }

        if (wasSpinning && e.kind == Kind::Cheat) ++coverage_.consoleInSpin;
        // Must follow the switch: the cases above update won_, owed_, goes_, started_ and the exit
        // and minimise counts, and this compares the game with them.
        checkAlways(e, b, bf);
        // A win at the end of a spin puts every digit out before the new offer.
        checkDigits(bf, grant, e.kind == Kind::SpinTick && !af.spin.enabled && lineWins(machine_.m));
    }

    // "sf" is expected to open all its boxes even when an early answer is junk: a row of "x" is
    // still followed by the questions for lamp and switch. Any other word ends after the keyword
    // box.
    void checkPrompts(const Event& e) {
        using Asked = MonkeyDialogs::Asked;
        std::vector<Asked> expected;
        if (e.kind == Kind::New) expected.push_back({"Are you sure you would like to start a new game?", "New game?"});
        if (e.kind == Kind::Exit) expected.push_back({"Are you sure you want to Quit?", "Quit?"});
        if (e.kind == Kind::Cheat) {
            expected.push_back({"Enter keyword", "Cheating"});
            if (e.word == "sf") {
                expected.push_back({"Which one 1-5", ""});
                expected.push_back({"Of which 0-2", ""});
                expected.push_back({"0= off ; 1= on", ""});
            }
        }
        require(dialogs_.asked == expected, "the boxes asked are not the ones this event asks");
        require(dialogs_.yesNo.empty() && dialogs_.texts.empty(), "a scripted answer was left unasked");
    }

    // Keys and key lamps right after an evaluation.
    void checkKeysEvaluated() {
        // An evaluation reads keys from all three stop positions, held reels included, so none may
        // keep the 0 that Start gave it unless its position has no key.
        const Module1& a = machine_.m;
        for (int n = 1; n <= 3; ++n) {
            requireEqual(key(a, n), keyOf(pos(a, n)), "a key after an evaluation");
        }
    }

    // A win test ran in this event: records what was won.
    void checkWinTest(const Module1& b, const Face& bf, bool fromSpin) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;
        if (lineWins(a)) {
            // Worked out from the stop positions after the event, since the spin or nudge has just
            // changed them.
            const std::int64_t won = prizeOf(symbol(a.reel1data, a.reel1pos), a.reel1pos);
            won_ += won;
            // A win adds to what is still owed and does not replace it. With 7 units of an old
            // prize unpaid, a new win of 10 leaves 17 to count up.
            owed_ += won;
            if (bf.winflash.enabled) ++coverage_.winsWhileCountingUp;
            ++(fromSpin ? coverage_.spinWins : coverage_.nudgeWins);
            require(af.winflash.enabled, "a win does not start the count-up");
            // A winning nudge also ends the offer: the remaining nudges are lost, and Start and
            // the hold buttons go off. The end of a spin has its own rules, checked in
            // checkSpinTick.
            if (!fromSpin) {
                requireEqual(a.winning, std::int64_t{1}, "winning after a nudge that wins");
                requireEqual(a.nudges, std::int64_t{0}, "nudges after a nudge that wins");
                require(!af.Start.enabled, "Start stays on after a nudge that wins");
                for (int n = 1; n <= 3; ++n) require(!af.holdButton(n).enabled, "a hold button stays on after a win");
            }
        } else {
            // A losing line must leave an older prize alone, so a count-up already running goes on
            // and one that is not running does not start.
            requireEqual(a.prize, b.prize, "the prize after a losing line");
            requireEqual(af.winflash.enabled, bf.winflash.enabled, "the count-up after a losing line");
        }
    }

    void checkStart(const Module1& b, const Face& bf) {
        // From the first Start on, spinning positions must lie within 1 to 10; until then
        // checkAlways expects them to be 0.
        started_ = true;
        --goes_;
        Module1 m = b;
        // Nudges not used are lost with the click. The hold flags and the count-up timer are not
        // touched here, so holds last through the spin and an unpaid prize keeps counting.
        m.goesleft -= 1;
        m.nudges = 0;
        Face f = bf;
        for (int n = 1; n <= 3; ++n) {
            // Every reel begins to turn from where it stopped, held ones included. Only reels that
            // will move lose their key and its lamp.
            spinpos(m, n) = pos(b, n);
            if (held(b, n) == 0) {
                key(m, n) = 0;
                f.keyLamps(n) = {false, false, false};
            }
            disable(f.holdButton(n));
        }
        disable(f.Start);
        disable(f.cancel);
        // The bank replaces "Hold now!" or "Nudge Now!", because the offer is over.
        f.stats.caption = std::to_string(m.bank);
        f.goes.caption = std::to_string(m.goesleft);
        f.nudge_pic2 = {false, false, false};
        f.nudgeflash.enabled = false;
        f.buttonflash.enabled = false;
        f.spin.enabled = true;
        requireSame(machine_.m, m, "Start");
        requireSame(machine_.face, f, "Start");
    }

    // Checks single values and not a whole expected state, because a nudge that wins and one that
    // loses leave different states behind.
    void checkNudge(int n, const Module1& b, const Face& bf) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;
        require(b.nudges >= 1, "a hold button nudges with no nudge left");
        // require() does not stop the check, so this guard keeps nudges - 1 from becoming an index
        // below 0.
        if (b.nudges >= 1) {
            ++coverage_.nudgesMade;
            // A nudge moves its reel one position down, wrapping from 1 to 10. The digit that goes
            // out is the highest one still counted: with 2 nudges left it is digit 1.
            requireEqual(pos(a, n), down(pos(b, n)), "the nudged reel's position");
            require(!af.nudge_pic2[static_cast<std::size_t>(b.nudges - 1)], "a nudge leaves its digit lit");
            // After a win the count must be 0 instead, which checkWinTest covers.
            if (!lineWins(a)) requireEqual(a.nudges, b.nudges - 1, "nudges after a nudge");
        }
        for (int r = 1; r <= 3; ++r) {
            if (r != n) requireEqual(pos(a, r), pos(b, r), "a reel that was not nudged");
            requireEqual(held(a, r), held(b, r), "a hold flag across a nudge");
        }
        checkKeysEvaluated();
        checkWinTest(b, bf, false);
        // Covers both ways of running out, the last nudge used and a win that cancels the rest.
        if (a.nudges == 0) {
            for (int r = 1; r <= 3; ++r) {
                require(!af.holdButton(r).enabled, "a hold button stays on with no nudge left");
            }
        }
    }

    void checkSpinTick(const Module1& b, const Face& bf, bool& grant) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;
        // The tick's own number is the one before the event, since handling the tick raises it or
        // sets it back to 1.
        const std::int64_t t = b.spincount;
        for (int n = 1; n <= 3; ++n) {
            const ReelWindow& shown = af.reelWindow(n);
            // A held reel neither steps nor draws, so its stop, its spinning position and its
            // window must all be as before the tick.
            if (held(b, n) != 0) {
                requireEqual(pos(a, n), pos(b, n), "a held reel's position");
                requireEqual(spinpos(a, n), spinpos(b, n), "a held reel's spinning position");
                require(shown == bf.reelWindow(n), "a held reel was repainted");
                continue;
            }
            const int steps = stepsAt(n, t);
            requireEqual(spinpos(a, n), down(spinpos(b, n), steps), "a spinning position after a tick");
            // In a draw tick any stop is accepted here, because the monkey does not know the drawn
            // number; checkAlways still requires it to lie within 1 to 10.
            if (!drawsAt(n, t)) requireEqual(pos(a, n), pos(b, n), "a stop position outside its draws");
            // A draw decides the window even when the reel also steps: reel 1 in tick 3 shows its
            // new stop, not its spinning position. Without a draw a moving reel shows its spinning
            // position, as reel 2 does in tick 3. With neither, as for reel 1 in tick 9, the
            // window stays.
            const ReelWindow expected = drawsAt(n, t) ? windowAt(strip(a, n), pos(a, n))
                                        : steps > 0   ? windowAt(strip(a, n), spinpos(a, n))
                                                      : bf.reelWindow(n);
            require(shown == expected, "a reel shows another window than its tick paints");
        }
        if (t < 11) {
            requireEqual(a.spincount, t + 1, "the tick number");
            require(af.spin.enabled, "the spin stopped before its eleventh tick");
            return;
        }

        // The end of the spin.
        require(!af.spin.enabled, "the spin runs on after its eleventh tick");
        // Ticks 1 to 10 have returned by now. The holds are used up by the spin they were made
        // for, so all flags must be 0 whatever the line shows.
        require(!heldAny(a), "a hold outlives its spin");
        checkKeysEvaluated();
        checkWinTest(b, bf, true);
        requireEqual(a.winning, std::int64_t{0}, "winning after the end of a spin");
        // An enabled hold button alone does not tell the two offers apart; nudgemode does.
        const bool holdsOffered = af.hold01.enabled && a.nudgemode == 0;
        if (a.goesleft >= 1) {
            require(af.Start.enabled, "Start stays off at the end of a spin with goes left");
            if (holdsOffered) {
                // Looks at winning and nudges before the tick: a win by nudge sets winning to 1,
                // which rules out holds after the next spin, and that same spin's end sets it back
                // to 0.
                require(b.winning == 0 && b.nudges == 0 && !lineWins(a), "holds offered after a win or with nudges");
                requireEqual(af.stats.caption, std::string("Hold now!"), "stats when holds are offered");
            } else if (a.nudges >= 1) {
                // Tells checkDigits that the digits below the count must be lit now, and not
                // merely allowed to be.
                grant = true;
                require(af.hold01.enabled && a.nudgemode == 1, "nudges offered without hold buttons to nudge");
                requireEqual(af.stats.caption, std::string("Nudge Now!"), "stats when nudges are offered");
            } else {
                require(!af.hold01.enabled, "a hold button on without an offer");
                requireEqual(af.stats.caption, std::to_string(a.bank), "stats without an offer");
            }
        } else {
            // No go is left, so neither an offer nor Start may invite another play and nothing may
            // blink.
            ++coverage_.gameOvers;
            require(!af.Start.enabled && !af.cancel.enabled && !af.hold01.enabled && !af.hold02.enabled &&
                        !af.hold03.enabled,
                    "a button stays on at game over");
            requireEqual(a.nudges, std::int64_t{0}, "nudges at game over");
            require(!af.buttonflash.enabled, "the buttons blink at game over");
        }
    }

    void checkWinflashTick(const Module1& b, const Face& bf) {
        Module1 m = b;
        Face f = bf;
        // Each tick pays one unit, and the tick that finds nothing owed closes the count-up. A
        // prize of 10 therefore takes ten paying ticks and an eleventh to close.
        if (owed_ > 0) {
            --owed_;
            m.bank += 1;
            m.countup += 1;
        } else {
            if (bf.spin.enabled) ++coverage_.closingTicksInSpin;
            m.countup = 0;
            f.winflash.enabled = false;
            f.goes.caption = std::to_string(m.goesleft);
            // Start comes back only with a go left and the reels at rest; otherwise it keeps the
            // state it had, so a count-up ending during a spin does not allow a second Start.
            if (m.goesleft >= 1 && !bf.spin.enabled) f.Start.enabled = true;
            f.buttonflash = machine_.face.buttonflash;  // the closing tick's blink is not the question here
        }
        // Written on paying and closing ticks alike, so the bank also replaces an offer's text
        // while the count-up runs.
        f.stats.caption = std::to_string(m.bank);
        requireSame(machine_.m, m, "a count-up tick");
        requireSame(machine_.face, f, "a count-up tick");
    }

    void checkNew(const Module1& b, const Face& bf) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;
        if (bf.spin.enabled) ++coverage_.newsInSpin;
        if (bf.winflash.enabled) ++coverage_.newsInCountUp;
        // The expected figures start again with the game. An unpaid prize is dropped with them, so
        // owed_ must be 0 before checkAlways compares it with the bank.
        won_ = 0;
        owed_ = 0;
        goes_ = 50;
        requireEqual(a.bank, std::int64_t{0}, "the bank after New");
        requireEqual(a.countup, std::int64_t{0}, "countup after New");
        requireEqual(a.nudges, std::int64_t{0}, "nudges after New");
        // New may arrive in the middle of a spin, a count-up or a nudge offer, and a timer still
        // running would carry the old game into the new one.
        require(!af.spin.enabled && !af.winflash.enabled && !af.nudgeflash.enabled, "a timer runs on after New");
        require(af.Start.enabled && af.buttonflash.enabled, "Start is not on and blinking after New");
        require(!af.cancel.enabled && !af.hold01.enabled && !af.hold02.enabled && !af.hold03.enabled,
                "a hold button or cancel is on after New");
        requireEqual(af.stats.caption, std::string("0"), "stats after New");
        requireEqual(af.goes.caption, std::string("50"), "goes after New");
        // The reels are not reset by New: holds, stops, keys and key lamps carry over, so a reel
        // held before New is still held in the next spin.
        for (int n = 1; n <= 3; ++n) {
            requireEqual(held(a, n), held(b, n), "a hold flag across New");
            requireEqual(pos(a, n), pos(b, n), "a stop position across New");
            requireEqual(key(a, n), key(b, n), "a key across New");
            require(af.keyLamps(n) == bf.keyLamps(n), "a key lamp changed by New");
        }
        requireEqual(a.winning, b.winning, "winning across New");
        requireEqual(a.nudgemode, b.nudgemode, "nudgemode across New");
    }

    // Builds the expected result for the keyword. A word no branch matches changes nothing, so the
    // comparison at the end then demands an untouched game.
    void checkConsole(const Event& e, const Module1& b, const Face& bf, bool& grant) {
        const bool spinning = bf.spin.enabled;
        Module1 m = b;
        Face f = bf;
        if (e.word == "holds") {
            m.nudgemode = 0;
            for (int n = 1; n <= 3; ++n) {
                // During a spin the offer sets mode, texts and timers but leaves the buttons off,
                // as none may be on while the reels turn.
                f.holdButton(n).enabled = !spinning;
                f.holdButton(n).caption = f.holdButton(n).owntext;
            }
            // Depends only on the spin and not on the goes left, so the console can turn Start on
            // after game over. Its caption is left as it was and may be blank.
            f.Start.enabled = !spinning;
            disable(f.cancel);
            f.stats.caption = "Hold now!";
            f.buttonflash.enabled = true;
        } else if (e.word == "nudges") {
            grant = true;
            // The number granted is random, so it is taken from the machine and only its range is
            // checked; the rest must then agree with it.
            const std::int64_t granted = machine_.m.nudges;
            require(granted >= 1 && granted <= 3, "the console granted no 1 to 3 nudges");
            m.nudges = granted;
            m.nudgemode = 1;
            for (int n = 1; n <= 3; ++n) {
                f.holdButton(n).enabled = !spinning;
                f.holdButton(n).caption = f.holdButton(n).owntext;
            }
            // Not disable(): Start goes off without getting its text back, the exception that
            // checkAlways allows for.
            f.Start.enabled = false;
            disable(f.cancel);
            // Only lights digits. After a grant of 3 followed by one of 1, digits 1 and 2 stay lit
            // above the count, and checkDigits tracks them as stale. The limit of 3 keeps the
            // index valid if the range check above failed.
            for (std::int64_t i = 0; i < granted && i < 3; ++i) f.nudge_pic2[static_cast<std::size_t>(i)] = true;
            f.stats.caption = "Nudge Now!";
            f.nudgeflash.enabled = true;
            f.buttonflash.enabled = true;
        } else if (e.word == "start") {
            if (!spinning) f.Start.enabled = true;
            f.buttonflash.enabled = true;
        } else if (e.word == "sfall") {
            for (int row = 1; row <= 5; ++row) f.ladderRow(row) = {true, true, true};
        } else if (e.word == "sf") {
            const auto row = valueOf(e.sf[0]);
            const auto lamp = valueOf(e.sf[1]);
            const auto onoff = valueOf(e.sf[2]);
            // Row counts from 1 and lamp from 0. The answers " 3 ", "02" and "-1" switch on the
            // last lamp of row 3, since any number but 0 means on; "-0" means off.
            if (row && lamp && onoff && *row >= 1 && *row <= 5 && *lamp >= 0 && *lamp <= 2) {
                ++coverage_.lampsSwitched;
                f.ladderRow(static_cast<int>(*row))[static_cast<std::size_t>(*lamp)] = *onoff != 0;
            }
        }
        requireSame(machine_.m, m, "the console");
        requireSame(machine_.face, f, "the console");
    }

    // What holds after every event, whichever it was.
    void checkAlways(const Event& e, const Module1& b, const Face& bf) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;

        for (int n = 1; n <= 3; ++n) {
            require(pos(a, n) >= 1 && pos(a, n) <= positions, "a stop position outside 1 to 10");
            if (started_) {
                require(spinpos(a, n) >= 1 && spinpos(a, n) <= positions, "a spinning position outside 1 to 10");
            } else {
                requireEqual(spinpos(a, n), std::int64_t{0}, "a spinning position before the first spin");
            }
            require(held(a, n) == 0 || held(a, n) == 1, "a hold flag neither 0 nor 1");
            require(key(a, n) >= 0 && key(a, n) <= 3, "a key outside 0 to 3");
            for (std::int64_t k = 1; k <= 3; ++k) {
                // At most one lamp of a column is lit, the one whose number is the key. Key 0
                // leaves the column dark.
                require(af.keyLamps(n)[static_cast<std::size_t>(k - 1)] == (key(a, n) == k),
                        "a key column does not show its key");
            }
            // At rest a reel shows its stop position; while it spins, its stop or its spinning position.
            const ReelWindow& shown = af.reelWindow(n);
            const ReelWindow atRest = windowAt(strip(a, n), pos(a, n));
            // A held reel counts as at rest even during a spin, since it is not repainted.
            if (!af.spin.enabled || held(a, n) != 0) {
                require(shown == atRest, "a reel at rest does not show its stop position");
            } else {
                // The stop is still a valid picture before the first tick and in a draw tick; in
                // the others a moving reel shows where it is passing.
                require(shown == atRest || shown == windowAt(strip(a, n), spinpos(a, n)),
                        "a spinning reel shows neither its stop nor its spinning position");
            }
        }
        require(a.nudges >= 0 && a.nudges <= 3, "nudges outside 0 to 3");
        // Holds in both directions: the timer may neither run without nudges nor stop while some
        // are left, even after the console has switched to holds.
        requireEqual(af.nudgeflash.enabled, a.nudges >= 1, "nudgeflash on exactly while nudges are left");
        require(a.winning == 0 || a.winning == 1, "winning neither 0 nor 1");
        require(a.nudgemode == 0 || a.nudgemode == 1, "nudgemode neither 0 nor 1");
        if (af.spin.enabled) {
            // The number is that of the next tick to come, so it must be back at 1 between spins
            // for the next one to run in full.
            require(a.spincount >= 1 && a.spincount <= 11, "the tick number outside 1 to 11");
        } else {
            requireEqual(a.spincount, std::int64_t{1}, "the tick number between spins");
        }
        require(a.spintick >= 0 && a.spintick <= 11, "spintick outside 0 to 11");

        // Buttons.
        if (af.spin.enabled) {
            require(!af.Start.enabled && !af.hold01.enabled && !af.hold02.enabled && !af.hold03.enabled &&
                        !af.cancel.enabled,
                    "a button is on while the reels spin");
        }
        // The two arrays run in parallel. Start must stay at index 0, because the rule about
        // disabled buttons below skips that index.
        const Button* buttons[] = {&af.Start, &af.hold01, &af.hold02, &af.hold03, &af.cancel};
        const char* const owntexts[] = {"Start / Gamble", "Hold / Nudge", "Hold / Nudge", "Hold / Nudge", "Cancel"};
        for (std::size_t i = 0; i < 5; ++i) {
            const Button& button = *buttons[i];
            requireEqual(button.owntext, std::string(owntexts[i]), "a button's own text");
            require(button.caption == button.owntext || button.caption.empty(),
                    "a caption neither the button's own text nor empty");
            if (i > 0 && !button.enabled) {
                require(button.caption == button.owntext, "a disabled button does not show its own text");
            }
        }
        if (!af.Start.enabled && af.Start.caption.empty()) {
            // Only holdson disables Start without restoring its text, and
            // nothing empties a disabled button.
            const bool holdson =
                e.kind == Kind::SpinTick || (e.kind == Kind::Cheat && (e.word == "holds" || e.word == "nudges"));
            // A blank, disabled Start must have been blank already: it was blanked by a blink
            // while enabled and then switched off as it stood.
            require(bf.Start.caption.empty(), "a disabled Start went blank");
            require(holdson || !bf.Start.enabled, "Start was disabled blank by another procedure than holdson");
        }
        if (af.cancel.enabled) {
            require(a.nudgemode == 0 && heldAny(a), "cancel is on with no hold to cancel");
        }
        if (a.nudgemode != 0 && (af.hold01.enabled || af.hold02.enabled || af.hold03.enabled)) {
            require(a.nudges >= 1, "a hold button nudges with no nudge left");
        }

        // Counts and labels.
        requireEqual(a.goesleft, goes_, "goesleft");
        requireEqual(af.goes.caption, std::to_string(a.goesleft), "the goes label");
        require(af.stats.caption == std::to_string(a.bank) || af.stats.caption == "Hold now!" ||
                    af.stats.caption == "Nudge Now!",
                "stats shows neither the bank nor an offer");
        // Prizes only add, so New answered Yes is the one event that may lower the bank.
        require(a.bank >= b.bank || (e.kind == Kind::New && e.yes), "the bank fell");
        // After three paying ticks of a prize of 10, won_ is 10 and owed_ is 7, so the bank must
        // be 3. A unit paid twice or lost breaks this at once.
        requireEqual(a.bank, won_ - owed_, "the bank against the prizes won since New less what is owed");
        if (af.winflash.enabled) {
            // Ties the game's own counters to the expected debt. A second win during a count-up
            // must therefore raise the prize and keep countup, or units would be lost.
            requireEqual(a.prize - a.countup, owed_, "what the count-up still owes");
        } else {
            requireEqual(owed_, std::int64_t{0}, "prize left unpaid when the count-up stopped");
            requireEqual(a.countup, std::int64_t{0}, "countup while no count-up runs");
        }
        require(a.countup >= 0 && a.countup <= a.prize, "countup outside 0 to prize");
        // Catches a prize or count-up that starts without a line being tested. Only a spin tick or
        // a hold click used as a nudge may do so.
        if (a.prize != b.prize || (af.winflash.enabled && !bf.winflash.enabled)) {
            const bool winTest = e.kind == Kind::SpinTick || (holdReel(e.kind) != 0 && b.nudgemode != 0);
            require(winTest, "a prize set outside a win test");
        }

        // Lamps and the desktop.
        for (int row = 1; row <= 5; ++row) {
            // For the console, checkConsole has already compared the whole face, lamps included.
            if (e.kind == Kind::Cheat) break;
            require(af.ladderRow(row) == bf.ladderRow(row), "a ladder lamp changed outside the console");
        }
        requireEqual(desktop_.unloaded, exits_, "unloads against Exit answered Yes");
        requireEqual(desktop_.minimized, minimizes_, "minimisations against Minimize");
    }

    // Lit digits stand below the count, except those an earlier grant left
    // above a smaller new count.
    void checkDigits(const Face& bf, bool grant, bool clearedFirst) {
        const Module1& a = machine_.m;
        const Face& af = machine_.face;
        // Digits below the count may be lit or dark between grants, because nudgeflash blinks
        // them. Only a digit at or above the count needs a reason to be lit, and stale_ keeps that
        // reason.
        for (std::size_t i = 0; i < 3; ++i) {
            const bool below = static_cast<std::int64_t>(i) < a.nudges;
            if (grant) {
                if (below) require(af.nudge_pic2[i], "a granted nudge digit is dark");
                else require(af.nudge_pic2[i] == (bf.nudge_pic2[i] && !clearedFirst),
                             "a grant changed a digit above its count");
                // Remembers a digit the grant left lit above its count. The other branch forgets
                // it once it goes dark, so it cannot light again without a new grant.
                stale_[i] = !below && af.nudge_pic2[i];
            } else {
                if (!below && af.nudge_pic2[i]) require(stale_[i], "a digit lit at or above the nudges left");
                stale_[i] = stale_[i] && af.nudge_pic2[i];
            }
        }
        // Stale digits are no exception here: when the last nudge goes, all three must be out.
        if (a.nudges == 0) require(af.nudge_pic2 == LampArray{false, false, false}, "a digit lit with no nudge left");
    }

    // Gives everything needed to repeat the run and see the fault: the seed, the event's index,
    // each broken rule, the recent events and the state on both sides of the last one.
    std::string report(std::int64_t index, const Module1& before, const Face& beforeFace) const {
        std::ostringstream out;
        out << "seed " << seed_ << ", event " << index << " broke:\n";
        for (const std::string& fault : faults_) out << "  - " << fault << '\n';
        out << "the last events:\n";
        for (const auto& [i, e] : history_) out << "  #" << i << ' ' << describe(e) << '\n';
        out << "before it: " << describe(before) << "\n           " << describe(beforeFace) << '\n';
        out << "after it:  " << describe(machine_.m) << "\n           " << describe(machine_.face) << '\n';
        return out.str();
    }

    std::uint32_t seed_;
    std::mt19937_64 picks_;
    zorvane::DefaultRandom random_;
    MonkeyDialogs dialogs_;
    zorvane::testing::CountingDesktop desktop_;
    // Keep this below random_, dialogs_ and desktop_: it is built from references to them, and
    // members are built in the order they are declared.
    Machine machine_;

    // What the game should show, kept by the checks alone.
    std::int64_t won_ = 0;   // every prize won since the last New
    std::int64_t owed_ = 0;  // of which the bank has not yet received
    std::int64_t goes_ = 0;
    int exits_ = 0;
    int minimizes_ = 0;
    bool started_ = false;
    // For each nudge digit, whether a grant left it lit above the count.
    std::array<bool, 3> stale_{};

    // Not cleared between events, since the first event with an entry here ends the run.
    std::vector<std::string> faults_;
    std::deque<std::pair<std::int64_t, Event>> history_;
    Coverage coverage_;
};

// ---------------------------------------------------------------------------

// The events per run, over every reel set and seed together.
std::int64_t eventsPerRun() {
    const char* text = std::getenv("ZORVANE_MONKEY_EVENTS");
    // Unset and empty both mean the default, so an empty setting in a build script is no error.
    if (text == nullptr || *text == '\0') return 1'000'000;
    char* end = nullptr;
    // strtoll reports an overflow only through errno and does not reset it on success, so a value
    // left by an earlier call would look like one.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // The test of *end rejects trailing text such as "10k", which strtoll would otherwise read as
    // 10.
    if (errno != 0 || *end != '\0' || value < 1) {
        // Marks the test as failed but still returns the default, so the rules are checked all the
        // same.
        ADD_FAILURE() << "ZORVANE_MONKEY_EVENTS is no positive whole number: '" << text << "'";
        return 1'000'000;
    }
    return value;
}

struct ReelSet {
    const char* name;
    std::array<const char*, 3> strips;  // none: the shipped reels
    std::uint32_t firstSeed;
    bool wins;
    bool countUpsEnd;  // false where every spin wins before the last prize is paid
};

// The first seeds lie far enough apart that the sets share no seed. In the last set the reels have
// no symbol in common, so no count-up ever starts and both flags are false.
const ReelSet reelSets[] = {
    {"shipped", {nullptr, nullptr, nullptr}, 101, true, true},
    // Every line wins 100.
    {"sevens", {"0000000000", "0000000000", "0000000000"}, 201, true, false},
    // One line in four wins, paid by reel 1's position.
    {"lemonsAndWheels", {"6767676767", "6767676767", "6767676767"}, 301, true, true},
    // Every offer, never a win.
    {"neverALine", {"0000000000", "1111111111", "2222222222"}, 401, false, false},
};
// Must stay within the gap between first seeds, and enters the division of the events per run.
constexpr std::uint32_t seedsPerSet = 2;

// Found by GoogleTest through the type's namespace, so a failure shows the set's name instead of
// the bytes of the struct.
void PrintTo(const ReelSet& set, std::ostream* out) { *out << set.name; }

class MachineMonkey : public ::testing::TestWithParam<ReelSet> {};

TEST_P(MachineMonkey, keepsEveryRuleWhateverThePlayerTheTimersAndTheConsoleDo) {
    const ReelSet& set = GetParam();
    // Declared outside the if so the folder object outlives every monkey that is given its path.
    std::optional<zorvane::testing::ReelFolder> own;
    std::string folder = ZORVANE_SOURCE_DIR;
    if (set.strips[0] != nullptr) {
        own.emplace(set.strips[0], set.strips[1], set.strips[2]);
        folder = own->folder();
    }
    const std::int64_t total = eventsPerRun();
    const auto runs = static_cast<std::int64_t>(std::size(reelSets) * seedsPerSet);
    // Rounds up, so each run has at least one event however small the total. Four sets with two
    // seeds make 8 runs: a million gives 125000 each, and a total of 10 gives 2.
    const std::int64_t events = (total + runs - 1) / runs;

    Coverage coverage;
    for (std::uint32_t seed = set.firstSeed; seed < set.firstSeed + seedsPerSet; ++seed) {
        Monkey monkey(seed, folder);
        const auto fault = monkey.play(events);
        // The message is built only on failure, so *fault is not read when the run found nothing.
        // The assertion leaves the test at once, and later seeds of the set are not run.
        ASSERT_FALSE(fault.has_value()) << "reels " << set.name << ", " << events << " events per seed, " << *fault;
        coverage.add(monkey.coverage());
    }

    // A run too short to reach the situations proves little; say so rather than pass silently.
    if (events < 50'000) {
        std::cout << "[ info     ] " << events << " events per seed: too few to require every situation\n";
        // The rules were still checked after every event; only the demand that each situation
        // occurred is dropped.
        return;
    }
    // Guards against a run that passes because it never got anywhere: without holds, nudges or
    // game overs the checks for them would not have been used. Summed over both seeds, so one seed
    // alone may miss a situation.
    EXPECT_GT(coverage.holdsMade, 0);
    EXPECT_GT(coverage.cancels, 0);
    EXPECT_GT(coverage.nudgesMade, 0);
    EXPECT_GT(coverage.newsInSpin, 0);
    EXPECT_GT(coverage.consoleInSpin, 0);
    EXPECT_GT(coverage.gameOvers, 0);
    EXPECT_GT(coverage.lampsSwitched, 0);
    EXPECT_GT(coverage.disabledClicks, 0);
    EXPECT_GT(coverage.exits, 0);
    // Asked only of sets that can form a winning line; the set without one would fail here by
    // design.
    if (set.wins) {
        EXPECT_GT(coverage.spinWins, 0);
        EXPECT_GT(coverage.nudgeWins, 0);
        EXPECT_GT(coverage.winsWhileCountingUp, 0);
        EXPECT_GT(coverage.newsInCountUp, 0);
    }
    if (set.countUpsEnd) {
        EXPECT_GT(coverage.closingTicksInSpin, 0);
    }
}

// Makes one test for each reel set, named after it. GoogleTest accepts only letters, digits and
// underscores in these names and wants them unique, so a new set's name must keep to that.
INSTANTIATE_TEST_SUITE_P(ReelSets, MachineMonkey, ::testing::ValuesIn(reelSets),
                         [](const ::testing::TestParamInfo<ReelSet>& info) { return std::string(info.param.name); });

} // namespace
