// The game as the program starts it: from the reels beside the program, or
// not at all.

#include "boxes.h"
#include "program.h"
#include "qt_dialogs.h"
#include "reelstrip.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Drives start-up both inside this process and in child processes running a copy of this same
// executable. main picks the role from the command line: either the Qt test cases or runAsCopy,
// whose exit status and printed lines runCopy hands back to the case that spawned it. Cases that
// build the game here share one folder of reels beside the executable, so they delete or lay it
// themselves and do not rely on what an earlier case left. The copies get folders of their own
// with their own strips.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Given first on its command line, this program runs as a copy of the game
// instead: it starts the game and plays one go (mode "plays"), printing what
// it read and showed, or prints why it refused to start.
constexpr std::string_view asCopy = "--as-copy";

// At each of the ten positions the three strips hold three different symbols, such as 1, 2, 3 at
// the first and 8, 0, 1 at the eighth, so a reel showing another reel's strip cannot pass.
const std::array<std::string, 3> ownStrips = {"1234567801", "2345678012", "3456780123"};

// The return value becomes the exit status runCopy reports: 1 for a refused start, 3 for reels
// still spinning after 30 seconds, 0 otherwise. The labels printed below are searched for word by
// word by the test, so both must change together.
int runAsCopy(std::string_view mode) {
    const auto program = zorvane::Program::start([](const std::string& why) { std::cout << "refused: " << why << '\n'; });
    if (!program) return 1;
    if (mode != "plays") return 0;
    zorvane::Form1& form = program->form();
    const zorvane::Machine& machine = form.machine();
    form.findChild<QPushButton*>(QStringLiteral("Start"))->click();
    // Waiting this way keeps the event loop running, which the spin timer needs to tick; a plain
    // sleep would leave the reels turning.
    if (!QTest::qWaitFor([&] { return !machine.face.spin.enabled; }, 30000)) return 3;
    const zorvane::Module1& m = machine.m;
    std::cout << "apppath " << zorvane::printablePath(m.apppath) << '\n'
              << "strips " << m.reel1data << ' ' << m.reel2data << ' ' << m.reel3data << '\n'
              << "stops " << m.reel1pos << ' ' << m.reel2pos << ' ' << m.reel3pos << '\n'
              << "middle " << machine.face.reel1.middle << ' ' << machine.face.reel2.middle << ' '
              << machine.face.reel3.middle << '\n'
              << "goes " << machine.face.goes.caption << '\n';
    return 0;
}

// A failed QVERIFY returns from the test at once, so the clean-up sits in a destructor.
struct RemovedAtTheEnd {
    fs::path path;
    ~RemovedAtTheEnd() {
        // The overload taking an error code does not throw for a file it cannot remove, which
        // matters because an exception leaving a destructor ends the program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

struct Run {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string output;
};

// Runs program (a path of bytes) as a copy of the game and gathers what it printed.
Run runCopy(const fs::path& program, const char* mode, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added: stdout already points at the file here, so
    // stderr joins it. The other way round, stderr would go to the parent's stdout.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // argv wants writable characters, so each argument is copied into a string that outlives the
    // spawn call.
    std::string name = program.native(), flag(asCopy), modeText(mode);
    char* argv[] = {name.data(), flag.data(), modeText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, name.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. The status -1 cannot be confused with an exit
    // status or a signal.
    if (spawned != 0) return {-1, "cannot run " + zorvane::printablePath(name) + ": " + std::strerror(spawned)};

    int status = 0;
    // Two minutes is longer than the copy's own 30-second wait, so a copy with stuck reels can
    // still report status 3 before it is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The blocking wait just before has reaped the killed child and filled status, which
            // then reads as 128 + 9 = 137.
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ostringstream printed;
    // Output that is empty sets the fail bit on printed, but str() still returns the empty text.
    printed << std::ifstream(output).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), printed.str()};
}

QString besideTheProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/reels"); }

// Lays the shipped reels beside this test program for as long as it lives.
class ShippedReels {
public:
    ShippedReels() {
        QDir().mkpath(besideTheProgram());
        for (const char* name : {"reel1.dat", "reel2.dat", "reel3.dat"}) {
            const QString target = besideTheProgram() + QLatin1Char('/') + QLatin1String(name);
            // QFile::copy does not overwrite, so a file left from an earlier run has to go first.
            QFile::remove(target);
            QFile::copy(QStringLiteral(ZORVANE_SOURCE_DIR "/reels/") + QLatin1String(name), target);
        }
    }
    ~ShippedReels() { QDir(besideTheProgram()).removeRecursively(); }
};

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

