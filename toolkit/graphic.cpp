/*
 * Changes to a graphic become update requests on its layer's host widget and, for visibility,
 * calls to the layer's observer if one is set; painting runs from the layer through each graphic
 * it meets to that graphic's paintContent.
 */
#include "toolkit/graphic.h"

#include <QPainter>
#include <QWidget>

namespace toolkit {

void Graphic::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  repaint();
  if (layer_ != nullptr && layer_->observer_ != nullptr) layer_->observer_->sightChanged(*layer_, *this);
}

// Repaints the old box, then the new: with only the second, a graphic moved away would leave its
// image behind.
void Graphic::setBox(QRect box) {
  repaint();
  box_ = box;
  repaint();
}

void Graphic::repaint() const {
  if (layer_ != nullptr) layer_->host_->update(box_);
}

void Graphic::paint(QPainter& painter) const {
  if (!visible_ || box_.isEmpty()) return;
  painter.save();
  // Intersecting keeps the clip the caller had already set.
  painter.setClipRect(box_, Qt::IntersectClip);
  paintContent(painter);
  painter.restore();
}

GraphicLayer::~GraphicLayer() {
  if (observer_ != nullptr) observer_->layerGone(*this);
}

Graphic& GraphicLayer::add(std::unique_ptr<Graphic> graphic) {
  // Comes before repaint, which does nothing without a layer; a graphic hidden before this point
  // notifies nobody.
  graphic->layer_ = this;
  graphics_.push_back(std::move(graphic));
  graphics_.back()->repaint();
  return *graphics_.back();
}

void GraphicLayer::paint(QPainter& painter, const QRegion& region) const {
  // Nothing outside the region is touched: a picture there is not decoded yet.
  for (const auto& graphic : graphics_) {
    if (region.intersects(graphic->box())) graphic->paint(painter);
  }
}

void GraphicLayer::hostShownOrHidden() {
  if (observer_ == nullptr) return;
  // Graphics hidden by their own flag are reported too, so the observer must check whether each
  // one's sight really changed.
  for (const auto& graphic : graphics_) observer_->sightChanged(*this, *graphic);
}

void GraphicLayer::announce(const QString& message) {
  if (observer_ != nullptr) observer_->announced(*this, message);
}

}  // namespace toolkit
