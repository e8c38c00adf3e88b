#include "artwork.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace zorvane {

namespace {

const QColor ground(191, 191, 191);
constexpr int sheetSize = 216;
constexpr int bandHeight = sheetSize / 3;

QImage canvas(QSizeF size, qreal dpr, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image((size * dpr).toSize(), format);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    return image;
}

// Draws the part viewBox of an embedded SVG over the whole of a new image.
QImage render(const QString& name, QSize size, qreal dpr, QRectF viewBox = {}) {
    QSvgRenderer renderer(QStringLiteral(":/assets/") + name + QStringLiteral(".svg"));
    if (!viewBox.isNull()) renderer.setViewBox(viewBox);
    QImage image = canvas(size, dpr);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The unlit picture laid out rows x 3 times, spacing apart, on the lamps' ground.
QImage unlitGrid(const QImage& unlit, QSize size, int spacing, int rows, qreal dpr) {
    QImage image = canvas(size, dpr, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column) painter.drawImage(QPointF(column * spacing, row * spacing), unlit);
    }
    return image;
}

QImage onGround(Artwork::Shade shade, const QImage& symbols, int band, qreal dpr) {
    QImage image = Artwork::groundRows(shade, dpr, band * bandHeight, bandHeight);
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

QPixmap stack(const std::array<QImage, 3>& bands, qreal dpr) {
    QImage sheet = canvas({sheetSize, sheetSize}, dpr, QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int band = 0; band < 3; ++band) painter.drawImage(QPointF(0, band * bandHeight), bands[static_cast<std::size_t>(band)]);
    painter.end();
    return QPixmap::fromImage(sheet);
}

} // namespace

Artwork::Rendering::Rendering(qreal devicePixelRatio) : dpr_(devicePixelRatio) {
    const qreal dpr = dpr_;
    // The symbol sheet is the costliest picture: each third of it is drawn on a thread of its own.
    for (int band = 0; band < 3; ++band) {
        bands_[static_cast<std::size_t>(band)] = std::async(std::launch::async, [band, dpr] {
            const QImage symbols = render(QStringLiteral("symbols"), {sheetSize, bandHeight}, dpr,
                                          QRectF(0, band * bandHeight, sheetSize, bandHeight));
            return SheetBand{onGround(Shade::Plain, symbols, band, dpr), onGround(Shade::DarkTop, symbols, band, dpr),
                             onGround(Shade::DarkBottom, symbols, band, dpr)};
        });
    }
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
        return panel;
    });
    icon_ = std::async(std::launch::async, iconImage);
}

Artwork::Artwork(Rendering rendering) {
    const qreal dpr = rendering.dpr_;
    std::array<Rendering::SheetBand, 3> bands;
    for (std::size_t band = 0; band < 3; ++band) bands[band] = rendering.bands_[band].get();
    normal = PictureClip(stack({bands[0].normal, bands[1].normal, bands[2].normal}, dpr));
    topper = PictureClip(stack({bands[0].topper, bands[1].topper, bands[2].topper}, dpr));
    bottom = PictureClip(stack({bands[0].bottom, bands[1].bottom, bands[2].bottom}, dpr));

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
    windowIcon = QIcon(QPixmap::fromImage(rendering.icon_.get()));
}

QIcon Artwork::icon() { return QIcon(QPixmap::fromImage(iconImage())); }

QImage Artwork::sheetGround(Shade shade, qreal devicePixelRatio) {
    return groundRows(shade, devicePixelRatio, 0, sheetSize);
}

QImage Artwork::groundRows(Shade shade, qreal devicePixelRatio, int top, int height) {
    const int size = static_cast<int>(std::lround(sheetSize * devicePixelRatio));
    const int first = static_cast<int>(std::lround(top * devicePixelRatio));
    const int rows = static_cast<int>(std::lround(height * devicePixelRatio));
    QImage image(size, rows, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    if (shade == Shade::Plain) {
        image.fill(Qt::white);
        return image;
    }
    const int cell = size / 3;
    for (int y = 0; y < rows; ++y) {
        double down = double((first + y) % cell) / (cell - 1);  // 0 at a cell's top edge, 1 at its bottom
        if (shade == Shade::DarkBottom) down = 1.0 - down;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int grey = std::min(static_cast<int>(std::lround(128 + 115 * down + 12.0 * x / (size - 1))), 255);
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

} // namespace zorvane
