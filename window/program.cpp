#include "program.h"

#include "startup_error.h"

#include <QTime>

#include <system_error>

namespace zorvane {

std::string programFolder(const std::filesystem::path& program) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink(program, error);
    // Without its own folder the game would look for its reels somewhere that is not its own.
    if (error) {
        throw StartupError("Zorvane cannot start: the folder of the program cannot be found (" + error.message() + ").");
    }
    if (!file.is_absolute() || !file.has_parent_path()) {
        throw StartupError("Zorvane cannot start: the folder of the program cannot be found (" +
                           printablePath(file.native()) + " names no folder).");
    }
    return file.parent_path().native();
}

Program::Program(const std::filesystem::path& program)
    : random_(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000)),
      form_(random_, dialogs_, programFolder(program)) {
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
