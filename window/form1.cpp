#include "form1.h"

#include "imagebox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace zorvane {

namespace {

constexpr int reelLeft[3] = {8, 96, 184};
// Rows are 72 apart but boxes are 73 high, so neighbours share a one-pixel border: the top box
// covers 184 to 256 and the middle one starts at 256.
constexpr int reelRowTop[3] = {184, 256, 328};
constexpr int reelBox = 73;
// The step of 56 must equal the spacing used to draw the key panel, or lit keys would miss their
// unlit copies.
constexpr int keyLeft[3] = {280, 336, 392};
constexpr int keyTop[3] = {184, 240, 296};
// Ladder rows 1 to 5: the left edge and top of each row picture.
constexpr QPoint ladderRowAt[5] = {{248, 136}, {8, 136}, {248, 88}, {8, 88}, {128, 48}};
// Must equal the spacing of the unlit lamps inside each ladder row picture.
constexpr int ladderSpacing = 48;
// The nudge digits stand in falling order: element 0 (digit 1) at the right.
constexpr int nudgeLeft[3] = {192, 112, 32};
constexpr int nudgeTop = 408;
constexpr int buttonTop = 480;
constexpr int buttonHeight = 49;

// Indexed by cell number, so the order follows the symbol sheet row by row: cell 4, its centre, is
// the plum.
const char* const symbolNames[9] = {"seven", "bell", "triple bar", "melon", "plum",
                                    "cherries", "lemon", "wild wheel", "blank"};
const char* const rowNames[3] = {"top", "middle", "bottom"};

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Names a control like an array element: "nudge_pic1" and 0 give "nudge_pic1(0)".
QString element(const char* array, std::size_t index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

} // namespace

Form1::Form1(RandomSource& random, Dialogs& dialogs, const std::string& programFolder)
    : machine_(random, dialogs, *this, programFolder) {
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Zorvane"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    qreal dpr = 1.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) dpr = screen->devicePixelRatio();
    // The pictures are drawn on other threads while the controls are built.
    Artwork::Rendering rendering(dpr);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(clientWidth, clientHeight);
    setCentralWidget(client_);
    buildMenus();
    menuBar()->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Widgets made later stand in front: grounds first, then their lamps, then
    // the reels row by row (the lower image in front where borders meet),
    // the labels, and the buttons above everything.
    for (std::size_t row = 0; row < 5; ++row) {
        ladderRows_[row] = new ImageBox(client_, QStringLiteral("sf%1").arg(row + 1) + QLatin1Char('2'),
                                        {ladderRowAt[row], QSize(135, 39)});
    }
    keyBack_ = new ImageBox(client_, QStringLiteral("key_back"), {keyLeft[0], keyTop[0], 162, 162});
    keyBack_->setAccessibleName(QStringLiteral("Key panel"));
    for (std::size_t i = 0; i < 3; ++i) {
        nudgeUnlit_[i] = new ImageBox(client_, element("nudge_pic1", i), {nudgeLeft[i], nudgeTop, 73, 65});
        nudgeUnlit_[i]->setAccessibleName(QStringLiteral("Nudge %1").arg(i + 1));
    }
    for (std::size_t row = 0; row < 5; ++row) {
        for (std::size_t i = 0; i < 3; ++i) {
            const QPoint at = ladderRowAt[row] + QPoint(static_cast<int>(i) * ladderSpacing, 0);
            auto* lamp = new ImageBox(client_, element(qPrintable(QStringLiteral("sf%1").arg(row + 1)), i), {at, QSize(39, 39)});
            lamp->setAccessibleName(QStringLiteral("Ladder row %1, lamp %2 lit").arg(row + 1).arg(i + 1));
            ladderLamps_[row][i] = lamp;
        }
    }
    for (std::size_t n = 0; n < 3; ++n) {
        for (std::size_t i = 0; i < 3; ++i) {
            auto* lamp = new ImageBox(client_, element(qPrintable(QStringLiteral("pic_key%1").arg(n + 1)), i),
                                      {keyLeft[n], keyTop[i], 50, 50});
            lamp->setAccessibleName(QStringLiteral("Key %1 lit for reel %2").arg(i + 1).arg(n + 1));
            keyLamps_[n][i] = lamp;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        auto* lit = new ImageBox(client_, element("nudge_pic2", i), {nudgeLeft[i], nudgeTop, 73, 65});
        lit->setAccessibleName(QStringLiteral("Nudge %1 lit").arg(i + 1));
        lit->hide();
        nudgeLit_[i] = lit;
    }
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t n = 0; n < 3; ++n) {
            // Reel 1 scales its cell into the box; reels 2 and 3 show it at its own size.
            const auto fit = n == 0 ? ImageBox::Fit::Stretch : ImageBox::Fit::OwnSize;
            reelImages_[n][row] = new ImageBox(client_, QStringLiteral("reel%1%2").arg(n + 1).arg(rowNames[row]),
                                               {reelLeft[n], reelRowTop[row], reelBox, reelBox}, true, fit);
        }
    }

