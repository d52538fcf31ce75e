#include "toolkit/graphic_accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

#include "toolkit/line_edit_accessible.h"
#include "toolkit/surface.h"

namespace toolkit {
namespace {

// Something drawn on a host widget, with no object and no children of its own.
class DrawnAccessible : public QAccessibleInterface {
 public:
  explicit DrawnAccessible(QWidget* host) : host_(host) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return host_->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(host_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QWidget* host_;
};

class GraphicAccessible : public DrawnAccessible {
 public:
  GraphicAccessible(QWidget* host, const Graphic* graphic)
      : DrawnAccessible(host), graphic_(graphic), announcedShowing_(isShowing()) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? graphic_->accessibleText() : QString();
  }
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

  // Whether it came into or went out of sight, by its own flag or its
  // window's, since screen readers were last told.
  bool showingChanged() const { return isShowing() != announcedShowing_; }
  bool isShowing() const { return graphic_->isVisible() && host_->isVisible(); }

  void announceShowing() {
    announcedShowing_ = isShowing();
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
    // Qt's AT-SPI bridge passes on only this one, as the change of "showing".
    QAccessibleEvent shownOrHidden(this, announcedShowing_ ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shownOrHidden);
  }

 private:
  const Graphic* graphic_;
  bool announcedShowing_;
};

// What a host announces, as a notification: a screen reader says one as it
// comes into sight. It is in sight only for that moment, and nowhere on
// screen, so a review of the window passes it by.
class NotificationAccessible : public DrawnAccessible {
 public:
  explicit NotificationAccessible(QWidget* host) : DrawnAccessible(host) {}

  QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? message_ : QString(); }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !telling_;
    return state;
  }

  void tell(const QString& message) {
    message_ = message;
    announce(true);
    announce(false);  // the reader has the event; it reads the message, which stays
  }

 private:
  void announce(bool telling) {
    telling_ = telling;
    QAccessibleEvent shownOrHidden(this, telling ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shownOrHidden);
  }

  QString message_;
  bool telling_ = false;
};

constexpr const char* kNotificationId = "toolkit.notification";

// The host's notification; null until it first announces something.
NotificationAccessible* ExistingNotification(const QWidget* host) {
  const QVariant id = host->property(kNotificationId);
  return id.isValid() ? static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(id.toUInt())) : nullptr;
}

NotificationAccessible* NotificationOf(QWidget* host) {
  if (NotificationAccessible* existing = ExistingNotification(host)) return existing;
  QAccessible::queryAccessibleInterface(host);  // the parent first
  const QAccessible::Id id = QAccessible::registerAccessibleInterface(new NotificationAccessible(host));
  host->setProperty(kNotificationId, id);
  QObject::connect(host, &QObject::destroyed, [id] { QAccessible::deleteAccessibleInterface(id); });
  QAccessibleEvent created(QAccessible::accessibleInterface(id), QAccessible::ObjectCreated);
  QAccessible::updateAccessibility(&created);
  return static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(id));
}

GraphicAccessible* InterfaceOf(GraphicHost& host, const Graphic* graphic) {
  QAccessible::queryAccessibleInterface(host.widget());  // the host's own first: it watches for shows and hides
  const unsigned id = host.graphics().accessibleId(graphic, [&host, graphic] {
    return QAccessible::registerAccessibleInterface(new GraphicAccessible(host.widget(), graphic));
  });
  return static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(id));
}

// Qt's bridge says "showing" and "visible" together, but it can announce only
// the change of "showing", and a reader's cache keeps "visible" as it last
// read it: a graphic read while hidden would stay "not visible" to it. So one
// that comes into sight is a new object to a reader, the old one gone, and
// what the reader holds of it always agrees with what it is told.
void AnnounceShowing(GraphicHost& host, const Graphic& graphic) {
  const unsigned id = host.graphics().existingAccessibleId(&graphic);
  if (id == 0) return;
  auto* view = static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(id));
  if (!view->showingChanged()) return;
  if (!view->isShowing()) {
    view->announceShowing();
    return;
  }
  QAccessibleEvent gone(view, QAccessible::ObjectDestroyed);
  QAccessible::updateAccessibility(&gone);
  host.graphics().dropAccessibleId(&graphic);
  GraphicAccessible* renewed = InterfaceOf(host, &graphic);
  QAccessibleEvent created(renewed, QAccessible::ObjectCreated);
  QAccessible::updateAccessibility(&created);
  renewed->announceShowing();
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

  // Graphics, child widgets, then the notification once there is one.
  int childCount() const override {
    return static_cast<int>(readable().size()) + QAccessibleWidget::childCount() +
           (ExistingNotification(widget()) != nullptr ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const std::vector<const Graphic*> graphics = readable();
    const int count = static_cast<int>(graphics.size());
    const int widgets = QAccessibleWidget::childCount();
    if (index < 0) return nullptr;
    if (index < count) return InterfaceOf(*host_, graphics[static_cast<std::size_t>(index)]);
    if (index < count + widgets) return QAccessibleWidget::child(index - count);
    return index == count + widgets ? ExistingNotification(widget()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<const Graphic*> graphics = readable();
    const int count = static_cast<int>(graphics.size());
    for (int i = 0; i < count; ++i) {
      if (InterfaceOf(*host_, graphics[static_cast<std::size_t>(i)]) == child) return i;
    }
    if (child != nullptr && child == ExistingNotification(widget())) return count + QAccessibleWidget::childCount();
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? index : index + count;
  }
  // Qt makes a group box the label of each control in it, and a reader says
  // a radio button's group label as the first of them is met: a group of
  // radio buttons is therefore a plain filler, which a reader does not say a
  // second time as the context entered.
  QAccessible::Role role() const override {
    const bool radioGroup = qobject_cast<QGroupBox*>(widget()) != nullptr &&
                            widget()->findChild<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
    return radioGroup ? QAccessible::Client : QAccessibleWidget::role();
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

// A screen reader that runs before the program starts has Qt's accessibility
// switched on only once the bridge hears from the bus that one runs, which
// can be after the first window was shown, activated and focused: those
// events went nowhere. They are told again as soon as accessibility is on,
// from the event loop, once the bridge has registered the program.
class ArrivalObserver : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active) QMetaObject::invokeMethod(qApp, &RetellFocus, Qt::QueuedConnection);
  }

 private:
  static void RetellFocus() {
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr) return;
    QAccessible::State activated;
    activated.active = true;
    QAccessibleStateChangeEvent activation(window, activated);
    QAccessible::updateAccessibility(&activation);
    if (QWidget* focus = QApplication::focusWidget()) {
      QAccessibleEvent focused(focus, QAccessible::Focus);
      QAccessible::updateAccessibility(&focused);
    }
  }
};

}  // namespace

void InstallGraphicAccessibility() {
  QAccessible::installFactory(MakeAccessible);
  static ArrivalObserver arrival;
  QAccessible::installActivationObserver(&arrival);
}

void Announce(QWidget* host, const QString& message) {
  if (QAccessible::isActive()) NotificationOf(host)->tell(message);
}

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
