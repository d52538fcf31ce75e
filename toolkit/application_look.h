#pragma once

#include <QString>

#include <span>

#include "toolkit/layout_rows.h"

namespace toolkit {

// The faces a program brings: those packed under a resource folder, font
// files read by path, and the stand-ins for the faces its layouts name.
struct Faces {
  QString packedFolder;
  std::span<const char* const> paths;
  std::span<const FaceSubstitute> substitutes;
};

// The same glyphs on every machine: on Windows, Qt's FreeType draws them, as
// on Linux, rather than GDI, which hints every glyph's advance to whole pixels
// whatever the font asks. A platform the user chose (QT_QPA_PLATFORM) is kept.
// Call before the application object exists.
void PrepareGlyphEngine();

// The same look on every machine: Qt's Fusion style and the program's own
// faces, each named face drawn by its stand-in where it is not installed.
// Call once, after the application object exists and before any window.
void PrepareApplicationLook(const Faces& faces);

}  // namespace toolkit
