#include "toolkit/graphic_accessibility.h"

#include <QAccessibleWidget>
#include <QGroupBox>

#include "toolkit/surface.h"

namespace toolkit {
namespace {

class GraphicAccessible : public QAccessibleInterface {
 public:
  GraphicAccessible(QWidget* host, const Graphic* graphic) : host_(host), graphic_(graphic) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return host_->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(host_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? graphic_->accessibleText() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {host_->mapToGlobal(graphic_->box().topLeft()), graphic_->box().size()}; }
  QAccessible::Role role() const override { return graphic_->isPicture() ? QAccessible::Graphic : QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !graphic_->isVisible();
    return state;
  }

 private:
  QWidget* host_;
  const Graphic* graphic_;
};

// A host widget's children: its graphics in drawing order, then its child widgets.
class HostAccessible : public QAccessibleWidget {
 public:
  HostAccessible(QWidget* widget, GraphicHost* host)
      : QAccessibleWidget(widget, qobject_cast<QGroupBox*>(widget) ? QAccessible::Grouping : QAccessible::Pane),
        host_(host) {}

  int childCount() const override { return graphicCount() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < graphicCount()) return QAccessible::accessibleInterface(idOf(index));
    return QAccessibleWidget::child(index - graphicCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < graphicCount(); ++i) {
      if (QAccessible::accessibleInterface(idOf(i)) == child) return i;
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? index : index + graphicCount();
  }
  QString text(QAccessible::Text kind) const override {
    auto* group = qobject_cast<QGroupBox*>(widget());
    if (kind == QAccessible::Name && group != nullptr && widget()->accessibleName().isEmpty()) return group->title();
    return QAccessibleWidget::text(kind);
  }

 private:
  int graphicCount() const { return static_cast<int>(host_->graphics().graphics().size()); }
  QAccessible::Id idOf(int index) const {
    Graphic* graphic = host_->graphics().graphics()[static_cast<std::size_t>(index)].get();
    return host_->graphics().accessibleId(graphic, [this, graphic] {
      return QAccessible::registerAccessibleInterface(new GraphicAccessible(widget(), graphic));
    });
  }
  GraphicHost* host_;
};

QAccessibleInterface* MakeHostAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  auto* host = dynamic_cast<GraphicHost*>(widget);
  return host != nullptr ? new HostAccessible(widget, host) : nullptr;
}

}  // namespace

void InstallGraphicAccessibility() { QAccessible::installFactory(MakeHostAccessible); }

}  // namespace toolkit
