#include "picture_clip.h"

namespace zorvane {

PictureClip::PictureClip(const QPixmap& sheet) : sheet_(sheet) {
    // Cut in device pixels, so a sheet rendered for a high-density screen stays sharp.
    const int width = sheet.width() / columns;
    const int height = sheet.height() / rows;
    for (int n = 0; n < rows * columns; ++n) {
        QPixmap cell = sheet.copy((n % columns) * width, (n / columns) * height, width, height);
        cell.setDevicePixelRatio(sheet.devicePixelRatio());
        cells_[static_cast<std::size_t>(n)] = cell;
    }
}

} // namespace zorvane
