#include "toolkit/picture.h"

#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <stdexcept>

#include "toolkit/handler_dispatch.h"

namespace toolkit {

QRect DestinationRect(QSize picture, QSize box, Placement placement) {
  const int w = picture.width(), h = picture.height(), cw = box.width(), ch = box.height();
  int width = w, height = h;
  if (placement.stretch || (placement.proportional && (w > cw || h > ch))) {
    if (placement.proportional && w > 0 && h > 0) {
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
  if (placement.center) rect.translate((cw - width) / 2, (ch - height) / 2);  // truncates toward zero
  return rect;
}

OpenedPicture OpenBitmap(std::string_view resource, bool transparent) {
  const QString path = QString::fromUtf8(resource.data(), static_cast<qsizetype>(resource.size()));
  const QImageReader header(path);  // reads the header only
  const QSize size = header.size();
  if (!size.isValid()) throw std::runtime_error("Cannot read the picture " + std::string(resource));
  return {size, [path, transparent] {
            const QImage image(path);
            return PicturePixels{transparent ? WithBottomLeftColourClear(image) : image, {}};
          }};
}

Picture::Picture(QString name, QRect box, OpenedPicture opened, Placement placement)
    : Graphic(std::move(name), box),
      pictureSize_(opened.size),
      decode_(std::move(opened.decode)),
      placement_(placement) {}

QRect Picture::destination() const {
  return DestinationRect(pictureSize_, box().size(), placement_).translated(box().topLeft());
}

PicturePixels Picture::decodeNow() const {
  try {
    return decode_();
  } catch (const std::exception& failure) {
    return {QImage(), failure.what()};
  } catch (...) {
    return {QImage(), kUnknownFailure};
  }
}

void Picture::keep(PicturePixels decoded) const {
  decoded_ = std::move(decoded.pixels);
  if (!decoded.failure.empty()) ReportFailureLater(decoded.failure);
}

const QImage& Picture::decoded() const {
  if (!decoded_) keep(decodeNow());
  return *decoded_;
}

const QImage& Picture::shownPart(qreal ratio) const {
  if (shownRatio_ == ratio && shownBox_ == box()) return shown_;
  shownRatio_ = ratio;
  shownBox_ = box();
  shown_ = QImage();
  const QImage& pixels = decoded();
  if (pixels.isNull()) return shown_;
  const QRect target = destination();
  const QRect visible = target.intersected(box());
  if (visible.isEmpty()) return shown_;

  QImage whole = pixels;
  if (pixels.size() != pictureSize_) {
    // A decode that failed part way: its rows at the top, and below them what lies beneath.
    whole = QImage(pictureSize_, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    QPainter(&whole).drawImage(0, 0, pixels);
  }
  const QSize deviceSize = (QSizeF(target.size()) * ratio).toSize();
  if (whole.size() != deviceSize) {
    // Qt leaves out other rows and columns of an indexed picture than of a
    // 24- or 32-bit one: grey and paletted pictures scale as colour ones do.
    if (whole.format() == QImage::Format_Indexed8) whole = whole.convertToFormat(QImage::Format_RGB32);
    whole = whole.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  const QRectF part(QPointF(visible.topLeft() - target.topLeft()) * ratio, QSizeF(visible.size()) * ratio);
  shown_ = whole.copy(part.toRect()).convertToFormat(whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                             : QImage::Format_RGB32);
  shown_.setDevicePixelRatio(ratio);
  return shown_;
}

void Picture::paintContent(QPainter& painter) const {
  // The engine's device is the real one when a widget's painting is redirected into an image.
  const QPaintDevice* device = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : painter.device();
  const QImage& part = shownPart(device->devicePixelRatioF());
  if (part.isNull()) return;
  painter.drawImage(destination().intersected(box()).topLeft(), part);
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
