// The switch procedures that set the buttons and blink timers in groups, the
// button blink, the nudge digits and the count labels.

#include "game_fixture.h"
#include "machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using testing::Game;

// Calls the machine's small switch procedures directly, without a go around them, and compares the
// face and the variables before and after. A table-driven test covers what each procedure sets and
// what it leaves alone. Later tests chain the procedures with steps of the button blink, where the
// order of calls matters: a caption emptied by the blink can outlast the call that disables its
// button or stops the blink, since some procedures restore a button's own text and others keep
// what is there. The fixture gives every test a freshly loaded game, with draws scripted for
// nudgeson.
const std::string start = "Start / Gamble";
const std::string hold = "Hold / Nudge";

// The game on the shipped strips, loaded.
class Switches : public ::testing::Test {
protected:
    // Runs the blink step as the timer would: only while it is on.
    void blink() { game.blink(); }

    // Must stay the first of the three members: the references below bind to parts of it, and
    // members are initialised in the order they are declared.
    Game game{"5836147205", "6415803762", "3748025618"};
    Machine& machine = game.machine;
    testing::ScriptedRandom& random = game.random;
};

// What a procedure does to one button: left alone, or switched with its
// caption kept or set back to its own text.
enum class To { Same, OnAsIs, OffAsIs, OnOwn, OffOwn };
// The same idea for a blink timer, which has no caption and so needs just three outcomes.
enum class Blink { Same, On, Off };

// Works out the button a procedure should leave behind. Starting from a copy keeps the caption in
// the AsIs cases, so a caption the blink has emptied is expected to stay empty.
Button expected(const Button& before, To to) {
    Button after = before;
    switch (to) {
    case To::Same: break;
    case To::OnAsIs: after.enabled = true; break;
    case To::OffAsIs: after.enabled = false; break;
    case To::OnOwn: after.enabled = true; after.caption = after.owntext; break;
    case To::OffOwn: after.enabled = false; after.caption = after.owntext; break;
    }
    return after;
}

// The overload for timers. A switched timer does not depend on its earlier state, so it is built
// from the new one alone.
Timer expected(const Timer& before, Blink blink) {
    if (blink == Blink::Same) return before;
    return Timer{blink == Blink::On};
}

