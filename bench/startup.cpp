// The game, built as its main() builds it, reporting its first frame: with
// --measure-startup it quits right after that frame; with --stay SECONDS it
// stays open that long, idle but for the blinking Start button.

#include "first_frame.h"

#include "form1.h"
#include "qt_dialogs.h"
#include "reelstrip.h"

#include <QApplication>
#include <QTime>

#include <iostream>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));

    zorvane::DefaultRandom random(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    zorvane::QtDialogs dialogs;
    zorvane::Form1 form(random, dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParent(&form);
    try {
        form.load();
    } catch (const zorvane::ReelFileError& error) {
        // No message box: nobody is there to close it in a measured run.
        std::cerr << error.what() << '\n';
        return 1;
    }

    std::unique_ptr<bench::FirstFrame> probe;
    if (const auto stayMs = bench::stayMsFromArguments()) probe = std::make_unique<bench::FirstFrame>(form, *stayMs);
    form.show();
    return QApplication::exec();
}
