// The game played with the keyboard alone, as a player without a mouse or
// with a screen reader plays it: keys go to the window as the desktop sends
// them, and the game's own timers run.

#include "boxes.h"
#include "qt_dialogs.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// A spin from positions 1, 1, 1 to the given stops: reel 1 draws on the
// first seven ticks, reel 2 on the eighth and reel 3 on the last. A held
// reel draws nothing.
void scriptSpin(ScriptedRandom& random, int stop1, int stop2, int stop3, bool reel2Held = false) {
    for (int tick = 1; tick < 7; ++tick) random.pushTen(1);
    random.pushTen(stop1);
    if (!reel2Held) random.pushTen(stop2);
    random.pushTen(stop3);
}

// A spin with no line and no offer. Holds are not drawn after a spin that
// followed a win.
void scriptPlainSpin(ScriptedRandom& random, bool holdsDrawn = true) {
    scriptSpin(random, 2, 1, 1);     // blank, lemon, melon
    if (holdsDrawn) random.pushTen(1);  // no holds
    random.pushTen(1);                  // no nudges
}

// Where the desktop sends a key: to the open menu, else to the window.
QWindow* keyTarget(const GameWindow& w) {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->windowHandle() : w.form.windowHandle();
}

QString focused(const GameWindow& w) {
    const QWidget* focus = w.form.focusWidget();
    return focus ? focus->objectName() : QStringLiteral("nothing");
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    static void press(GameWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w.form.windowHandle(), key, modifiers);
    }
    // Alt and nothing else, as a player presses it to reach the menu bar.
    static void pressAltAlone(GameWindow& w) {
        QTest::keyPress(keyTarget(w), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(keyTarget(w), Qt::Key_Alt, Qt::NoModifier);
    }
    // Lets the game's own timers run until the reels and any count-up rest.
    [[nodiscard]] static bool settled(GameWindow& w) {
        return QTest::qWaitFor([&] { return !w.face().spin.enabled && !w.face().winflash.enabled; }, 30000);
    }

private slots:
    void wholeGoesHoldsAndNudgesArePlayedWithTheKeyboardAlone() {
        GameWindow w;
        QVERIFY(w.active());
        QCOMPARE(focused(w), QStringLiteral("Start"));

        // First go: no line (blank, cherries, plum), then holds.
        scriptSpin(w.random, 2, 4, 3);
        w.random.pushTen(9);
        press(w, Qt::Key_Space);
        QVERIFY(settled(w));
        QCOMPARE(w.machine().m.goesleft, 49);
        QCOMPARE(w.face().stats.caption, std::string("Hold now!"));
        QCOMPARE(focused(w), QStringLiteral("Start"));

        // Round past the switched-off cancel to the second hold button.
        press(w, Qt::Key_Tab);
        press(w, Qt::Key_Tab);
        QCOMPARE(focused(w), QStringLiteral("hold02"));
        press(w, Qt::Key_Space);
        QCOMPARE(w.machine().m.held2, 1);
        QCOMPARE((std::array{w.machine().m.held1, w.machine().m.held3}), (std::array<std::int64_t, 2>{0, 0}));
        QVERIFY_WINDOW_AGREES(w);

        // Second go, reel 2 held on its cherries: reel 1 stops on cherries,
        // reel 3 with cherries just above its win line; one nudge.
        for (int tab = 0; tab < 5 && focused(w) != QStringLiteral("Start"); ++tab) press(w, Qt::Key_Tab);
        QCOMPARE(focused(w), QStringLiteral("Start"));
        scriptSpin(w.random, 1, 0, 8, true);
        w.random.pushTen(1);  // no holds
        w.random.pushTen(8);  // nudges
        w.random.pushNudges(1);
        press(w, Qt::Key_Space);
        QVERIFY(settled(w));
        QCOMPARE(w.machine().m.goesleft, 48);
        QCOMPARE(w.machine().m.nudges, 1);
        QCOMPARE(focused(w), QStringLiteral("Start"));

        // The nudge makes the line, which switches every button off while
        // the prize counts up; then Start alone comes back, with the focus.
        press(w, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(w), QStringLiteral("hold03"));
        press(w, Qt::Key_Space);
        QCOMPARE(w.machine().m.reel3pos, 7);
        QVERIFY(w.face().winflash.enabled);
        QVERIFY(settled(w));
        QCOMPARE(w.machine().m.bank, 10);
        QCOMPARE(focused(w), QStringLiteral("Start"));
        QCOMPARE(QApplication::focusWidget(), w.button(QStringLiteral("Start")));

        // Three more goes, each pressed once the last has ended: five in all.
        for (int go = 3; go <= 5; ++go) {
            scriptPlainSpin(w.random, go != 3);
            press(w, Qt::Key_Space);
            QVERIFY(settled(w));
            QCOMPARE(w.machine().m.goesleft, 50 - go);
            QCOMPARE(focused(w), QStringLiteral("Start"));
        }
        QCOMPARE(w.random.left(), std::size_t{0});
        QVERIFY_WINDOW_AGREES(w);
    }

    // Whatever the player did with the menus, once Start is back on Space
    // plays it: the focus does not stay behind on the menu bar.
    void spaceStartsTheNextGoAfterTheMenusWereUsedByKeyboard_data() {
        QTest::addColumn<bool>("atGameOver");  // else during a spin
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("Alt+G Esc Esc during a spin") << false << QStringList{"Alt+G", "Esc", "Esc"};
        QTest::newRow("Alt+G M during a spin, then restore") << false << QStringList{"Alt+G", "M", "restore"};
        QTest::newRow("Alt+G N Yes at game over") << true << QStringList{"Alt+G", "N", "Yes"};
        QTest::newRow("Alt alone during a spin, into the bar and out") << false << QStringList{"Alt", "Alt"};
    }
    void spaceStartsTheNextGoAfterTheMenusWereUsedByKeyboard() {
        QFETCH(bool, atGameOver);
        QFETCH(QStringList, keys);
        QtDialogs boxes;
        GameWindow w(&boxes);
        boxes.setParent(&w.form);
        QVERIFY(w.active());
        if (atGameOver) {
            w.machine().m.goesleft = 1;
            w.machine().screenstats();
            w.form.sync();
        }
        scriptPlainSpin(w.random);
        press(w, Qt::Key_Space);
        QVERIFY(w.face().spin.enabled);
        if (atGameOver) {
            QVERIFY(settled(w));
            QVERIFY(!w.face().Start.enabled);
        }

        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString& key = keys[i];
            // The box this key opens is answered with Return, its default Yes.
            if (i + 1 < keys.size() && keys[i + 1] == QStringLiteral("Yes")) {
                whenModalOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
            }
            if (key == QStringLiteral("Alt+G")) QTest::keyClick(keyTarget(w), Qt::Key_G, Qt::AltModifier);
            if (key == QStringLiteral("Esc")) QTest::keyClick(keyTarget(w), Qt::Key_Escape);
            if (key == QStringLiteral("M")) QTest::keyClick(keyTarget(w), Qt::Key_M);
            if (key == QStringLiteral("N")) QTest::keyClick(keyTarget(w), Qt::Key_N);
            if (key == QStringLiteral("Alt")) pressAltAlone(w);
            if (key == QStringLiteral("restore")) {
                QVERIFY(w.form.isMinimized());
                w.form.showNormal();
                QVERIFY(w.active());
            }
        }
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(settled(w));
        QVERIFY(w.face().Start.enabled);
        QTRY_COMPARE(focused(w), QStringLiteral("Start"));

        const std::int64_t goes = w.machine().m.goesleft;
        scriptPlainSpin(w.random);
        press(w, Qt::Key_Space);
        QCOMPARE(w.machine().m.goesleft, goes - 1);
        QVERIFY(settled(w));
    }

    // The bar keeps the keyboard while the player is in it, however the
    // spin ends meanwhile; once left, Start has it at once.
    void menuInUseKeepsTheFocusAcrossTheEndOfTheSpin_data() {
        QTest::addColumn<bool>("menuOpen");  // else the bar is navigated with no menu open
        QTest::addColumn<QString>("leave");
        QTest::newRow("Game menu, left with Esc Esc") << true << QStringLiteral("Esc");
        QTest::newRow("Game menu, closed by a click beside it") << true << QStringLiteral("click");
        QTest::newRow("bar reached with Alt, left with Alt") << false << QStringLiteral("Alt");
    }
    void menuInUseKeepsTheFocusAcrossTheEndOfTheSpin() {
        QFETCH(bool, menuOpen);
        QFETCH(QString, leave);
        GameWindow w;
        QVERIFY(w.active());
        scriptPlainSpin(w.random);
        press(w, Qt::Key_Space);
        if (menuOpen) {
            QTest::keyClick(keyTarget(w), Qt::Key_G, Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), w.child<QMenu>(QStringLiteral("mnu_game")));
        } else {
            pressAltAlone(w);
        }
        QVERIFY(w.form.menuBar()->activeAction() != nullptr);
        QVERIFY(w.face().spin.enabled);

        QVERIFY(settled(w));
        QVERIFY(w.face().Start.enabled);
        // Let the blink pass too: no tick takes the bar's focus.
        QTest::qWait(300);
        QCOMPARE(QApplication::activePopupWidget(), menuOpen ? w.child<QMenu>(QStringLiteral("mnu_game")) : nullptr);
        QCOMPARE(w.form.focusWidget(), w.form.menuBar());
        QVERIFY(w.form.menuBar()->activeAction() != nullptr);

        if (leave == QStringLiteral("Esc")) {
            QTest::keyClick(keyTarget(w), Qt::Key_Escape);
            QTest::keyClick(keyTarget(w), Qt::Key_Escape);
        }
        if (leave == QStringLiteral("click")) {
            QTest::mouseClick(keyTarget(w), Qt::LeftButton, {}, QPoint(-20, -20));
            QVERIFY(QApplication::activePopupWidget() == nullptr);
        }
        if (leave == QStringLiteral("Alt")) pressAltAlone(w);
        QCoreApplication::processEvents();
        QCOMPARE(focused(w), QStringLiteral("Start"));
    }

    void focusComesBackToTheWindowWithoutTakingItFromAnOpenBox() {
        GameWindow w;
        QVERIFY(w.active());
        // A box of the game's own is open while a spin starts and ends.
        QDialog box(&w.form);
        auto* field = new QLineEdit(&box);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        field->setFocus();

        scriptPlainSpin(w.random);
        w.button(QStringLiteral("Start"))->click();
        QCOMPARE(focused(w), QStringLiteral("nothing"));
        QVERIFY(settled(w));

        QCOMPARE(focused(w), QStringLiteral("Start"));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(QApplication::activeWindow(), &box);
    }

    void focusThePlayerMovedStaysOnItsButton() {
        GameWindow w;
        QVERIFY(w.active());
        scriptSpin(w.random, 2, 4, 3);
        w.random.pushTen(9);  // holds
        press(w, Qt::Key_Space);
        QVERIFY(settled(w));
        w.button(QStringLiteral("hold03"))->setFocus(Qt::TabFocusReason);
        // The blink and every other event leave it where the player put it.
        for (int blink = 0; blink < 4; ++blink) w.tick(&Machine::buttonflash_Timer);
        QCOMPARE(focused(w), QStringLiteral("hold03"));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
