#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QObject>

#include "card/window/jpeg_source.h"

class Tfrm_forma1;
class Tfrm_f1;

namespace shell {

// The program's life between start-up and its end: the card window, created
// first and so the main window, and the calculator window, both hidden until
// run(); the menu commands that switch between them; and the close requests,
// which end the program through `endProgram`. The card's pictures come from
// `cardPictures`, with whatever decodes were begun there.
//
// The calculator is made from the event loop once the card has first painted,
// so that the card's first paint waits for nothing of it, or sooner, where
// frm_f1 is read before that. A failure to make it then goes to
// `lateFailure`, or else is thrown from the event loop.
class Program {
 public:
  Program(std::function<void()> endProgram, card::JpegPictures cardPictures,
          std::function<void(std::exception_ptr)> lateFailure = {});
  ~Program();  // the calculator window first, then the card window
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window, in front and active.
  void run();
  Tfrm_forma1& mainWindow() const { return *card_; }

 private:
  Tfrm_f1* makeCalculator();

  std::function<void()> endProgram_;
  std::function<void(std::exception_ptr)> lateFailure_;
  std::unique_ptr<Tfrm_forma1> card_;
  std::unique_ptr<Tfrm_f1> calculator_;
  std::unique_ptr<QObject> firstPaintWatch_;
};

}  // namespace shell
