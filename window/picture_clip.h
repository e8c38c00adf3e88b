#pragma once

#include <QPixmap>

#include <array>

namespace zorvane {

// One sheet of 3 x 3 equal cells, handing out cell n (0 to 8, row by row
// from the top left) by its number.
class PictureClip {
public:
    static constexpr int rows = 3;
    static constexpr int columns = 3;

    PictureClip() = default;
    explicit PictureClip(const QPixmap& sheet);

    const QPixmap& sheet() const { return sheet_; }
    const QPixmap& cell(int n) const { return cells_.at(static_cast<std::size_t>(n)); }

private:
    QPixmap sheet_;
    std::array<QPixmap, rows * columns> cells_;
};

} // namespace zorvane
