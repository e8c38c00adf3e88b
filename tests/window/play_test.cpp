#include "window_fixture.h"

#include "reelstrip.h"

#include <QTest>

#include <array>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// The shipped strips.
const std::array<std::string, 3> strips = {"5836147205", "6415803762", "3748025618"};

// The pictures of a reel's three images, top to bottom.
std::array<qint64, 3> picturesOf(const GameWindow& w, int n) {
    std::array<qint64, 3> keys{};
    const char* const rows[] = {"top", "middle", "bottom"};
    for (std::size_t row = 0; row < 3; ++row) keys[row] = w.image(QStringLiteral("reel%1%2").arg(n).arg(rows[row]))->picture().cacheKey();
    return keys;
}

// The pictures a reel at position p shows: the cells of its strip at p - 1, p and p + 1.
std::array<qint64, 3> picturesAt(const GameWindow& w, int n, std::int64_t p) {
    const std::string& strip = strips[static_cast<std::size_t>(n - 1)];
    const Artwork& art = w.form.artwork();
    return {art.topper.cell(symbolAt(strip, stepDown(p))).cacheKey(), art.normal.cell(symbolAt(strip, p)).cacheKey(),
            art.bottom.cell(symbolAt(strip, stepUp(p))).cacheKey()};
}

bool enabled(const GameWindow& w, const char* name) { return w.button(QString::fromLatin1(name))->isEnabled(); }

QString text(const GameWindow& w, const char* label) { return w.child<QLabel>(QString::fromLatin1(label))->text(); }

} // namespace

class PlayTest : public QObject {
    Q_OBJECT

private slots:
    void holdOfferPlayedThroughTheWindowKeepsHeldReelsStillUntilTheSpinEnds() {
        GameWindow w;
        QVERIFY(w.shown());

        // First go: reel 1 draws seven times, stopping at 2; reel 2 stops at 5, reel 3 at 3; holds are drawn.
        for (int stop : {3, 4, 5, 6, 7, 8, 2, 5, 3, 9}) w.random.pushTen(stop);
        w.click(QStringLiteral("Start"));
        QCOMPARE(text(w, "goes"), QStringLiteral("49"));
        for (int t = 1; t <= 11; ++t) w.tick(&Machine::spin_Timer);
        QCOMPARE(text(w, "stats"), QStringLiteral("Hold now!"));
        QVERIFY(enabled(w, "hold01") && enabled(w, "hold02") && enabled(w, "hold03") && enabled(w, "Start"));
        QVERIFY(!enabled(w, "cancel"));
        QVERIFY_WINDOW_AGREES(w);

        w.click(QStringLiteral("hold02"));
        QVERIFY(!enabled(w, "hold02") && enabled(w, "cancel"));
        QCOMPARE(w.machine().m.held2, 1);
        QVERIFY_WINDOW_AGREES(w);

        w.click(QStringLiteral("cancel"));
        QVERIFY(enabled(w, "hold02") && !enabled(w, "cancel"));
        QCOMPARE(w.machine().m.held2, 0);
        QVERIFY_WINDOW_AGREES(w);

        w.click(QStringLiteral("hold01"));
        w.click(QStringLiteral("hold03"));
        QVERIFY(!enabled(w, "hold01") && enabled(w, "hold02") && !enabled(w, "hold03") && enabled(w, "cancel"));
        QCOMPARE((std::array{w.machine().m.held1, w.machine().m.held2, w.machine().m.held3}), (std::array<std::int64_t, 3>{1, 0, 1}));
        QVERIFY_WINDOW_AGREES(w);

        // Second go: only reel 2 draws (its stop, 7); then no holds, but two nudges.
        w.random.pushTen(7);
        w.random.pushTen(1);
        w.random.pushTen(8);
        w.random.pushNudges(2);
        const auto reel1 = picturesOf(w, 1);
        const auto reel3 = picturesOf(w, 3);
        QVERIFY(!w.child(QStringLiteral("pic_key1(0)"))->isHidden());  // reel 1 at 2 has key 1
        w.click(QStringLiteral("Start"));
        QCOMPARE(text(w, "goes"), QStringLiteral("48"));
        QVERIFY(!enabled(w, "Start") && !enabled(w, "hold01") && !enabled(w, "hold02") && !enabled(w, "hold03") && !enabled(w, "cancel"));
        QVERIFY_WINDOW_AGREES(w);

        // Reel 2 runs down two places a tick, then one, and lands on its draw.
        const std::int64_t reel2Shows[11] = {3, 1, 9, 7, 5, 4, 3, 7, 7, 7, 7};
        for (int t = 1; t <= 11; ++t) {
            w.tick(&Machine::spin_Timer);
            QVERIFY2(picturesOf(w, 2) == picturesAt(w, 2, reel2Shows[t - 1]), qPrintable(QStringLiteral("tick %1").arg(t)));
            QVERIFY2(picturesOf(w, 1) == reel1 && picturesOf(w, 3) == reel3, qPrintable(QStringLiteral("tick %1").arg(t)));
            // The held reel keeps its lit key while it waits.
            QVERIFY(!w.child(QStringLiteral("pic_key1(0)"))->isHidden());
            if (t < 11) {
                QCOMPARE((std::array{w.machine().m.held1, w.machine().m.held2, w.machine().m.held3}), (std::array<std::int64_t, 3>{1, 0, 1}));
                QVERIFY(!enabled(w, "Start") && !enabled(w, "hold01") && !enabled(w, "hold03"));
            }
            QVERIFY_WINDOW_AGREES(w);
        }
        QCOMPARE((std::array{w.machine().m.reel1pos, w.machine().m.reel2pos, w.machine().m.reel3pos}), (std::array<std::int64_t, 3>{2, 7, 3}));
        QCOMPARE((std::array{w.machine().m.held1, w.machine().m.held2, w.machine().m.held3}), (std::array<std::int64_t, 3>{0, 0, 0}));
        QVERIFY(!w.child<QTimer>(QStringLiteral("spin"))->isActive());
        QCOMPARE(text(w, "stats"), QStringLiteral("Nudge Now!"));
        QCOMPARE(w.random.left(), std::size_t{0});
    }

