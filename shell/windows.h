#pragma once

#include <functional>

class Tfrm_forma1;
class Tfrm_f1;

namespace shell {

// A window that is made after the program's start, the first time it is
// asked for, unless something made it before: read like a pointer to it,
// which is null once the program is over.
template <class Window>
class LaterWindow {
 public:
  Window* get() const {
    if (window_ == nullptr && make_) {
      const std::function<Window*()> make = std::move(make_);
      make_ = nullptr;  // made once, even when making it fails
      window_ = make();
    }
    return window_;
  }
  operator Window*() const { return get(); }  // NOLINT: read as the window's pointer
  Window* operator->() const { return get(); }
  Window& operator*() const { return *get(); }

  // For the program alone: how the window is made, and its end.
  void makeWith(std::function<Window*()> make) {
    window_ = nullptr;
    make_ = std::move(make);
  }
  void clear() {
    window_ = nullptr;
    make_ = nullptr;
  }
  // The window, if it is made yet; never makes it.
  Window* made() const { return window_; }

 private:
  mutable Window* window_ = nullptr;
  mutable std::function<Window*()> make_;
};

}  // namespace shell

// The program's two windows, set at start-up and each cleared as its window
// goes. A window's menu command asks for the other window by a signal; the
// shell's answer (Program) shows and hides the windows through these. The
// calculator, hidden at first, is made once the card has painted.
extern Tfrm_forma1* frm_forma1;
extern shell::LaterWindow<Tfrm_f1> frm_f1;
