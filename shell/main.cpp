#include <QApplication>

#include "calculator/window/tfrm_f1.h"
#include "toolkit/application_look.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  toolkit::PrepareApplicationLook();
  Tfrm_f1 frm_f1;
  frm_f1.show();
  return QApplication::exec();
}
