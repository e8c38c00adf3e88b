#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvane {

// Why the game cannot start: the message tells the player what to mend.
class StartupError : public std::runtime_error {
public:
    // problem: what is wrong, as a sentence's end ("the ... is missing").
    explicit StartupError(const std::string& problem) : std::runtime_error("Zorvane cannot start: " + problem + ".") {}
};

// A path as a person can read it. A file name is bytes, not text: every byte
// that is not part of a UTF-8 character, and every C0 control and DEL, is
// shown as \xNN; every other character mustEscape names is shown as \u{hex}
// (lowercase, as in \u{202e}); a backslash is shown as \\. So the message
// stays one line, shows every character that is there, and no two paths
// look the same.
std::string printablePath(std::string_view path);

// Whether printablePath shows the character c escaped: the controls (C0, DEL,
// C1), the invisible format and direction marks, which can hide characters or
// show the rest of the line backwards, and the line and paragraph separators.
bool mustEscape(char32_t c);

} // namespace zorvane
