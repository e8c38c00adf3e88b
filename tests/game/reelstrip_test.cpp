// Reading a reel strip from its file: the first field, what makes a strip
// playable, and every way a reel file can be unfit to start the game.

#include "reelstrip.h"
#include "scripted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvane {
namespace {

using testing::ReelFolder;
using namespace std::string_literals;

TEST(ReelStrip, firstFieldRunsToTheFirstCommaOrTheEndOfTheFirstLine) {
    struct Case {
        std::string text, field;
    };
    const std::vector<Case> cases = {
        {"5836147205", "5836147205"},
        {"5836147205\n", "5836147205"},
        {"5836147205\r\n6415803762\r\n", "5836147205"},
        {"5836147205\r6415803762", "5836147205"},
        {"5836147205,6415803762", "5836147205"},
        {"58361,47205", "58361"},
        {"5836147205\n1,2", "5836147205"},
        {"583614720561\n", "583614720561"},
        {"\"5836147205\"\n", "5836147205"},
        {"\"5836147205\",extra\n", "5836147205"},
        {"  5836147205\t\n", "5836147205"},
        {"\t5836147205 ,x", "5836147205"},
        {"", ""},
        {"\n5836147205\n", ""},
        {",5836147205", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(firstField(c.text), c.field) << '"' << c.text << '"';
}

TEST(ReelStrip, stripIsPlayableWithTenSymbolDigitsFirst) {
    struct Case {
        std::string strip;
        const char* fault;  // a word the fault names, or nullptr when valid
    };
    const std::vector<Case> cases = {
        {"5836147205", nullptr},
        {"0000000000", nullptr},
        {"8888888888", nullptr},
        {"58361472059", nullptr},
        {"5836147205 and more", nullptr},
        {"", "fewer than the ten"},
        {"583614720", "fewer than the ten"},
        {"9836147205", "position 1"},
        {"5836147209", "position 10"},
        {"58361 7205", "position 6"},
        {"5836-47205", "position 5"},
        {"583614720a", "position 10"},
    };
    for (const auto& c : cases) {
        const auto fault = stripFault(c.strip);
        if (c.fault == nullptr) {
            EXPECT_FALSE(fault.has_value()) << c.strip << ": " << fault.value_or("");
        } else {
            ASSERT_TRUE(fault.has_value()) << c.strip << " was taken as valid";
            EXPECT_NE(fault->find(c.fault), std::string::npos) << c.strip << ": " << *fault;
        }
    }
}

// Opens a pipe's writing end and closes it at once, so a read stuck on it sees the end.
void releaseReadersOf(const std::filesystem::path& pipe) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
}

// The error must name the file, as a person can read its name, so the player
// knows which one to mend.
void expectReelFileError(const std::string& path, const std::string& fault) {
    try {
        const std::string strip = readReelStrip(path);
        ADD_FAILURE() << printablePath(path) << " gave the strip \"" << strip << "\"";
    } catch (const ReelFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(printablePath(path)), std::string::npos) << message;
        EXPECT_NE(message.find(fault), std::string::npos) << message;
    }
}

TEST(ReelStrip, reelFileGivesTheStripOfItsFirstFieldOrSaysWhatIsWrong) {
    struct Case {
        std::string name, contents;
        std::string strip;  // the strip read, or empty when the file is refused
        std::string fault;  // what the refusal says
    };
    const std::vector<Case> cases = {
        {"a line of ten digits", "5836147205\n", "5836147205", ""},
        {"no line end", "6415803762", "6415803762", ""},
        {"windows line ends", "3748025618\r\n\r\n", "3748025618", ""},
        {"quoted, with more fields", "\"3748025618\",1,2\n", "3748025618", ""},
        {"empty", "", "", "empty"},
        {"only a line end", "\n", "", "fewer than the ten"},
        {"short strip", "583614\n", "", "fewer than the ten"},
        {"short first line, digits below", "58361\n47205\n", "", "fewer than the ten"},
        {"bad character", "58361x7205\n", "", "position 6"},
        {"binary bytes", "\x7f" "ELF\x02\x01\x01\0\0\0\0\0"s, "", "position 1"},
        {"a nul inside the strip", "5836\0" "147205\n"s, "", "position 5"},
    };
    ReelFolder reels;
    const std::string path = reels.file(1).string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reels.write(1, c.contents);
        if (c.fault.empty()) {
            EXPECT_EQ(readReelStrip(path), c.strip);
        } else {
            expectReelFileError(path, c.fault);
        }
    }
}

