/*
 * Checks the pictures an Artwork holds and how the game window shows them. Most tests read two
 * Artwork objects directly, one built at pixel ratio 1 and one at 2, and go through both with
 * ratios(). The last two tests open a GameWindow, switch lamps on or off and compare its rendering
 * with the window's own artwork. Pictures are turned into plain pixel images first, and colours
 * are then compared by their largest channel difference, so small rounding errors can be allowed
 * for. The helpers in front of the test class list the pictures and lamps, sort pixels into colour
 * families and find where symbols lie.
 */
#include "window_fixture.h"

#include <QBitArray>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

using namespace zorvane;
using namespace zorvane::testing;

namespace {

// The colour expected at the corners of the pictures with a grey ground, and in the gaps between
// ladder lamps.
const QRgb faceGrey = qRgb(191, 191, 191);

// One entry of the picture list. `of` hands back a reference into the Artwork it is given, so the
// result is good only as long as that Artwork lives.
struct Picture {
    QString name;
    QSize size;  // in logical pixels
    std::function<const QPixmap&(const Artwork&)> of;
    bool greyGround;
};

// Gives 48 entries: 10 for the ladder, 2 for the keys, 6 digits, and 10 for each of the three
// symbol sheets (the sheet and its nine cells). Only the first 18 have the grey ground.
std::vector<Picture> pictures() {
    std::vector<Picture> all;
    for (std::size_t i = 0; i < 5; ++i) {
        // The return type is spelled out because a lambda returns by value otherwise, and the
        // reference in `of` would then point to a dead copy. The index is captured by value since
        // the entry outlives the loop.
        all.push_back({QStringLiteral("ladder lamp %1").arg(i + 1), {39, 39}, [i](const Artwork& a) -> const QPixmap& { return a.ladderLamp[i]; }, true});
        all.push_back({QStringLiteral("ladder row %1").arg(i + 1), {135, 39}, [i](const Artwork& a) -> const QPixmap& { return a.ladderRow[i]; }, true});
    }
    all.push_back({QStringLiteral("key lamp"), {50, 50}, [](const Artwork& a) -> const QPixmap& { return a.keyLamp; }, true});
    all.push_back({QStringLiteral("key panel"), {162, 162}, [](const Artwork& a) -> const QPixmap& { return a.keyPanel; }, true});
    for (std::size_t i = 0; i < 3; ++i) {
        all.push_back({QStringLiteral("lit digit %1").arg(i + 1), {73, 65}, [i](const Artwork& a) -> const QPixmap& { return a.digitLit[i]; }, true});
        all.push_back({QStringLiteral("unlit digit %1").arg(i + 1), {73, 65}, [i](const Artwork& a) -> const QPixmap& { return a.digitUnlit[i]; }, true});
    }
    const std::pair<const char*, const PictureClip Artwork::*> sheets[] = {
        {"topper", &Artwork::topper}, {"normal", &Artwork::normal}, {"bottom", &Artwork::bottom}};
    // Init-captures: clang before 16 cannot capture a structured binding by name.
    for (const auto& [name, sheet] : sheets) {
        // The sheet is held as a pointer to member, so one entry works on whichever Artwork is
        // passed later. Three cells of 72 make up the 216 of a side.
        all.push_back({QString::fromLatin1(name), {216, 216}, [sheet = sheet](const Artwork& a) -> const QPixmap& { return (a.*sheet).sheet(); }, false});
        for (int n = 0; n < 9; ++n) {
            all.push_back({QStringLiteral("%1 cell %2").arg(name).arg(n), {72, 72},
                           [sheet = sheet, n](const Artwork& a) -> const QPixmap& { return (a.*sheet).cell(n); }, false});
        }
    }
    return all;
}

// Puts every picture in one format, so pixel() gives comparable values. Sizes and coordinates of
// the result count device pixels: a 72 pixel cell is 144 wide at ratio 2.
QImage pixelsOf(const QPixmap& picture) { return picture.toImage().convertToFormat(QImage::Format_ARGB32); }

// Reads the red channel only, so it stands for the brightness only once isGrey() has held for the
// pixel.
int level(QRgb p) { return qRed(p); }
bool isGrey(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }
// The largest difference in one channel, with alpha left out: (10, 20, 30) and (12, 20, 25) are 5
// apart.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Where a cell shows something other than its ground.
QBitArray symbolMask(const QImage& cell, const QImage& ground) {
    // One bit for each pixel, row after row. The ground must be at least as large as the cell, as
    // it is read at the same coordinates.
    QBitArray mask(cell.width() * cell.height());
    for (int y = 0; y < cell.height(); ++y) {
        // The limit of 40 ignores faint edges. On the shaded sheets it also drops colours close to
        // the ground: a colour 50 away from it is only 35 away once drawn at 70 %, so masks of one
        // symbol on two sheets are alike but not equal.
        for (int x = 0; x < cell.width(); ++x) mask.setBit(y * cell.width() + x, distance(cell.pixel(x, y), ground.pixel(x, y)) > 40);
    }
    return mask;
}

// Pixels set in both masks divided by pixels set in either: 80 shared out of 100 gives 0.8. Two
// empty masks count as equal, which also avoids dividing zero by zero.
double overlap(const QBitArray& a, const QBitArray& b) {
    const auto both = (a & b).count(true);
    const auto either = (a | b).count(true);
    return either == 0 ? 1.0 : double(both) / double(either);
}

// The first pixel where two pictures of the same size differ by more than a rounding, as text.
QString difference(const QImage& drawn, const QImage& expected) {
    // An empty result means the pictures match, so callers test isEmpty(). Unequal sizes must be
    // caught here, before the loop reads both images by the coordinates of the first.
    if (drawn.size() != expected.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (distance(drawn.pixel(x, y), expected.pixel(x, y)) > 1)
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(drawn.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
        }
    }
    return {};
}

// Colour families that tell one symbol from another on the plain sheet.
enum class Hue { White, Red, Orange, Gold, Rust, Green, Cyan, Blue };

QString nameOf(Hue hue) {
    // There is no default case, so a compiler can warn when a new family is left without a name.
    switch (hue) {
    case Hue::White: return QStringLiteral("white");
    case Hue::Red: return QStringLiteral("red");
    case Hue::Orange: return QStringLiteral("orange");
    case Hue::Gold: return QStringLiteral("gold");
    case Hue::Rust: return QStringLiteral("rust");
    case Hue::Green: return QStringLiteral("green");
    case Hue::Cyan: return QStringLiteral("cyan");
    case Hue::Blue: return QStringLiteral("blue");
    }
    return {};
}

// Decides by hue angle, saturation and value. The hue ranges leave gaps, 66 to 79 for example, so
// many pixels belong to no family. Rust is the one that overlaps another: hue 20, saturation 200
// and value 160 count as Rust and as Orange.
bool isOf(Hue hue, QRgb p) {
    const QColor c(p);
    // hsvHue() is -1 for a colour without hue, which is why `strong` asks for 0 or more.
    const int h = c.hsvHue(), s = c.hsvSaturation(), v = c.value();
    // Greys, pale highlights and anti-aliased blends with the white ground belong to no family.
    const bool strong = h >= 0 && s > 128;
    switch (hue) {
    case Hue::White: return p == qRgb(255, 255, 255);
    // Red lies on both sides of the point where the hue circle starts again at 0, so 350 and 5
    // must both pass.
    case Hue::Red: return strong && v > 90 && (h >= 345 || h <= 10);
    case Hue::Orange: return strong && v > 150 && h >= 11 && h <= 34;
    case Hue::Gold: return strong && v > 150 && h >= 35 && h <= 65;
    case Hue::Rust: return s > 150 && v >= 130 && v <= 175 && h >= 12 && h <= 30;  // the seven's shadow, not the bell's darker outline
    case Hue::Green: return strong && v > 60 && h >= 80 && h <= 160;
    case Hue::Cyan: return strong && v > 90 && h >= 175 && h <= 200;
    case Hue::Blue: return strong && v > 40 && h >= 215 && h <= 250;
    }
    return false;
}

// Gives a fraction from 0 to 1 of all pixels, not a count, so the same limits serve both pixel
// ratios.
double shareOf(const QImage& image, Hue hue) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += isOf(hue, image.pixel(x, y));
    }
    return double(count) / (image.width() * image.height());
}

