/*
 * Starts the game under Qt, and ends with status 1 if that fails.
 */
#include "program.h"
#include "qt_dialogs.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    // Must be constructed before any widget.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));

    const auto program = zorvane::Program::start([](const std::string& why) {
        std::cerr << why << '\n';
        zorvane::showStartupError(why);
    });
    if (!program) return 1;
    program->form().show();
    // program stays in scope until the event loop returns.
    return QApplication::exec();
}
