#include "toolkit/graphic_accessibility.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>

#include <vector>

#include "toolkit/line_edit_accessible.h"
#include "toolkit/surface.h"

namespace toolkit {
namespace {

class GraphicAccessible : public QAccessibleInterface {
 public:
  GraphicAccessible(QWidget* host, const Graphic* graphic)
      : host_(host), graphic_(graphic), announcedShowing_(isShowing()) {}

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
  // Nowhere while out of sight, as a hidden widget is.
  QRect rect() const override {
    if (!isShowing()) return {};
    return {host_->mapToGlobal(graphic_->box().topLeft()), graphic_->box().size()};
  }
  QAccessible::Role role() const override { return graphic_->isPicture() ? QAccessible::Graphic : QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isShowing();
    return state;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    QWidget* field = graphic_->labelFor();
    if (field == nullptr || !(match & QAccessible::Labelled)) return {};
    return {{QAccessible::queryAccessibleInterface(field), QAccessible::Labelled}};
  }

  // Tells screen readers that it came into or went out of sight, by its own
  // flag or its window's; nothing when neither changed that.
  void announceShowing() {
    const bool showing = isShowing();
    if (showing == announcedShowing_) return;
    announcedShowing_ = showing;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
    // Qt's AT-SPI bridge passes on only this one, as the change of "showing".
    QAccessibleEvent shownOrHidden(this, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shownOrHidden);
  }

 private:
  bool isShowing() const { return graphic_->isVisible() && host_->isVisible(); }

  QWidget* host_;
  const Graphic* graphic_;
  bool announcedShowing_;
};

GraphicAccessible* InterfaceOf(GraphicHost& host, const Graphic* graphic) {
  QAccessible::queryAccessibleInterface(host.widget());  // the host's own first: it watches for shows and hides
  const unsigned id = host.graphics().accessibleId(graphic, [&host, graphic] {
    return QAccessible::registerAccessibleInterface(new GraphicAccessible(host.widget(), graphic));
  });
  return static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(id));
}

void AnnounceShowing(GraphicHost& host, const Graphic& graphic) {
  const unsigned id = host.graphics().existingAccessibleId(&graphic);
  if (id != 0) static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(id))->announceShowing();
}

// Graphics come into and go out of sight with the widget they are drawn on.
class ShowingWatcher : public QObject {
 public:
  explicit ShowingWatcher(GraphicHost* host) : QObject(host->widget()), host_(host) {
    host->widget()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      for (const auto& graphic : host_->graphics().graphics()) AnnounceShowing(*host_, *graphic);
    }
    return false;
  }

 private:
  GraphicHost* host_;
};

// A host widget's children: its graphics in drawing order, decoration left
// out, then its child widgets.
class HostAccessible : public QAccessibleWidget {
 public:
  HostAccessible(QWidget* widget, GraphicHost* host)
      : QAccessibleWidget(widget, qobject_cast<QGroupBox*>(widget) ? QAccessible::Grouping : QAccessible::Pane),
        host_(host) {
    new ShowingWatcher(host);
    host->graphics().onVisibilityChange([host](const Graphic& graphic) { AnnounceShowing(*host, graphic); });
  }

  int childCount() const override { return static_cast<int>(readable().size()) + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<const Graphic*> graphics = readable();
    const int count = static_cast<int>(graphics.size());
    if (index < 0) return nullptr;
    if (index < count) return InterfaceOf(*host_, graphics[static_cast<std::size_t>(index)]);
    return QAccessibleWidget::child(index - count);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<const Graphic*> graphics = readable();
    const int count = static_cast<int>(graphics.size());
    for (int i = 0; i < count; ++i) {
      if (InterfaceOf(*host_, graphics[static_cast<std::size_t>(i)]) == child) return i;
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? index : index + count;
  }
  QString text(QAccessible::Text kind) const override {
    auto* group = qobject_cast<QGroupBox*>(widget());
    if (kind == QAccessible::Name && group != nullptr && widget()->accessibleName().isEmpty()) return group->title();
    return QAccessibleWidget::text(kind);
  }

 private:
  std::vector<const Graphic*> readable() const {
    std::vector<const Graphic*> graphics;
    for (const auto& graphic : host_->graphics().graphics()) {
      if (!graphic->isDecoration()) graphics.push_back(graphic.get());
    }
    return graphics;
  }
  GraphicHost* host_;
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (auto* host = dynamic_cast<GraphicHost*>(widget)) return new HostAccessible(widget, host);
  auto* edit = qobject_cast<QLineEdit*>(object);
  if (edit != nullptr && className == QLatin1String("QLineEdit")) return MakeLineEditAccessible(edit);
  return nullptr;
}

}  // namespace

void InstallGraphicAccessibility() { QAccessible::installFactory(MakeAccessible); }

QAccessibleInterface* AccessibleCaptionOf(const QWidget* field) {
  for (QWidget* widget : field->window()->findChildren<QWidget*>()) {
    auto* host = dynamic_cast<GraphicHost*>(widget);
    if (host == nullptr) continue;
    for (const auto& graphic : host->graphics().graphics()) {
      if (graphic->labelFor() == field) return InterfaceOf(*host, graphic.get());
    }
  }
  return nullptr;
}

}  // namespace toolkit
