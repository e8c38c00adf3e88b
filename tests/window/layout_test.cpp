/*
 * Checks the game window as built: where its controls stand, how they are stacked and drawn, its
 * menus, focus order, timers and accessible names. Each test builds a fresh GameWindow, so changes
 * made to one do not carry over. Several data-driven tests use a control's object name as the row
 * tag and look the widget up by it, so a renamed control fails its row. Stacking is read from the
 * order of the client widget's children, in which a later child lies in front of an earlier one.
 */
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <string_view>
#include <vector>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// One expected rectangle, with x and y measured from the client area's top left corner. The name
// is the control's object name and becomes the row tag of the test.
struct Place {
    const char* name;
    int x, y, w, h;
};

// Every control of the client area, where it stands and how big it is.
const std::vector<Place> places = {
    {"stats", 8, 0, 433, 41},
    {"goes", 376, 432, 65, 41},

    {"reel1top", 8, 184, 73, 73},
    {"reel2top", 96, 184, 73, 73},
    {"reel3top", 184, 184, 73, 73},
    {"reel1middle", 8, 256, 73, 73},
    {"reel2middle", 96, 256, 73, 73},
    {"reel3middle", 184, 256, 73, 73},
    {"reel1bottom", 8, 328, 73, 73},
    {"reel2bottom", 96, 328, 73, 73},
    {"reel3bottom", 184, 328, 73, 73},

    {"key_back", 280, 184, 162, 162},
    {"pic_key1(0)", 280, 184, 50, 50},
    {"pic_key1(1)", 280, 240, 50, 50},
    {"pic_key1(2)", 280, 296, 50, 50},
    {"pic_key2(0)", 336, 184, 50, 50},
    {"pic_key2(1)", 336, 240, 50, 50},
    {"pic_key2(2)", 336, 296, 50, 50},
    {"pic_key3(0)", 392, 184, 50, 50},
    {"pic_key3(1)", 392, 240, 50, 50},
    {"pic_key3(2)", 392, 296, 50, 50},

    {"sf12", 248, 136, 135, 39},
    {"sf1(0)", 248, 136, 39, 39},
    {"sf1(1)", 296, 136, 39, 39},
    {"sf1(2)", 344, 136, 39, 39},
    {"sf22", 8, 136, 135, 39},
    {"sf2(0)", 8, 136, 39, 39},
    {"sf2(1)", 56, 136, 39, 39},
    {"sf2(2)", 104, 136, 39, 39},
    {"sf32", 248, 88, 135, 39},
    {"sf3(0)", 248, 88, 39, 39},
    {"sf3(1)", 296, 88, 39, 39},
    {"sf3(2)", 344, 88, 39, 39},
    {"sf42", 8, 88, 135, 39},
    {"sf4(0)", 8, 88, 39, 39},
    {"sf4(1)", 56, 88, 39, 39},
    {"sf4(2)", 104, 88, 39, 39},
    {"sf52", 128, 48, 135, 39},
    {"sf5(0)", 128, 48, 39, 39},
    {"sf5(1)", 176, 48, 39, 39},
    {"sf5(2)", 224, 48, 39, 39},

    {"nudge_pic1(0)", 192, 408, 73, 65},
    {"nudge_pic1(1)", 112, 408, 73, 65},
    {"nudge_pic1(2)", 32, 408, 73, 65},
    {"nudge_pic2(0)", 192, 408, 73, 65},
    {"nudge_pic2(1)", 112, 408, 73, 65},
    {"nudge_pic2(2)", 32, 408, 73, 65},

    {"hold01", 8, 480, 81, 49},
    {"hold02", 96, 480, 81, 49},
    {"hold03", 184, 480, 81, 49},
    {"cancel", 272, 480, 65, 49},
    {"Start", 344, 480, 97, 49},
};

struct Stacked {
    QString lamp;
    QString ground;
};

