// The real window, offscreen, under ten thousand random clicks, key presses,
// menu choices and timer ticks, with the boxes answered at random: after each
// one every control must show what the machine's face says.

#include "form1.h"
#include "imagebox.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace zorvane;

namespace {

// Answers every box on the spot from the monkey's own stream, and notes what was asked.
class RandomDialogs final : public Dialogs {
public:
    // Keeps a reference to the caller's generator, which must outlive this object. Answers and
    // actions come out of the same stream, so one more draw here shifts every later pick.
    explicit RandomDialogs(std::mt19937_64& picks) : picks_(picks) {}

    bool askYesNo(std::string_view prompt, std::string_view) override {
        // Stored as a copy, because the view need not outlive the call.
        asked.emplace_back(prompt);
        // New is seldom confirmed, so games also run to their end.
        const int yesPercent = prompt.find("new game") != std::string_view::npos ? 10 : 30;
        // below(100) gives 0 to 99, so a draw of 9 confirms both questions, while a draw of 10 to
        // 29 confirms Quit but declines New.
        const bool yes = below(100) < static_cast<std::size_t>(yesPercent);
        answers.push_back(yes ? "Yes" : "No");
        return yes;
    }
    std::string askText(std::string_view prompt, std::string_view) override {
        asked.emplace_back(prompt);
        // "holds" and "nudges" stand in the list twice, which makes each come up in two draws out
        // of ten and the other words in one.
        static constexpr std::array<std::string_view, 10> words = {"holds", "nudges", "start", "sf",    "sfall",
                                                                   "holds", "nudges", "",      "Holds", "sfal"};
        // Beside 1 to 5 the list has the neighbours 0 and 6, a negative, a padded number, an empty
        // answer and a letter.
        static constexpr std::array<std::string_view, 11> numbers = {"1", "2", "3", "4", "5", "0",
                                                                     "6", "-1", " 2 ", "", "x"};
        // Any prompt that is not exactly "Enter keyword" gets a number. One value is drawn on
        // either branch.
        const std::string answer = prompt == "Enter keyword" ? std::string(words[below(words.size())])
                                                             : std::string(numbers[below(numbers.size())]);
        answers.push_back(answer);
        return answer;
    }

    // Both lists grow until the test clears them, which it does before each action, so they then
    // describe that action alone.
    std::vector<std::string> asked;
    std::vector<std::string> answers;

private:
    // Uniform over 0 to n - 1, since the distribution includes both bounds. n must be at least 1:
    // with 0 the unsigned n - 1 would wrap to the largest value.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(picks_); }
    std::mt19937_64& picks_;
};

auto stateOf(const Module1& m) {
    return std::tie(m.spincount, m.spintick, m.held1, m.held2, m.held3, m.reel1pos, m.reel2pos, m.reel3pos, m.nudges,
                    m.winning, m.nudgemode, m.key1, m.key2, m.key3, m.goesleft, m.bank, m.countup, m.prize, m.spin1pos,
                    m.spin2pos, m.spin3pos);
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The order is shared with the first five values of Action and with the states array in
// disagreement(): hold02 is at index 2, as ClickHold2 is value 2.
const std::array<const char*, 5> buttonNames = {"Start", "hold01", "hold02", "hold03", "cancel"};
// Same order as the flags array in disagreement(), which pairs the two by index.
const std::array<const char*, 4> timerNames = {"spin", "winflash", "nudgeflash", "buttonflash"};

// The click actions must stay first and in the order of buttonNames, because their values index
// buttons_ and values below 5 are taken as button presses. The order of all values must also match
// the names in nameOf().
enum class Action {
    ClickStart, ClickHold1, ClickHold2, ClickHold3, ClickCancel,
    CtrlN, CtrlX, AltC, Space, Enter, Tab,
    MenuNew, MenuMinimize, MenuExit, MenuCheat,
    TickSpin, TickWinflash, TickNudgeflash, TickButtonflash,
};

const char* nameOf(Action a) {
    // Indexed by the value of the action, so CtrlN, value 5, gives "Ctrl+N". Nothing compares the
    // length with the enum: a new action needs its name at the same place here.
    constexpr const char* names[] = {
        "click Start", "click hold01", "click hold02", "click hold03", "click cancel",
        "Ctrl+N", "Ctrl+X", "Alt+C", "Space", "Enter", "Tab",
        "menu New", "menu Minimize", "menu Exit", "menu Cheat",
        "tick spin", "tick winflash", "tick nudgeflash", "tick buttonflash",
    };
    return names[static_cast<int>(a)];
}

} // namespace

// One window lives through the whole run. Qt Test calls initTestCase() first, to build it and look
// up its controls, then the test slot, then cleanupTestCase(). The test loops over pick(),
// perform() and disagreement(), and calls bringBack() when an action has closed or minimised the
// window.
class WindowMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlShowsTheFaceWhateverThePlayerAndTheTimersDo();
    void cleanupTestCase();

private:
    // The fixed seed repeats the same raw numbers on each run. How they map to choices depends on
    // the standard library's uniform_int_distribution, so another library may play a different
    // sequence.
    std::mt19937_64 picks_{20240611};
    // The game draws from a source of its own, so the number of draws it makes does not move the
    // monkey's stream along.
    DefaultRandom random_{7};
    RandomDialogs dialogs_{picks_};
    Form1* form_ = nullptr;

