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
// that is not part of a UTF-8 character, and every control character, is
// shown as \xNN, so the message stays one readable line.
std::string printablePath(std::string_view path);

} // namespace zorvane
