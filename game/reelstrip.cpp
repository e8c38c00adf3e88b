#include "reelstrip.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvane {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string describe(char c) {
    // Unsigned, so bytes from 0x80 up do not go negative and index outside hex; a tab gives "byte
    // 0x09".
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
    static const char hex[] = "0123456789abcdef";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 0xf];
}

std::string reason(int error) { return std::generic_category().message(error); }

// Closes the file however the reading ends.
struct Descriptor {
    explicit Descriptor(int n) : number(n) {}
    ~Descriptor() { ::close(number); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int number;
};

} // namespace

ReelFileError::ReelFileError(const std::string& path, const std::string& problem)
    : StartupError("the reel strip file " + printablePath(path) + " " + problem) {}

std::string firstField(std::string_view text) {
    const auto lineEnd = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    std::size_t begin = 0;
    while (begin < line.size() && isBlank(line[begin])) ++begin;
    line.remove_prefix(begin);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        // Quoted text keeps its blanks and commas; without a closing quote, find gives npos and
        // the rest of the line is taken.
        return std::string(line.substr(0, line.find('"')));
    }
    line = line.substr(0, line.find(','));
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    return std::string(line);
}

std::optional<std::string> stripFault(std::string_view strip) {
    if (strip.size() < reelPositions) {
        return "holds a strip of " + std::to_string(strip.size()) +
               " characters, fewer than the ten a reel needs";
    }
    // Only the first reelPositions characters are checked, so a longer strip passes whatever
    // follows them. In "0123456789" the 9 is reported at position 10, counted from 1.
    for (std::size_t i = 0; i < reelPositions; ++i) {
        if (strip[i] < '0' || strip[i] > '8') {
            return "has " + describe(strip[i]) + " at position " + std::to_string(i + 1) +
                   " of its strip, where a symbol digit 0 to 8 belongs";
        }
    }
    return std::nullopt;
}

std::string stripFromContents(std::string_view contents, const std::string& path) {
    if (contents.empty()) throw ReelFileError(path, "is empty");
    std::string strip = firstField(contents.substr(0, firstLineLimit));
    if (const auto fault = stripFault(strip)) throw ReelFileError(path, *fault);
    return strip;
}

std::string readReelStrip(const std::string& path) {
    // Opened once, and every check made on what was opened: a file swapped
    // for something else between a check by name and the open cannot slip
    // through. Without waiting, so a pipe cannot hold start-up.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int why = errno;
        // Only a file that is not there is missing; a folder that may not be
        // searched, for one, hides a file that is.
        if (why == ENOENT || why == ENOTDIR) throw ReelFileError(path, "is missing");
        // A socket, or a device with nothing behind it.
        if (why == ENXIO) throw ReelFileError(path, "is not a regular file");
        throw ReelFileError(path, "cannot be read (" + reason(why) + ")");
    }
    const Descriptor file{descriptor};

    struct stat status {};
    if (::fstat(file.number, &status) != 0) throw ReelFileError(path, "cannot be read (" + reason(errno) + ")");
    // A folder or a pipe would never yield a line.
    if (!S_ISREG(status.st_mode)) throw ReelFileError(path, "is not a regular file");

    std::string contents(firstLineLimit, '\0');
    std::size_t got = 0;
    while (got < contents.size()) {
        const ssize_t count = ::read(file.number, contents.data() + got, contents.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw ReelFileError(path, "cannot be read (" + reason(errno) + ")");
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    contents.resize(got);
    return stripFromContents(contents, path);
}

} // namespace zorvane
