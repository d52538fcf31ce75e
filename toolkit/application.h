#pragma once

#include <QApplication>

namespace toolkit {

// The application object: the event loop's last net, so that a failure that
// escapes any event reaches the failure reporter and the program goes on.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace toolkit