// Runs every procedure from two opposite faces, because a switch that turns something on cannot be
// seen on a face where it is on already.
TEST_F(Switches, eachProcedureSetsItsButtonsAndBlinkTimersAndLeavesTheRest) {
    struct Row {
        const char* name;
        void (Machine::*procedure)();
        To start, holds, cancel;
        Blink buttonflash, nudgeflash;
        bool showsCounts;
        std::int64_t nudgemode = -1, nudges = -1;  // -1: unchanged
        bool digitsChange = false;                  // to the nudges left
    };
    // Start is treated in two ways: holdson and nudgeson disable it with its caption as it stands,
    // blank or not, while startoff gives it its text back. The blink differs as well: nudgesoff
    // leaves it running, holdsoff stops it.
    const std::vector<Row> rows = {
        {"holdson", &Machine::holdson, To::OffAsIs, To::OnOwn, To::OffOwn, Blink::On, Blink::Same, false, 0},
        {"holdsoff", &Machine::holdsoff, To::Same, To::OffOwn, To::Same, Blink::Off, Blink::Same, true},
        {"nudgeson", &Machine::nudgeson, To::OffAsIs, To::OnOwn, To::OffOwn, Blink::On, Blink::On, false, 1, 3,
         true},
        {"nudgesoff", &Machine::nudgesoff, To::Same, To::OffOwn, To::Same, Blink::On, Blink::Off, true, -1, 0, true},
        {"starton", &Machine::starton, To::OnAsIs, To::Same, To::Same, Blink::On, Blink::Same, false},
        {"startoff", &Machine::startoff, To::OffOwn, To::Same, To::Same, Blink::Off, Blink::Same, false},
        {"canceloff", &Machine::canceloff, To::Same, To::Same, To::OffOwn, Blink::Off, Blink::Same, false},
        {"screenstats", &Machine::screenstats, To::Same, To::Same, To::Same, Blink::Same, Blink::Same, true},
    };

    // Two faces to start from, so that every switch shows against its opposite:
    // everything on and blinked blank, and everything off.
    Face allOn = machine.face;
    // Empty captions tell the Own outcomes from the AsIs ones; with the texts in place both would
    // look the same.
    for (Button* b : {&allOn.Start, &allOn.hold01, &allOn.hold02, &allOn.hold03, &allOn.cancel}) {
        b->enabled = true;
        b->caption.clear();
    }
    allOn.buttonflash.enabled = true;
    allOn.nudgeflash.enabled = true;
    // Two lit digits match the two nudges set for this face in the loop, so nudgeson has to light
    // the third and nudgesoff has to darken both.
    allOn.nudge_pic2 = {true, true, false};
    allOn.stats.caption = "Hold now!";
    Face allOff = machine.face;
    for (Button* b : {&allOff.Start, &allOff.hold01, &allOff.hold02, &allOff.hold03, &allOff.cancel}) {
        b->enabled = false;
    }
    allOff.buttonflash.enabled = false;
    allOff.nudgeflash.enabled = false;
    allOff.stats.caption = "Nudge Now!";

    Module1 state = machine.m;
    state.bank = 70;
    // A negative count makes sure the goes label shows the sign and is not cut off at 0.
    state.goesleft = -3;
    state.held1 = 1;  // the switches never touch the holds
    state.held3 = 1;

    for (const Face& before : {allOn, allOff}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (before.Start.enabled ? " from all on" : " from all off"));
            machine.face = before;
            machine.m = state;
            // The mode starts at 1 on one face and 0 on the other, so the 0 written by holdson and
            // the 1 written by nudgeson each show as a change once.
            machine.m.nudgemode = before.Start.enabled ? 1 : 0;
            machine.m.nudges = before.Start.enabled ? 2 : 0;
            const Module1 old = machine.m;
            // Among these procedures nudgeson is the one given a draw, for the number of nudges.
            // The empty queue at the end shows that both of its runs took theirs.
            if (row.procedure == &Machine::nudgeson) random.pushNudges(3);

            std::invoke(row.procedure, machine);

            // The expected face is the old one with just the row's changes applied, so whatever
            // the row does not mention is expected to stay.
            Face want = before;
            want.Start = expected(before.Start, row.start);
            want.hold01 = expected(before.hold01, row.holds);
            want.hold02 = expected(before.hold02, row.holds);
            want.hold03 = expected(before.hold03, row.holds);
            want.cancel = expected(before.cancel, row.cancel);
            want.buttonflash = expected(before.buttonflash, row.buttonflash);
            want.nudgeflash = expected(before.nudgeflash, row.nudgeflash);
            if (row.showsCounts) {
                want.stats.caption = "70";
                want.goes.caption = "-3";
            }
            // Three nudges light all three digits; the other row with this mark is nudgesoff,
            // whose 0 nudges leave them dark.
            if (row.digitsChange) want.nudge_pic2 = row.nudges == 3 ? LampArray{true, true, true} : LampArray{};

            const Face& got = machine.face;
            EXPECT_EQ(got.Start, want.Start) << "Start: " << got.Start.enabled << " \"" << got.Start.caption << '"';
            EXPECT_EQ(got.hold01, want.hold01);
            EXPECT_EQ(got.hold02, want.hold02);
            EXPECT_EQ(got.hold03, want.hold03);
            EXPECT_EQ(got.cancel, want.cancel);
            EXPECT_EQ(got.buttonflash, want.buttonflash) << "buttonflash " << got.buttonflash.enabled;
            EXPECT_EQ(got.nudgeflash, want.nudgeflash) << "nudgeflash " << got.nudgeflash.enabled;
            EXPECT_EQ(got.stats, want.stats) << got.stats.caption;
            EXPECT_EQ(got.goes, want.goes) << got.goes.caption;
            EXPECT_EQ(got.nudge_pic2, want.nudge_pic2);
            // The checks above name the part that went wrong. This one covers the rest of the
            // face, such as the reel windows and the ladder lamps.
            EXPECT_TRUE(got == want) << "something else on the face changed";

            EXPECT_EQ(machine.m.nudgemode, row.nudgemode < 0 ? old.nudgemode : row.nudgemode);
            EXPECT_EQ(machine.m.nudges, row.nudges < 0 ? old.nudges : row.nudges);
            EXPECT_EQ(machine.m.held1, 1);
            EXPECT_EQ(machine.m.held2, 0);
            EXPECT_EQ(machine.m.held3, 1);
            EXPECT_EQ(machine.m.bank, 70);
            EXPECT_EQ(machine.m.goesleft, -3);
        }
    }
    EXPECT_EQ(random.left(), 0u);
}

