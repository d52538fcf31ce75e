#include "toolkit/application_look.h"

#include <QApplication>
#include <QStyleFactory>

#include "toolkit/fonts.h"
#include "toolkit/graphic_accessibility.h"

namespace toolkit {

void PrepareGlyphEngine() {
#ifdef _WIN32
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

void PrepareApplicationLook(const FaceFiles& faces) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  InstallPackedFaces(faces.packedFolder);
  InstallFontFiles(faces.paths);
  InstallGraphicAccessibility();
}

}  // namespace toolkit
