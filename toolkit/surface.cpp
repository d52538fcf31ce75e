#include "toolkit/surface.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <exception>

#include "toolkit/handler_dispatch.h"

namespace toolkit {
namespace {

// A failure while painting is reported once the event loop is back, and the paint ends there.
void PaintReportingFailures(const GraphicLayer& layer, QPainter& painter, const QRegion& region) {
  try {
    layer.paint(painter, region);
  } catch (const std::exception& failure) {
    ReportFailureLater(failure.what());
  } catch (...) {
    ReportFailureLater(kUnknownFailure);
  }
}

// Moves the painter's origin by the fraction of a device pixel that the
// client area `area` begins past the pixel Qt begins it at. At a fractional
// scale a client area under a menu bar begins between device pixels, by a
// fraction that follows the bar's height (19 logical pixels are 23.75 device
// pixels at 125 %, 21 are 26.25), and every text and box in it would round
// to rows that follow that fraction. Moved, the area and the boxes on it draw
// the same pixels under a bar of any height, on every platform. At a whole
// scale it moves nothing.
void AlignToDevicePixels(QPainter& painter, const QWidget& widget, const QWidget& area) {
  const QTransform& device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) return;
  const QPoint inArea = widget.mapTo(&area, QPoint(0, 0));
  const qreal areaX = device.dx() - inArea.x() * device.m11(), areaY = device.dy() - inArea.y() * device.m22();
  // As Qt rounds a widget's place to device pixels: half up.
  const qreal dx = std::floor(areaX + 0.5) - areaX, dy = std::floor(areaY + 0.5) - areaY;
  if (dx != 0 || dy != 0) painter.translate(dx / device.m11(), dy / device.m22());
}

// The outermost surface that holds `widget`: its window's client area.
const QWidget& ClientArea(const QWidget& widget) {
  const QWidget* area = &widget;
  for (const QWidget* w = widget.parentWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget()) {
    if (dynamic_cast<const Surface*>(w) != nullptr) area = w;
  }
  return *area;
}

}  // namespace

Surface::Surface(QColor background, QWidget* parent) : QWidget(parent), background_(background) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background);  // what the controls on it take as their background
  setPalette(colours);
}

void Surface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  AlignToDevicePixels(painter, *this, ClientArea(*this));
  painter.fillRect(rect(), background_);
  PaintReportingFailures(layer_, painter, event->region());
}

void Surface::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layer_.hostShownOrHidden();
}

void Surface::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  layer_.hostShownOrHidden();
}

// The title is set once this is a GroupBox: setting it tells screen readers,
// which would otherwise take Qt's own view of a plain group box, without the labels drawn on it.
GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(parent) { setTitle(title); }

void GroupBox::paintEvent(QPaintEvent* event) {
  // An etched frame below the middle of the caption, in the box's own colour:
  // the style's tinted panel would set its controls apart from it.
  QPainter painter(this);
  painter.setClipRegion(event->region());
  AlignToDevicePixels(painter, *this, ClientArea(*this));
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
  PaintReportingFailures(layer_, painter, event->region());
}

void GroupBox::showEvent(QShowEvent* event) {
  QGroupBox::showEvent(event);
  layer_.hostShownOrHidden();
}

void GroupBox::hideEvent(QHideEvent* event) {
  QGroupBox::hideEvent(event);
  layer_.hostShownOrHidden();
}

}  // namespace toolkit
