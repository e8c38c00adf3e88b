// The game as the player first sees it, the reel painter, and start-up that
// stops at a bad reel file.

#include "game_fixture.h"
#include "machine.h"
#include "reelstrip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using testing::FormLoad;
using testing::Game;

// Position 1 shows characters 10, 1 and 2; all three differ on every strip,
// and the strips differ from one another.
const std::string strip1 = "1234567805";
// At position 1 the three windows read 5, 1, 2 and 6, 8, 7 and 7, 3, 0, so a reel painted from
// another reel's strip, or with its neighbours swapped, cannot pass.
const std::string strip2 = "8765432106";
const std::string strip3 = "3048271567";

// The cells the window of a strip shows at p, worked out by hand from the
// neighbour rule: the position before, p itself, the position after.
ReelWindow shown(const std::string& strip, int before, int at, int after) {
    // Positions count from 1, so position 10 is index 9. The neighbours are passed in rather than
    // computed, which keeps the wrap at the ends out of the helper.
    auto cell = [&](int position) { return strip[static_cast<std::size_t>(position - 1)] - '0'; };
    return {cell(before), cell(at), cell(after)};
}

// FormLoad::skip keeps the fixture from loading the form, so the single Form_Load here is the one
// whose effects are counted.
TEST(Startup, formLoadSetsEveryVariableToItsStartValue) {
    Game game(strip1, strip2, strip3, FormLoad::skip);
    game.machine.Form_Load();
    const Module1& m = game.machine.m;

    EXPECT_EQ(m.apppath, game.folder.folder() + "/");
    EXPECT_EQ(m.reel1data, strip1);
    EXPECT_EQ(m.reel2data, strip2);
    EXPECT_EQ(m.reel3data, strip3);

    struct Variable {
        const char* name;
        // A pointer to member lets one loop check variables of the same type and name the one that
        // is wrong.
        std::int64_t Module1::*member;
        std::int64_t value;
    };
    // spincount and goesleft hold 0 until the load gets to them, as the missing-file test below
    // shows, so their 1 and 50 prove that the step ran. The stops begin at 1, but the spin
    // positions stay 0 until Start is clicked.
    const std::vector<Variable> variables = {
        {"spincount", &Module1::spincount, 1}, {"spintick", &Module1::spintick, 0},
        {"held1", &Module1::held1, 0},         {"held2", &Module1::held2, 0},
        {"held3", &Module1::held3, 0},         {"reel1pos", &Module1::reel1pos, 1},
        {"reel2pos", &Module1::reel2pos, 1},   {"reel3pos", &Module1::reel3pos, 1},
        {"nudges", &Module1::nudges, 0},       {"winning", &Module1::winning, 0},
        {"nudgemode", &Module1::nudgemode, 0}, {"key1", &Module1::key1, 0},
        {"key2", &Module1::key2, 0},           {"key3", &Module1::key3, 0},
        {"goesleft", &Module1::goesleft, 50},  {"bank", &Module1::bank, 0},
        {"countup", &Module1::countup, 0},     {"prize", &Module1::prize, 0},
        {"spin1pos", &Module1::spin1pos, 0},   {"spin2pos", &Module1::spin2pos, 0},
        {"spin3pos", &Module1::spin3pos, 0},
    };
    for (const auto& variable : variables) EXPECT_EQ(m.*variable.member, variable.value) << variable.name;

    EXPECT_EQ(game.random.randomizeCalls, 1);
    // Loading seeds the generator once but takes no number from it, so the first draw of the game
    // belongs to the first spin.
    EXPECT_EQ(game.random.drawn, 0);
}

TEST(Startup, formLoadShowsTheStartFace) {
    Game game(strip1, strip2, strip3, FormLoad::skip);
    game.machine.Form_Load();
    const Face& face = game.machine.face;

    // All 24 lamps go dark, although the design shows them and position 1 has a key.
    for (int reel = 1; reel <= 3; ++reel) {
        // Three key columns of three lamps make 9 and five ladder rows of three make 15, which
        // gives the 24. The nudge digits are checked apart from them.
        EXPECT_EQ(face.keyLamps(reel), (LampArray{false, false, false})) << "key column " << reel;
    }
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(face.ladderRow(row), (LampArray{false, false, false})) << "ladder row " << row;
    }
    EXPECT_EQ(face.nudge_pic2, (LampArray{false, false, false}));

    EXPECT_TRUE(face.Start.enabled);
    EXPECT_EQ(face.Start.caption, "Start / Gamble");
    for (const Button* button : {&face.hold01, &face.hold02, &face.hold03}) {
        EXPECT_FALSE(button->enabled);
        EXPECT_EQ(button->caption, "Hold / Nudge");
    }
    EXPECT_FALSE(face.cancel.enabled);
    EXPECT_EQ(face.cancel.caption, "Cancel");

    EXPECT_EQ(face.stats.caption, "0");
    EXPECT_EQ(face.goes.caption, "50");

    // The button blink runs from the start because Start is enabled and waiting; the nudge blink,
    // the spin and the count-up wait for their own events.
    EXPECT_TRUE(face.buttonflash.enabled);
    EXPECT_FALSE(face.nudgeflash.enabled);
    EXPECT_FALSE(face.spin.enabled);
    EXPECT_FALSE(face.winflash.enabled);

    EXPECT_EQ(face.reel1, shown(strip1, 10, 1, 2));
    EXPECT_EQ(face.reel2, shown(strip2, 10, 1, 2));
    EXPECT_EQ(face.reel3, shown(strip3, 10, 1, 2));
}

