/*
 * Opens the real question, text and error boxes of the game and checks how they look and what they
 * answer. Each call blocks until its box is closed, so a test first hands whenModalOpens() an
 * answer, which runs inside the box's own event loop. That answer notes what the box shows and
 * then closes it with a key or a click. The checks on the notes come after the call has returned.
 */
#include "boxes.h"
#include "qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace zorvane;
using zorvane::testing::shownTextOf;
using zorvane::testing::whenModalOpens;

namespace {

// What was read from the open question box. The defaults differ from what the test expects, so a
// box that never opened or has the wrong type fails the checks. The values are assigned as one
// list, so the order of the fields matters.
struct QuestionSeen {
    bool isMessageBox = false;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool yesIsDefault = false;
    bool modal = false;
    QWidget* parent = nullptr;
};

// The same for the text box; the input mode starts as IntInput so that TextInput must really have
// been read.
struct TextBoxSeen {
    bool isInputDialog = false;
    QString label, title, field;
    QInputDialog::InputMode mode = QInputDialog::IntInput;
    QDialogButtonBox::StandardButtons buttons;
    bool modal = false;
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void questionIsAYesNoBoxWithYesTheDefault_data() {
        // Each row sets either a key or a button and leaves the other at 0.
        QTest::addColumn<int>("key");  // 0: click the button named below
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false;
        QTest::newRow("click Yes") << 0 << int(QMessageBox::Yes) << true;
        QTest::newRow("click No") << 0 << int(QMessageBox::No) << false;
    }
    void questionIsAYesNoBoxWithYesTheDefault() {
        QFETCH(int, key);
        QFETCH(int, button);
        QFETCH(bool, answer);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QtDialogs dialogs(&window);
        QuestionSeen seen;
        // Has to be set up before askYesNo(), which does not return while the box is open. The
        // locals taken by reference are still alive then, as the test waits inside that call.
        whenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A box of another type is closed all the same, or the call below would keep waiting.
            // `seen` then keeps its defaults and the checks fail.
            if (!box) {
                modal->close();
                return;
            }
            // Everything is read before the key or click, because the box closes with it.
            seen = {true,         box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                    box->defaultButton() == box->button(QMessageBox::Yes), box->isModal(), box->parentWidget()};
            if (key != 0) {
                QTest::keyClick(box, Qt::Key(key));
            } else {
                box->button(QMessageBox::StandardButton(button))->click();
            }
        });
        // The box opens and closes within this line, so `seen` is filled in only after it.
        QCOMPARE(dialogs.askYesNo("Are you sure you want to Quit?", "Quit?"), answer);
        QVERIFY(seen.isMessageBox);
        QCOMPARE(seen.text, QStringLiteral("Are you sure you want to Quit?"));
        QCOMPARE(seen.title, QStringLiteral("Quit?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(seen.yesIsDefault);
        QVERIFY(seen.modal);
        QCOMPARE(seen.parent, &window);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void textBoxOpensEmptyAndCancelGivesTheEmptyText_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("close");  // 0 OK, 1 Enter, 2 Cancel
        QTest::addColumn<QString>("answer");
        QTest::newRow("keyword, OK") << QStringLiteral("Cheating") << QStringLiteral("Cheating") << 0 << QStringLiteral("sf all");
        // The blanks around the 3 must come back too: the text is not trimmed. A box without a
        // title shows the program's name instead.
        QTest::newRow("untitled, Enter") << QString() << QStringLiteral("Zorvane") << 1 << QStringLiteral(" 3 ");
        QTest::newRow("untitled, Cancel") << QString() << QStringLiteral("Zorvane") << 2 << QString();
    }
    void textBoxOpensEmptyAndCancelGivesTheEmptyText() {
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        QFETCH(int, close);
        QFETCH(QString, answer);
        QtDialogs dialogs;
        TextBoxSeen seen;
        whenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QInputDialog*>(modal);
            auto* field = modal->findChild<QLineEdit*>();
            auto* buttons = modal->findChild<QDialogButtonBox*>();
            if (!box || !field || !buttons) {
                modal->close();
                return;
            }
            // The field is read before anything is typed, so `seen.field` tells what the box
            // opened with.
            seen = {true, box->labelText(), box->windowTitle(), field->text(), box->inputMode(), buttons->standardButtons(), box->isModal()};
            // Something is typed every time: Cancel must throw it away.
            QTest::keyClicks(field, close == 2 ? QStringLiteral("holds") : answer);
            // Exactly one of the three ways is taken in each row.
            if (close == 0) buttons->button(QDialogButtonBox::Ok)->click();
            if (close == 1) QTest::keyClick(field, Qt::Key_Return);
            if (close == 2) buttons->button(QDialogButtonBox::Cancel)->click();
        });
        const std::string given = dialogs.askText("Which one 1-5", title.toStdString());
        QCOMPARE(QString::fromStdString(given), answer);
        QVERIFY(seen.isInputDialog);
        QCOMPARE(seen.label, QStringLiteral("Which one 1-5"));
        QCOMPARE(seen.title, shownTitle);
        QCOMPARE(seen.field, QString());
        QCOMPARE(seen.mode, QInputDialog::TextInput);
        QCOMPARE(seen.buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QVERIFY(seen.modal);
    }

    // Each box shows exactly the text it was given, though it reads as markup.
    void everyBoxShowsItsTextAsWritten_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("question") << QStringLiteral("question");
        QTest::newRow("text box") << QStringLiteral("text box");
        QTest::newRow("start-up error") << QStringLiteral("start-up error");
    }
    void everyBoxShowsItsTextAsWritten() {
        QFETCH(QString, box);
        // Starts with a tag, so a label left to detect the format itself would treat it as markup.
        // The shown text would then lose its tags and differ from the given one.
        const QString text = QStringLiteral("<h1>Reels are fine</b> <i>1-5</i>");
        QString shown;
        whenModalOpens([&](QWidget* modal) {
            // Stays empty when no label holds the given text unchanged, so the comparison at the
            // end also fails if the text was altered on its way to the label.
            shown = shownTextOf(modal, text);
            // Escape closes all three kinds of box, and stands for No in the question and for
            // Cancel in the text box.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QtDialogs dialogs;
        const std::string given = text.toStdString();
        // Only the line for the current row opens a box. The start-up error gives no answer back,
        // so there only the shown text is checked.
        if (box == QStringLiteral("question")) QVERIFY(!dialogs.askYesNo(given, "Quit?"));
        if (box == QStringLiteral("text box")) QCOMPARE(dialogs.askText(given, "Cheating"), std::string());
        if (box == QStringLiteral("start-up error")) showStartupError(given);
        QCOMPARE(shown, text);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
