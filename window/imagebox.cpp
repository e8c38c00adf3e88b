#include "imagebox.h"

#include <QPainter>

namespace zorvane {

ImageBox::ImageBox(QWidget* parent, const QString& name, QRect geometry, bool border, Fit fit)
    : QWidget(parent), border_(border), fit_(fit) {
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageBox::setPicture(const QPixmap& picture) {
    if (picture.cacheKey() == picture_.cacheKey()) return;
    picture_ = picture;
    // Scaled once here rather than on every paint: a reel repaints every frame while it spins.
    shown_ = picture;
    if (fit_ == Fit::Stretch && !picture.isNull()) {
        const qreal ratio = picture.devicePixelRatio();
        shown_ = picture.scaled(pictureRect().size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown_.setDevicePixelRatio(ratio);
    }
    update();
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
    if (shown_.isNull()) return;
    const QRect area = pictureRect();
    painter.setClipRect(area);
    painter.drawPixmap(area.topLeft(), shown_);
}

} // namespace zorvane