TEST(ReelStrip, reelFileThatIsNoFileIsRefused) {
    ReelFolder reels;
    const std::string path = reels.file(1).string();

    std::filesystem::remove(path);
    expectReelFileError(path, "missing");

    std::filesystem::create_directory(path);
    expectReelFileError(path, "not a regular file");
    std::filesystem::remove(path);

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Run the read aside: a read that waits for a writer must fail the test,
    // not hang it.
    auto read = std::async(std::launch::async, [&] { expectReelFileError(path, "not a regular file"); });
    if (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading a pipe as a reel file hangs";
        releaseReadersOf(path);
    }
    read.get();
    std::filesystem::remove(path);

    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    expectReelFileError(path, "not a regular file");
    ::close(listener);
}

// Another program may swap the reel file for a pipe at any moment: what is
// checked must be what is read, and no read may wait for a writer.
TEST(ReelStrip, reelFileSwappedForAPipeWhileItIsReadNeverHoldsStartUp) {
    ReelFolder reels;
    const auto folder = reels.file(1).parent_path();
    const auto strip = folder / "strip.dat", pipe = folder / "pipe", link = folder / "swap";
    reels.write(1, "5836147205\n");
    std::filesystem::rename(reels.file(1), strip);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(strip, reels.file(1));

    // The reel file's name is a link, switched at once between the file and the pipe.
    std::atomic<bool> reading = true;
    std::thread swapper([&] {
        for (bool toPipe = true; reading; toPipe = !toPipe) {
            std::error_code ignored;
            std::filesystem::remove(link, ignored);
            std::filesystem::create_symlink(toPipe ? pipe : strip, link, ignored);
            std::filesystem::rename(link, reels.file(1), ignored);
        }
    });
    int strips = 0, refusals = 0;
    std::atomic<bool> stuck = false;
    auto reads = std::async(std::launch::async, [&] {
        for (int i = 0; i < 2000 && !stuck; ++i) {
            try {
                EXPECT_EQ(readReelStrip(reels.file(1).string()), "5836147205");
                ++strips;
            } catch (const ReelFileError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
                ++refusals;
            }
        }
    });
    if (reads.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "a read of the swapped reel file waits for a writer";
        stuck = true;
        while (reads.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout) releaseReadersOf(pipe);
    }
    reading = false;
    swapper.join();
    reads.get();
    if (!stuck) {
        EXPECT_EQ(strips + refusals, 2000);
    }
}

