#pragma once

#include <QPushButton>

class QKeyEvent;

namespace toolkit {

// Enter or keypad Enter, without Shift, Ctrl or Alt, not repeated: the key
// that presses a button.
bool IsPressingEnter(const QKeyEvent& event);

// A push button that Enter presses as well as Space, as on a dialog.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Makes Enter in `field` press `button` while the button is enabled, and do
// nothing while it is not; every other key stays the field's.
void PressOnEnter(QWidget& field, QAbstractButton& button);

}  // namespace toolkit
