#pragma once

#include <functional>
#include <memory>

#include "card/window/jpeg_source.h"

class Tfrm_forma1;
class Tfrm_f1;

namespace shell {

// The program's life between start-up and its end: the card window, created
// first and so the main window, and the calculator window, both hidden until
// run(); the menu commands that switch between them; and the close requests,
// which end the program through `endProgram`. The card's pictures come from
// `cardPictures`, with whatever decodes were begun there.
class Program {
 public:
  Program(std::function<void()> endProgram, card::JpegPictures cardPictures);
  ~Program();  // the calculator window first, then the card window
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window, in front and active.
  void run();
  Tfrm_forma1& mainWindow() const { return *card_; }

 private:
  std::function<void()> endProgram_;
  std::unique_ptr<Tfrm_forma1> card_;
  std::unique_ptr<Tfrm_f1> calculator_;
};

}  // namespace shell