// Hidden and direction-changing characters in a folder name could make the
// message name another file than the one meant; the backslash is escaped so
// the escapes themselves cannot be faked by a name.
TEST(ReelStrip, pathIsShownWithBytesThatAreNotTextInvisibleCharactersAndBackslashesEscaped) {
    struct Case {
        std::string path, shown;
    };
    const std::vector<Case> cases = {
        {"/opt/zorvane/reels/reel1.dat", "/opt/zorvane/reels/reel1.dat"},
        {"/opt/zorv\xe9ne/reels", "/opt/zorv\\xe9ne/reels"},                // Latin-1 e acute
        {"/opt/zorv\xc3\xa9ne/reels", "/opt/zorv\xc3\xa9ne/reels"},         // the same in UTF-8
        {"/opt/\xf0\x9f\x8e\xb0/reels", "/opt/\xf0\x9f\x8e\xb0/reels"}, // four bytes
        {"/opt/zorv\xc3", "/opt/zorv\\xc3"},                               // cut short
        {"/opt/\xc3(", "/opt/\\xc3("},
        {"/opt/\xc0\xaf", "/opt/\\xc0\\xaf"},                             // overlong
        {"/opt/\xed\xa0\x80", "/opt/\\xed\\xa0\\x80"},                   // a surrogate
        {"/opt/\xf4\x90\x80\x80", "/opt/\\xf4\\x90\\x80\\x80"},         // past U+10FFFF
        {"/opt/two\nlines\x7f", "/opt/two\\x0alines\\x7f"},
        // C1 controls: next line, and the one-byte escape that starts terminal commands.
        {"/opt/two\xc2\x85lines", "/opt/two\\u{85}lines"},
        {"/opt/\xc2\x9b" "31mred", "/opt/\\u{9b}31mred"},
        {"/opt/\xc2\x80\xc2\x9f", "/opt/\\u{80}\\u{9f}"},                   // the C1 range's ends
        // A right-to-left override: the name ends in "leer" but would show as "xreel1.dat".
        {"/opt/x\xe2\x80\xaetad.1leer", "/opt/x\\u{202e}tad.1leer"},
        {"/opt/\xe2\x80\xaa\xe2\x80\x8f", "/opt/\\u{202a}\\u{200f}"},         // embedding, right-to-left mark
        {"/opt/\xe2\x81\xa0\xe2\x81\xa9", "/opt/\\u{2060}\\u{2069}"},         // word joiner, isolate's end
        {"/opt/\xd8\x9c\xe1\xa0\x8e", "/opt/\\u{61c}\\u{180e}"},               // Arabic letter mark, vowel separator
        // Invisible: zero-width space, byte order mark, soft hyphen.
        {"/opt/zorv\xe2\x80\x8b" "ane", "/opt/zorv\\u{200b}ane"},
        {"/opt/\xef\xbb\xbfreels", "/opt/\\u{feff}reels"},
        {"/opt/zorv\xc2\xad" "ane", "/opt/zorv\\u{ad}ane"},
        // Hidden text: an annotation mark and a tag letter, and their neighbours shown as they are.
        {"/opt/\xef\xbf\xb9\xf3\xa0\x81\x81", "/opt/\\u{fff9}\\u{e0041}"},
        {"/opt/\xef\xbf\xbc\xf3\xa0\x82\x80", "/opt/\xef\xbf\xbc\xf3\xa0\x82\x80"},  // U+FFFC, U+E0080
        // Line and paragraph separators break the message's line.
        {"/opt/two\xe2\x80\xa8lines\xe2\x80\xa9", "/opt/two\\u{2028}lines\\u{2029}"},
        // The neighbours of the ranges, each shown as it is: U+00A0, U+00AE,
        // U+200A, U+2010, U+2027, U+202F, U+205F and U+206A.
        {"/opt/\xc2\xa0\xc2\xae\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\x9f\xe2\x81\xaa",
         "/opt/\xc2\xa0\xc2\xae\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\x9f\xe2\x81\xaa"},
        // A backslash is doubled, so a name holding the text of an escape
        // is not shown as the byte it stands for.
        {"C:\\zorvane\\reels", "C:\\\\zorvane\\\\reels"},
        {"/opt/a\\x0ab", "/opt/a\\\\x0ab"},
        {"/opt/a\nb", "/opt/a\\x0ab"},
        {"/opt/\\u{202e}", "/opt/\\\\u{202e}"},
    };
    for (const auto& c : cases) EXPECT_EQ(printablePath(c.path), c.shown);
    EXPECT_NE(printablePath("a\\x0ab"), printablePath("a\nb"));
    EXPECT_NE(printablePath("a\\u{202e}b"), printablePath("a\xe2\x80\xae" "b"));
}

