#include "toolkit/accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "toolkit/graphic.h"
#include "toolkit/line_edit_text.h"
#include "toolkit/surface.h"

namespace toolkit {
namespace {

// A graphic shown to readers, as the registry holds it.
struct Drawn {
  QWidget* host;
  const Graphic* graphic;
  Reading reading;
  QPointer<QWidget> field;  // the field it captions, if any
  QAccessible::Id view = 0;  // 0 until a reader first asks for it
};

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
  explicit GraphicAccessible(const Drawn& drawn)
      : DrawnAccessible(drawn.host), drawn_(drawn), announcedShowing_(isShowing()) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? drawn_.reading.name : QString();
  }
  // Nowhere while out of sight, as a hidden widget is.
  QRect rect() const override {
    if (!isShowing()) return {};
    const QRect box = drawn_.graphic->box();
    return {host_->mapToGlobal(box.topLeft()), box.size()};
  }
  QAccessible::Role role() const override {
    return drawn_.reading.picture ? QAccessible::Graphic : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isShowing();
    return state;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    if (drawn_.field == nullptr || !(match & QAccessible::Labelled)) return {};
    return {{QAccessible::queryAccessibleInterface(drawn_.field), QAccessible::Labelled}};
  }

  // Whether it came into or went out of sight, by its own flag or its
  // window's, since screen readers were last told.
  bool showingChanged() const { return isShowing() != announcedShowing_; }
  bool isShowing() const { return drawn_.graphic->isVisible() && host_->isVisible(); }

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
  const Drawn& drawn_;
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

// Every host's graphics shown to readers, their views, its notification, and
// the captions of fields, each link kept both ways. A host's entries go with
// its layer; a field's link goes with the field.
class Registry final : public LayerObserver {
 public:
  void observe(GraphicHost& host) {
    host.graphics().setObserver(this);
    hosts_.try_emplace(host.widget());
  }

  void show(GraphicHost& host, const Graphic& graphic, const Reading& reading) {
    observe(host);
    if (reading.decoration) return;  // a reader is not shown it at all
    const Drawn drawn{.host = host.widget(), .graphic = &graphic, .reading = reading, .field = {}};
    const auto [entry, added] = drawn_.try_emplace(&graphic, drawn);
    if (added) hosts_[host.widget()].drawn.push_back(&entry->second);
  }

  bool link(const Graphic& caption, QWidget& field) {
    const auto found = drawn_.find(&caption);
    if (found == drawn_.end()) return false;
    found->second.field = &field;
    captions_[&field] = &found->second;
    QObject::connect(&field, &QObject::destroyed, [this, gone = &field] { captions_.erase(gone); });
    return true;
  }

  QString nameOf(const Graphic& graphic) const {
    const auto found = drawn_.find(&graphic);
    return found == drawn_.end() ? QString() : found->second.reading.name;
  }

  // Those shown to readers of `host`, in drawing order.
  const std::vector<Drawn*>& drawnOn(const QWidget* host) const {
    static const std::vector<Drawn*> none;
    const auto found = hosts_.find(host);
    return found == hosts_.end() ? none : found->second.drawn;
  }

  // Its view, made on first asking.
  GraphicAccessible* viewOf(Drawn& drawn) {
    if (drawn.view == 0) drawn.view = QAccessible::registerAccessibleInterface(new GraphicAccessible(drawn));
    return static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(drawn.view));
  }

  // Null until the host first announces something to a reader.
  QAccessibleInterface* notificationOf(const QWidget* host) const {
    const auto found = hosts_.find(host);
    return found == hosts_.end() ? nullptr : QAccessible::accessibleInterface(found->second.notification);
  }

  QAccessibleInterface* captionOf(const QWidget* field) {
    Drawn* caption = captionEntryOf(field);
    return caption == nullptr ? nullptr : viewOf(*caption);
  }

  // The caption of `field`, null when it has none.
  Drawn* captionEntryOf(const QWidget* field) const {
    const auto found = captions_.find(field);
    return found == captions_.end() ? nullptr : found->second;
  }

