/*
 * Builds the generator, dialogs and window in member order, as the window needs the other two, and
 * reports a reel file failure instead of letting it escape.
 */
#include "program.h"

#include "reelstrip.h"

#include <QCoreApplication>
#include <QTime>

namespace zorvane {

Program::Program()
    : random_(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000)),
      form_(random_, dialogs_, QCoreApplication::applicationDirPath()) {
    // The dialogs exist before their parent window, so they are given it here.
    dialogs_.setParent(&form_);
    form_.load();
}

std::unique_ptr<Program> Program::start(const std::function<void(const std::string&)>& report) {
    try {
        return std::make_unique<Program>();
    } catch (const ReelFileError& error) {
        report(error.what());
        return nullptr;
    }
}

} // namespace zorvane
