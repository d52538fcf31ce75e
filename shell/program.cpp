#include "shell/program.h"

#include <QEvent>

#include <utility>

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"
#include "shell/windows.h"

Tfrm_forma1* frm_forma1 = nullptr;
shell::LaterWindow<Tfrm_f1> frm_f1;

namespace shell {
namespace {

void Show(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

// Calls `then` from the event loop once `watched` has first painted: after
// that paint and its flush.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QObject& watched, std::function<void()> then) : then_(std::move(then)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(this, std::exchange(then_, nullptr), Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

Program::Program(std::function<void()> endProgram, card::JpegPictures cardPictures,
                 std::function<void(std::exception_ptr)> lateFailure)
    : endProgram_(std::move(endProgram)),
      lateFailure_(std::move(lateFailure)),
      card_(std::make_unique<Tfrm_forma1>(std::move(cardPictures))) {
  frm_forma1 = card_.get();
  frm_f1.makeWith([this] { return makeCalculator(); });
  firstPaintWatch_ = std::make_unique<FirstPaintWatch>(*card_->surface(), [this] {
    try {
      frm_f1.get();
    } catch (...) {
      if (!lateFailure_) throw;
      lateFailure_(std::current_exception());
    }
  });

  // "Вернуться в другой проект": reaches the calculator through its
  // program-wide reference, made by then.
  QObject::connect(frm_forma1, &Tfrm_forma1::calculatorWindowRequested, frm_forma1, [] {
    Tfrm_f1* calculator = frm_f1;
    frm_forma1->hide();
    Show(*calculator);
  });
  // Closing the main window ends the program; it stays on screen until then.
  frm_forma1->onCloseRequest([this] { endProgram_(); });
}

Tfrm_f1* Program::makeCalculator() {
  calculator_ = std::make_unique<Tfrm_f1>();
  // "Открыть другой проект" and "Об Авторе".
  QObject::connect(calculator_.get(), &Tfrm_f1::cardWindowRequested, calculator_.get(), [] {
    Show(*frm_forma1);
    frm_f1->hide();
  });
  // The calculator is no main window, so a close hides it. With the card
  // hidden too, no window would be left: the program ends as well.
  calculator_->onCloseRequest([this] {
    frm_f1->hide();
    endProgram_();
  });
  return calculator_.get();
}

Program::~Program() {
  // Each reference is cleared as its window goes, so that none ever points at
  // a destroyed window, and the calculator is never made on the way out.
  firstPaintWatch_.reset();
  frm_f1.clear();
  calculator_.reset();
  frm_forma1 = nullptr;
  card_.reset();
}

void Program::run() { Show(*card_); }

}  // namespace shell
