#pragma once

#include "form1.h"
#include "qt_dialogs.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zorvane {

// The link through which the system names the running program's own file.
inline const std::filesystem::path runningProgram = "/proc/self/exe";

// The folder that holds the program's file, as the system names it: bytes,
// which need not be text in any encoding. Found through the file itself, so a
// program started through a symlink finds the folder of the real one. Throws
// StartupError when it cannot be found.
std::string programFolder(const std::filesystem::path& program = runningProgram);

// The game as the program starts it: the generator seeded once from the
// seconds since midnight, the real dialogs, and the window loaded from the
// reels beside the program. Needs the application object; throws
// StartupError when the program's folder cannot be found or a reel file
// cannot serve.
class Program {
public:
    explicit Program(const std::filesystem::path& program = runningProgram);
    Form1& form() { return form_; }

    // The started game, or nothing once report has been told why it cannot start.
    static std::unique_ptr<Program> start(const std::function<void(const std::string&)>& report,
                                          const std::filesystem::path& program = runningProgram);

private:
    DefaultRandom random_;
    QtDialogs dialogs_;
    Form1 form_;
};

} // namespace zorvane