    stats_ = makeLabel(QStringLiteral("stats"), {8, 0, 433, 41});
    goes_ = makeLabel(QStringLiteral("goes"), {376, 432, 65, 41});

    hold_[0] = makeButton(QStringLiteral("hold01"), holdText, {8, buttonTop, 81, buttonHeight}, &Machine::hold01_Click);
    hold_[1] = makeButton(QStringLiteral("hold02"), holdText, {96, buttonTop, 81, buttonHeight}, &Machine::hold02_Click);
    hold_[2] = makeButton(QStringLiteral("hold03"), holdText, {184, buttonTop, 81, buttonHeight}, &Machine::hold03_Click);
    cancel_ = makeButton(QStringLiteral("cancel"), machine_.face.cancel.owntext, {272, buttonTop, 65, buttonHeight},
                         &Machine::cancel_Click);
    Start_ = makeButton(QStringLiteral("Start"), machine_.face.Start.owntext, {344, buttonTop, 97, buttonHeight},
                        &Machine::Start_Click);
    setTabOrder(cancel_, hold_[0]);
    setTabOrder(hold_[0], hold_[1]);
    setTabOrder(hold_[1], hold_[2]);
    setTabOrder(hold_[2], Start_);

    spin_ = makeTimer(QStringLiteral("spin"), frameMs, &Machine::spin_Timer);
    winflash_ = makeTimer(QStringLiteral("winflash"), frameMs, &Machine::winflash_Timer);
    nudgeflash_ = makeTimer(QStringLiteral("nudgeflash"), blinkMs, &Machine::nudgeflash_Timer);
    buttonflash_ = makeTimer(QStringLiteral("buttonflash"), blinkMs, &Machine::buttonflash_Timer);

