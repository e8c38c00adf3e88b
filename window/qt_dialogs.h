#pragma once

#include "host.h"

#include <string_view>

class QWidget;

namespace zorvane {

// The game's boxes as real Qt dialogs.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    bool askYesNo(std::string_view prompt, std::string_view title) override;
    std::string askText(std::string_view prompt, std::string_view title) override;

private:
    QWidget* parent_;
};

// The box that tells the player why the game cannot start, shown before
// there is any window to own it.
void showStartupError(std::string_view why);

} // namespace zorvane