// A folder named in another encoding, as Latin-1 file systems and archives make them.
TEST(ReelStrip, reelFileInAFolderWhoseNameIsNotTextIsReadByItsOwnName) {
    const auto folder = std::filesystem::temp_directory_path() / ("zorv\xe9ne-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "reel1.dat") << "5836147205\n";

    EXPECT_EQ(readReelStrip((folder / "reel1.dat").string()), "5836147205");
    const std::string missing = (folder / "reel2.dat").string();
    EXPECT_NE(printablePath(missing).find("zorv\\xe9ne-"), std::string::npos);
    expectReelFileError(missing, "/reel2.dat is missing");
    std::filesystem::remove_all(folder);
}

const std::string readableStrip = "5836147205";

// A reel file whose own mode forbids reading it, then one in a folder that may
// be listed but not searched: the file is there, not missing. Each is read
// first while it still may be, so the refusal is for the mode alone.
void expectUnreadableReelFilesRefused(const ReelFolder& ownMode, const ReelFolder& folderMode) {
    namespace fs = std::filesystem;
    const std::string path = ownMode.file(1).string();
    EXPECT_EQ(readReelStrip(path), readableStrip) << "before its mode was changed";
    fs::permissions(path, fs::perms::none);
    expectReelFileError(path, "cannot be read");

    const auto inFolder = folderMode.file(1);
    EXPECT_EQ(readReelStrip(inFolder.string()), readableStrip) << "before its folder's mode was changed";
    fs::permissions(inFolder.parent_path(), fs::perms::owner_read);
    expectReelFileError(inFolder.string(), "cannot be read");
    fs::permissions(inFolder.parent_path(), fs::perms::owner_all);
}

// The unprivileged user and group, nobody on most systems.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// Whether others may search every folder from the root down to folder, as
// they must to reach the files in it.
bool searchableByOthers(const std::filesystem::path& folder) {
    for (auto at = std::filesystem::absolute(folder);; at = at.parent_path()) {
        struct stat status {};
        if (::stat(at.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
        if (at == at.parent_path()) return true;
    }
}

// Hands a reel folder and all in it to user and group.
bool handTo(const ReelFolder& reels, uid_t user, gid_t group) {
    if (::lchown(reels.folder().c_str(), user, group) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(reels.folder())) {
        if (::lchown(entry.path().c_str(), user, group) != 0) return false;
    }
    return true;
}

// How the child that reads as nobody ends.
enum ChildEnd { childPassed = 0, childFailed = 1, cannotSwitchUser = 2, stillPrivileged = 3 };

TEST(ReelStrip, unreadableReelFileIsRefused) {
    ReelFolder ownMode(readableStrip), folderMode(readableStrip);
    if (::geteuid() != 0) {
        expectUnreadableReelFilesRefused(ownMode, folderMode);
        return;
    }
    // Root reads every file whatever its mode, so a child reads as nobody. It
    // owns the folders, so the modes it sets are what stop it, as for anyone.
    for (const ReelFolder* reels : {&ownMode, &folderMode}) {
        const auto above = std::filesystem::path(reels->folder()).parent_path();
        if (!searchableByOthers(above)) GTEST_SKIP() << above << " may not be searched by others";
        ASSERT_TRUE(handTo(*reels, nobody, nogroup)) << reels->folder();
    }
    // Left to root: a child that can read it has not given up root's powers.
    const auto rootOnly = std::filesystem::path(ownMode.folder()) / "root-only";
    std::ofstream(rootOnly) << "root\n";
    std::filesystem::permissions(rootOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Never back into the test runner: whatever happens, the child ends here.
        int end = childPassed;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0) {
            end = cannotSwitchUser;
        } else if (const int file = ::open(rootOnly.c_str(), O_RDONLY); file >= 0) {
            ::close(file);
            end = stillPrivileged;
        } else {
            try {
                expectUnreadableReelFilesRefused(ownMode, folderMode);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "as nobody: " << error.what();
            }
            end = ::testing::Test::HasFailure() ? childFailed : childPassed;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(end);
    }
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, 0);
    // Root again: leave the folders searchable; their destructors remove them.
    std::error_code ignored;
    std::filesystem::permissions(folderMode.file(1).parent_path(), std::filesystem::perms::owner_all, ignored);
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reads as nobody ended by signal " << WTERMSIG(status);
    const int end = WEXITSTATUS(status);
    if (end == cannotSwitchUser) GTEST_SKIP() << "root cannot switch to user " << nobody << " here";
    if (end == stillPrivileged) GTEST_SKIP() << "user " << nobody << " still reads what only root may";
    EXPECT_EQ(end, childPassed) << "the reads as nobody failed, as told above";
}

// The bytes this process has read from files so far, where the kernel counts them.
std::optional<long long> bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return std::nullopt;
}

TEST(ReelStrip, hugeFileWithoutALineEndIsReadOnlyInItsFirstPart) {
    ReelFolder reels;
    const auto path = reels.file(1);
    // Sparse, so it costs no disk; reading it whole would take a quarter gigabyte.
    const auto huge = std::uintmax_t{256} << 20;

    reels.write(1, "5836147205");
    std::filesystem::resize_file(path, huge);
    // Reading the count itself adds the length of its own text each time.
    const auto readFirst = bytesReadSoFar();
    const auto readBefore = bytesReadSoFar();
    const std::string strip = readReelStrip(path.string());
    const auto readAfter = bytesReadSoFar();
    EXPECT_EQ(strip.substr(0, 10), "5836147205");
    EXPECT_LE(strip.size(), firstLineLimit);
    if (readFirst && readBefore && readAfter) {
        const long long ownText = *readBefore - *readFirst;
        EXPECT_LE(*readAfter - *readBefore - ownText, static_cast<long long>(firstLineLimit) + 16)
            << "bytes read from the reel file";
    }
    EXPECT_LE(stripFromContents(std::string(std::size_t{1} << 20, '5'), path.string()).size(), firstLineLimit);

    reels.write(1, "");
    std::filesystem::resize_file(path, huge);
    expectReelFileError(path.string(), "position 1");
}

} // namespace
} // namespace zorvane