// The range allowed for one colour family in a cell, as fractions of the cell's pixels with both
// ends included.
struct Share {
    Hue hue;
    double least, most;
};
Share atLeast(Hue hue, double share) { return {hue, share, 1.0}; }
Share atMost(Hue hue, double share) { return {hue, 0.0, share}; }
// For a cell of 72 by 72, or 5184 pixels, this lets up to 25 pixels through.
Share none(Hue hue) { return atMost(hue, 0.005); }  // a stray blended pixel or two

// A pixel of the plain sheet that shows a symbol's own colour rather than the white
// ground through it: far from white all round, and on no edge or thin line.
bool solid(const QImage& plain, int x, int y, int reach) {
    // Nothing here checks the borders: the caller must keep x and y at least `reach` pixels inside
    // the image, and `reach` must be 1 or more because the direct neighbours are read below.
    const QRgb white = qRgb(255, 255, 255);
    // Looks at a square of 2 * reach + 1 pixels a side, 5 by 5 for a reach of 2. One pixel near
    // white is enough to reject the spot.
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (distance(plain.pixel(x + dx, y + dy), white) <= 80) return false;
        }
    }
    const QRgb p = plain.pixel(x, y);
    // Compares the pixel with its neighbours left and right, then above and below, so an edge in
    // either direction is found.
    for (const auto& [a, b] : {std::pair{QPoint(x - 1, y), QPoint(x + 1, y)}, std::pair{QPoint(x, y - 1), QPoint(x, y + 1)}}) {
        // With neighbours of 100 and 120 the middle is 110, and a pixel of 112 passes. Beside an
        // edge, with neighbours of 0 and 200, a pixel of 200 is 100 away from the middle and
        // fails.
        const QRgb pa = plain.pixel(a), pb = plain.pixel(b);
        // A smooth shading passes halfway between its neighbours; an edge does not.
        if (distance(p, qRgb((qRed(pa) + qRed(pb)) / 2, (qGreen(pa) + qGreen(pb)) / 2, (qBlue(pa) + qBlue(pb)) / 2)) > 8) return false;
    }
    return true;
}

