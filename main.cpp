#include "form1.h"
#include "qt_dialogs.h"
#include "reelstrip.h"

#include <QApplication>
#include <QMessageBox>
#include <QTime>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));

    // Seeded once, from the seconds since midnight.
    zorvane::DefaultRandom random(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    zorvane::QtDialogs dialogs;
    zorvane::Form1 form(random, dialogs, QCoreApplication::applicationDirPath());
    dialogs.setParent(&form);
    try {
        form.load();
    } catch (const zorvane::ReelFileError& error) {
        std::cerr << error.what() << '\n';
        QMessageBox::critical(nullptr, QStringLiteral("Zorvane"), QString::fromStdString(error.what()));
        return 1;
    }
    form.show();
    return QApplication::exec();
}
