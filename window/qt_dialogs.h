#pragma once

#include "host.h"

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

} // namespace zorvane
