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
    update();
}

QRect ImageBox::pictureRect() const { return border_ ? rect().adjusted(1, 1, -1, -1) : rect(); }

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (picture_.isNull()) return;
    const QRect area = pictureRect();
    painter.setClipRect(area);
    if (fit_ == Fit::Stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(area, picture_);
    } else {
        painter.drawPixmap(area.topLeft(), picture_);
    }
}

} // namespace zorvane
