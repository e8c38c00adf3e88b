// The game, built as its main() builds it, reporting its first frame: with
// --measure-startup it quits right after that frame; with --stay SECONDS it
// stays open that long, idle but for the blinking Start button.

#include "first_frame.h"

#include "program.h"
#include "reelstrip.h"

#include <QApplication>

#include <iostream>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));

    std::unique_ptr<zorvane::Program> program;
    try {
        program = std::make_unique<zorvane::Program>();
    } catch (const zorvane::ReelFileError& error) {
        // No message box: nobody is there to close it in a measured run.
        std::cerr << error.what() << '\n';
        return 1;
    }
    zorvane::Form1& form = program->form();

    std::unique_ptr<bench::FirstFrame> probe;
    if (const auto stayMs = bench::stayMsFromArguments()) probe = std::make_unique<bench::FirstFrame>(form, *stayMs);
    form.show();
    return QApplication::exec();
}
