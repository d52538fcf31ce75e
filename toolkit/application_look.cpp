#include "toolkit/application_look.h"

#include <QApplication>
#include <QStyleFactory>

#include "toolkit/fonts.h"
#include "toolkit/graphic_accessibility.h"

namespace toolkit {

void PrepareApplicationLook() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  InstallSubstituteFonts();
  InstallGraphicAccessibility();
}

}  // namespace toolkit