    std::array<QPushButton*, 5> buttons_{};
    std::array<QTimer*, 4> timers_{};
    QLabel* stats_ = nullptr;
    QLabel* goes_ = nullptr;
    std::array<std::array<ImageBox*, 3>, 3> reels_{};  // [reel][top, middle, bottom]
    std::array<std::array<ImageBox*, 3>, 3> keys_{};
    std::array<std::array<ImageBox*, 3>, 5> ladder_{};
    std::array<ImageBox*, 3> digits_{};

    // Searches the window's whole object tree by type and object name. A missing control ends the
    // program through qFatal, so callers use the result without a null check.
    template <class T> T* child(const QString& name) {
        T* found = form_->findChild<T*>(name);
        if (!found) qFatal("the window has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return found;
    }
    // Looks the name up as a plain widget first, so a missing control and one of the wrong type
    // give different messages.
    ImageBox* image(const QString& name) {
        auto* found = dynamic_cast<ImageBox*>(child<QWidget>(name));
        if (!found) qFatal("%s is no image box", qPrintable(name));
        return found;
    }
    bool bringBack();
    Action pick();
    void perform(Action action);
    QString disagreement();
};

void WindowMonkey::initTestCase() {
    // Built without a parent, so the test owns it and cleanupTestCase() deletes it, while random_
    // and dialogs_ still exist.
    form_ = new Form1(random_, dialogs_, ZORVANE_SOURCE_DIR);
    form_->load();
    // The pointers gathered from here on are kept for the whole run, so the window must keep the
    // same control objects throughout.
    for (std::size_t i = 0; i < buttonNames.size(); ++i) buttons_[i] = child<QPushButton>(buttonNames[i]);
    for (std::size_t i = 0; i < timerNames.size(); ++i) timers_[i] = child<QTimer>(timerNames[i]);
    stats_ = child<QLabel>(QStringLiteral("stats"));
    goes_ = child<QLabel>(QStringLiteral("goes"));
    const char* const rows[] = {"top", "middle", "bottom"};
    for (std::size_t n = 0; n < 3; ++n) {
        for (std::size_t r = 0; r < 3; ++r) {
            // Reels count from 1 in the object names, but the index in brackets counts from 0: n =
            // 0 and r = 2 give "reel1bottom" and "pic_key1(2)".
            reels_[n][r] = image(QStringLiteral("reel%1%2").arg(n + 1).arg(rows[r]));
            keys_[n][r] = image(QStringLiteral("pic_key%1(%2)").arg(n + 1).arg(r));
        }
        digits_[n] = image(QStringLiteral("nudge_pic2(%1)").arg(n));
    }
    for (std::size_t row = 0; row < 5; ++row) {
        // The row is part of the name and counts from 1, so row 4 with i = 2 is "sf5(2)".
        for (std::size_t i = 0; i < 3; ++i) ladder_[row][i] = image(QStringLiteral("sf%1(%2)").arg(row + 1).arg(i));
    }
    QVERIFY(bringBack());
}

void WindowMonkey::cleanupTestCase() { delete form_; }

// Shows the window again and gives it the keyboard, as the desktop does.
bool WindowMonkey::bringBack() {
    // Undoes both ways the window goes away: it shows a closed window and restores a minimised
    // one.
    form_->showNormal();
    form_->activateWindow();
    // Runs the event loop while it waits, and returns false if the window is not active before the
    // timeout.
    return QTest::qWaitForWindowActive(form_);
}

// Makes a weighted draw. With no timer running the weights add up to 43; a running spin adds 30,
// so its tick then comes up 30 times in 73.
Action WindowMonkey::pick() {
    const Face& f = form_->machine().face;
    struct Choice {
        Action action;
        std::size_t weight;
    };
    // Timers tick only while they run, as the window delivers them.
    const Choice all[] = {
        {Action::ClickStart, 8}, {Action::ClickHold1, 5}, {Action::ClickHold2, 5}, {Action::ClickHold3, 5},
        {Action::ClickCancel, 3}, {Action::CtrlN, 1}, {Action::CtrlX, 1}, {Action::AltC, 2},
        {Action::Space, 4}, {Action::Enter, 1}, {Action::Tab, 3}, {Action::MenuNew, 1},
        {Action::MenuMinimize, 1}, {Action::MenuExit, 1}, {Action::MenuCheat, 2},
        {Action::TickSpin, f.spin.enabled ? 30u : 0u}, {Action::TickWinflash, f.winflash.enabled ? 25u : 0u},
        {Action::TickNudgeflash, f.nudgeflash.enabled ? 3u : 0u},
        {Action::TickButtonflash, f.buttonflash.enabled ? 4u : 0u},
    };
    std::size_t total = 0;
    for (const Choice& c : all) total += c.weight;
    std::size_t r = std::uniform_int_distribution<std::size_t>(0, total - 1)(picks_);
    for (const Choice& c : all) {
        // Walks the weights until r falls inside one: r = 10 passes Start's 8, leaves 2, and lands
        // in the 5 of ClickHold1. A weight of 0 is never chosen, as no unsigned r is below it.
        if (r < c.weight) return c.action;
        r -= c.weight;
    }
    // Not reached, since r starts below the total; it gives the function a value on its last path.
    return Action::ClickStart;
}

void WindowMonkey::perform(Action action) {
    Machine& machine = form_->machine();
    // With no focused widget in the application, the keys go to the window itself.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form_;
    switch (action) {
    case Action::ClickStart:
    case Action::ClickHold1:
    case Action::ClickHold2:
    case Action::ClickHold3:
    case Action::ClickCancel:
        // Sent whether or not the button is enabled; the test notes beforehand which case it is.
        QTest::mouseClick(buttons_[static_cast<std::size_t>(action)], Qt::LeftButton);
        break;
    case Action::CtrlN: QTest::keyClick(form_, Qt::Key_N, Qt::ControlModifier); break;
    case Action::CtrlX: QTest::keyClick(form_, Qt::Key_X, Qt::ControlModifier); break;
    case Action::AltC: QTest::keyClick(form_, Qt::Key_C, Qt::AltModifier); break;
    case Action::Space: QTest::keyClick(focus, Qt::Key_Space); break;
    case Action::Enter: QTest::keyClick(focus, Qt::Key_Return); break;
    case Action::Tab: QTest::keyClick(focus, Qt::Key_Tab); break;
    // Triggers the action directly, without opening the menu, so no popup is left to take the next
    // key.
    case Action::MenuNew: child<QAction>(QStringLiteral("mnu_new"))->trigger(); break;
    case Action::MenuMinimize: child<QAction>(QStringLiteral("mnu_min"))->trigger(); break;
    case Action::MenuExit: child<QAction>(QStringLiteral("mnu_exit"))->trigger(); break;
    case Action::MenuCheat: child<QAction>(QStringLiteral("mnu_cheat"))->trigger(); break;
    // The tick goes straight to the machine, so sync() must follow before disagreement() compares
    // the controls with the face.
    case Action::TickSpin: machine.spin_Timer(); form_->sync(); break;
    case Action::TickWinflash: machine.winflash_Timer(); form_->sync(); break;
    case Action::TickNudgeflash: machine.nudgeflash_Timer(); form_->sync(); break;
    case Action::TickButtonflash: machine.buttonflash_Timer(); form_->sync(); break;
    }
}

// The first control that does not show what the face says, or nothing.
QString WindowMonkey::disagreement() {
    const Face& f = form_->machine().face;
    const Button* states[] = {&f.Start, &f.hold01, &f.hold02, &f.hold03, &f.cancel};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isEnabled() != states[i]->enabled) return QStringLiteral("%1 enabled").arg(buttonNames[i]);
        if (buttons_[i]->text() != qt(states[i]->caption)) return QStringLiteral("%1 caption").arg(buttonNames[i]);
    }
    if (stats_->text() != qt(f.stats.caption)) return QStringLiteral("stats");
    if (goes_->text() != qt(f.goes.caption)) return QStringLiteral("goes");

    const Artwork& art = form_->artwork();
    // Each row has its own sheet, in the order of cells: the top image is cut from topper, the
    // middle from normal, the bottom from bottom.
    const PictureClip* sheets[] = {&art.topper, &art.normal, &art.bottom};
    for (int n = 1; n <= 3; ++n) {
        const ReelWindow& w = f.reelWindow(n);
        const int cells[] = {w.top, w.middle, w.bottom};
        for (std::size_t r = 0; r < 3; ++r) {
            const ImageBox* box = reels_[static_cast<std::size_t>(n - 1)][r];
            // Compares the identity of the pixmaps, not their pixels: copies of one QPixmap share
            // a cache key. This needs cell() to hand out the same pixmap for the same index. A
            // negative cell counts as a mismatch and is tested first, so it never reaches cell().
            if (cells[r] < 0 || box->picture().cacheKey() != sheets[r]->cell(cells[r]).cacheKey()) {
                return QStringLiteral("the picture of %1").arg(box->objectName());
            }
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const ImageBox* lamp = keys_[static_cast<std::size_t>(n - 1)][i];
            // isVisibleTo() tells whether the lamp would show if the window did. isVisible() would
            // be false for every lamp after Exit has closed the window, and this check runs before
            // it is brought back.
            if (lamp->isVisibleTo(form_) != f.keyLamps(n)[i]) return lamp->objectName();
        }
    }
    for (int row = 1; row <= 5; ++row) {
        for (std::size_t i = 0; i < 3; ++i) {
            const ImageBox* lamp = ladder_[static_cast<std::size_t>(row - 1)][i];
            if (lamp->isVisibleTo(form_) != f.ladderRow(row)[i]) return lamp->objectName();
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (digits_[i]->isVisibleTo(form_) != f.nudge_pic2[i]) return digits_[i]->objectName();
    }
    const Timer* flags[] = {&f.spin, &f.winflash, &f.nudgeflash, &f.buttonflash};
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->isActive() != flags[i]->enabled) return QStringLiteral("the timer %1").arg(timerNames[i]);
    }
    // The empty string means agreement; the callers test it with isEmpty().
    return {};
}

