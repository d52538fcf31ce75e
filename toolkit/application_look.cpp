/*
 * Sets process-wide Qt state: the platform through the environment, then style, fonts and
 * accessibility.
 */
#include "toolkit/application_look.h"

#include <QApplication>
#include <QStyleFactory>

#include "toolkit/accessibility.h"
#include "toolkit/fonts.h"

namespace toolkit {

void PrepareGlyphEngine() {
#ifdef _WIN32
  // An empty variable counts as unset.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

void PrepareApplicationLook(const Faces& faces) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  InstallPackedFaces(faces.packedFolder);
  InstallFontFiles(faces.paths);
  InstallFaceSubstitutes(faces.substitutes);
  InstallAccessibility();
}

}  // namespace toolkit
