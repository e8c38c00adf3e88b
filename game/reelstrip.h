#pragma once

#include "startup_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

inline constexpr int reelPositions = 10;

// Only the start of a reel file is ever read, so a huge or endless file cannot
// hang start-up; a strip needs ten characters, this leaves ample room.
inline constexpr std::size_t firstLineLimit = 4096;

// A reel strip file that cannot serve: names the file and what is wrong.
class ReelFileError : public StartupError {
public:
    ReelFileError(const std::string& path, const std::string& problem);
};

// The first field of a file's text: up to the first comma or the end of the
// first line; blanks around it are dropped and a field in double quotes is
// taken without them.
std::string firstField(std::string_view text);

// Why a strip cannot be played, or nothing when it is valid: ten characters
// or more, the first ten of them symbol digits 0 to 8.
std::optional<std::string> stripFault(std::string_view strip);

// The strip of a reel file's contents (at most firstLineLimit bytes of them),
// or ReelFileError naming path.
std::string stripFromContents(std::string_view contents, const std::string& path);

// Reads the strip of the reel file at path, or throws ReelFileError. The path
// is bytes, as the system names the file.
std::string readReelStrip(const std::string& path);

// The symbol digit (0 to 8) at reel position 1 to 10 of a valid strip.
inline int symbolAt(const std::string& strip, std::int64_t position) {
    return strip[static_cast<std::size_t>(position - 1)] - '0';
}

// One step down the reel: 1 gives 10.
inline std::int64_t stepDown(std::int64_t position) { return position == 1 ? reelPositions : position - 1; }
inline std::int64_t stepUp(std::int64_t position) { return position == reelPositions ? 1 : position + 1; }

} // namespace zorvane
