#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/graphic.h"
#include "toolkit/layout_rows.h"

namespace toolkit {

// Where a picture of `picture` pixels is drawn in a box of `box` pixels,
// relative to the box's top-left corner.
QRect DestinationRect(QSize picture, QSize box, Placement placement);

// The part `part` of `picture` scaled fast (nearest neighbour) to `size`, in
// 32 bits (premultiplied where it has alpha). An indexed picture takes the
// same rows and columns as its 32-bit conversion would, without that copy.
QImage ScaledPart(const QImage& picture, QSize size, QRect part);

// What a decode gives: the pixels, all rows or the top rows decoded before a
// failure, and that failure's message (empty: none).
struct PicturePixels {
  QImage pixels;
  std::string failure;
};

// A picture as its header describes it, with the means to decode it later.
struct OpenedPicture {
  QSize size;
  std::function<PicturePixels()> decode;  // may also throw: reported like a failure
};

// Bitmaps through Qt's own reader; `transparent` makes the bottom-left colour clear.
OpenedPicture OpenBitmap(std::string_view resource, bool transparent);

// A picture known by its size until first drawn; then decoded once (or its
// decode begun elsewhere awaited), and the pixels kept. A failure is reported once and never retried. Drawn
// nearest-neighbour at the device's resolution, never smoothed.
class Picture : public Graphic {
 public:
  Picture(QString name, QRect box, OpenedPicture opened, Placement placement);

  QSize pictureSize() const { return pictureSize_; }
  QRect destination() const;  // in the host's coordinates
  bool isDecoded() const { return decoded_.has_value(); }

 protected:
  void paintContent(QPainter& painter) const override;

 private:
  const QImage& decoded() const;
  PicturePixels decodeNow() const;  // never throws: a failure is a message
  void keep(PicturePixels decoded) const;
  // The part of the destination inside the box, scaled for `ratio` device
  // pixels a pixel: made once for a box and ratio, so that a repaint is a
  // plain copy.
  const QImage& shownPart(qreal ratio) const;

  QSize pictureSize_;
  std::function<PicturePixels()> decode_;
  Placement placement_;
  mutable std::optional<QImage> decoded_;
  mutable QImage shown_;
  mutable qreal shownRatio_ = 0;
  mutable QRect shownBox_;
};

// A bitmap drawn transparent: pixels of the colour of its bottom-left pixel
// become clear.
QImage WithBottomLeftColourClear(const QImage& bitmap);

}  // namespace toolkit
