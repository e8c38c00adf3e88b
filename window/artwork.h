#pragma once

#include "picture_clip.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>
#include <future>

namespace zorvane {

// Every picture of the window, rendered once from the embedded SVG sources at
// its size times the screen's pixel ratio, so it is sharp on any screen.
class Artwork {
public:
    // The pictures while worker threads draw them: started before the window
    // builds its controls, so the drawing costs start-up next to nothing.
    class Rendering {
    public:
        explicit Rendering(qreal devicePixelRatio);

    private:
        friend class Artwork;
        struct Sheets {
            QImage normal, topper, bottom;
        };
        struct Lamps {
            std::array<QImage, 5> lit, row;
        };
        struct Panel {
            QImage keyLamp, keyPanel;
            std::array<QImage, 3> digitLit, digitUnlit;
            QImage icon;
        };
        std::future<Sheets> sheets_;
        std::future<Lamps> lamps_;
        std::future<Panel> panel_;
    };

    explicit Artwork(qreal devicePixelRatio) : Artwork(Rendering(devicePixelRatio)) {}
    // Waits for the drawing to finish.
    explicit Artwork(Rendering rendering);

    PictureClip topper;  // the top row of every reel, shaded dark towards the top
    PictureClip normal;  // the win line, on plain white
    PictureClip bottom;  // the bottom row, shaded dark towards the bottom

    std::array<QPixmap, 5> ladderLamp;  // rows 1 to 5, lit
    std::array<QPixmap, 5> ladderRow;   // rows 1 to 5: three dark copies of the lamp
    QPixmap keyLamp;
    QPixmap keyPanel;
    std::array<QPixmap, 3> digitLit;    // the nudge digits 1 to 3
    std::array<QPixmap, 3> digitUnlit;
    QIcon windowIcon;  // the small 16-colour version; the scalable one is installed

    // A sheet's ground: white for the win line, else a grey gradient per cell,
    // from dark at the top to light (or the other way up), a little lighter
    // to the right.
    enum class Shade { Plain, DarkTop, DarkBottom };
    static QImage sheetGround(Shade shade, qreal devicePixelRatio);
};

} // namespace zorvane
