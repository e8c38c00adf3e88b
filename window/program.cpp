/*
 * Turns the program link into a folder, builds the window on it and loads it; start reports a
 * StartupError from these steps and returns null.
 */
#include "program.h"

#include "startup_error.h"

#include <QTime>

#include <system_error>

namespace zorvane {

std::string programFolder(const std::filesystem::path& program) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink(program, error);
    // A relative target is refused like a failed read; a target of /opt/game/zorvane yields
    // /opt/game.
    if (!error && file.is_absolute()) return file.parent_path().native();
    // Without its own folder the game would look for its reels somewhere that is not its own.
    const std::string why = error ? error.message() : printablePath(file.native()) + " names no folder";
    throw StartupError("the folder of the program cannot be found (" + why + ")");
}

// The seed ranges from 0 to 86399: 00:01:30 gives 90.
Program::Program(const std::filesystem::path& program)
    : random_(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000)),
      form_(random_, dialogs_, programFolder(program)) {
    // The window takes the dialogs by reference, so they are built first and get their parent
    // here.
    dialogs_.setParent(&form_);
    form_.load();
}

std::unique_ptr<Program> Program::start(const std::function<void(const std::string&)>& report,
                                        const std::filesystem::path& program) {
    try {
        return std::make_unique<Program>(program);
    } catch (const StartupError& error) {
        report(error.what());
        return nullptr;
    }
}

} // namespace zorvane
