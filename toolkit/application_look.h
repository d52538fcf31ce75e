#pragma once

#include <QString>

#include <span>

namespace toolkit {

// The faces a program brings: those packed under a resource folder, and font
// files read by path.
struct FaceFiles {
  QString packedFolder;
  std::span<const char* const> paths;
};

// The same glyphs on every machine: on Windows, Qt's FreeType draws them, as
// on Linux, rather than GDI, which hints every glyph's advance to whole pixels
// whatever the font asks. A platform the user chose (QT_QPA_PLATFORM) is kept.
// Call before the application object exists.
void PrepareGlyphEngine();

// The same look on every machine: Qt's Fusion style and the program's own
// faces. Call once, after the application object exists.
void PrepareApplicationLook(const FaceFiles& faces);

}  // namespace toolkit
