/*
 * Renders the embedded SVGs into images on three worker threads, then turns them into pixmaps on
 * the thread that builds Artwork. The workers touch only QImage, since QPixmap belongs to the GUI
 * thread. Rendering starts the three jobs, and the Artwork constructor takes each result once,
 * blocking until it is ready, so one Rendering serves one Artwork. Sizes are logical throughout
 * and multiplied by the pixel ratio when an image is made.
 */
#include "artwork.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace zorvane {

namespace {

const QColor ground(191, 191, 191);
// Logical side of a symbol sheet: three cells of 72 each way, which PictureClip later cuts apart.
constexpr int sheetSize = 216;

// Allocates size times dpr pixels, rounded, so 39 at a ratio of 1.5 becomes 59. Setting the ratio
// afterwards lets callers paint in logical coordinates.
QImage canvas(QSizeF size, qreal dpr, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image((size * dpr).toSize(), format);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    return image;
}

// Draws an embedded SVG over the whole of a new image.
QImage render(const QString& name, QSize size, qreal dpr) {
    QSvgRenderer renderer(QStringLiteral(":/assets/") + name + QStringLiteral(".svg"));
    QImage image = canvas(size, dpr);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The unlit picture laid out rows x 3 times, spacing apart, on the lamps' ground.
QImage unlitGrid(const QImage& unlit, QSize size, int spacing, int rows, qreal dpr) {
    // The size must span the last copy: three lamps 48 apart end at 2 * 48 + 39 = 135, and three
    // keys 56 apart at 2 * 56 + 50 = 162. RGB32 keeps the result opaque.
    QImage image = canvas(size, dpr, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column) painter.drawImage(QPointF(column * spacing, row * spacing), unlit);
    }
    return image;
}

// Lays the transparent symbols over the shaded ground; both images must share the same ratio for
// the cells to line up.
QImage onGround(Artwork::Shade shade, const QImage& symbols, qreal dpr) {
    QImage image = Artwork::sheetGround(shade, dpr);
    QPainter painter(&image);
    // On the shaded rows the symbols sit back, toned down by the shading.
    if (shade != Artwork::Shade::Plain) painter.setOpacity(0.7);
    painter.drawImage(QPointF(0, 0), symbols);
    return image;
}

QImage iconImage() {
    QSvgRenderer renderer(QStringLiteral(":/assets/icon.svg"));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // The small icon keeps to sixteen colours; the scalable one is installed beside it.
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

std::array<QPixmap, 3> pixmaps(const std::array<QImage, 3>& images) {
    return {QPixmap::fromImage(images[0]), QPixmap::fromImage(images[1]), QPixmap::fromImage(images[2])};
}

} // namespace

// Each job captures the ratio by value because it can run on after this constructor returns.
// Futures from std::async wait in their destructor, so dropping a Rendering early still waits for
// its workers.
Artwork::Rendering::Rendering(qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio;
    sheets_ = std::async(std::launch::async, [dpr] {
        // The symbols are rendered once and laid on all three grounds.
        const QImage symbols = render(QStringLiteral("symbols"), {sheetSize, sheetSize}, dpr);
        return Sheets{onGround(Shade::Plain, symbols, dpr), onGround(Shade::DarkTop, symbols, dpr),
                      onGround(Shade::DarkBottom, symbols, dpr)};
    });
    lamps_ = std::async(std::launch::async, [dpr] {
        Lamps lamps;
        for (std::size_t row = 0; row < 5; ++row) {
            const QString name = QStringLiteral("lamp_sf%1").arg(row + 1);
            lamps.lit[row] = render(name, {39, 39}, dpr);
            lamps.row[row] = unlitGrid(render(name + QStringLiteral("_unlit"), {39, 39}, dpr), {135, 39}, 48, 1, dpr);
        }
        return lamps;
    });
    panel_ = std::async(std::launch::async, [dpr] {
        Panel panel;
        panel.keyLamp = render(QStringLiteral("key"), {50, 50}, dpr);
        panel.keyPanel = unlitGrid(render(QStringLiteral("key_unlit"), {50, 50}, dpr), {162, 162}, 56, 3, dpr);
        for (std::size_t digit = 0; digit < 3; ++digit) {
            const QString name = QStringLiteral("digit%1").arg(digit + 1);
            panel.digitLit[digit] = render(name, {73, 65}, dpr);
            panel.digitUnlit[digit] = render(name + QStringLiteral("_unlit"), {73, 65}, dpr);
        }
        panel.icon = iconImage();
        return panel;
    });
}

// An exception thrown in a worker comes out of the matching get() here.
Artwork::Artwork(Rendering rendering) {
    const Rendering::Sheets sheets = rendering.sheets_.get();
    normal = PictureClip(QPixmap::fromImage(sheets.normal));
    topper = PictureClip(QPixmap::fromImage(sheets.topper));
    bottom = PictureClip(QPixmap::fromImage(sheets.bottom));

    const Rendering::Lamps lamps = rendering.lamps_.get();
    for (std::size_t row = 0; row < 5; ++row) {
        ladderLamp[row] = QPixmap::fromImage(lamps.lit[row]);
        ladderRow[row] = QPixmap::fromImage(lamps.row[row]);
    }
    const Rendering::Panel panel = rendering.panel_.get();
    keyLamp = QPixmap::fromImage(panel.keyLamp);
    keyPanel = QPixmap::fromImage(panel.keyPanel);
    digitLit = pixmaps(panel.digitLit);
    digitUnlit = pixmaps(panel.digitUnlit);
    windowIcon = QIcon(QPixmap::fromImage(panel.icon));
}

QImage Artwork::sheetGround(Shade shade, qreal devicePixelRatio) {
    const int size = static_cast<int>(std::lround(sheetSize * devicePixelRatio));
    QImage image(size, size, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    if (shade == Shade::Plain) {
        image.fill(Qt::white);
        return image;
    }
    // Cells are measured in device pixels, as PictureClip cuts them, so each gradient restarts
    // where a cell begins.
    const int cell = size / 3;
    for (int y = 0; y < size; ++y) {
        double down = double(y % cell) / (cell - 1);  // 0 at a cell's top edge, 1 at its bottom
        if (shade == Shade::DarkBottom) down = 1.0 - down;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // In a DarkTop cell the left edge runs from 128 at the top to 128 + 115 = 243 at the
            // bottom; the sheet's right edge adds 12, reaching 255, the cap.
            const int grey = std::min(static_cast<int>(std::lround(128 + 115 * down + 12.0 * x / (size - 1))), 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

} // namespace zorvane
