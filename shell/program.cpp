#include "shell/program.h"

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"
#include "shell/windows.h"

Tfrm_forma1* frm_forma1 = nullptr;
Tfrm_f1* frm_f1 = nullptr;

namespace shell {
namespace {

void Show(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

Program::Program(std::function<void()> endProgram, card::JpegPictures cardPictures)
    : endProgram_(std::move(endProgram)),
      card_(std::make_unique<Tfrm_forma1>(std::move(cardPictures))),
      calculator_(std::make_unique<Tfrm_f1>()) {
  frm_forma1 = card_.get();
  frm_f1 = calculator_.get();

  // "Открыть другой проект" and "Об Авторе"; "Вернуться в другой проект":
  // each switch reaches both windows through the program-wide references.
  QObject::connect(frm_f1, &Tfrm_f1::cardWindowRequested, frm_f1, [] {
    Show(*frm_forma1);
    frm_f1->hide();
  });
  QObject::connect(frm_forma1, &Tfrm_forma1::calculatorWindowRequested, frm_forma1, [] {
    frm_forma1->hide();
    Show(*frm_f1);
  });
  // Closing the main window ends the program; it stays on screen until then.
  frm_forma1->onCloseRequest([this] { endProgram_(); });
  // The calculator is no main window, so a close hides it. With the card
  // hidden too, no window would be left: the program ends as well.
  frm_f1->onCloseRequest([this] {
    frm_f1->hide();
    endProgram_();
  });
}

Program::~Program() {
  // Each reference is cleared as its window goes, so that none ever points at
  // a destroyed window.
  frm_f1 = nullptr;
  calculator_.reset();
  frm_forma1 = nullptr;
  card_.reset();
}

void Program::run() { Show(*card_); }

}  // namespace shell
