// Feeds arbitrary bytes to the reel file reader as a file's contents, and to
// the path shown in its messages as a file's name. Every input must give a
// playable strip or the start-up error naming the file; another exception, a
// crash, a hang or a read outside the input is a fault.

#include "reelstrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

const std::string fileName = "fuzz.dat";

// The strip read, or the message of the start-up error.
struct Outcome {
    bool read;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

Outcome outcome(std::string_view contents) {
    try {
        return {true, zorvane::stripFromContents(contents, fileName)};
    } catch (const zorvane::ReelFileError& error) {
        return {false, error.what()};
    }
}

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "reel file fuzzer: %s: %s\n", what, detail.c_str());
    std::abort();
}

void checkStrip(std::string_view contents, const std::string& strip) {
    if (const auto problem = zorvane::stripFault(strip)) fault("accepted a strip that cannot be played", *problem);
    // Checked again here, so a fault in stripFault itself shows too.
    bool playable = strip.size() >= zorvane::reelPositions;
    for (std::size_t i = 0; playable && i < zorvane::reelPositions; ++i) playable = strip[i] >= '0' && strip[i] <= '8';
    if (!playable) fault("accepted a strip that is not ten symbol digits", strip);
    // The strip is the file's own text, taken from the bytes the reader may look at.
    if (contents.substr(0, zorvane::firstLineLimit).find(strip) == std::string_view::npos) {
        fault("returned a strip that is not in the first bytes of the file", strip);
    }
}

// The character at the start of text and its length in bytes, or nothing when
// the bytes there are not well-formed UTF-8. Checked by the value decoded, not
// by the byte ranges the path display checks, so the two share no mistake.
std::optional<std::pair<char32_t, std::size_t>> firstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xc0 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 0;
    if (length == 0 || text.size() < length) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xc0) != 0x80) return std::nullopt;
        c = c << 6 | (byte & 0x3f);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};  // the shortest form's floor
    if (c < least[length] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return std::nullopt;
    return std::pair{c, length};
}

void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xe0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3f));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The value of a lowercase hex digit, or -1: the display writes no other.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The path a shown text stands for, its escapes undone; nothing when a
// backslash starts none of them or an escape is not in its one form.
std::optional<std::string> pathShownAs(std::string_view shown) {
    std::string path;
    while (!shown.empty()) {
        if (shown.front() != '\\') {
            path += shown.front();
            shown.remove_prefix(1);
        } else if (shown.starts_with("\\\\")) {
            path += '\\';
            shown.remove_prefix(2);
        } else if (shown.starts_with("\\x") && shown.size() >= 4 && hexDigit(shown[2]) >= 0 && hexDigit(shown[3]) >= 0) {
            path += static_cast<char>(hexDigit(shown[2]) << 4 | hexDigit(shown[3]));
            shown.remove_prefix(4);
        } else if (shown.starts_with("\\u{") && shown.size() > 3 && shown[3] != '0') {
            // A whole character: one that must be escaped, and not a one-byte
            // control, which keeps the \xNN form.
            char32_t c = 0;
            std::size_t i = 3;
            for (; i < shown.size() && i < 10 && hexDigit(shown[i]) >= 0; ++i) c = c << 4 | hexDigit(shown[i]);
            if (i == 3 || i == shown.size() || shown[i] != '}' || c < 0x80 || !zorvane::mustEscape(c)) return std::nullopt;
            appendUtf8(path, c);
            shown.remove_prefix(i + 1);
        } else {
            return std::nullopt;
        }
    }
    return path;
}

void checkShownPath(std::string_view path) {
    const std::string shown = zorvane::printablePath(path);
    // One line of text, with nothing in it hidden or turned around.
    for (std::string_view rest = shown; !rest.empty();) {
        const auto character = firstCharacter(rest);
        if (!character) fault("a path shown with bytes that are not text", shown);
        const char32_t c = character->first;
        // The line breakers checked apart from the display's own list too.
        const bool breaksTheLine = c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
        if (breaksTheLine || zorvane::mustEscape(c)) fault("a path shown with a control or invisible character", shown);
        rest.remove_prefix(character->second);
    }
    // Unambiguous: the shown text gives back the very bytes of the path.
    const auto back = pathShownAs(shown);
    if (!back) fault("a path shown with a backslash that starts no escape", shown);
    if (*back != path) fault("a path shown as the text of another", shown);
    // Printable ASCII is shown as it is, but for the backslash, doubled.
    bool plain = true;
    std::string expected;
    for (const char c : path) {
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
        expected += c == '\\' ? "\\\\" : std::string(1, c);
    }
    if (plain && shown != expected) fault("a plain path shown changed", shown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No copy: a read past the end of the input lands outside libFuzzer's
    // buffer, where AddressSanitizer sees it.
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    Outcome result;
    try {
        result = outcome(contents);
    } catch (const std::exception& error) {
        fault("threw something other than the start-up error", error.what());
    } catch (...) {
        fault("threw something other than the start-up error", "not a std::exception");
    }

    if (result.read) {
        checkStrip(contents, result.text);
    } else if (result.text.find(fileName) == std::string::npos) {
        fault("an error that does not name the file", result.text);
    }

    // The first bytes as a path in a message: a short one, so the reader
    // keeps most of the time.
    checkShownPath(contents.substr(0, 64));

    // Only the first firstLineLimit bytes count: what lies beyond them never
    // changes the outcome, be it the strip or the error.
    if (size > zorvane::firstLineLimit) {
        const Outcome bounded = outcome(contents.substr(0, zorvane::firstLineLimit));
        if (!(bounded == result)) fault("bytes past the read limit changed the outcome", result.text + " | " + bounded.text);
    }
    return 0;
}
