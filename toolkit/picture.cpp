#include "toolkit/picture.h"

#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <vector>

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

namespace {

// The source pixel each of `to` pixels takes when Qt scales a 32-bit picture
// of `from` pixels fast along one axis (the other kept at one pixel), read
// back from a strip of indices scaled the same way.
std::vector<int> FastScaleSamples(int from, int to, Qt::Orientation along) {
  const bool across = along == Qt::Horizontal;
  QImage strip(across ? QSize(from, 1) : QSize(1, from), QImage::Format_RGB32);
  for (int i = 0; i < from; ++i) strip.setPixel(across ? i : 0, across ? 0 : i, 0xff000000u | static_cast<QRgb>(i));
  const QImage scaled = strip.scaled(across ? QSize(to, 1) : QSize(1, to), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
  std::vector<int> samples(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i)
    samples[static_cast<std::size_t>(i)] = static_cast<int>(scaled.pixel(across ? i : 0, across ? 0 : i) & 0xffffffu);
  return samples;
}

// An indexed picture's colours as its conversion to 32 bits gives them.
std::vector<QRgb> ConvertedColours(const QImage& indexed) {
  const int count = static_cast<int>(indexed.colorCount());
  QImage all(std::max(count, 1), 1, QImage::Format_Indexed8);
  all.setColorTable(indexed.colorTable());
  for (int i = 0; i < count; ++i) all.scanLine(0)[i] = static_cast<uchar>(i);
  const QImage converted = all.convertToFormat(QImage::Format_RGB32);
  std::vector<QRgb> colours(256, 0xff000000u);
  for (int i = 0; i < count; ++i) colours[static_cast<std::size_t>(i)] = converted.pixel(i, 0);
  return colours;
}

// The part of an indexed picture scaled to `size`, gathered pixel by pixel
// from the picture itself: never a 32-bit copy of the whole.
QImage ScaledIndexedPart(const QImage& indexed, QSize size, QRect part) {
  const std::vector<int> columns = FastScaleSamples(indexed.width(), size.width(), Qt::Horizontal);
  const std::vector<int> rows = FastScaleSamples(indexed.height(), size.height(), Qt::Vertical);
  const std::vector<QRgb> colours = ConvertedColours(indexed);
  QImage shown(part.size(), QImage::Format_RGB32);
  for (int y = 0; y < part.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
    const int sy = part.top() + y;
    const uchar* in = sy >= 0 && sy < size.height() ? indexed.constScanLine(rows[static_cast<std::size_t>(sy)]) : nullptr;
    for (int x = 0; x < part.width(); ++x) {
      const int sx = part.left() + x;
      // Outside the scaled picture, what QImage::copy gives there.
      out[x] = in != nullptr && sx >= 0 && sx < size.width() ? colours[in[columns[static_cast<std::size_t>(sx)]]] : 0;
    }
  }
  return shown;
}

}  // namespace

QImage ScaledPart(const QImage& picture, QSize size, QRect part) {
  if (picture.size() != size && picture.format() == QImage::Format_Indexed8 && !size.isEmpty())
    return ScaledIndexedPart(picture, size, part);
  // Qt leaves out other rows and columns of an indexed picture than of a 24-
  // or 32-bit one: grey and paletted pictures scale above as colour ones do.
  const QImage whole =
      picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return whole.copy(part).convertToFormat(whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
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
  const QRectF part(QPointF(visible.topLeft() - target.topLeft()) * ratio, QSizeF(visible.size()) * ratio);
  shown_ = ScaledPart(whole, deviceSize, part.toRect());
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
