/*
 * Makes the named window, shows it and returns its picture as an image that outlives the window,
 * which is destroyed on return.
 */
#include "tools/render_window/window_render.h"

#include <QApplication>
#include <QPixmap>

#include <memory>

#include "calculator/window/tfrm_f1.h"
#include "card/window/tfrm_forma1.h"

namespace render_window {

QImage RenderWindow(std::string_view name) {
  std::unique_ptr<toolkit::Form> window;
  if (name == "card") {
    window = std::make_unique<Tfrm_forma1>(card::JpegPictures(card::ScreenDisplay()));
  } else if (name == "calculator") {
    window = std::make_unique<Tfrm_f1>();
  } else {
    return {};
  }
  window->show();
  // Handles the events already pending after show() before the window is grabbed.
  QApplication::processEvents();
  return window->grab().toImage();
}

}  // namespace render_window
