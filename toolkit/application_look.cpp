#include "toolkit/application_look.h"

#include <QApplication>
#include <QStyleFactory>

#include "toolkit/fonts.h"
#include "toolkit/graphic_accessibility.h"

namespace toolkit {

void PrepareApplicationLook(const Faces& faces) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  InstallPackedFaces(faces.packedFolder);
  InstallFontFiles(faces.paths);
  InstallFaceSubstitutes(faces.substitutes);
  InstallGraphicAccessibility();
}

}  // namespace toolkit
