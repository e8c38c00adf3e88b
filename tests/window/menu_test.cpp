/*
 * Drives the menu bar by shortcut, Alt key, mouse and triggered action, and checks which questions
 * get asked and what becomes of the window. The scripted dialogs supply the answers: a test fills
 * yesNo or texts before the action that will ask, and reads asked afterwards to see what was put
 * to the player. Where a test changes the machine or its face by hand, form.sync() must follow
 * before the widgets are read or used.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

using Asked = ScriptedDialogs::Asked;

const Asked newQuestion{"Are you sure you would like to start a new game?", "New game?"};
const Asked quitQuestion{"Are you sure you want to Quit?", "Quit?"};
const Asked keywordBox{"Enter keyword", "Cheating"};

bool operator==(const Asked& a, const Asked& b) { return a.prompt == b.prompt && a.title == b.title; }

QString describe(const std::vector<Asked>& asked) {
    QStringList all;
    // The two-argument arg fills both markers in one pass, so a percent sign and digit inside a
    // prompt is left alone.
    for (const Asked& a : asked) all << QStringLiteral("\"%1\" / \"%2\"").arg(QString::fromStdString(a.prompt), QString::fromStdString(a.title));
    return all.join(QStringLiteral(", "));
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void shortcutsAskTheSameQuestionsAsTheItemsWithoutOpeningTheMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("newGame");
        QTest::newRow("Ctrl+N, New") << QStringLiteral("mnu_new") << int(Qt::Key_N) << true;
        QTest::newRow("Ctrl+X, Exit") << QStringLiteral("mnu_exit") << int(Qt::Key_X) << false;
    }
    void shortcutsAskTheSameQuestionsAsTheItemsWithoutOpeningTheMenu() {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(bool, newGame);
        GameWindow w;
        QVERIFY(w.active());
        // Two answers, one for the keystroke and one for the triggered item.
        w.dialogs.yesNo = {false, false};
        QTest::keyClick(&w.form, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        w.action(item)->trigger();
        const Asked expected = newGame ? newQuestion : quitQuestion;
        // The size is tested first, so the indexing is reached only with two entries present.
        QVERIFY2(w.dialogs.asked.size() == 2 && w.dialogs.asked[0] == expected && w.dialogs.asked[1] == expected,
                 qPrintable(describe(w.dialogs.asked)));
        // Answered No, the game goes on as it was.
        QVERIFY(w.form.isVisible());
        QCOMPARE(w.child<QLabel>(QStringLiteral("goes"))->text(), QStringLiteral("50"));
    }

    void ctrlNAnsweredYesStartsANewGameInTheWindow() {
        GameWindow w;
        QVERIFY(w.active());
        w.dialogs.yesNo = {true};
        // Values unlike the 0 and 50 the labels must end with, so that the reset shows.
        // screenstats() and sync() carry them on to the window before the key is pressed.
        w.machine().m.bank = 7;
        w.machine().m.goesleft = 3;
        w.machine().screenstats();
        w.form.sync();
        QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.dialogs.asked.size(), std::size_t{1});
        QCOMPARE(w.child<QLabel>(QStringLiteral("stats"))->text(), QStringLiteral("0"));
        QCOMPARE(w.child<QLabel>(QStringLiteral("goes"))->text(), QStringLiteral("50"));
        QVERIFY_WINDOW_AGREES(w);
    }

    void altGOpensTheGameMenu() {
        GameWindow w;
        QVERIFY(w.active());
        QTest::keyClick(&w.form, Qt::Key_G, Qt::AltModifier);
        // The popup may open or close in a later turn of the event loop, so these checks retry
        // instead of looking once.
        QTRY_COMPARE(QApplication::activePopupWidget(), w.child<QMenu>(QStringLiteral("mnu_game")));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(w.dialogs.asked.empty());
    }

    void cheatOpensTheConsoleAtOnce_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Alt+C") << true;
        QTest::newRow("click on the bar entry") << false;
    }
    void cheatOpensTheConsoleAtOnce() {
        QFETCH(bool, byKey);
        GameWindow w;
        QVERIFY(w.active());
        w.dialogs.texts = {"start"};
        // Start is switched off first so that the keyword has something to change; otherwise the
        // check that it is enabled would prove nothing.
        w.face().Start.enabled = false;
        w.form.sync();
        if (byKey) {
            QTest::keyClick(&w.form, Qt::Key_C, Qt::AltModifier);
        } else {
            QMenuBar* bar = w.form.menuBar();
            // A bar entry is not a widget, so the click goes to the bar at the middle of the
            // entry's rectangle.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.action(QStringLiteral("mnu_cheat"))).center());
        }
        // The console asked and acted within the keystroke or click: no menu, no waiting.
        QVERIFY2(w.dialogs.asked.size() == 1 && w.dialogs.asked[0] == keywordBox, qPrintable(describe(w.dialogs.asked)));
        QVERIFY(w.button(QStringLiteral("Start"))->isEnabled());
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void minimizeMinimisesTheWindowAndChangesNoGameState() {
        GameWindow w;
        QVERIFY(w.shown());
        w.dialogs.texts = {"nudges"};
        w.random.pushNudges(2);
        w.action(QStringLiteral("mnu_cheat"))->trigger();
        // Both are copies taken after the console has run, so what the nudges keyword changes is
        // already part of the state compared.
        const Module1 before = w.machine().m;
        const Face face = w.face();

        w.action(QStringLiteral("mnu_min"))->trigger();
        QVERIFY(w.form.isMinimized());
        QVERIFY(w.form.windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(stateOf(w.machine().m) == stateOf(before));
        QVERIFY(w.face() == face);
        QCOMPARE(w.dialogs.asked.size(), std::size_t{1});  // the console's, no question for Minimize
        QVERIFY_WINDOW_AGREES(w);
    }

    void closeRequestFromTheDesktopClosesWithoutAQuestion() {
        GameWindow w;
        QVERIFY(w.shown());
        // close() returns false if the window refuses the request.
        QVERIFY(w.form.close());
        QVERIFY(!w.form.isVisible());
        QVERIFY(w.dialogs.asked.empty());
    }

    // Ending the program: the main loop returns 0 once the window closes, by Exit or from the desktop.
    void windowClosingEndsTheProgramWithStatusZero_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("Exit answered Yes") << true;
        QTest::newRow("close request from the desktop") << false;
    }
    void windowClosingEndsTheProgramWithStatusZero() {
        QFETCH(bool, byExit);
        GameWindow w;
        QVERIFY(w.shown());
        w.dialogs.yesNo = {true};
        if (byExit) {
            // A delay of 0 holds the action back until exec() is running. An exit asked for before
            // the loop starts would have no effect, and exec() would then wait on.
            QTimer::singleShot(0, w.action(QStringLiteral("mnu_exit")), &QAction::trigger);
        } else {
            QTimer::singleShot(0, &w.form, &QWidget::close);
        }
        // Ends the loop should the window not do so, or exec() would hang the test. stuck is kept
        // apart from the status so that the failure names its cause.
        bool stuck = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&stuck] {
            stuck = true;
            QCoreApplication::exit(2);
        });
        guard.start(5000);
        const int status = QApplication::exec();
        QVERIFY2(!stuck, "the window was still open after five seconds");
        QCOMPARE(status, 0);
        QVERIFY(!w.form.isVisible());
        // The yes queued above is used in the Exit row alone; a close from the desktop must ask
        // nothing.
        QCOMPARE(w.dialogs.asked.size(), std::size_t(byExit ? 1 : 0));
        if (byExit) QVERIFY(w.dialogs.asked[0] == quitQuestion);
    }

    void exitAnsweredNoLeavesTheWindowOpen() {
        GameWindow w;
        QVERIFY(w.shown());
        w.dialogs.yesNo = {false};
        w.action(QStringLiteral("mnu_exit"))->trigger();
        QVERIFY(w.form.isVisible());
        QCOMPARE(w.dialogs.asked.size(), std::size_t{1});
    }
};

QTEST_MAIN(MenuTest)
#include "menu_test.moc"
