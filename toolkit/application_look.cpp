#include "toolkit/application_look.h"

#include <QApplication>
#include <QStyleFactory>

#include "toolkit/fonts.h"
#include "toolkit/accessibility.h"

namespace toolkit {

void PrepareApplicationLook(const FaceFiles& faces) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  InstallPackedFaces(faces.packedFolder);
  InstallFontFiles(faces.paths);
  InstallAccessibility();
}

}  // namespace toolkit
