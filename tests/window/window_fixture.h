#pragma once

// The real game window on the shipped reels, with scripted draws and boxes,
// and a check that every control shows what the machine's face says.

#include "form1.h"
#include "imagebox.h"
#include "scripted.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace zorvane::testing {

// The name of one element of a control array: "pic_key1" and 0 give "pic_key1(0)".
inline QString lampName(const QString& array, int element) { return QStringLiteral("%1(%2)").arg(array).arg(element); }

// Every variable of the game state, so two states compare in one go.
inline auto stateOf(const Module1& m) {
    // std::tie() makes a tuple of references, so the result reads the fields of m as they are when
    // compared and is valid only as long as m lives.
    return std::tie(m.apppath, m.spincount, m.spintick, m.held1, m.held2, m.held3, m.reel1pos, m.reel2pos, m.reel3pos,
                    m.nudges, m.winning, m.nudgemode, m.key1, m.key2, m.key3, m.goesleft, m.bank, m.countup, m.prize,
                    m.spin1pos, m.spin2pos, m.spin3pos, m.reel1data, m.reel2data, m.reel3data);
}

struct GameWindow {
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    Form1 form;

    GameWindow() : GameWindow(nullptr) {}
    // boxes: the boxes the game opens, where not the scripted ones.
    explicit GameWindow(Dialogs* boxes) : form(random, boxes ? *boxes : dialogs, ZORVANE_SOURCE_DIR) { form.load(); }

    Machine& machine() { return form.machine(); }
    Face& face() { return form.machine().face; }

    // A control that is missing is a broken window, not a failed check.
    template <class T = QWidget> T* child(const QString& name) const {
        // findChild() gives null for an unknown name or a wrong type. qFatal() then ends the
        // program, so callers can use the result unchecked.
        T* found = form.findChild<T*>(name);
        if (!found) qFatal("the window has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return found;
    }
    ImageBox* image(const QString& name) const {
        // Tests the type after the lookup, so a wrong kind of widget is told apart from a missing
        // one.
        auto* found = dynamic_cast<ImageBox*>(child<QWidget>(name));
        if (!found) qFatal("%s is not an image box", qPrintable(name));
        return found;
    }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    QAction* action(const QString& name) const { return child<QAction>(name); }

    // Being exposed is enough for mouse clicks and drawing. The result is false if the window does
    // not appear in time, and must be checked before going on.
    [[nodiscard]] bool shown() {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
    // For tests that need the keyboard: the window must be active, not just visible, for focus and
    // shortcuts to work.
    [[nodiscard]] bool active() {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }

    // One tick of a game timer, as the window delivers it, without waiting for the clock.
    void tick(void (Machine::*procedure)()) {
        (machine().*procedure)();
        // The direct call goes past the QTimer, so the form is synced here before a test reads its
        // widgets.
        form.sync();
    }

    // Sends real mouse events instead of calling a handler, so a disabled button ignores the click
    // as it would for a player.
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // The client area as drawn, one screen pixel per logical pixel.
    QImage rendered() const { return form.client()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The first control that does not show what the face says, or the empty text.
    QString disagreement() {
        const Face& f = form.machine().face;
        const std::pair<const char*, const Button*> buttons[] = {
            {"Start", &f.Start}, {"hold01", &f.hold01}, {"hold02", &f.hold02}, {"hold03", &f.hold03}, {"cancel", &f.cancel}};
        for (const auto& [name, state] : buttons) {
            const QPushButton* widget = button(QString::fromLatin1(name));
            if (widget->isEnabled() != state->enabled || widget->text() != QString::fromStdString(state->caption))
                return QStringLiteral("%1 shows enabled=%2 \"%3\"").arg(name).arg(widget->isEnabled()).arg(widget->text());
        }
        // Both labels are compared by text alone.
        for (const auto& [name, label] : {std::pair{"stats", &f.stats}, std::pair{"goes", &f.goes}}) {
            if (child<QLabel>(QString::fromLatin1(name))->text() != QString::fromStdString(label->caption))
                return QStringLiteral("%1 shows \"%2\"").arg(name, child<QLabel>(QString::fromLatin1(name))->text());
        }
        const auto lampsDisagree = [this](const QString& array, const LampArray& lamps) -> QString {
            for (int i = 0; i < 3; ++i) {
                // Equal values are the mismatch: a lamp that is lit (true) but hidden (true), or
                // dark (false) but not hidden (false).
                if (image(lampName(array, i))->isHidden() == lamps[static_cast<std::size_t>(i)])
                    return QStringLiteral("%1 is %2").arg(lampName(array, i), lamps[static_cast<std::size_t>(i)] ? "hidden" : "shown");
            }
            return {};
        };
        QString wrong;
        // The loops stop as soon as wrong is filled, so the message names the first lamp that
        // differs.
        for (int n = 1; n <= 3 && wrong.isEmpty(); ++n) wrong = lampsDisagree(QStringLiteral("pic_key%1").arg(n), f.keyLamps(n));
        for (int row = 1; row <= 5 && wrong.isEmpty(); ++row) wrong = lampsDisagree(QStringLiteral("sf%1").arg(row), f.ladderRow(row));
        if (wrong.isEmpty()) wrong = lampsDisagree(QStringLiteral("nudge_pic2"), f.nudge_pic2);
        if (!wrong.isEmpty()) return wrong;
        for (int n = 1; n <= 3; ++n) {
            const ReelWindow& reel = f.reelWindow(n);
            // Pairs each row with its own sheet, since a cell number has a meaning only within one
            // sheet.
            const std::tuple<const char*, int, const PictureClip*> rows[] = {{"top", reel.top, &form.artwork().topper},
                                                                            {"middle", reel.middle, &form.artwork().normal},
                                                                            {"bottom", reel.bottom, &form.artwork().bottom}};
            for (const auto& [row, cell, sheet] : rows) {
                const QString name = QStringLiteral("reel%1%2").arg(n).arg(row);
                // A row whose cell is noPicture is skipped, whatever its image shows. Otherwise
                // equal cache keys prove that the image holds that very cell.
                if (cell != noPicture && image(name)->picture().cacheKey() != sheet->cell(cell).cacheKey())
                    return QStringLiteral("%1 does not show cell %2").arg(name).arg(cell);
            }
        }
        const std::pair<const char*, Timer> timers[] = {
            {"spin", f.spin}, {"winflash", f.winflash}, {"nudgeflash", f.nudgeflash}, {"buttonflash", f.buttonflash}};
        for (const auto& [name, state] : timers) {
            // The message gives the widget's state, the opposite of the flag: an enabled timer
            // that fails here is stopped.
            if (child<QTimer>(QString::fromLatin1(name))->isActive() != state.enabled)
                return QStringLiteral("timer %1 is %2").arg(name, state.enabled ? "stopped" : "running");
        }
        return {};
    }
};

} // namespace zorvane::testing

// The window shows its face; on failure the message names the control that does not.
#define QVERIFY_WINDOW_AGREES(window)                                                                                  \
    do {                                                                                                               \
        const QString wrong = (window).disagreement();                                                                 \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                                                                  \
    } while (false)
