#include "artwork.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace zorvane {

namespace {

const QColor ground(191, 191, 191);
constexpr int sheetSize = 216;

QString asset(const QString& name) { return QStringLiteral(":/assets/") + name + QStringLiteral(".svg"); }

} // namespace

Artwork::Artwork(qreal devicePixelRatio) : dpr_(devicePixelRatio) {
    const QImage symbols = render(QStringLiteral("symbols"), {sheetSize, sheetSize});
    normal = PictureClip(sheet(Shade::Plain, symbols));
    topper = PictureClip(sheet(Shade::DarkTop, symbols));
    bottom = PictureClip(sheet(Shade::DarkBottom, symbols));

    for (std::size_t row = 0; row < ladderLamp.size(); ++row) {
        const QString name = QStringLiteral("lamp_sf%1").arg(row + 1);
        ladderLamp[row] = QPixmap::fromImage(render(name, {39, 39}));
        ladderRow[row] = unlitGrid(render(name + QStringLiteral("_unlit"), {39, 39}), {135, 39}, 48, 1);
    }
    keyLamp = QPixmap::fromImage(render(QStringLiteral("key"), {50, 50}));
    keyPanel = unlitGrid(render(QStringLiteral("key_unlit"), {50, 50}), {162, 162}, 56, 3);
    for (std::size_t digit = 0; digit < digitLit.size(); ++digit) {
        const QString name = QStringLiteral("digit%1").arg(digit + 1);
        digitLit[digit] = QPixmap::fromImage(render(name, {73, 65}));
        digitUnlit[digit] = QPixmap::fromImage(render(name + QStringLiteral("_unlit"), {73, 65}));
    }
}

QImage Artwork::render(const QString& name, QSize size) const {
    QSvgRenderer renderer(asset(name));
    QImage image(size * dpr_, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    image.setDevicePixelRatio(dpr_);
    return image;
}

QImage Artwork::sheetGround(Shade shade, qreal devicePixelRatio) {
    const int size = static_cast<int>(std::lround(sheetSize * devicePixelRatio));
    QImage image(size, size, QImage::Format_RGB32);
    if (shade == Shade::Plain) {
        image.fill(Qt::white);
    } else {
        const int cell = size / 3;
        for (int y = 0; y < size; ++y) {
            double down = double(y % cell) / (cell - 1);  // 0 at a cell's top edge, 1 at its bottom
            if (shade == Shade::DarkBottom) down = 1.0 - down;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size; ++x) {
                const int level = static_cast<int>(std::lround(128 + 115 * down + 12.0 * x / (size - 1)));
                const int grey = std::min(level, 255);
                line[x] = qRgb(grey, grey, grey);
            }
        }
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QPixmap Artwork::sheet(Shade shade, const QImage& symbols) const {
    QImage image = sheetGround(shade, dpr_);
    QPainter painter(&image);
    // On the shaded rows the symbols sit back, toned down by the shading.
    if (shade != Shade::Plain) painter.setOpacity(0.7);
    painter.drawImage(QPointF(0, 0), symbols);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap Artwork::unlitGrid(const QImage& unlit, QSize size, int spacing, int rows) const {
    QImage image(size * dpr_, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr_);
    image.fill(ground);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column) painter.drawImage(QPointF(column * spacing, row * spacing), unlit);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon Artwork::icon() {
    QSvgRenderer renderer(asset(QStringLiteral("icon")));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // The small icon keeps to sixteen colours; the scalable one is installed beside it.
    return QIcon(QPixmap::fromImage(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)));
}

} // namespace zorvane
