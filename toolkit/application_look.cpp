#include "toolkit/application_look.h"

#include <QApplication>
#include <QStyleFactory>

#include "toolkit/fonts.h"

namespace toolkit {

void PrepareApplicationLook() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  InstallSubstituteFonts();
}

}  // namespace toolkit
