#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvane {

// Why the game cannot start: the message tells the player what to mend.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A path as a person can read it. A file name is bytes, not text: every byte
// that is not part of a UTF-8 character, and every control character, is
// shown as \xNN, so the message stays one readable line.
std::string printablePath(std::string_view path);

} // namespace zorvane
