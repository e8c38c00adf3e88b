#include "program.h"
#include "reelstrip.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));

    std::unique_ptr<zorvane::Program> program;
    try {
        program = std::make_unique<zorvane::Program>();
    } catch (const zorvane::ReelFileError& error) {
        std::cerr << error.what() << '\n';
        QMessageBox::critical(nullptr, QStringLiteral("Zorvane"), QString::fromStdString(error.what()));
        return 1;
    }
    program->form().show();
    return QApplication::exec();
}
