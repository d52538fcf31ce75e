#include "layout/face_files.h"

#include <QtCore/qresource.h>

#include "layout/layout_tables.h"
#include "layout/system_faces.h"

// At file scope: Q_INIT_RESOURCE declares the function it calls. The call
// also makes the linker keep the faces' object file from the archive.
static void RegisterPackedFaces() {
#ifndef LAYOUT_NO_PACKED_FACES
  Q_INIT_RESOURCE(substitute_fonts);
#endif
}

namespace layout {

toolkit::Faces ProgramFaces() {
  RegisterPackedFaces();
  return {.packedFolder = QStringLiteral(":/fonts"), .paths = kSystemFaceFiles, .substitutes = kFaces};
}

}  // namespace layout
