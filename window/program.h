#pragma once

#include "form1.h"
#include "qt_dialogs.h"

#include <functional>
#include <memory>
#include <string>

namespace zorvane {

// The game as the program starts it: the generator seeded once from the
// seconds since midnight, the real dialogs, and the window loaded from the
// reels beside the program. Needs the application object; throws
// ReelFileError when a reel file cannot serve.
class Program {
public:
    Program();
    Form1& form() { return form_; }

    // The started game, or nothing once report has been told why it cannot start.
    static std::unique_ptr<Program> start(const std::function<void(const std::string&)>& report);

private:
    DefaultRandom random_;
    QtDialogs dialogs_;
    Form1 form_;
};

} // namespace zorvane
