#pragma once

#include <QPixmap>
#include <QWidget>

#include <map>

namespace zorvane {

// An image control: shows one picture at its own size or stretched to the
// box, optionally inside a one-pixel border.
class ImageBox : public QWidget {
public:
    enum class Fit { OwnSize, Stretch };

    ImageBox(QWidget* parent, const QString& name, QRect geometry, bool border = false, Fit fit = Fit::OwnSize);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // The area the picture is drawn into: the box inside its border.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap stretched(const QPixmap& picture);

    QPixmap picture_;  // as given
    QPixmap shown_;    // as drawn: scaled to the box when it stretches
    std::map<qint64, QPixmap> stretchedCells_;  // by the given picture's cache key
    bool border_;
    Fit fit_;
};

} // namespace zorvane