QRgb blend(QRgb top, QRgb under, double opacity) {
    // Rounds to the nearest level instead of cutting off: 200 over 100 at 0.7 gives 140 + 30 =
    // 170.
    const auto mix = [opacity](int a, int b) { return static_cast<int>(std::lround(opacity * a + (1.0 - opacity) * b)); };
    return qRgb(mix(qRed(top), qRed(under)), mix(qGreen(top), qGreen(under)), mix(qBlue(top), qBlue(under)));
}

// Ties a lamp's flag in the Face to its place in the window and to the two pictures expected
// there.
struct Lamp {
    QString name;
    // Returns a reference, so that a test can assign to the flag itself.
    std::function<bool&(Face&)> shown;
    QRect place;  // in the client area
    std::function<QImage(const Artwork&)> lit;
    std::function<QImage(const Artwork&)> unlit;  // what lies under it
};

// Every lamp and lit digit, with the picture it shows and the part of its ground it covers.
std::vector<Lamp> lamps(GameWindow& w) {
    // Lists 27 lamps: 15 on the ladder, 9 on the keys and 3 digits. Places are read from the child
    // widgets at the time of the call. The copy() rectangles below count device pixels, so lit and
    // unlit pictures fit together only for artwork of pixel ratio 1.
    std::vector<Lamp> all;
    for (int row = 1; row <= 5; ++row) {
        // Rows are numbered from 1 in the widget names and in ladderRow() of the Face, but from 0
        // in the arrays of the Artwork.
        const auto r = static_cast<std::size_t>(row - 1);
        for (int i = 0; i < 3; ++i) {
            const QString name = lampName(QStringLiteral("sf%1").arg(row), i);
            // The lamps of a row start 48 pixels apart and are 39 wide, so the third covers
            // columns 96 to 134, the last of the 135 wide row picture.
            all.push_back({name, [row, i](Face& f) -> bool& { return f.ladderRow(row)[static_cast<std::size_t>(i)]; },
                           w.child(name)->geometry(), [r](const Artwork& a) { return pixelsOf(a.ladderLamp[r]); },
                           [r, i](const Artwork& a) { return pixelsOf(a.ladderRow[r]).copy(48 * i, 0, 39, 39); }});
        }
    }
    for (int n = 1; n <= 3; ++n) {
        for (int i = 0; i < 3; ++i) {
            const QString name = lampName(QStringLiteral("pic_key%1").arg(n), i);
            // On the key panel n picks the column and i the line, in steps of 56: n = 2 with i = 1
            // is the square of 50 at (56, 56). The last one ends at 112 + 50 = 162, the panel's
            // full side.
            all.push_back({name, [n, i](Face& f) -> bool& { return f.keyLamps(n)[static_cast<std::size_t>(i)]; },
                           w.child(name)->geometry(), [](const Artwork& a) { return pixelsOf(a.keyLamp); },
                           [n, i](const Artwork& a) { return pixelsOf(a.keyPanel).copy(56 * (n - 1), 56 * i, 50, 50); }});
        }
    }
    // Each digit has an unlit picture of its own size, so no part has to be cut out as for the
    // lamps above.
    for (int i = 0; i < 3; ++i) {
        const QString name = lampName(QStringLiteral("nudge_pic2"), i);
        const auto d = static_cast<std::size_t>(i);
        all.push_back({name, [d](Face& f) -> bool& { return f.nudge_pic2[d]; }, w.child(name)->geometry(),
                       [d](const Artwork& a) { return pixelsOf(a.digitLit[d]); },
                       [d](const Artwork& a) { return pixelsOf(a.digitUnlit[d]); }});
    }
    return all;
}

} // namespace

