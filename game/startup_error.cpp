#include "startup_error.h"

#include <cstddef>

namespace zorvane {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of text, or 0.
std::size_t characterLength(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4;
    else return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(at(i))) return 0;
    }
    return length;
}

} // namespace

std::string printablePath(std::string_view path) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(path.size());
    while (!path.empty()) {
        const auto byte = static_cast<unsigned char>(path.front());
        const std::size_t length = characterLength(path);
        if (length == 0 || byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xf];
            path.remove_prefix(1);
        } else {
            shown.append(path.substr(0, length));
            path.remove_prefix(length);
        }
    }
    return shown;
}

} // namespace zorvane
