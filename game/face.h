#pragma once

#include <array>
#include <string>
#include <utility>

namespace zorvane {

// What the window shows and switches, kept as plain data so that every rule
// can be checked without a window. Members carry the names of the controls.

struct Button {
    explicit Button(std::string text) : owntext(text), caption(std::move(text)) {}
    std::string owntext;  // the fixed text the blink restores
    std::string caption;  // either owntext or empty
    bool enabled = true;
    bool operator==(const Button&) const = default;
};

struct Label {
    std::string caption;
    bool operator==(const Label&) const = default;
};

struct Timer {
    bool enabled = false;
    bool operator==(const Timer&) const = default;
};

// Element i of an image array; true while it is shown.
using LampArray = std::array<bool, 3>;

// No picture yet: the reel images start empty until the painter gives them a cell.
inline constexpr int noPicture = -1;

// The sheet cells (0 to 8) shown by the three images of one reel.
struct ReelWindow {
    int top = noPicture;     // from the shaded top sheet
    int middle = noPicture;  // from the plain sheet: the win line
    int bottom = noPicture;  // from the shaded bottom sheet
    bool operator==(const ReelWindow&) const = default;
};

inline const std::string holdText = "Hold / Nudge";

struct Face {
    Button Start{"Start / Gamble"};
    Button hold01{holdText};
    Button hold02{holdText};
    Button hold03{holdText};
    Button cancel{"Cancel"};

    Label stats;
    Label goes;

    // The design shows every lamp; start-up puts them out.
    LampArray pic_key1{true, true, true};
    LampArray pic_key2{true, true, true};
    LampArray pic_key3{true, true, true};
    LampArray sf1{true, true, true};
    LampArray sf2{true, true, true};
    LampArray sf3{true, true, true};
    LampArray sf4{true, true, true};
    LampArray sf5{true, true, true};
    LampArray nudge_pic2{false, false, false};  // lit digits 1 to 3, over the unlit ones

    ReelWindow reel1;  // reel1top, reel1middle, reel1bottom
    ReelWindow reel2;
    ReelWindow reel3;

    Timer spin;
    Timer winflash;
    Timer nudgeflash;
    Timer buttonflash;

    // Per reel (1 to 3) and per ladder row (1 to 5).
    Button& holdButton(int reel);
    LampArray& keyLamps(int reel);
    ReelWindow& reelWindow(int reel);
    LampArray& ladderRow(int row);
    const Button& holdButton(int reel) const;
    const LampArray& keyLamps(int reel) const;
    const ReelWindow& reelWindow(int reel) const;
    const LampArray& ladderRow(int row) const;

    bool operator==(const Face&) const = default;

private:
    // One body for the const and the mutable accessors.
    template <class F> static auto& holdButtonOf(F& f, int reel) {
        return reel == 1 ? f.hold01 : reel == 2 ? f.hold02 : f.hold03;
    }
    template <class F> static auto& keyLampsOf(F& f, int reel) {
        return reel == 1 ? f.pic_key1 : reel == 2 ? f.pic_key2 : f.pic_key3;
    }
    template <class F> static auto& reelWindowOf(F& f, int reel) {
        return reel == 1 ? f.reel1 : reel == 2 ? f.reel2 : f.reel3;
    }
    template <class F> static auto& ladderRowOf(F& f, int row) {
        return row == 1 ? f.sf1 : row == 2 ? f.sf2 : row == 3 ? f.sf3 : row == 4 ? f.sf4 : f.sf5;
    }
};

inline Button& Face::holdButton(int reel) { return holdButtonOf(*this, reel); }
inline LampArray& Face::keyLamps(int reel) { return keyLampsOf(*this, reel); }
inline ReelWindow& Face::reelWindow(int reel) { return reelWindowOf(*this, reel); }
inline LampArray& Face::ladderRow(int row) { return ladderRowOf(*this, row); }
inline const Button& Face::holdButton(int reel) const { return holdButtonOf(*this, reel); }
inline const LampArray& Face::keyLamps(int reel) const { return keyLampsOf(*this, reel); }
inline const ReelWindow& Face::reelWindow(int reel) const { return reelWindowOf(*this, reel); }
inline const LampArray& Face::ladderRow(int row) const { return ladderRowOf(*this, row); }

} // namespace zorvane