void WindowMonkey::everyControlShowsTheFaceWhateverThePlayerAndTheTimersDo() {
    constexpr int actions = 10'000;
    std::deque<QString> replay;
    int exits = 0;
    int minimizes = 0;
    int effectiveClicks = 0;
    const Machine& machine = form_->machine();

    for (int i = 0; i < actions; ++i) {
        const Action action = pick();
        const Face before = machine.face;
        const auto stateBefore = stateOf(machine.m);
        const int pressed = static_cast<int>(action) < 5 ? static_cast<int>(action) : -1;
        // Read before the action, because the press may itself switch the button off. For actions
        // that click no button, pressed is -1 and the index is never used.
        const bool pressedEnabled = pressed >= 0 && buttons_[static_cast<std::size_t>(pressed)]->isEnabled();
        const QWidget* focus = QApplication::focusWidget();
        // Space presses the button that has the focus, so on an enabled Start it must cost a go
        // just as a click does. The focus is read now because the action can move it.
        const bool spaceOnStart = action == Action::Space && focus == buttons_[0] && buttons_[0]->isEnabled();
        const std::int64_t goesBefore = machine.m.goesleft;

        dialogs_.asked.clear();
        dialogs_.answers.clear();
        perform(action);

        QString entry = QStringLiteral("#%1 %2").arg(i).arg(nameOf(action));
        for (const std::string& answer : dialogs_.answers) entry += QStringLiteral(" '%1'").arg(qt(answer));
        replay.push_back(entry);
        // Keeps the last 30 entries, such as "#12 Ctrl+N 'No'", for the failure report.
        if (replay.size() > 30) replay.pop_front();
        // Builds the text and leaves the failing to the caller: QFAIL returns from the function it
        // stands in, so it has to be written in the test itself.
        const auto fail = [&](const QString& what) {
            QString report = QStringLiteral("action %1 broke: %2\nthe last actions:\n").arg(i).arg(what);
            for (const QString& line : replay) report += QStringLiteral("  ") + line + QLatin1Char('\n');
            return report;
        };

        // What the action itself must have done.
        QString fault;
        const bool asksNew = action == Action::CtrlN || action == Action::MenuNew;
        const bool asksQuit = action == Action::CtrlX || action == Action::MenuExit;
        const bool asksKeyword = action == Action::AltC || action == Action::MenuCheat;
        // Comparing the whole list also catches a question asked twice or a second box after it.
        if (asksNew && dialogs_.asked != std::vector<std::string>{"Are you sure you would like to start a new game?"})
            fault = QStringLiteral("it did not ask the New question alone");
        if (asksQuit && dialogs_.asked != std::vector<std::string>{"Are you sure you want to Quit?"})
            fault = QStringLiteral("it did not ask the Quit question alone");
        // Looks at the first question alone, since a keyword may lead to further prompts.
        if (asksKeyword && (dialogs_.asked.empty() || dialogs_.asked.front() != "Enter keyword"))
            fault = QStringLiteral("it did not open the console");
        if (!asksNew && !asksQuit && !asksKeyword && !dialogs_.asked.empty())
            fault = QStringLiteral("it opened a box");
        if (pressed >= 0 && !pressedEnabled && (machine.face != before || stateOf(machine.m) != stateBefore))
            fault = QStringLiteral("a click on a disabled button changed the game");
        if (pressed >= 0 && pressedEnabled && machine.face == before && stateOf(machine.m) == stateBefore)
            fault = QStringLiteral("a click on an enabled button did nothing");
        if ((pressed == 0 && pressedEnabled) || spaceOnStart) {
            if (machine.m.goesleft != goesBefore - 1) fault = QStringLiteral("pressing Start took no go");
        }
        if (pressed >= 0 && pressedEnabled) ++effectiveClicks;
        // The keyboard player is never left without a button to press.
        const bool anyEnabled = std::any_of(buttons_.begin(), buttons_.end(), [](const QPushButton* b) { return b->isEnabled(); });
        // Asks the window for its own focus widget, which it remembers while it is inactive. With
        // all buttons disabled, having no focus is accepted.
        if (anyEnabled && form_->focusWidget() == nullptr) fault = QStringLiteral("no control has the keyboard focus");
        // The controls are compared only if the action showed no fault of its own, so the more
        // specific message is the one reported.
        if (fault.isEmpty()) fault = disagreement();
        if (!fault.isEmpty()) QFAIL(qPrintable(fail(fault)));

        // Exit answered Yes closes the window, Minimize minimises it; the desktop brings it back.
        const bool quit = asksQuit && dialogs_.answers == std::vector<std::string>{"Yes"};
        // A closed or minimised window has to be brought back before the next pick, or later
        // clicks and keys would go to a window that is not on show.
        if (quit || action == Action::MenuMinimize) {
            if (quit && form_->isVisible()) QFAIL(qPrintable(fail(QStringLiteral("Exit, Yes left the window open"))));
            if (!quit && !form_->isMinimized()) QFAIL(qPrintable(fail(QStringLiteral("Minimize left the window be"))));
            ++(quit ? exits : minimizes);
            if (!bringBack()) QFAIL(qPrintable(fail(QStringLiteral("the window did not come back"))));
            // Bringing it back ran the event loop, where the real timers may have ticked.
            fault = disagreement();
            if (!fault.isEmpty()) QFAIL(qPrintable(fail(fault + QStringLiteral(" after the window came back"))));
        }
    }
    // Guards against a run that passes without having reached these cases, for example after a
    // change to the weights or the seed.
    QVERIFY(exits > 0);
    QVERIFY(minimizes > 0);
    QVERIFY(effectiveClicks > 0);
}

QTEST_MAIN(WindowMonkey)
#include "monkey_test.moc"