    artwork_ = std::make_unique<Artwork>(std::move(rendering));
    showPictures();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// Widgets and timers belong to their Qt parents, so the raw pointers free nothing here.
Form1::~Form1() = default;

// Sets the pictures that stay the same for the window's life; lamps light up by visibility alone.
// Reel cells change, so showReel sets those.
void Form1::showPictures() {
    const Artwork& art = *artwork_;
    setWindowIcon(art.windowIcon);
    keyBack_->setPicture(art.keyPanel);
    for (std::size_t row = 0; row < 5; ++row) {
        ladderRows_[row]->setPicture(art.ladderRow[row]);
        for (ImageBox* lamp : ladderLamps_[row]) lamp->setPicture(art.ladderLamp[row]);
    }
    for (const auto& column : keyLamps_) {
        for (ImageBox* lamp : column) lamp->setPicture(art.keyLamp);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        nudgeUnlit_[i]->setPicture(art.digitUnlit[i]);
        nudgeLit_[i]->setPicture(art.digitLit[i]);
    }
}

void Form1::load() {
    machine_.Form_Load();
    // Also gives Start the first focus.
    sync();
}

// Takes any Machine member function without arguments. Code that drives the machine directly,
// through machine(), bypasses this and has to call sync itself.
template <class Procedure> void Form1::deliver(Procedure procedure) {
    (machine_.*procedure)();
    sync();
}

QPushButton* Form1::makeButton(const QString& name, const std::string& text, QRect geometry, void (Machine::*click)()) {
    auto* button = new QPushButton(qt(text), client_);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    // The desktop's button font, made smaller only where a caption would not fit its button.
    QFont font = button->font();
    // Shrinks in half-point steps until the text leaves 8 pixels spare, or the size is down to 6
    // points. A button 65 wide allows 57 pixels of text. Only this first caption is measured, not
    // those sync sets later.
    while (QFontMetrics(font).horizontalAdvance(button->text()) > geometry.width() - 8 && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    button->setFont(font);
    // The caption blinks; what a screen reader says stays steady.
    button->setAccessibleName(qt(text));
    // The member pointer is captured by value, as the click comes long after this call has
    // returned.
    connect(button, &QPushButton::clicked, this, [this, click] { deliver(click); });
    return button;
}

QLabel* Form1::makeLabel(const QString& name, QRect geometry) {
    auto* label = new QLabel(client_);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its black background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(palette);
    QFont font(QStringLiteral("Times New Roman"));
    // A pixel size keeps the text within the label's 41-pixel height whatever the screen's dots
    // per inch.
    font.setPixelSize(35);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    label->setFont(font);
    return label;
}

QTimer* Form1::makeTimer(const QString& name, int interval, void (Machine::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(interval);
    // Coarse timers may drift by about 5 percent, which a blink can bear; the 16 ms frame timers
    // ask for precision.
    timer->setTimerType(interval < blinkMs ? Qt::PreciseTimer : Qt::CoarseTimer);
    connect(timer, &QTimer::timeout, this, [this, tick] { deliver(tick); });
    return timer;
}

void Form1::buildMenus() {
    QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
    game->setObjectName(QStringLiteral("mnu_game"));
    QAction* newGame = game->addAction(QStringLiteral("&New"));
    newGame->setObjectName(QStringLiteral("mnu_new"));
    newGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newGame, &QAction::triggered, this, [this] { deliver(&Machine::mnu_new_Click); });
    game->addSeparator()->setObjectName(QStringLiteral("mnu_break"));
    QAction* minimise = game->addAction(QStringLiteral("&Minimize"));
    minimise->setObjectName(QStringLiteral("mnu_min"));
    connect(minimise, &QAction::triggered, this, [this] { deliver(&Machine::mnu_min_Click); });
    QAction* exit = game->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnu_exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exit, &QAction::triggered, this, [this] { deliver(&Machine::mnu_exit_Click); });
    // A menu closed by a click elsewhere leaves the focus on the bar.
    connect(game, &QMenu::aboutToHide, this, &Form1::keepKeyboardFocusSoon);
    // Cheat is a bar entry of its own: choosing it opens the console at once.
    QAction* cheat = menuBar()->addAction(QStringLiteral("&Cheat"));
    cheat->setObjectName(QStringLiteral("mnu_cheat"));
    connect(cheat, &QAction::triggered, this, [this] { deliver(&Machine::mnu_cheat_Click); });
}

void Form1::sync() {
    const Face& face = machine_.face;
    const auto showButton = [](QPushButton* widget, const Button& button) {
        widget->setEnabled(button.enabled);
        widget->setText(qt(button.caption));
    };
    showButton(Start_, face.Start);
    for (int n = 1; n <= 3; ++n) showButton(hold_[static_cast<std::size_t>(n - 1)], face.holdButton(n));
    showButton(cancel_, face.cancel);

    for (auto [widget, label] : {std::pair{stats_, &face.stats}, std::pair{goes_, &face.goes}}) {
        const QString text = qt(label->caption);
        widget->setText(text);
        // Each change of name is announced to screen readers: only real ones.
        if (widget->accessibleName() != text) widget->setAccessibleName(text);
    }

    for (int n = 1; n <= 3; ++n) {
        showReel(n);
        for (std::size_t i = 0; i < 3; ++i) keyLamps_[static_cast<std::size_t>(n - 1)][i]->setVisible(face.keyLamps(n)[i]);
    }
    for (int row = 1; row <= 5; ++row) {
        for (std::size_t i = 0; i < 3; ++i) ladderLamps_[static_cast<std::size_t>(row - 1)][i]->setVisible(face.ladderRow(row)[i]);
    }
    for (std::size_t i = 0; i < 3; ++i) nudgeLit_[i]->setVisible(face.nudge_pic2[i]);

    for (auto [timer, state] : {std::pair{spin_, face.spin}, std::pair{winflash_, face.winflash},
                                std::pair{nudgeflash_, face.nudgeflash}, std::pair{buttonflash_, face.buttonflash}}) {
        if (state.enabled && !timer->isActive()) timer->start();
        if (!state.enabled && timer->isActive()) timer->stop();
    }
    keepKeyboardFocus();
}

void Form1::keepKeyboardFocus() {
    // The keyboard player must always have a button to press: a focus left
    // nowhere by a button switched off, or left on the menu bar once the
    // player is done with it, goes back to the buttons. An open menu and the
    // bar while the player moves through it keep theirs. Only the window's
    // own focus is set: an inactive window is not raised, and an open box
    // keeps its focus.
    if (QApplication::activePopupWidget() != nullptr) return;
    QWidget* const focus = focusWidget();
    if (focus == menuBar() && menuBar()->activeAction() != nullptr) return;
    const std::array<QPushButton*, 5> preferred{Start_, cancel_, hold_[0], hold_[1], hold_[2]};
    for (QPushButton* button : preferred) {
        if (button == focus && button->isEnabled()) return;
    }
    for (QPushButton* button : preferred) {
        if (button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Form1::keepKeyboardFocusSoon() {
    // Once Qt has done with the event at hand, which may still move the focus.
    QMetaObject::invokeMethod(this, &Form1::keepKeyboardFocus, Qt::QueuedConnection);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The bar gives up the keyboard on a key or a click of its own, with no
    // game event to follow: look again once it has.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        keepKeyboardFocusSoon();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent* event) {
    // A window that comes back, restored or raised, hands its focus back
    // where it was left, which may be the bar.
    if (event->type() == QEvent::ActivationChange) keepKeyboardFocusSoon();
    QMainWindow::changeEvent(event);
}

// Shows one reel, numbered 1 to 3. A row holding noPicture is skipped and keeps the picture and
// name it had.
void Form1::showReel(int n) {
    const ReelWindow& window = machine_.face.reelWindow(n);
    const std::array<int, 3> cells{window.top, window.middle, window.bottom};
    // The sheet follows the row, so the same symbol is shaded differently above, on and below the
    // win line.
    const std::array<const PictureClip*, 3> sheets{&artwork_->topper, &artwork_->normal, &artwork_->bottom};
    for (std::size_t row = 0; row < 3; ++row) {
        if (cells[row] == noPicture) continue;
        ImageBox* image = reelImages_[static_cast<std::size_t>(n - 1)][row];
        // cell() throws for a number outside 0 to 8, so symbolNames is not read out of range
        // below. An unchanged cell costs no repaint, as setPicture compares cache keys.
        image->setPicture(sheets[row]->cell(cells[row]));
        const QString name = QStringLiteral("Reel %1 %2: %3").arg(n).arg(rowNames[row]).arg(symbolNames[cells[row]]);
        if (image->accessibleName() != name) image->setAccessibleName(name);
    }
}

// Every close ends here, whether asked for by the desktop or through unload, and none is refused.
// The machine is told first.
void Form1::closeEvent(QCloseEvent* event) {
    machine_.Form_Unload();
    event->accept();
}

void Form1::minimize() { showMinimized(); }

// close() sends a close event, so Form_Unload runs from closeEvent.
void Form1::unload() { close(); }

} // namespace zorvane
