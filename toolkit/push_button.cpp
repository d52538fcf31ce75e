/*
 * Gives plain Enter the power to click a button, from the button's own key handler or from an
 * event filter on another widget; both ask IsPressingEnter, so they accept the same keys.
 */
#include "toolkit/push_button.h"

#include <QKeyEvent>

namespace toolkit {
namespace {

class EnterPresses : public QObject {
 public:
  EnterPresses(QWidget& field, QAbstractButton& button) : QObject(&field), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !IsPressingEnter(*static_cast<QKeyEvent*>(event))) {
      return QObject::eventFilter(watched, event);
    }
    if (button_.isEnabled()) button_.click();
    // Swallowed even when the button is disabled, so the field's own handling of Enter never runs.
    return true;
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

bool IsPressingEnter(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  // The keypad modifier is left out of the mask, since Qt sets it for keypad Enter.
  const bool modified = (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
  return enter && !modified && !event.isAutoRepeat();
}

void PushButton::keyPressEvent(QKeyEvent* event) {
  if (IsPressingEnter(*event)) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void PressOnEnter(QWidget& field, QAbstractButton& button) {
  field.installEventFilter(new EnterPresses(field, button));  // owned by the field
}

}  // namespace toolkit
