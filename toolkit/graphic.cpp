#include "toolkit/graphic.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>


namespace toolkit {

void Graphic::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  repaint();
  if (layer_ != nullptr && layer_->visibilityObserver_) layer_->visibilityObserver_(*this);
}

void Graphic::setBox(QRect box) {
  repaint();
  box_ = box;
  repaint();
}

QWidget* Graphic::labelFor() const { return labelFor_; }

void Graphic::setLabelFor(QWidget* control) { labelFor_ = control; }

void Graphic::repaint() const {
  if (host_ != nullptr) host_->update(box_);
}

void Graphic::paint(QPainter& painter) const {
  if (!visible_ || box_.isEmpty()) return;
  painter.save();
  painter.setClipRect(box_, Qt::IntersectClip);
  paintContent(painter);
  painter.restore();
}

GraphicLayer::~GraphicLayer() {
  for (const auto& [graphic, id] : accessibleIds_) QAccessible::deleteAccessibleInterface(id);
}

unsigned GraphicLayer::accessibleId(const Graphic* graphic, const std::function<unsigned()>& make) {
  auto found = accessibleIds_.find(graphic);
  if (found == accessibleIds_.end()) found = accessibleIds_.emplace(graphic, make()).first;
  return found->second;
}

void GraphicLayer::dropAccessibleId(const Graphic* graphic) {
  const auto found = accessibleIds_.find(graphic);
  if (found == accessibleIds_.end()) return;
  QAccessible::deleteAccessibleInterface(found->second);
  accessibleIds_.erase(found);
}

unsigned GraphicLayer::existingAccessibleId(const Graphic* graphic) const {
  auto found = accessibleIds_.find(graphic);
  return found == accessibleIds_.end() ? 0 : found->second;
}

Graphic& GraphicLayer::add(std::unique_ptr<Graphic> graphic) {
  graphic->host_ = host_;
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

}  // namespace toolkit
