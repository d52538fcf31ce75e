#pragma once

#include <QPushButton>

namespace toolkit {

// A push button that Enter presses as well as Space, as on a dialog, but only
// without Shift, Ctrl or Alt.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace toolkit