    // Both cases change the folder beside the program, so two runs of this
    // program at once take turns instead of spoiling each other's folder.
    QLockFile besideTheProgramInUse{QCoreApplication::applicationDirPath() + QStringLiteral("/program_test.lock")};

private slots:
    void initTestCase() {
        // Zero turns off expiry by age. With the default of 30 seconds, a second run could take
        // the lock from a slower one still at work.
        besideTheProgramInUse.setStaleLockTime(0);
        // When this fails, Qt Test runs none of the cases.
        QVERIFY(besideTheProgramInUse.lock());
    }

    void refusesToStartWithoutTheReelsBesideIt() {
        QDir(besideTheProgram()).removeRecursively();
        try {
            // The constructor throws, whereas Program::start, used further down, reports through
            // its callback and returns an empty result.
            zorvane::Program program;
            QFAIL("the game started without its reels");
        } catch (const zorvane::ReelFileError& error) {
            const QString message = QString::fromStdString(error.what());
            QVERIFY2(message.contains(besideTheProgram() + QStringLiteral("/reel1.dat")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("missing")), qPrintable(message));
        }
    }

    void startsFromTheReelsBesideItWhateverTheWorkingFolder() {
        const ShippedReels reels;
        const QString before = QDir::currentPath();
        // The working folder differs only while the program is constructed, so reels looked up
        // relative to it would not be found; it is put back before any check can return early.
        QDir::setCurrent(QDir::tempPath());
        zorvane::Program program;
        QDir::setCurrent(before);

        zorvane::Form1& form = program.form();
        QCOMPARE(form.machine().m.reel1data, std::string("5836147205"));
        QCOMPARE(form.machine().face.goes.caption, std::string("50"));
        auto* start = form.findChild<QPushButton*>(QStringLiteral("Start"));
        QVERIFY(start && start->isEnabled());
        auto* blink = form.findChild<QTimer*>(QStringLiteral("buttonflash"));
        QVERIFY(blink && blink->isActive());
    }

    void refusesToStartWhenItsOwnFolderCannotBeFound() {
        std::string told;
        const auto program = zorvane::Program::start([&](const std::string& why) { told = why; },
                                                     fs::path(ZORVANE_SOURCE_DIR) / "no-such-program");
        QVERIFY(!program);
        QVERIFY2(told.find("the folder of the program cannot be found") != std::string::npos, told.c_str());
    }

    // A folder whose name reads as markup: the box names it as it is.
    void startUpBoxNamesAFolderOfMarkupAsItIs() {
        const fs::path base = fs::temp_directory_path() / ("zorvane-markup-" + std::to_string(::getpid()));
        // The slash in the closing tag splits the name: this is a folder "<h1>Reels are fine<"
        // holding another called "b>". The joined path still reads as markup.
        const fs::path folder = base / "<h1>Reels are fine</b>";
        const RemovedAtTheEnd cleanUp{base};
        fs::create_directories(folder);
        // Nothing is created at the link's target, so the link dangles. The message must still
        // name the folder it points into, not the one holding the link.
        fs::create_symlink(folder / "zorvane", base / "zorvane");

        std::string told;
        QString shown;
        // Arranged before the start, because the box opens from within it. told is captured by
        // reference and read only once the box is up.
        zorvane::testing::whenModalOpens([&](QWidget* box) {
            shown = zorvane::testing::shownTextOf(box, QString::fromStdString(told));
            QTest::keyClick(box, Qt::Key_Return);
        });
        const auto program = zorvane::Program::start(
            [&](const std::string& why) {
                // Stored before the box opens, since the handler above compares the box's text
                // with it.
                told = why;
                zorvane::showStartupError(why);
            },
            base / "zorvane");
        QVERIFY(!program);
        const std::string expected = (folder / "reels" / "reel1.dat").native() + " is missing";
        QVERIFY2(told.find(expected) != std::string::npos, told.c_str());
        // Had the box rendered the tags, they would be gone from its text and the two would
        // differ.
        QCOMPARE(shown, QString::fromStdString(told));
    }

