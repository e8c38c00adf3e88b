// The floor the game's start-up, memory and idle figures are held against:
// the least a Qt Widgets window of the game's size costs, a main window with
// a menu bar and one label. With --measure-startup it reports its first
// frame and quits; with --stay SECONDS it stays open that long.

#include "first_frame.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Game"));
    menu->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    auto* label = new QLabel(QStringLiteral("Floor"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.setFixedSize(447, 560);

    std::unique_ptr<bench::FirstFrame> probe;
    if (const auto stayMs = bench::stayMsFromArguments()) probe = std::make_unique<bench::FirstFrame>(window, *stayMs);
    window.show();
    return QApplication::exec();
}
