#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>

#include "toolkit/graphic.h"

namespace toolkit {

// Where a picture of `picture` pixels is drawn in a box of `box` pixels,
// relative to the box's top-left corner (flags of Placement).
QRect DestinationRect(QSize picture, QSize box, unsigned placement);

// A picture known by its size until first drawn; then decoded once, and the
// pixels kept. Drawn nearest-neighbour, never smoothed.
class Picture : public Graphic {
 public:
  using Decoder = std::function<QImage()>;  // may throw; the failure is reported once
  Picture(QString name, QRect box, QSize pictureSize, Decoder decoder, unsigned placement);

  QSize pictureSize() const { return pictureSize_; }
  QRect destination() const;  // in the host's coordinates
  bool isDecoded() const { return decoded_.has_value(); }

 protected:
  void paintContent(QPainter& painter) const override;

 private:
  QSize pictureSize_;
  Decoder decoder_;
  unsigned placement_;
  mutable std::optional<QImage> decoded_;
};

// A bitmap drawn transparent: pixels of the colour of its bottom-left pixel
// become clear.
QImage WithBottomLeftColourClear(const QImage& bitmap);

}  // namespace toolkit
