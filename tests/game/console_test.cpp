// The keyword console: its command words, the ladder lamps, and the numbers
// its boxes read.

#include "face.h"
#include "game_fixture.h"
#include "machine.h"
#include "module1.h"
#include "wholenumber.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvane {
namespace {

using testing::Asked;
using testing::asked;
using testing::fields;
using testing::Game;

using Change = std::function<void(Face&, Module1&)>;

void nothing(Face&, Module1&) {}

// What the word \"holds\" should change. Start comes on along with the hold buttons, and nudgemode
// 0 makes those buttons hold instead of nudge. The nudge count and its digits are left out on
// purpose of the comparison: they must stay as they were.
void holdsOn(Face& f, Module1& m) {
    for (int reel = 1; reel <= 3; ++reel) f.holdButton(reel).enabled = true;
    f.Start.enabled = true;
    f.stats.caption = "Hold now!";
    f.buttonflash.enabled = true;
    m.nudgemode = 0;
}

// The count and the digits are separate arguments because a second, smaller offer leaves more
// digits lit than it has nudges. Start is not touched, so it is expected to stay off after game
// over.
Change nudgesOn(std::int64_t count, LampArray digits) {
    // Captured by value: the returned function is kept in the case table and runs long after count
    // and digits are gone.
    return [=](Face& f, Module1& m) {
        for (int reel = 1; reel <= 3; ++reel) f.holdButton(reel).enabled = true;
        f.stats.caption = "Nudge Now!";
        f.nudge_pic2 = digits;
        f.nudgeflash.enabled = true;
        f.buttonflash.enabled = true;
        m.nudges = count;
        m.nudgemode = 1;
    };
}

void startOn(Face& f, Module1&) {
    f.Start.enabled = true;
    f.buttonflash.enabled = true;
}

void allLit(Face& f, Module1&) {
    for (int row = 1; row <= 5; ++row) f.ladderRow(row) = {true, true, true};
}

// Rows count from 1 and places from 0, as in the console's own boxes. The change in before is
// applied first, so lamp(1, 0, false, allLit) lights all five rows and then darkens the first lamp
// of row 1.
Change lamp(int row, std::size_t place, bool shown, Change before = nothing) {
    return [=](Face& f, Module1& m) {
        before(f, m);
        f.ladderRow(row)[place] = shown;
    };
}

struct ConsoleCase {
    const char* name;
    std::vector<std::string> answers;  // to the boxes, in order
    int opened;                        // times the console is opened
    std::vector<int> nudgeCounts;      // what "nudges" draws
    Change change;                     // from the game-over face and state
};

// Game over is the start: Start, the hold buttons and the blink are all off,
// so every switch a word throws shows.
const ConsoleCase consoleCases[] = {
    {"holds", {"holds"}, 1, {}, holdsOn},
    {"nudges, without Start", {"nudges"}, 1, {2}, nudgesOn(2, {true, true, false})},
    {"start", {"start"}, 1, {}, startOn},
    {"sfall", {"sfall"}, 1, {}, allLit},
    {"sf 3 1 1", {"sf", "3", "1", "1"}, 1, {}, lamp(3, 1, true)},
    {"sf 3 1 1 then sf 3 1 0", {"sf", "3", "1", "1", "sf", "3", "1", "0"}, 2, {}, nothing},
    {"sf 5 2 7: any number but 0 is on", {"sf", "5", "2", "7"}, 1, {}, lamp(5, 2, true)},
    {"sf 4 0 -1", {"sf", "4", "0", "-1"}, 1, {}, lamp(4, 0, true)},
    {"sfall then sf 1 0 0", {"sfall", "sf", "1", "0", "0"}, 2, {}, lamp(1, 0, false, allLit)},
    {"sf row ' 2 '", {"sf", " 2 ", "1", "1"}, 1, {}, lamp(2, 1, true)},
    {"sf row 0", {"sf", "0", "1", "1"}, 1, {}, nothing},
    {"sf row 6", {"sf", "6", "1", "1"}, 1, {}, nothing},
    {"sf row x", {"sf", "x", "1", "1"}, 1, {}, nothing},
    {"sf row empty", {"sf", "", "1", "1"}, 1, {}, nothing},
    {"sf row 1.5", {"sf", "1.5", "1", "1"}, 1, {}, nothing},
    {"sf lamp 3", {"sf", "3", "3", "1"}, 1, {}, nothing},
    {"sf lamp -1", {"sf", "3", "-1", "1"}, 1, {}, nothing},
    {"sf lamp x", {"sf", "3", "x", "1"}, 1, {}, nothing},
    {"sf lamp empty", {"sf", "3", "", "1"}, 1, {}, nothing},
    {"sf lamp 1.5", {"sf", "3", "1.5", "1"}, 1, {}, nothing},
    // All lit first, so a switch answer taken for 0 would darken a lamp.
    {"sfall then sf 3 1 x", {"sfall", "sf", "3", "1", "x"}, 2, {}, allLit},
    {"sfall then sf 3 1 empty", {"sfall", "sf", "3", "1", ""}, 2, {}, allLit},
    {"sfall then sf 3 1 1.5", {"sfall", "sf", "3", "1", "1.5"}, 2, {}, allLit},
    {"Holds", {"Holds"}, 1, {}, nothing},
    {"HOLDS", {"HOLDS"}, 1, {}, nothing},
    {"' holds'", {" holds"}, 1, {}, nothing},
    {"'holds '", {"holds "}, 1, {}, nothing},
    {"Nudges", {"Nudges"}, 1, {}, nothing},
    {"'start '", {"start "}, 1, {}, nothing},
    {"SF", {"SF"}, 1, {}, nothing},
    {"'sf '", {"sf "}, 1, {}, nothing},
    {"sfal", {"sfal"}, 1, {}, nothing},
    {"'sfall '", {"sfall "}, 1, {}, nothing},
    {"empty, as Cancel gives", {""}, 1, {}, nothing},
    // The second draw replaces the count; the digits above it stay lit.
    {"nudges twice", {"nudges", "nudges"}, 2, {3, 1}, nudgesOn(1, {true, true, true})},
    {"holds while nudges are offered", {"nudges", "holds"}, 2, {2},
     [](Face& f, Module1& m) {
         // The order matters: holdsOn replaces the caption and sets nudgemode back to 0, while the
         // count of 2, the two lit digits and the nudge blink remain from nudgesOn.
         nudgesOn(2, {true, true, false})(f, m);
         holdsOn(f, m);
     }},
};

TEST(Console, eachAnswerDoesWhatItsWordSaysAndNothingMore) {
    for (const ConsoleCase& c : consoleCases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.playToGameOver();
        ASSERT_FALSE(g.face.Start.enabled);
        ASSERT_FALSE(g.face.buttonflash.enabled);
        // The expected result is a copy of the real state with the case's change applied.
        // Comparing the whole face and state afterwards also catches a word that changes something
        // it should not.
        Face expected = g.face;
        Module1 expectedState = g.m;
        c.change(expected, expectedState);
        // Boxes recorded before this point would spoil the count of boxes below.
        g.dialogs.asked.clear();
        g.dialogs.texts.assign(c.answers.begin(), c.answers.end());
        // Scripted in the order the openings use them: for \"nudges twice\" the first opening
        // takes 3 and the second takes 1.
        for (int count : c.nudgeCounts) g.random.pushNudges(count);

        for (int run = 0; run < c.opened; ++run) EXPECT_NO_THROW(g.machine.mnu_cheat_Click());

        EXPECT_EQ(g.face, expected);
        EXPECT_EQ(fields(g.m), fields(expectedState));
        // Every answer went to a box, and a new console opened only where the case says.
        EXPECT_TRUE(g.dialogs.texts.empty());
        EXPECT_EQ(g.dialogs.asked.size(), c.answers.size());
        int keywordBoxes = 0;
        // Each comparison adds 0 or 1. Two \"sf\" commands make eight boxes, but just two of them
        // ask for a keyword.
        for (const auto& box : g.dialogs.asked) keywordBoxes += box.prompt == "Enter keyword";
        EXPECT_EQ(keywordBoxes, c.opened);
        // A word that should draw a nudge count but does not would leave its scripted number here.
        EXPECT_EQ(g.random.left(), 0u);
    }
}

TEST(Console, asksWithItsOwnPromptsAndTitles) {
    // Each pair is a prompt and a title; the keyword box is the one with a title, the three ladder
    // boxes have an empty one.
    const Asked keyword{{"Enter keyword", "Cheating"}};
    const Asked ladder{{"Enter keyword", "Cheating"}, {"Which one 1-5", ""}, {"Of which 0-2", ""}, {"0= off ; 1= on", ""}};
    struct Case {
        std::vector<std::string> answers;
        Asked boxes;
    };
    const Case cases[] = {
        {{"sf", "3", "1", "1"}, ladder},
        {{"sf", "x", "", "y"}, ladder},  // the three boxes come whatever is typed
        {{"sfall"}, keyword},
        {{"holds"}, keyword},
        {{""}, keyword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front());
        // A new game for each case, because the whole list of recorded boxes is compared and may
        // hold just this one opening.
        Game g;
        g.dialogs.texts.assign(c.answers.begin(), c.answers.end());
        g.machine.mnu_cheat_Click();
        EXPECT_EQ(asked(g.dialogs), c.boxes);
    }
}

TEST(Console, holdsWhileNudgesAreOfferedKeepsTheDigitsButTheButtonsHold) {
    Game g;
    g.stops(2, 6, 5);
    g.noHolds();
    g.nudgesOffered(3);
    g.spin();
    g.console({"holds"});
    ASSERT_EQ(g.m.nudges, 3);

    // In nudge mode this click would step reel 1 from 2 to 1 and use up a nudge. After \"holds\"
    // it sets held1 instead, so the position and the count of 3 must both survive.
    g.hold(1);

    EXPECT_EQ(g.m.held1, 1);
    EXPECT_EQ(g.m.reel1pos, 2);
    EXPECT_EQ(g.m.nudges, 3);
    EXPECT_EQ(g.face.nudge_pic2, (LampArray{true, true, true}));
    EXPECT_TRUE(g.face.cancel.enabled);
    // The nudge blink is still running on the old offer, so one tick hides all three digits.
    g.nudgeBlink();
    EXPECT_EQ(g.face.nudge_pic2, (LampArray{false, false, false}));
}

TEST(Console, startAtGameOverLetsOneSpinTakeTheGoesBelowZero) {
    Game g;
    g.playToGameOver();
    g.console({"start"});
    ASSERT_TRUE(g.face.Start.enabled);

    // The script follows the order of the draws: the reel stops first, then the hold draw, then
    // the nudge draw. The stops 4, 3 and 8 make no line, so the hold draw does take place.
    g.stops(4, 3, 8);
    g.noHolds();
    g.noNudges();
    g.machine.Start_Click();
    // The go is spent by the click itself, which takes the count from 0 to -1 before any reel
    // moves.
    EXPECT_EQ(g.m.goesleft, -1);
    EXPECT_EQ(g.face.goes.caption, "-1");
    while (g.face.spin.enabled) g.machine.spin_Timer();

    EXPECT_EQ(g.m.goesleft, -1);
    EXPECT_EQ(g.face.goes.caption, "-1");
    // endOfSpin asks for at least one go left, so -1 ends the game again just as 0 does.
    EXPECT_FALSE(g.face.Start.enabled);
    for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
    EXPECT_FALSE(g.face.buttonflash.enabled);
    EXPECT_EQ(g.random.left(), 0u);
}

// A go is never spent without a spin of its own: whatever the console switches
// on mid-spin waits for the reels to stop.
TEST(Console, duringASpinLeavesStartAndTheHoldButtonsOffUntilItEnds) {
    for (const char* word : {"holds", "start", "nudges"}) {
        SCOPED_TRACE(word);
        const bool nudges = std::string(word) == "nudges";
        Game g;
        g.machine.Start_Click();
        // On each of these ticks reel 1 makes one draw while reels 2 and 3 step without drawing,
        // so one number a tick is enough.
        for (int tick = 1; tick <= 3; ++tick) {
            g.random.pushTen(4);
            g.tickSpin();
        }
        // The count is drawn while the console runs, so it has to be scripted before the word is
        // entered and ahead of the remaining reel draws.
        if (nudges) g.random.pushNudges(2);
        g.console({word});

        // The rest of reel 1's draws, then reels 2 and 3. Nudges granted
        // mid-spin mean no hold draw at its end.
        for (int tick = 4; tick <= 7; ++tick) g.random.pushTen(4);
        // Reel 2 stops on 3 at tick 8 and the next number, 8, is reel 3's stop at tick 11.
        g.random.pushTen(3);
        g.random.pushTen(8);
        if (!nudges) g.noHolds();
        g.noNudges();
        auto allOff = [&] {
            EXPECT_FALSE(g.face.Start.enabled);
            EXPECT_FALSE(g.face.cancel.enabled);
            for (int reel = 1; reel <= 3; ++reel) EXPECT_FALSE(g.face.holdButton(reel).enabled);
        };
        allOff();
        while (g.face.spin.enabled) {
            g.machine.spin_Timer();
            // The last tick ends the spin and may switch the buttons on again, so the check is
            // skipped once the timer is off.
            if (g.face.spin.enabled) allOff();
        }

        EXPECT_TRUE(g.face.Start.enabled);
        // One go of the fifty is gone, the one spent by the click; the console word costs none.
        EXPECT_EQ(g.m.goesleft, 49);
        EXPECT_EQ(g.random.left(), 0u);
    }
}

TEST(WholeNumber, readsASignedDecimalWithBlanksAroundItAndNothingElse) {
    // Both the largest 64-bit value and a twenty-digit number should read as this: the first fits
    // exactly, the second saturates. Blanks are dropped at the ends but not after the sign, which
    // is why \"- 1\" is no number.
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"0", 0},
        {"7", 7},
        {" 2 ", 2},
        {"+4", 4},
        {"-1", -1},
        {" -12 ", -12},
        {"007", 7},
        {"9223372036854775807", most},
        {"99999999999999999999", most},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"x", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"- 1", std::nullopt},
        {"1e3", std::nullopt},
        {"0x1", std::nullopt},
        {"2x", std::nullopt},
    };
    // The quotes in the message make blanks and the empty text visible when a case fails.
    for (const auto& [text, number] : cases) EXPECT_EQ(wholeNumber(text), number) << "'" << text << "'";
}

} // namespace
} // namespace zorvane