// Each lamp or lit digit and the unlit picture it lies over.
std::vector<Stacked> lampsOverGrounds() {
    std::vector<Stacked> pairs;
    for (int row = 1; row <= 5; ++row) {
        // The ground's name is the row's name with a 2 added: for row 1 the lamps of sf1 lie over
        // sf12. The 2 is appended after arg because in "sf%12" Qt would read %12 as one place
        // marker.
        for (int i = 0; i < 3; ++i) pairs.push_back({lampName(QStringLiteral("sf%1").arg(row), i), QStringLiteral("sf%1").arg(row) + QLatin1Char('2')});
    }
    for (int n = 1; n <= 3; ++n) {
        // The nine digits share the one picture key_back as their ground, unlike the rows above,
        // which have a ground each.
        for (int i = 0; i < 3; ++i) pairs.push_back({lampName(QStringLiteral("pic_key%1").arg(n), i), QStringLiteral("key_back")});
    }
    // Here lamp and ground pair up one to one: nudge_pic2(1) lies over nudge_pic1(1).
    for (int i = 0; i < 3; ++i) pairs.push_back({lampName(QStringLiteral("nudge_pic2"), i), lampName(QStringLiteral("nudge_pic1"), i)});
    return pairs;
}

// Left to right on the window, which is not the Tab order: there cancel comes first.
const char* const buttonNames[] = {"hold01", "hold02", "hold03", "cancel", "Start"};

