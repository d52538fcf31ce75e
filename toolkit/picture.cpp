#include "toolkit/picture.h"

#include <QPainter>

#include "toolkit/layout_rows.h"
#include "toolkit/handler_dispatch.h"

namespace toolkit {

QRect DestinationRect(QSize picture, QSize box, unsigned placement) {
  const int w = picture.width(), h = picture.height(), cw = box.width(), ch = box.height();
  int width = w, height = h;
  const bool proportional = (placement & kProportional) != 0;
  const bool stretch = (placement & kStretch) != 0;
  if (stretch || (proportional && (w > cw || h > ch))) {
    if (proportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      if (w > h) {
        width = cw;
        height = static_cast<int>(cw / aspect);
        if (height > ch) {
          height = ch;
          width = static_cast<int>(ch * aspect);
        }
      } else {
        height = ch;
        width = static_cast<int>(ch * aspect);
        if (width > cw) {
          width = cw;
          height = static_cast<int>(cw / aspect);
        }
      }
    } else {
      width = cw;
      height = ch;
    }
  }
  QRect rect(0, 0, width, height);
  if ((placement & kCenter) != 0) rect.translate((cw - width) / 2, (ch - height) / 2);  // truncates toward zero
  return rect;
}

Picture::Picture(QString name, QRect box, QSize pictureSize, Decoder decoder, unsigned placement)
    : Graphic(std::move(name), box), pictureSize_(pictureSize), decoder_(std::move(decoder)), placement_(placement) {}

QRect Picture::destination() const {
  return DestinationRect(pictureSize_, box().size(), placement_).translated(box().topLeft());
}

void Picture::paintContent(QPainter& painter) const {
  if (!decoded_) {
    // A picture that fails is not decoded again; it shows what it had, here nothing.
    decoded_ = QImage();
    try {
      decoded_ = decoder_();
    } catch (const std::exception& failure) {
      ReportFailureLater(failure.what());
    }
  }
  if (decoded_->isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(destination(), *decoded_);
}

QImage WithBottomLeftColourClear(const QImage& bitmap) {
  QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return image;
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  return image;
}

}  // namespace toolkit