// Each reel has its own paint method, so each is tried at both ends of the strip, where a
// neighbour wraps round, and once in the middle.
TEST(Startup, painterShowsTheNeighboursOfThePositionOnItsOwnReelOnly) {
    Game game(strip1, strip2, strip3, FormLoad::skip);
    Machine& machine = game.machine;
    machine.Form_Load();
    const std::string strips[] = {strip1, strip2, strip3};

    struct Case {
        int position, before, after;
    };
    const std::vector<Case> cases = {{1, 10, 2}, {5, 4, 6}, {10, 9, 1}};
    for (int reel = 1; reel <= 3; ++reel) {
        for (const auto& c : cases) {
            // Taken afresh for every case, because the paintings before it have already changed
            // the face.
            const Face before = machine.face;
            if (reel == 1) machine.getreel1(c.position);
            if (reel == 2) machine.getreel2(c.position);
            if (reel == 3) machine.getreel3(c.position);
            const std::string& strip = strips[reel - 1];
            EXPECT_EQ(machine.face.reelWindow(reel), shown(strip, c.before, c.position, c.after))
                << "reel " << reel << " at " << c.position;
            // Putting the old window back into a copy undoes the one change allowed. If the copy
            // then equals the earlier face, nothing else was touched, the other two reels
            // included.
            Face others = machine.face;
            others.reelWindow(reel) = before.reelWindow(reel);
            EXPECT_EQ(others, before) << "painting reel " << reel << " changed something else";
        }
    }
}

// The strip begins with the digit 0, which has to survive as a character: read as a number the
// strip would lose it and every position would shift. Position 1 shows characters 10, 1 and 2, so
// 8, 0, 8.
TEST(Startup, stripStartingWithSevenShowsItAtPositionOne) {
    Game game("0812345678", strip2, strip3, FormLoad::skip);
    game.machine.Form_Load();
    EXPECT_EQ(game.machine.face.reel1, (ReelWindow{8, 0, 8}));
    game.machine.getreel1(2);
    EXPECT_EQ(game.machine.face.reel1, (ReelWindow{0, 8, 1}));
}

// The reel files are read in order and the error leaves Form_Load at once. What was stored before
// it stays, so reel 1 has its strip while reels 2 and 3 are still empty.
TEST(Startup, missingSecondReelFileStopsStartUpAfterTheFirstIsRead) {
    Game game(strip1, strip2, strip3, FormLoad::skip);
    std::filesystem::remove(game.folder.file(2));
    // The face as built, before any loading; the comparison at the end shows that the failed
    // start-up did not switch a single lamp, button or label.
    const Face untouched = game.machine.face;

    try {
        game.machine.Form_Load();
        FAIL() << "start-up went on without reel2.dat";
    } catch (const ReelFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(game.folder.file(2).string()), std::string::npos) << message;
        EXPECT_NE(message.find("missing"), std::string::npos) << message;
    }
    const Module1& m = game.machine.m;
    EXPECT_EQ(m.reel1data, strip1);
    EXPECT_EQ(m.reel2data, "");
    EXPECT_EQ(m.reel3data, "");
    // No later step ran: no seeding, no goes, nothing switched on the face.
    EXPECT_EQ(m.spincount, 0);
    EXPECT_EQ(m.goesleft, 0);
    EXPECT_EQ(game.random.randomizeCalls, 0);
    EXPECT_EQ(game.machine.face, untouched);
}

// With two files gone the message must name the first alone. A loader that read in another order,
// or gathered its errors, would mention reel2.dat.
TEST(Startup, firstReelFileIsTheFirstToBeMissed) {
    Game game(strip1, strip2, strip3, FormLoad::skip);
    std::filesystem::remove(game.folder.file(1));
    std::filesystem::remove(game.folder.file(2));
    try {
        game.machine.Form_Load();
        FAIL() << "start-up went on without its reel files";
    } catch (const ReelFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(game.folder.file(1).string()), std::string::npos) << message;
        EXPECT_EQ(message.find("reel2.dat"), std::string::npos) << message;
    }
}

} // namespace
} // namespace zorvane