  void sightChanged(GraphicLayer&, const Graphic& graphic) override {
    const auto found = drawn_.find(&graphic);
    if (found == drawn_.end() || found->second.view == 0) return;  // no reader has met it
    Drawn& drawn = found->second;
    GraphicAccessible* view = viewOf(drawn);
    if (!view->showingChanged()) return;
    if (!view->isShowing()) {
      view->announceShowing();
      return;
    }
    // Qt's bridge says "showing" and "visible" together, but it can announce
    // only the change of "showing", and a reader's cache keeps "visible" as it
    // last read it: a graphic read while hidden would stay "not visible" to it.
    // So one that comes into sight is a new object to a reader, the old one
    // gone, and what the reader holds of it always agrees with what it is told.
    QAccessibleEvent gone(view, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(std::exchange(drawn.view, 0));
    GraphicAccessible* renewed = viewOf(drawn);
    QAccessibleEvent created(renewed, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    renewed->announceShowing();
  }

  void announced(GraphicLayer& layer, const QString& message) override {
    if (!QAccessible::isActive()) return;  // no reader to tell
    QAccessible::Id& notification = hosts_[layer.host()].notification;
    if (notification == 0) {
      QAccessible::queryAccessibleInterface(layer.host());  // the parent first
      notification = QAccessible::registerAccessibleInterface(new NotificationAccessible(layer.host()));
      QAccessibleEvent created(QAccessible::accessibleInterface(notification), QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&created);
    }
    static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(notification))->tell(message);
  }

  void layerGone(GraphicLayer& layer) override {
    const auto found = hosts_.find(layer.host());
    if (found == hosts_.end()) return;
    std::erase_if(captions_, [host = layer.host()](const auto& link) { return link.second->host == host; });
    for (const Drawn* drawn : found->second.drawn) {
      if (drawn->view != 0) QAccessible::deleteAccessibleInterface(drawn->view);
      drawn_.erase(drawn->graphic);
    }
    if (found->second.notification != 0) QAccessible::deleteAccessibleInterface(found->second.notification);
    hosts_.erase(found);
  }

 private:
  struct Host {
    std::vector<Drawn*> drawn;
    QAccessible::Id notification = 0;
  };
  std::map<const QWidget*, Host> hosts_;
  std::map<const Graphic*, Drawn> drawn_;
  std::map<const QWidget*, Drawn*> captions_;  // by the field each names
};

// Never destroyed: a layer may outlive the program's statics.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

// A host widget's children in reading order (see accessibility.h): its
// graphics shown to readers and its child widgets, then its notification once
// there is one.
class HostAccessible : public QAccessibleWidget {
 public:
  explicit HostAccessible(QWidget* widget)
      : QAccessibleWidget(widget, qobject_cast<QGroupBox*>(widget) ? QAccessible::Grouping : QAccessible::Pane) {}

  int childCount() const override {
    return static_cast<int>(readingOrder().size()) + (notification() != nullptr ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const std::vector<Placed> order = readingOrder();
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) < order.size()) return viewOf(order[static_cast<std::size_t>(index)]);
    return static_cast<std::size_t>(index) == order.size() ? notification() : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    const std::vector<Placed> order = readingOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
      const QAccessible::Id view = order[i].drawn != nullptr ? order[i].drawn->view : 0;
      const bool same = order[i].drawn != nullptr ? view != 0 && QAccessible::accessibleInterface(view) == child
                                                  : order[i].view == child;
      if (same) return static_cast<int>(i);
    }
    return child == notification() ? static_cast<int>(order.size()) : -1;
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
  // A child as it is placed: its box in the host; its place in `children`,
  // in creation order (graphics first), settles ties.
  struct Placed {
    QRect box;
    Drawn* drawn = nullptr;                // a graphic's entry, whose view is made when asked for
    QAccessibleInterface* view = nullptr;  // a control's view
    QWidget* widget = nullptr;             // the control
    // Read next to another child rather than at its own place: just before
    // or just after `anchor`.
    const Placed* anchor = nullptr;
    bool before = false;
  };

  // The child of this host that is or holds `descendant`; null when none.
  const Placed* childHolding(const std::vector<Placed>& children, const QWidget* descendant) const {
    while (descendant != nullptr && descendant->parentWidget() != widget()) descendant = descendant->parentWidget();
    const auto found = std::ranges::find(children, descendant, &Placed::widget);
    return descendant == nullptr || found == children.end() ? nullptr : &*found;
  }