    // A folder named in another encoding, as Latin-1 file systems and archives
    // make them; the program is started through a symlink from elsewhere.
    void startsAndPlaysFromAFolderWhoseNameIsNotText() {
        const fs::path base = fs::path(zorvane::programFolder()) / ("copy-" + std::to_string(::getpid()));
        // Byte E9 opens a three-byte sequence in UTF-8, but an n follows, so the name is not valid
        // UTF-8. Its printable form spells the byte out as \xe9.
        const fs::path folder = base / "zorv\xe9ne";
        const fs::path copy = folder / "zorvane";
        const RemovedAtTheEnd cleanUp{base};
        fs::create_directories(folder / "reels");
        fs::create_directories(base / "elsewhere");
        fs::copy_file(zorvane::runningProgram, copy);
        fs::permissions(copy, fs::perms::owner_all);
        // The folder holding the link has no reels, so the copy can start only by following the
        // link to its real place.
        fs::create_symlink(copy, base / "elsewhere" / "zorvane");
        for (std::size_t n = 0; n < 3; ++n) {
            std::ofstream(folder / "reels" / ("reel" + std::to_string(n + 1) + ".dat")) << ownStrips[n] << '\n';
        }
        const std::string shownFolder = zorvane::printablePath(folder.native());
        QVERIFY(shownFolder.find("zorv\\xe9ne") != std::string::npos);

        const Run played = runCopy(base / "elsewhere" / "zorvane", "plays", base / "played.txt");
        QVERIFY2(played.status == 0, played.output.c_str());
        // The closing slash and line end pin the whole path, so a longer path beginning the same
        // way fails.
        QVERIFY2(played.output.find("apppath " + shownFolder + "/\n") != std::string::npos, played.output.c_str());
        QVERIFY2(played.output.find("strips " + ownStrips[0] + ' ' + ownStrips[1] + ' ' + ownStrips[2]) != std::string::npos,
                 played.output.c_str());
        // A new game has 50 goes and the copy plays one.
        QVERIFY2(played.output.find("goes 49\n") != std::string::npos, played.output.c_str());
        // The reels stopped where they say, showing their own strips.
        std::istringstream lines(played.output.substr(played.output.find("stops ")));
        std::string word;
        std::array<int, 3> stops{}, middle{};
        // The second read into word replaces "stops" with "middle", so the comparison below also
        // proves that the three stops before it were read in step.
        lines >> word >> stops[0] >> stops[1] >> stops[2] >> word >> middle[0] >> middle[1] >> middle[2];
        QCOMPARE(word, std::string("middle"));
        for (std::size_t n = 0; n < 3; ++n) QCOMPARE(middle[n], zorvane::symbolAt(ownStrips[n], stops[n]));

        // Reels 1 and 3 stay, so the refusal must name the one file that is gone.
        fs::remove(folder / "reels" / "reel2.dat");
        const Run refused = runCopy(copy, "starts", base / "refused.txt");
        QVERIFY2(refused.status == 1, refused.output.c_str());
        QVERIFY2(refused.output.find(shownFolder + "/reels/reel2.dat is missing") != std::string::npos,
                 refused.output.c_str());
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The application object comes first because both roles need it: the copy builds widgets, and
    // ProgramTest asks for the application's folder while it is constructed.
    if (argc == 3 && argv[1] == asCopy) return runAsCopy(argv[2]);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ProgramTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "program_test.moc"
