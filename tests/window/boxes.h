#pragma once

// Answering the game's modal boxes from a test, and reading what they show.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace zorvane::testing {

// Runs `answer` on the box once it is open. The answer must close the box;
// what it saw is checked after the box returns, so a failed check cannot leave it open.
inline void whenModalOpens(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, answer = std::move(answer)] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box && ++*tries < 500) return;
        poll->stop();
        poll->deleteLater();
        if (box) answer(box);
    });
    poll->start(10);
}

// The text a label shows, as a screen reader reads it: markup it took as
// such is gone.
inline QString shownText(QLabel* label) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// What the box shows of a text it was given: the shown text of the label
// that holds it, or nothing when no label does.
inline QString shownTextOf(const QWidget* box, const QString& given) {
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() == given) return shownText(label);
    }
    return {};
}

} // namespace zorvane::testing
