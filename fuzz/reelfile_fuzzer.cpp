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
#include <string>
#include <string_view>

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

    // The first bytes as a path in a message (a short one, so the reader keeps
    // most of the time): shown as one printable line, which a second pass
    // leaves as it is, and plain text is shown unchanged.
    const std::string_view path = contents.substr(0, 64);
    const std::string shown = zorvane::printablePath(path);
    for (const char c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) fault("a path shown with a control character", shown);
    }
    if (zorvane::printablePath(shown) != shown) fault("a path shown with bytes that are not text", shown);
    bool plain = true;
    for (const char c : path) plain = plain && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
    if (plain && shown != path) fault("a plain path shown changed", shown);

    // Only the first firstLineLimit bytes count: what lies beyond them never
    // changes the outcome, be it the strip or the error.
    if (size > zorvane::firstLineLimit) {
        const Outcome bounded = outcome(contents.substr(0, zorvane::firstLineLimit));
        if (!(bounded == result)) fault("bytes past the read limit changed the outcome", result.text + " | " + bounded.text);
    }
    return 0;
}
