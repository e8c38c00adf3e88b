// Renders the real game window offscreen to a PNG, for the README.
#include "program.h"

#include <QApplication>
#include <QPixmap>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: screenshot OUTPUT.png [SPINS]\n";
        return 2;
    }
    // A fixed seed, so the picture changes only when the game does.
    zorvane::DefaultRandom random(20261221);
    zorvane::QtDialogs dialogs;
    zorvane::Form1 form(random, dialogs, zorvane::programFolder() + "/..");
    form.load();
    // Play a few goes, so the picture shows lit keys and a bank.
    const int spins = argc > 2 ? std::atoi(argv[2]) : 6;
    zorvane::Machine& machine = form.machine();
    for (int go = 0; go < spins; ++go) {
        machine.Start_Click();
        while (machine.face.spin.enabled) machine.spin_Timer();
        while (machine.face.winflash.enabled) machine.winflash_Timer();
    }
    machine.face.Start.caption = machine.face.Start.owntext;
    form.sync();
    form.show();
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
