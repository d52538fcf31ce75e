#include "toolkit/surface.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

Surface::Surface(QColor background, QWidget* parent) : QWidget(parent), background_(background) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background);  // what the controls on it take as their background
  setPalette(colours);
}

void Surface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), background_);
  layer_.paint(painter, event->region());
}

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void GroupBox::paintEvent(QPaintEvent* event) {
  // An etched frame below the middle of the caption, in the box's own colour:
  // the style's tinted panel would set its controls apart from it.
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), palette().window());
  const QFontMetrics metrics(font());
  const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
  painter.fillRect(caption, palette().window());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(caption.left() + 1, metrics.ascent(), title());
  layer_.paint(painter, event->region());
}

}  // namespace toolkit