// Each enabled button flips by its own caption: an empty one gets its text, any other is emptied.
// Buttons that start out of step therefore stay out of step, and two steps bring the face back.
TEST_F(Switches, blinkTogglesEachEnabledButtonInItsOwnPhaseAndSkipsDisabledOnes) {
    Face& face = machine.face;
    face.Start = Button(start);  // enabled, showing its text
    face.hold01.enabled = true;
    face.hold01.caption = "";
    face.hold02.enabled = false;  // disabled with an empty face: it must stay so
    face.hold02.caption = "";
    face.hold03.enabled = true;
    face.cancel.enabled = true;
    face.cancel.caption = "";
    face.buttonflash.enabled = true;
    const Face before = face;

    blink();
    EXPECT_EQ(face.Start.caption, "");
    EXPECT_EQ(face.hold01.caption, hold);
    EXPECT_EQ(face.hold02.caption, "");
    EXPECT_EQ(face.hold03.caption, "");
    EXPECT_EQ(face.cancel.caption, "Cancel");

    blink();
    EXPECT_TRUE(face == before) << "two blink steps did not bring every caption back";
}

TEST_F(Switches, blinkWithNoButtonEnabledChangesNothing) {
    // A nudge offer played out with no starton after it: everything is off,
    // yet nudgesoff leaves the blink running.
    random.pushNudges(1);
    // The pair leaves the hold buttons disabled again, and nudgeson has disabled Start, so the
    // running blink finds nothing to toggle.
    machine.nudgeson();
    machine.nudgesoff();
    ASSERT_TRUE(machine.face.buttonflash.enabled);
    ASSERT_FALSE(machine.face.Start.enabled);
    const Face before = machine.face;
    blink();
    EXPECT_TRUE(machine.face == before);
}

// holdson disables Start without restoring its text, so a Start caught in its blank phase stays
// blank.
TEST_F(Switches, holdsonAfterTheBlinkEmptiedStartKeepsItBlankUntilStartonAndTheNextStep) {
    Face& face = machine.face;
    blink();
    ASSERT_EQ(face.Start.caption, "");

    machine.holdson();
    EXPECT_FALSE(face.Start.enabled);
    EXPECT_EQ(face.Start.caption, "");
    blink();
    EXPECT_EQ(face.Start.caption, "") << "a disabled Start took part in the blink";
    EXPECT_EQ(face.hold01.caption, "");

    // starton does not restore the text either. It comes back with the next blink step, which
    // takes the empty caption as its turn to show.
    machine.starton();
    EXPECT_TRUE(face.Start.enabled);
    EXPECT_EQ(face.Start.caption, "");
    blink();
    EXPECT_EQ(face.Start.caption, start);
}

// Unlike holdson, startoff puts the text back, so a later starton begins with it visible and the
// first blink step empties it.
TEST_F(Switches, startonAfterStartoffShowsItsTextThenBlinks) {
    Face& face = machine.face;
    blink();
    machine.startoff();
    EXPECT_FALSE(face.Start.enabled);
    EXPECT_EQ(face.Start.caption, start);

    machine.starton();
    EXPECT_TRUE(face.Start.enabled);
    EXPECT_EQ(face.Start.caption, start);
    blink();
    EXPECT_EQ(face.Start.caption, "");
    blink();
    EXPECT_EQ(face.Start.caption, start);
}

