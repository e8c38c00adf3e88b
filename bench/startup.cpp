// The game, built as its main() builds it, reporting its first frame: with
// --measure-startup it quits right after that frame; with --stay SECONDS it
// stays open that long, idle but for the blinking Start button.

#include "first_frame.h"

#include "program.h"

#include <QApplication>

#include <iostream>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));

    // No message box: nobody is there to close it in a measured run.
    const auto program = zorvane::Program::start([](const std::string& why) { std::cerr << why << '\n'; });
    if (!program) return 1;
    zorvane::Form1& form = program->form();

    std::unique_ptr<bench::FirstFrame> probe;
    if (const auto stayMs = bench::stayMsFromArguments()) probe = std::make_unique<bench::FirstFrame>(form, *stayMs);
    form.show();
    return QApplication::exec();
}