  static QAccessibleInterface* viewOf(const Placed& child) {
    return child.drawn != nullptr ? TheRegistry().viewOf(*child.drawn) : child.view;
  }

  std::vector<Placed> readingOrder() const {
    std::vector<Placed> children;
    for (Drawn* drawn : TheRegistry().drawnOn(widget())) children.push_back({.box = drawn->graphic->box(), .drawn = drawn});
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* view = QAccessibleWidget::child(i);
      auto* control = view != nullptr ? qobject_cast<QWidget*>(view->object()) : nullptr;
      if (control != nullptr) children.push_back({.box = control->geometry(), .view = view, .widget = control});
    }
    // A caption and its field one after the other.
    for (Placed& child : children) {
      if (child.widget != nullptr) {
        const Drawn* caption = TheRegistry().captionEntryOf(child.widget);
        if (caption == nullptr || caption->host == widget()) continue;
        child.anchor = childHolding(children, caption->host);  // a group holding its caption
      } else if (child.drawn->field != nullptr) {
        child.anchor = childHolding(children, child.drawn->field);  // the field, or a group holding it
        child.before = true;
      }
    }
    std::vector<const Placed*> free;
    for (const Placed& child : children) {
      if (child.anchor == nullptr || child.anchor->anchor != nullptr) free.push_back(&child);
    }
    const auto place = [](const Placed* child) { return std::pair(child->box.top(), child->box.left()); };
    std::ranges::stable_sort(free, {}, place);
    std::vector<Placed> order;
    for (const Placed* at : free) {
      std::vector<const Placed*> before, after;
      for (const Placed& child : children) {
        if (child.anchor == at && at->anchor == nullptr) (child.before ? before : after).push_back(&child);
      }
      std::ranges::stable_sort(before, {}, place);
      std::ranges::stable_sort(after, {}, place);
      for (const Placed* child : before) order.push_back(*child);
      order.push_back(*at);
      for (const Placed* child : after) order.push_back(*child);
    }
    return order;
  }

  QAccessibleInterface* notification() const { return TheRegistry().notificationOf(widget()); }
};

// A field: Qt's view of a line edit, except that a read-only one is not
// editable (and says read-only where the bridge carries it) nor offered for
// typing, and that the drawn caption naming it is its label.
class FieldAccessible : public LineEditTextAccessible {
 public:
  using LineEditTextAccessible::LineEditTextAccessible;

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value && edit()->isReadOnly()) return;
    LineEditTextAccessible::setText(kind, text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = LineEditTextAccessible::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface && edit()->isReadOnly()) return nullptr;
    return LineEditTextAccessible::interface_cast(type);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto related = LineEditTextAccessible::relations(match);
    if (match & QAccessible::Label) {
      if (QAccessibleInterface* caption = TheRegistry().captionOf(widget())) related.append({caption, QAccessible::Label});
    }
    return related;
  }
};

// A form's window: Qt's view of a main window, offscreen while hidden, as UI
// Automation has a reader tell a hidden window (Qt says so of no widget).
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.offscreen = state.invisible;
    return state;
  }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (dynamic_cast<GraphicHost*>(widget) != nullptr) return new HostAccessible(widget);
  if (widget != nullptr && widget->isWindow() && className == QLatin1String("QMainWindow")) {
    return new WindowAccessible(widget);
  }
  auto* edit = qobject_cast<QLineEdit*>(object);
  if (edit != nullptr && className == QLatin1String("QLineEdit")) return new FieldAccessible(edit);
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

void InstallAccessibility() {
  QAccessible::installFactory(MakeAccessible);
  static ArrivalObserver arrival;
  QAccessible::installActivationObserver(&arrival);
}

void ObserveForReaders(GraphicHost& host) { TheRegistry().observe(host); }

void ShowToReaders(GraphicHost& host, const Graphic& graphic, const Reading& reading) {
  TheRegistry().show(host, graphic, reading);
}

bool LinkCaption(const Graphic& caption, QWidget& field) { return TheRegistry().link(caption, field); }

QString ReadersNameOf(const Graphic& graphic) { return TheRegistry().nameOf(graphic); }

}  // namespace toolkit
