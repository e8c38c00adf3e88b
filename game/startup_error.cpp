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

// The character the well-formed UTF-8 sequence character stands for.
char32_t decode(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character.front());
    if (character.size() == 1) return lead;
    char32_t c = lead & (0x7f >> character.size());  // the lead's bits after its length marker
    for (const char byte : character.substr(1)) c = c << 6 | (static_cast<unsigned char>(byte) & 0x3f);
    return c;
}

// value in lowercase hex, with at least digits digits.
std::string hex(char32_t value, std::size_t digits) {
    static const char digit[] = "0123456789abcdef";
    std::string text;
    for (; value != 0 || text.size() < digits; value >>= 4) text.insert(text.begin(), digit[value & 0xf]);
    return text;
}

} // namespace

bool mustEscape(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range ranges[] = {
        {0x00, 0x1f},      // C0 controls
        {0x7f, 0x9f},      // DEL and the C1 controls
        {0xad, 0xad},      // soft hyphen
        {0x61c, 0x61c},    // Arabic letter mark
        {0x180e, 0x180e},  // Mongolian vowel separator
        {0x200b, 0x200f},  // zero-width space and joiners, direction marks
        {0x2028, 0x2029},  // line and paragraph separators
        {0x202a, 0x202e},  // direction embeddings and overrides
        {0x2060, 0x2069},  // word joiner, invisible operators, direction isolates
        {0xfeff, 0xfeff},  // zero-width no-break space (the byte order mark)
        {0xfff9, 0xfffb},  // interlinear annotation marks
        {0xe0000, 0xe007f},  // tags, which spell hidden text
    };
    for (const Range& range : ranges) {
        if (c >= range.first && c <= range.last) return true;
    }
    return false;
}

std::string printablePath(std::string_view path) {
    std::string shown;
    shown.reserve(path.size());
    while (!path.empty()) {
        const auto byte = static_cast<unsigned char>(path.front());
        const std::size_t length = characterLength(path);
        const char32_t c = length == 0 ? 0 : decode(path.substr(0, length));
        // A byte that is no character, or a control that is one byte, keeps the byte form.
        if (length == 0 || (length == 1 && mustEscape(c))) {
            shown += "\\x" + hex(byte, 2);
            path.remove_prefix(1);
            continue;
        }
        if (mustEscape(c)) {
            shown += "\\u{" + hex(c, 1) + "}";
        } else if (c == '\\') {
            shown += "\\\\";
        } else {
            shown.append(path.substr(0, length));
        }
        path.remove_prefix(length);
    }
    return shown;
}

} // namespace zorvane
