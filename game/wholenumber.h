#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zorvane {

// A typed whole decimal number, blanks around it allowed, an optional sign
// before its digits. Anything else, the empty text included, is no number.
// Values past the 64-bit range saturate: they stay numbers, just large ones.
std::optional<std::int64_t> wholeNumber(std::string_view text);

} // namespace zorvane
