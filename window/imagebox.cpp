#include "imagebox.h"

#include <QPainter>

namespace zorvane {

ImageBox::ImageBox(QWidget* parent, const QString& name, QRect geometry, bool border, Fit fit)
    : QWidget(parent), border_(border), fit_(fit) {
    setObjectName(name);
    setGeometry(geometry);
    // Every box paints all of itself, so nothing behind it need be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageBox::setPicture(const QPixmap& picture) {
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    shown_ = fit_ == Fit::Stretch && !picture.isNull() ? stretched(picture) : picture;
    update();
}

QPixmap ImageBox::stretched(const QPixmap& picture) {
    // A reel repaints every frame while it spins, over the same few cells:
    // each is scaled once, the first time it is shown.
    auto cached = stretchedCells_.find(picture.cacheKey());
    if (cached != stretchedCells_.end()) return cached->second;
    const qreal ratio = picture.devicePixelRatio();
    QPixmap scaled = picture.scaled(pictureRect().size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    stretchedCells_.emplace(picture.cacheKey(), scaled);
    return scaled;
}

QRect ImageBox::pictureRect() const { return border_ ? rect().adjusted(1, 1, -1, -1) : rect(); }

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (border_) {
        // Four filled edges: far cheaper than stroking a rectangle.
        const int w = width();
        const int h = height();
        painter.fillRect(0, 0, w, 1, Qt::black);
        painter.fillRect(0, h - 1, w, 1, Qt::black);
        painter.fillRect(0, 1, 1, h - 2, Qt::black);
        painter.fillRect(w - 1, 1, 1, h - 2, Qt::black);
    }
    const QRect area = pictureRect();
    if (shown_.isNull()) {
        painter.fillRect(area, palette().window());
        return;
    }
    painter.setClipRect(area);
    painter.drawPixmap(area.topLeft(), shown_);
}

} // namespace zorvane
