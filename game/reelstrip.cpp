/*
 * Reads a reel's symbol strip from a file and refuses one that cannot be played. The path is
 * checked first, then a bounded block is read, its first field cut out and its digits checked.
 * Each failure found on the way becomes a ReelFileError that names the path, so callers have one
 * type to catch.
 */
#include "reelstrip.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

} // namespace

ReelFileError::ReelFileError(const std::string& path, const std::string& problem)
    : std::runtime_error("Zorvane cannot start: the reel strip file " + path + " " + problem + ".") {}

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
    std::error_code error;
    // The error_code overload reports failure through the status instead of throwing a filesystem
    // exception.
    const auto status = std::filesystem::status(path, error);
    // Only a file that is not there is missing; a folder that may not be
    // searched, for one, hides a file that is.
    if (status.type() == std::filesystem::file_type::none) {
        throw ReelFileError(path, "cannot be read (" + error.message() + ")");
    }
    if (!std::filesystem::exists(status)) throw ReelFileError(path, "is missing");
    // A directory or a pipe would never yield a line, or would block the read.
    if (!std::filesystem::is_regular_file(status)) throw ReelFileError(path, "is not a regular file");

    std::ifstream file(path, std::ios::binary);
    if (!file) throw ReelFileError(path, std::string("cannot be read (") + std::strerror(errno) + ")");
    std::string contents(firstLineLimit, '\0');
    file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    // A file shorter than the buffer sets eof and fail but not bad, so it is accepted here.
    if (file.bad()) throw ReelFileError(path, "cannot be read");
    // Drops the unused zero padding, so an empty file is reported as empty.
    contents.resize(static_cast<std::size_t>(file.gcount()));
    return stripFromContents(contents, path);
}

} // namespace zorvane