// Both procedures stop the button blink without touching Start. If that happens in the blank
// phase, Start stays enabled with no text, and no blink step comes to refill it.
TEST_F(Switches, canceloffOrHoldsoffStopsTheBlinkWithStartLeftBlank) {
    for (void (Machine::*stop)() : {&Machine::canceloff, &Machine::holdsoff}) {
        machine.starton();
        blink();
        ASSERT_EQ(machine.face.Start.caption, "");

        std::invoke(stop, machine);
        EXPECT_FALSE(machine.face.buttonflash.enabled);
        EXPECT_TRUE(machine.face.Start.enabled);
        EXPECT_EQ(machine.face.Start.caption, "");

        // startoff restores the text, which also gives the second pass of the loop the same
        // starting point as the first.
        machine.startoff();
        EXPECT_FALSE(machine.face.Start.enabled);
        EXPECT_EQ(machine.face.Start.caption, start);
    }
}

TEST_F(Switches, nudgesonLightsAsManyDigitsAsItGivesNudges) {
    struct Case {
        double draw;
        std::int64_t nudges;
        LampArray digits;
    };
    // The draws sit on either side of each third: 0.3333 * 3 = 0.9999 still gives one nudge, 0.34
    // * 3 = 1.02 gives two, and 0.67 * 3 = 2.01 gives three.
    const std::vector<Case> cases = {
        {0.0, 1, {true, false, false}},    {0.3333, 1, {true, false, false}}, {0.34, 2, {true, true, false}},
        {0.6666, 2, {true, true, false}},  {0.67, 3, {true, true, true}},     {0.9999, 3, {true, true, true}},
    };
    for (const auto& c : cases) {
        // Darkens the digits of the case before. nudgeson only lights digits, so without this a
        // case with fewer nudges would still show the higher ones.
        machine.nudgesoff();
        random.push(c.draw);
        machine.nudgeson();
        EXPECT_EQ(machine.m.nudges, c.nudges) << "draw " << c.draw;
        EXPECT_EQ(machine.face.nudge_pic2, c.digits) << "draw " << c.draw;
        EXPECT_EQ(machine.m.nudgemode, 1);
    }
}

// nudgeson sets the count afresh instead of adding to it, but it lights digits 1 up to the new
// count and never darkens those above.
TEST_F(Switches, secondNudgesonTakesTheNewCountAndLeavesHigherDigitsLit) {
    random.pushNudges(3);
    machine.nudgeson();
    // Two of the three nudges played: only digit 1 is lit.
    machine.face.nudge_pic2 = {true, false, false};
    machine.m.nudges = 1;

    random.pushNudges(2);
    machine.nudgeson();
    EXPECT_EQ(machine.m.nudges, 2) << "the new count replaces what was left";
    EXPECT_EQ(machine.face.nudge_pic2, (LampArray{true, true, false}));

    // With all three digits lit, an offer of one nudge leaves digits 2 and 3 on: the count says 1
    // while the face still shows three.
    machine.face.nudge_pic2 = {true, true, true};
    random.pushNudges(1);
    machine.nudgeson();
    EXPECT_EQ(machine.m.nudges, 1);
    EXPECT_EQ(machine.face.nudge_pic2, (LampArray{true, true, true}));
}

TEST_F(Switches, screenstatsShowsTheCountsInPlainDecimals) {
    struct Case {
        std::int64_t bank, goesleft;
        const char *stats, *goes;
    };
    // The last bank needs more than 32 bits and must appear in full, with no separators or
    // exponent; the goes below 0 must keep their sign.
    const std::vector<Case> cases = {
        {0, 50, "0", "50"},
        {1230, 0, "1230", "0"},
        {5, -1, "5", "-1"},
        {9000000000000, -12, "9000000000000", "-12"},
    };
    for (const auto& c : cases) {
        // An offer text is in the label first, so the test also shows that screenstats overwrites
        // it.
        machine.face.stats.caption = "Hold now!";
        machine.m.bank = c.bank;
        machine.m.goesleft = c.goesleft;
        machine.screenstats();
        EXPECT_EQ(machine.face.stats.caption, c.stats);
        EXPECT_EQ(machine.face.goes.caption, c.goes);
    }
}

} // namespace
} // namespace zorvane
