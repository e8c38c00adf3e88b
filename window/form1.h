#pragma once

#include "artwork.h"
#include "host.h"
#include "machine.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace zorvane {

class ImageBox;

// The game window: every control at its place, forwarding each event to the
// machine and then showing what the machine's face says.
class Form1 final : public QMainWindow, private Desktop {
public:
    static constexpr int clientWidth = 447;
    static constexpr int clientHeight = 536;
    // The 1 ms game timers tick once per display frame, so every step is seen.
    static constexpr int frameMs = 16;
    static constexpr int blinkMs = 250;

    // programFolder: the folder of the running program as the system names it.
    Form1(RandomSource& random, Dialogs& dialogs, const std::string& programFolder);
    ~Form1() override;

    // Start-up before the window is first shown; throws ReelFileError.
    void load();

    Machine& machine() { return machine_; }
    const Artwork& artwork() const { return *artwork_; }
    QWidget* client() const { return client_; }

    // Brings every control in line with the face.
    void sync();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void minimize() override;
    void unload() override;

    template <class Procedure> void deliver(Procedure procedure);
    QPushButton* makeButton(const QString& name, const std::string& text, QRect geometry, void (Machine::*click)());
    QLabel* makeLabel(const QString& name, QRect geometry);
    QTimer* makeTimer(const QString& name, int interval, void (Machine::*tick)());
    void buildMenus();
    void showPictures();
    void showReel(int n);
    void keepKeyboardFocus();
    void keepKeyboardFocusSoon();

    Machine machine_;
    std::unique_ptr<Artwork> artwork_;
    QWidget* client_ = nullptr;

    QLabel* stats_ = nullptr;
    QLabel* goes_ = nullptr;
    QPushButton* Start_ = nullptr;
    std::array<QPushButton*, 3> hold_{};
    QPushButton* cancel_ = nullptr;

    std::array<std::array<ImageBox*, 3>, 3> reelImages_{};  // [reel][top, middle, bottom]
    std::array<std::array<ImageBox*, 3>, 3> keyLamps_{};    // [reel][element]
    std::array<std::array<ImageBox*, 3>, 5> ladderLamps_{}; // [row][element]
    std::array<ImageBox*, 3> nudgeLit_{};
    ImageBox* keyBack_ = nullptr;
    std::array<ImageBox*, 5> ladderRows_{};
    std::array<ImageBox*, 3> nudgeUnlit_{};

    QTimer* spin_ = nullptr;
    QTimer* winflash_ = nullptr;
    QTimer* nudgeflash_ = nullptr;
    QTimer* buttonflash_ = nullptr;
};

} // namespace zorvane