    void nudgeThroughTheWindowMovesTheReelPicture() {
        GameWindow w;
        QVERIFY(w.shown());
        // A spin to 2, 7, 3 (no line), no holds, two nudges.
        for (int stop : {1, 1, 1, 1, 1, 1, 2, 7, 3, 1, 8}) w.random.pushTen(stop);
        w.random.pushNudges(2);
        w.click(QStringLiteral("Start"));
        for (int t = 1; t <= 11; ++t) w.tick(&Machine::spin_Timer);
        QCOMPARE(w.machine().m.nudges, 2);
        QVERIFY(!w.child(QStringLiteral("nudge_pic2(0)"))->isHidden() && !w.child(QStringLiteral("nudge_pic2(1)"))->isHidden());
        QCOMPARE(picturesOf(w, 3), picturesAt(w, 3, 3));
        QVERIFY_WINDOW_AGREES(w);

        w.click(QStringLiteral("hold03"));
        QCOMPARE(w.machine().m.reel3pos, 2);
        QCOMPARE(picturesOf(w, 3), picturesAt(w, 3, 2));
        QVERIFY(w.child(QStringLiteral("nudge_pic2(1)"))->isHidden());
        QVERIFY(!w.child(QStringLiteral("nudge_pic2(0)"))->isHidden());
        QVERIFY(!w.child(QStringLiteral("pic_key3(0)"))->isHidden());  // position 2 has key 1
        QVERIFY_WINDOW_AGREES(w);

        // As drawn: the win line of reel 3 now shows its wild wheel cell at its own size inside the border.
        const ImageBox* middle = w.image(QStringLiteral("reel3middle"));
        const QImage drawn = w.rendered().copy(middle->geometry());
        const QImage cell = w.form.artwork().normal.cell(symbolAt(strips[2], 2)).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.copy(1, 1, 71, 71), cell.copy(0, 0, 71, 71));
        QCOMPARE(QColor(drawn.pixel(0, 36)), QColor(Qt::black));
        QCOMPARE(QColor(drawn.pixel(72, 36)), QColor(Qt::black));
    }
};

QTEST_MAIN(PlayTest)
#include "play_test.moc"