// The tests share two Artwork objects and only read them. Both pointers are null until
// initTestCase() has run.
class ArtworkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Artwork> single;
    std::unique_ptr<Artwork> twice;

    // Pairs each pixel ratio with the Artwork built for it. The pointers are borrowed, the two
    // members stay the owners.
    std::vector<std::pair<qreal, const Artwork*>> ratios() const { return {{1.0, single.get()}, {2.0, twice.get()}}; }

private slots:
    // Qt Test calls this slot once, before the first test. The application object that QPixmap
    // needs exists by then, as QTEST_MAIN creates it.
    void initTestCase() {
        single = std::make_unique<Artwork>(1.0);
        twice = std::make_unique<Artwork>(2.0);
    }

    void everyPictureHasItsSizeAtEitherPixelRatio() {
        for (const auto& [ratio, art] : ratios()) {
            for (const Picture& picture : pictures()) {
                const QPixmap& pixmap = picture.of(*art);
                const QString what = QStringLiteral("%1 at %2x").arg(picture.name).arg(ratio);
                // size() counts device pixels while the list holds logical ones: a ladder lamp of
                // 39 by 39 must be 78 by 78 at ratio 2. Its deviceIndependentSize() must then come
                // back to 39 by 39.
                QVERIFY2(pixmap.size() == picture.size * ratio, qPrintable(what));
                QVERIFY2(pixmap.devicePixelRatio() == ratio, qPrintable(what));
                QVERIFY2(pixmap.deviceIndependentSize() == QSizeF(picture.size), qPrintable(what));
            }
        }
    }

    void lampsPanelAndDigitsStandOnTheFaceGrey() {
        for (const auto& [ratio, art] : ratios()) {
            for (const Picture& picture : pictures()) {
                if (!picture.greyGround) continue;
                const QImage image = pixelsOf(picture.of(*art));
                const int right = image.width() - 1, foot = image.height() - 1;
                // The corners must match exactly, with no tolerance, since a corner even slightly
                // off the grey would stand out as a box on the face.
                for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, foot), QPoint(right, foot)}) {
                    const QRgb p = image.pixel(corner);
                    QVERIFY2(qAlpha(p) == 255 && p == faceGrey,
                             qPrintable(QStringLiteral("%1 at %2x: corner %3,%4 is %5 alpha %6")
                                            .arg(picture.name)
                                            .arg(ratio)
                                            .arg(corner.x())
                                            .arg(corner.y())
                                            .arg(QColor(p).name())
                                            .arg(qAlpha(p))));
                }
            }
        }
    }

    void windowIconIsThirtyTwoPixelsInSixteenColoursOnATransparentGround() {
        const QIcon icon = single->windowIcon;
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // The size is checked right after this, before the loops read 32 by 32 pixels without
        // asking for the image's borders.
        const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(32, 32));
        // Holds whole ARGB values, so the transparent ground takes up one of the 16 places.
        std::set<QRgb> colours;
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                colours.insert(image.pixel(x, y));
                opaque += qAlpha(image.pixel(x, y)) == 255;
            }
        }
        QVERIFY2(colours.size() <= 16, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
        // An eighth of the icon is 128 pixels, so at least 129 must be fully opaque.
        QVERIFY(opaque > 32 * 32 / 8);  // the letters are there
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }

    void plainSheetBlankCellIsAllWhite() {
        for (const auto& [ratio, art] : ratios()) {
            // White must be exact here, because the symbol tests below take pure white as the
            // ground of this sheet.
            const QImage blank = pixelsOf(art->normal.cell(8));
            for (int y = 0; y < blank.height(); ++y) {
                for (int x = 0; x < blank.width(); ++x) {
                    QVERIFY2(blank.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("%1,%2 at %3x").arg(x).arg(y).arg(ratio)));
                }
            }
        }
    }

    // Each cell runs from 128 at one edge to 243 at the other, the sheet 12 levels lighter at its right.
    void shadedSheetsRunBetweenTheGradientsEndsInEveryCell() {
        for (const auto& [ratio, art] : ratios()) {
            for (const auto& [sheet, darkAtTop] : {std::pair{&art->topper, true}, std::pair{&art->bottom, false}}) {
                const QImage image = pixelsOf(sheet->sheet());
                // All positions are worked out from the image's real width, so the same code fits
                // a cell of 72 or 144 pixels.
                const int cell = image.width() / 3, right = image.width() - 1;
                for (int n = 0; n < 9; ++n) {
                    const int top = (n / 3) * cell, foot = top + cell - 1;
                    // Only the four corner pixels of each cell are compared.
                    for (const int x : {(n % 3) * cell, (n % 3) * cell + cell - 1}) {
                        // Grows evenly from 0 at the left edge of the sheet to 12 at the right. At
                        // ratio 1 the pixel at x = 143 is 12 * 143 / 215, about 8 levels lighter,
                        // and a light end of 243 is then expected at about 251.
                        const double lighter = 12.0 * x / right;
                        for (const auto& [y, end] : {std::pair{top, darkAtTop ? 128 : 243}, std::pair{foot, darkAtTop ? 243 : 128}}) {
                            const QRgb p = image.pixel(x, y);
                            // isGrey() has to come first, as level() looks at one channel only.
                            // The 3 levels of room take up rounding in the gradient.
                            QVERIFY2(isGrey(p) && std::abs(level(p) - std::min(255.0, end + lighter)) <= 3,
                                     qPrintable(QStringLiteral("%1 sheet at %2x: cell %3 pixel %4,%5 is %6, not about %7")
                                                    .arg(darkAtTop ? "topper" : "bottom")
                                                    .arg(ratio)
                                                    .arg(n)
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(QColor(p).name())
                                                    .arg(end + lighter)));
                        }
                    }
                }
                // The blank cell is the bare grey ground.
                const QImage blank = pixelsOf(sheet->cell(8));
                // Here only the lack of colour is checked; the brightness was checked at the
                // cell's corners above.
                for (int y = 0; y < blank.height(); ++y) {
                    for (int x = 0; x < blank.width(); ++x) QVERIFY(isGrey(blank.pixel(x, y)));
                }
            }
        }
    }

    // Each cell shows its own symbol, known by its colours; a sheet cut
    // along the wrong axis swaps the bell with the melon, the bar with the lemon
    // and the cherries with the wheel.
    void everyCellShowsItsOwnSymbol() {
        using enum Hue;
        // Seven and bell have the same limits for Gold and Orange, and only Rust parts them: at
        // least 1.5 % for one, at most 1 % for the other. The shares of a cell need not add up to
        // 1, since many pixels belong to no family and Rust overlaps Orange.
        const struct {
            int cell;
            const char* symbol;
            std::vector<Share> shares;
        } symbols[] = {
            {0, "seven", {atLeast(Gold, 0.10), atLeast(Orange, 0.03), atLeast(Rust, 0.015), none(Red), none(Green), none(Cyan), none(Blue)}},
            {1, "bell", {atLeast(Gold, 0.10), atLeast(Orange, 0.03), atMost(Rust, 0.01), none(Red), none(Green), none(Cyan), none(Blue)}},
            {2, "triple bar", {atLeast(Red, 0.15), atLeast(Gold, 0.05), none(Green), none(Cyan), none(Blue)}},
            {3, "melon", {atLeast(Green, 0.12), atLeast(Gold, 0.025), none(Red), none(Cyan), none(Blue)}},
            {4, "plum", {atLeast(Blue, 0.15), none(Red), none(Orange), none(Gold), none(Cyan)}},
            {5, "cherries", {atLeast(Red, 0.08), atLeast(Green, 0.03), none(Orange), none(Gold), none(Cyan), none(Blue)}},
            {6, "lemon", {atLeast(Gold, 0.12), atLeast(Green, 0.015), none(Red), none(Orange), none(Cyan), none(Blue)}},
            {7, "wild wheel", {atLeast(Cyan, 0.07), atLeast(Green, 0.04), atLeast(Red, 0.03), atLeast(Blue, 0.04), none(Orange), none(Gold)}},
            {8, "blank", {atLeast(White, 0.99)}},
        };
        // Only the plain sheet is measured, because on the shaded ones the symbols are mixed with
        // grey and would leave the ranges of isOf().
        for (const auto& [ratio, art] : ratios()) {
            for (const auto& [cell, symbol, shares] : symbols) {
                const QImage image = pixelsOf(art->normal.cell(cell));
                for (const Share& wanted : shares) {
                    // A limit of 0.10 asks for at least 519 of the 5184 pixels at ratio 1, and for
                    // 2074 of 20736 at ratio 2.
                    const double share = shareOf(image, wanted.hue);
                    QVERIFY2(share >= wanted.least && share <= wanted.most,
                             qPrintable(QStringLiteral("cell %1 at %2x should be the %3, but it is %4 % %5, not %6 to %7 %")
                                            .arg(cell)
                                            .arg(ratio)
                                            .arg(QString::fromLatin1(symbol))
                                            .arg(100 * share, 0, 'f', 1)
                                            .arg(nameOf(wanted.hue))
                                            .arg(100 * wanted.least)
                                            .arg(100 * wanted.most)));
                }
            }
        }
    }

    // The shaded rows show each symbol at 70 % over their gradient, so it sits back
    // from the win line: where a symbol is solid, the plain colour and the ground mix 7 to 3.
    void shadedSheetsToneTheSymbolsDownOverTheirGradient() {
        for (const auto& [ratio, art] : ratios()) {
            // The plain sheet gives the pure symbol colours. It has the same size and cell order
            // as the shaded ones, so one pair of coordinates serves all the images.
            const QImage plain = pixelsOf(art->normal.sheet());
            const int reach = static_cast<int>(std::lround(2 * ratio));  // two logical pixels
            const std::tuple<const char*, const PictureClip*, Artwork::Shade> shaded[] = {
                {"topper", &art->topper, Artwork::Shade::DarkTop}, {"bottom", &art->bottom, Artwork::Shade::DarkBottom}};
            for (const auto& [name, sheet, shade] : shaded) {
                const QImage image = pixelsOf(sheet->sheet());
                // The gradient without symbols, which is the lower layer of the expected mix.
                const QImage ground = Artwork::sheetGround(shade, ratio).convertToFormat(QImage::Format_ARGB32);
                const int size = image.width() / 3;
                // Stops before cell 8, which is blank and has no solid pixel to check.
                for (int n = 0; n < 8; ++n) {
                    const QRect cell((n % 3) * size, (n / 3) * size, size, size);
                    int checked = 0, toned = 0;
                    QString stray;
                    // Staying `reach` pixels inside the cell keeps solid() from reading a
                    // neighbouring cell or beyond the image. QRect::bottom() is the last line
                    // inside, so at ratio 1 the first cell is walked from 2 to 69.
                    for (int y = cell.top() + reach; y <= cell.bottom() - reach; ++y) {
                        for (int x = cell.left() + reach; x <= cell.right() - reach; ++x) {
                            if (!solid(plain, x, y, reach)) continue;
                            ++checked;
                            const QRgb expected = blend(plain.pixel(x, y), ground.pixel(x, y), 0.7);
                            const QRgb drawn = image.pixel(x, y);
                            // Allows for rounding in the drawing, in the gradient and in blend().
                            if (distance(drawn, expected) <= 3) {
                                ++toned;
                            } else if (stray.isEmpty()) {
                                // Only the first pixel that is off is kept, as an example for the
                                // failure message.
                                stray = QStringLiteral("pixel %1,%2 is %3, not about %4").arg(x).arg(y).arg(QColor(drawn).name(), QColor(expected).name());
                            }
                        }
                    }
                    const QString where = QStringLiteral("%1 sheet at %2x, cell %3").arg(QString::fromLatin1(name)).arg(ratio).arg(n);
                    // The number asked for grows with the area, 150 at ratio 1 and 600 at ratio 2.
                    // Without this check a cell with no solid pixel would pass the next one, as 0
                    // is not less than 0.
                    QVERIFY2(checked >= 150 * ratio * ratio, qPrintable(QStringLiteral("%1 has only %2 solid symbol pixels").arg(where).arg(checked)));
                    // Of 150 checked pixels, 143 must match.
                    QVERIFY2(toned >= 0.95 * checked, qPrintable(QStringLiteral("%1: only %2 of %3 solid symbol pixels are toned to 70 %; %4")
                                                                     .arg(where)
                                                                     .arg(toned)
                                                                     .arg(checked)
                                                                     .arg(stray)));
                }
            }
        }
    }

    void everySymbolSitsInTheSameCellOfAllThreeSheets() {
        for (const auto& [ratio, art] : ratios()) {
            const auto cellOf = [](const PictureClip& sheet, int n) { return pixelsOf(sheet.cell(n)); };
            // The masks of the plain sheet, in cell order. Each shaded cell is compared with all
            // the symbols among them, not just its own.
            std::array<QBitArray, 9> plain;
            for (int n = 0; n < 9; ++n) {
                QImage ground(cellOf(art->normal, n).size(), QImage::Format_ARGB32);
                ground.fill(Qt::white);
                plain[static_cast<std::size_t>(n)] = symbolMask(cellOf(art->normal, n), ground);
            }
            // An empty mask shows that the blank cell is taken as ground throughout.
            QCOMPARE(plain[8].count(true), 0);
            const std::pair<const PictureClip*, Artwork::Shade> shaded[] = {{&art->topper, Artwork::Shade::DarkTop},
                                                                           {&art->bottom, Artwork::Shade::DarkBottom}};
            for (const auto& [sheet, shade] : shaded) {
                const QImage ground = Artwork::sheetGround(shade, ratio).convertToFormat(QImage::Format_ARGB32);
                const int size = ground.width() / 3;
                for (int n = 0; n < 8; ++n) {
                    // The ground is cut from the same cell as the symbol, because the gradient
                    // also gets lighter towards the right and differs from column to column.
                    const QBitArray mask = symbolMask(cellOf(*sheet, n), ground.copy((n % 3) * size, (n / 3) * size, size, size));
                    // A twentieth of a cell is 259 pixels at ratio 1, so 260 must be covered
                    // before the overlaps mean anything.
                    QVERIFY2(mask.count(true) > size * size / 20, qPrintable(QStringLiteral("cell %1 is nearly empty").arg(n)));
                    // The symbol covers the same pixels as on the plain sheet, and matches no other cell as well.
                    const double same = overlap(mask, plain[static_cast<std::size_t>(n)]);
                    QVERIFY2(same > 0.75, qPrintable(QStringLiteral("cell %1 at %2x overlaps its plain self by %3").arg(n).arg(ratio).arg(same)));
                    for (int other = 0; other < 8; ++other) {
                        if (other == n) continue;
                        // Must be strictly smaller: a tie with another cell would leave open which
                        // symbol is shown.
                        QVERIFY2(overlap(mask, plain[static_cast<std::size_t>(other)]) < same,
                                 qPrintable(QStringLiteral("cell %1 at %2x looks more like plain cell %3").arg(n).arg(ratio).arg(other)));
                    }
                }
            }
        }
    }

    void shownLampsAndLitDigitsCoverExactlyTheDarkCopyUnderThem() {
        GameWindow w;
        QVERIFY(w.shown());
        const Artwork& art = w.form.artwork();
        // The list is made once the window is shown, and both renderings below are measured at
        // these places.
        const std::vector<Lamp> all = lamps(w);
        // All lamps are switched at once, so two renderings are enough for the whole list.
        for (const Lamp& lamp : all) lamp.shown(w.face()) = true;
        // Setting a flag only changes the Face; sync() has to follow before each rendering for the
        // window to take it over.
        w.form.sync();
        const QImage lit = w.rendered();
        for (const Lamp& lamp : all) lamp.shown(w.face()) = false;
        w.form.sync();
        const QImage dark = w.rendered();

        for (const Lamp& lamp : all) {
            // RGB32 has no alpha, so the pictures are compared as the opaque pixels seen in the
            // window.
            const QImage litPicture = lamp.lit(art).convertToFormat(QImage::Format_RGB32);
            const QImage ground = lamp.unlit(art).convertToFormat(QImage::Format_RGB32);
            // If both pictures were alike, the two comparisons below would pass even with a lamp
            // that never changes.
            QVERIFY2(!difference(litPicture, ground).isEmpty(), qPrintable(lamp.name + " looks the same lit and unlit"));
            // difference() also compares sizes, so this fails as well when the widget is larger or
            // smaller than its picture.
            const QString whileShown = difference(lit.copy(lamp.place), litPicture);
            QVERIFY2(whileShown.isEmpty(), qPrintable(lamp.name + " shown: " + whileShown));
            const QString onceHidden = difference(dark.copy(lamp.place), ground);
            QVERIFY2(onceHidden.isEmpty(), qPrintable(lamp.name + " hidden: " + onceHidden));
        }
    }

    void allFifteenLadderLampsLeaveNoDarkSymbolInView() {
        GameWindow w;
        QVERIFY(w.shown());
        const Artwork& art = w.form.artwork();
        // trigger() runs the action at once, so the text to be given as the answer must be there
        // beforehand.
        w.dialogs.texts = {"sfall"};
        w.action(QStringLiteral("mnu_cheat"))->trigger();
        const QImage drawn = w.rendered();
        for (int row = 1; row <= 5; ++row) {
            // Starts at the first lamp of the row and takes in all three with the gaps between
            // them: 3 * 39 + 2 * 9 = 135.
            const QRect strip(w.child(lampName(QStringLiteral("sf%1").arg(row), 0))->pos(), QSize(135, 39));
            const QImage litPicture = pixelsOf(art.ladderLamp[static_cast<std::size_t>(row - 1)]).convertToFormat(QImage::Format_RGB32);
            for (int x = 0; x < strip.width(); ++x) {
                // Lamp and gap repeat every 48 columns: x = 40 lies in the first gap, while x = 48
                // is column 0 of the second lamp. The same remainder gives the column in the
                // lamp's picture.
                const bool underLamp = x % 48 < 39;
                for (int y = 0; y < strip.height(); ++y) {
                    const QRgb p = drawn.pixel(strip.topLeft() + QPoint(x, y));
                    // Under a lamp only the lamp shows; between lamps only the bare ground.
                    const QRgb expected = underLamp ? litPicture.pixel(x % 48, y) : faceGrey;
                    QVERIFY2(distance(p, expected) <= 1,
                             qPrintable(QStringLiteral("row %1 pixel %2,%3 is %4").arg(row).arg(x).arg(y).arg(QColor(p).name())));
                }
            }
        }
    }
};

// The generated file is included below because the Q_OBJECT class is defined in this source file,
// and its meta-object code needs to see the class.
QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
