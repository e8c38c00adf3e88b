#pragma once

#include "picture_clip.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

namespace zorvane {

// Every picture of the window, rendered once from the embedded SVG sources at
// its size times the screen's pixel ratio, so it is sharp on any screen.
class Artwork {
public:
    explicit Artwork(qreal devicePixelRatio);

    PictureClip topper;  // the top row of every reel, shaded dark towards the top
    PictureClip normal;  // the win line, on plain white
    PictureClip bottom;  // the bottom row, shaded dark towards the bottom

    std::array<QPixmap, 5> ladderLamp;  // rows 1 to 5, lit
    std::array<QPixmap, 5> ladderRow;   // rows 1 to 5: three dark copies of the lamp
    QPixmap keyLamp;
    QPixmap keyPanel;
    std::array<QPixmap, 3> digitLit;    // the nudge digits 1 to 3
    std::array<QPixmap, 3> digitUnlit;

    // The window icon: the small 16-colour version.
    static QIcon icon();

    // A sheet's ground: white for the win line, else a grey gradient per cell,
    // from dark at the top to light (or the other way up), a little lighter
    // to the right.
    enum class Shade { Plain, DarkTop, DarkBottom };
    static QImage sheetGround(Shade shade, qreal devicePixelRatio);

private:
    qreal dpr_;
    QImage render(const QString& name, QSize size) const;
    QPixmap sheet(Shade shade, const QImage& symbols) const;
    QPixmap unlitGrid(const QImage& unlit, QSize size, int spacing, int rows) const;
};

} // namespace zorvane
