#include "program.h"

#include <QCoreApplication>
#include <QTime>

namespace zorvane {

Program::Program()
    : random_(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000)),
      form_(random_, dialogs_, QCoreApplication::applicationDirPath()) {
    dialogs_.setParent(&form_);
    form_.load();
}

} // namespace zorvane