QString accessibleName(QWidget* widget) {
    // Asks the accessibility layer what a screen reader would get, which may differ from the
    // widget's own property. A widget without an interface yields the empty string.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlStandsAtItsPlaceInTheClientArea_data() {
        QTest::addColumn<QRect>("place");
        for (const Place& place : places) QTest::newRow(place.name) << QRect(place.x, place.y, place.w, place.h);
    }
    void everyControlStandsAtItsPlaceInTheClientArea() {
        QFETCH(QRect, place);
        GameWindow w;
        QVERIFY(w.shown());
        const QWidget* control = w.form.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(control, "no control of that name");
        // A direct child is required: the stacking tests search the client's own children and go
        // no deeper.
        QCOMPARE(control->parentWidget(), w.form.client());
        QCOMPARE(QRect(control->mapTo(w.form.client(), QPoint(0, 0)), control->size()), place);
    }

    void windowIsTheClientAreaUnderTheMenuBarFramelessAndCentred() {
        GameWindow w;
        QVERIFY(w.shown());
        // The bar's height depends on font and style, so it is measured and added rather than
        // fixed: a bar of 22 would make the window 447 by 558.
        const int bar = w.form.menuBar()->height();
        QVERIFY(bar > 0);
        QCOMPARE(w.form.client()->size(), QSize(447, 536));
        QCOMPARE(w.form.client()->mapTo(&w.form, QPoint(0, 0)), QPoint(0, bar));
        QCOMPARE(w.form.menuBar()->geometry(), QRect(0, 0, 447, bar));
        QCOMPARE(w.form.size(), QSize(447, 536 + bar));
        QCOMPARE(w.form.windowTitle(), QStringLiteral("Zorvane"));
        QVERIFY(w.form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!w.form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w.form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The player cannot resize it.
        QCOMPARE(w.form.minimumSize(), w.form.size());
        QCOMPARE(w.form.maximumSize(), w.form.size());
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The centre of a rectangle is rounded to whole pixels, so the two may differ by a little;
        // 2 is the limit for the horizontal and vertical offsets added together.
        QVERIFY2((w.form.frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("window centre %1,%2").arg(w.form.frameGeometry().center().x()).arg(w.form.frameGeometry().center().y())));
    }

    void labelsAreRedTimesOnBlackCentred() {
        GameWindow w;
        QVERIFY(w.shown());
        for (const char* name : {"stats", "goes"}) {
            auto* label = w.child<QLabel>(QString::fromLatin1(name));
            const QFont font = label->font();
            QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(font.pixelSize(), 35);
            // font() tells what was asked for and fontInfo() what the system actually gave, so
            // both must say 35.
            QCOMPARE(label->fontInfo().pixelSize(), 35);
            QVERIFY(!font.bold() && !font.italic() && !font.underline() && !font.strikeOut());
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(label->frameShape(), QFrame::NoFrame);

            // As drawn: a black ground and red text in the middle.
            const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(QColor(drawn.pixel(0, 0)), QColor(Qt::black));
            QCOMPARE(QColor(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), QColor(Qt::black));
            // Starting values that the first red pixel replaces. If no pixel is red enough, right
            // stays -1 and the check after the loops fails.
            int left = drawn.width(), right = -1;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb p = drawn.pixel(x, y);
                    // Smoothed edges blend red into black, which keeps green equal to blue and red
                    // at least as large. Coloured fringes from subpixel smoothing would fail here.
                    QVERIFY2(qGreen(p) == qBlue(p) && (qRed(p) >= qGreen(p)), qPrintable(QStringLiteral("%1 has a pixel that is neither black nor red").arg(name)));
                    if (qRed(p) > 200 && qGreen(p) < 60) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            QVERIFY2(right >= 0, name);
            // Left margin minus right margin, the right one being width - 1 - right. In the 65
            // pixel goes label, text over 12..51 has margins 12 and 13, and 12 + 51 + 1 - 65 = -1
            // is within the limit of 3.
            QVERIFY2(std::abs((left + right + 1) - drawn.width()) <= 3,
                     qPrintable(QStringLiteral("%1's text spans %2..%3 of %4").arg(name).arg(left).arg(right).arg(drawn.width())));
        }
    }

    void menusHoldGameWithItsShortcutsAndCheatAsABarEntry() {
        GameWindow w;
        const QList<QAction*> bar = w.form.menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        auto* game = w.child<QMenu>(QStringLiteral("mnu_game"));
        QCOMPARE(bar[0], game->menuAction());
        QCOMPARE(game->title(), QStringLiteral("&Game"));
        QCOMPARE(bar[1], w.action(QStringLiteral("mnu_cheat")));
        QCOMPARE(bar[1]->text(), QStringLiteral("&Cheat"));
        // Without a menu of its own, the entry triggers its action directly when clicked or chosen
        // by its mnemonic.
        QVERIFY(bar[1]->menu() == nullptr);
        QVERIFY(bar[1]->shortcut().isEmpty());

        struct Item {
            const char* name;
            const char* text;
            QKeySequence shortcut;
            bool separator;
        };
        const Item items[] = {
            {"mnu_new", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), false},
            {"mnu_break", "", QKeySequence(), true},
            {"mnu_min", "&Minimize", QKeySequence(), false},
            {"mnu_exit", "&Exit", QKeySequence(Qt::CTRL | Qt::Key_X), false},
        };
        const QList<QAction*> actions = game->actions();
        // The sizes must match before the loop, since i indexes items as well.
        QCOMPARE(actions.size(), qsizetype(std::size(items)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Item& item = items[i];
            QAction* action = actions[i];
            QCOMPARE(action->objectName(), QString::fromLatin1(item.name));
            QCOMPARE(action->isSeparator(), item.separator);
            if (!item.separator) QCOMPARE(action->text(), QString::fromLatin1(item.text));
            QCOMPARE(action->shortcut(), item.shortcut);
        }
        for (QAction* action : actions + bar) {
            QVERIFY(action->isVisible());
            QVERIFY(action->isEnabled());
            QVERIFY(!action->isCheckable());
        }
    }

    void tabMovesCancelHoldsThenStartAndStartHasTheFocusAfterLoad() {
        GameWindow w;
        // focusWidget() needs the window to be active, so being shown is not enough here.
        QVERIFY(w.active());
        QCOMPARE(QApplication::focusWidget(), w.button(QStringLiteral("Start")));

        // The buttons' order from the start of the window's chain: cancel comes first.
        QStringList order;
        // The chain is a ring that includes disabled widgets, so the walk ends on coming back to
        // the form and finds the buttons whatever their state.
        for (QWidget* next = w.form.nextInFocusChain(); next != &w.form; next = next->nextInFocusChain()) {
            if (qobject_cast<QPushButton*>(next)) order << next->objectName();
        }
        QCOMPARE(order, (QStringList{"cancel", "hold01", "hold02", "hold03", "Start"}));

        // With every button usable, Tab walks them in that order and wraps round.
        for (const char* name : buttonNames) w.button(QString::fromLatin1(name))->setEnabled(true);
        w.button(QStringLiteral("cancel"))->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, (QStringList{"cancel", "hold01", "hold02", "hold03", "Start", "cancel"}));
    }

    void lampLiesOverItsGround_data() {
        QTest::addColumn<QString>("ground");
        for (const auto& [lamp, ground] : lampsOverGrounds()) QTest::newRow(qPrintable(lamp)) << ground;
    }
    void lampLiesOverItsGround() {
        QFETCH(QString, ground);
        GameWindow w;
        QVERIFY(w.shown());
        QWidget* client = w.form.client();
        auto* lamp = w.form.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        auto* under = w.form.findChild<QWidget*>(ground);
        QVERIFY2(lamp && under, "no such control");
        const QObjectList order = client->children();  // back to front
        QVERIFY(order.indexOf(lamp) > order.indexOf(under));
        // indexOf gives -1 for a widget that is not a child here, and the check before would then
        // pass for any lamp that is one.
        QVERIFY(order.indexOf(under) >= 0);

        // Hidden, the pointer finds the ground there; shown, the lamp.
        const QPoint middle = lamp->geometry().center();
        QVERIFY(lamp->isHidden());
        // childAt skips hidden widgets, so the ground answers while its lamp is off. This also
        // shows that no third visible widget covers the spot.
        QCOMPARE(client->childAt(middle), under);
        lamp->show();
        QCOMPARE(client->childAt(middle), lamp);
    }

    void lowerReelImagesLieOverUpperAndButtonsOverEveryPicture() {
        GameWindow w;
        QVERIFY(w.shown());
        QWidget* client = w.form.client();
        const QObjectList order = client->children();  // back to front
        const auto depth = [&](const QString& name) { return order.indexOf(w.child(name)); };
        for (int n = 1; n <= 3; ++n) {
            const auto reel = [&](const char* row) { return QStringLiteral("reel%1%2").arg(n).arg(row); };
            QVERIFY(depth(reel("middle")) > depth(reel("top")));
            QVERIFY(depth(reel("bottom")) > depth(reel("middle")));
            // The border line two images share belongs to the lower one.
            for (const char* lower : {"middle", "bottom"}) {
                const QWidget* image = w.child(reel(lower));
                // The boxes are 73 high but stand 72 apart: reel1top covers rows 184 to 256 and
                // reel1middle begins at 256. The point 36 pixels in is mid-width on that shared
                // row.
                QCOMPARE(client->childAt(image->x() + 36, image->y()), image);
            }
        }
        qsizetype frontmostPicture = -1;
        for (QObject* child : order) {
            // The stats and goes labels count as pictures here too, so the buttons must lie in
            // front of them as well.
            if (qobject_cast<QLabel*>(child) || dynamic_cast<ImageBox*>(child))
                frontmostPicture = std::max(frontmostPicture, order.indexOf(child));
        }
        QVERIFY(frontmostPicture >= 0);
        for (const char* name : buttonNames) QVERIFY2(depth(QString::fromLatin1(name)) > frontmostPicture, name);
    }

    void reelOneStretchesItsCellAndReelsTwoAndThreeShowItAtItsOwnSize() {
        GameWindow w;
        QVERIFY(w.shown());
        const QImage drawn = w.rendered();
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("reel%1middle").arg(n);
            // One pixel is cut from each side to leave out the border, so a 73 pixel box gives 71
            // by 71.
            const QImage inside = drawn.copy(w.image(name)->geometry().adjusted(1, 1, -1, -1));
            // Image equality also looks at the format, so the cell is brought to RGB32 first. For
            // reel 1 its 72 by 72 pixels shrink to 71 by 71; for the others the last row and
            // column are cut off.
            const QImage cell = w.image(name)->picture().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(cell.size(), QSize(72, 72));
            // Reel 1 shows the whole cell scaled into the box; the others its top left at one to one.
            const QImage expected = n == 1 ? cell.scaled(inside.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                           : cell.copy(QRect(QPoint(0, 0), inside.size()));
            QVERIFY2(inside == expected, qPrintable(name));
        }
    }

    void timersTickEveryFrameOrEveryQuarterSecond_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<Qt::TimerType>("type");
        // 16 ms is about 62 ticks a second. A coarse timer may stray by about 5 percent, so the
        // two fast ones must be precise.
        QTest::newRow("spin") << 16 << Qt::PreciseTimer;
        QTest::newRow("winflash") << 16 << Qt::PreciseTimer;
        QTest::newRow("nudgeflash") << 250 << Qt::CoarseTimer;
        QTest::newRow("buttonflash") << 250 << Qt::CoarseTimer;
    }
    void timersTickEveryFrameOrEveryQuarterSecond() {
        QFETCH(int, interval);
        QFETCH(Qt::TimerType, type);
        GameWindow w;
        const auto* timer = w.child<QTimer>(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(timer->interval(), interval);
        QCOMPARE(timer->timerType(), type);
    }

    void buttonsKeepTheirOwnTextAsAccessibleNameWhileTheCaptionBlinks() {
        GameWindow w;  // not shown, so no tick of the blink comes unasked
        // Holds on offer with reel 2 held: four buttons blink, hold02 waits disabled.
        w.dialogs.texts = {"holds"};
        w.action(QStringLiteral("mnu_cheat"))->trigger();
        w.click(QStringLiteral("hold02"));

        const std::pair<const char*, QString> own[] = {{"hold01", QStringLiteral("Hold / Nudge")},
                                                        {"hold02", QStringLiteral("Hold / Nudge")},
                                                        {"hold03", QStringLiteral("Hold / Nudge")},
                                                        {"cancel", QStringLiteral("Cancel")},
                                                        {"Start", QStringLiteral("Start / Gamble")}};
        // Phase 0 sees the captions shown; the tick after it blanks those of the enabled buttons
        // for phase 1.
        for (int phase = 0; phase < 2; ++phase) {
            for (const auto& [name, text] : own) {
                QPushButton* button = w.button(QString::fromLatin1(name));
                const bool blinks = button->isEnabled();
                // string_view makes this compare characters; two const char pointers would compare
                // addresses.
                QCOMPARE(blinks, std::string_view(name) != "hold02");
                QCOMPARE(button->text(), phase == 1 && blinks ? QString() : text);
                // The name has to be set apart from the text: Qt falls back on the caption when it
                // is empty, and a blanked caption would leave a screen reader with nothing.
                QCOMPARE(button->accessibleName(), text);
                QCOMPARE(accessibleName(button), text);
            }
            w.tick(&Machine::buttonflash_Timer);
        }
    }

    void labelsExposeTheTextTheyShow() {
        GameWindow w;
        for (const auto& [name, text] : {std::pair{"stats", "0"}, std::pair{"goes", "50"}}) {
            QCOMPARE(accessibleName(w.child<QLabel>(QString::fromLatin1(name))), QString::fromLatin1(text));
        }
        // The keyword changes stats to the hold prompt; the click on Start then uses up one go, 50
        // to 49, and brings stats back to 0.
        w.dialogs.texts = {"holds"};
        w.action(QStringLiteral("mnu_cheat"))->trigger();
        QCOMPARE(accessibleName(w.child<QLabel>(QStringLiteral("stats"))), QStringLiteral("Hold now!"));
        w.click(QStringLiteral("Start"));
        QCOMPARE(accessibleName(w.child<QLabel>(QStringLiteral("goes"))), QStringLiteral("49"));
        QCOMPARE(accessibleName(w.child<QLabel>(QStringLiteral("stats"))), QStringLiteral("0"));
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
