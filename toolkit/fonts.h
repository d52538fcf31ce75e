#pragma once

#include <QFont>
#include <QString>

#include <span>

#include "toolkit/layout_rows.h"

namespace toolkit {

// Begins loading the system's font configuration (fontconfig's, where Qt
// reads the faces through it) on a worker thread: called first thing, before
// the application object exists, it runs while Qt starts, and the font
// database's first use, in InstallPackedFaces, waits for its end rather than
// doing it. Elsewhere it does nothing.
void LoadFontConfigurationAhead();

// Registers every face packed under the resource folder `folder`; those
// stored uncompressed are read from the program's own bytes. Call after the
// application object exists and before any window is made.
void InstallPackedFaces(const QString& folder);

// Registers the font files at `paths` by path, a relative one in the
// program's own folder; a missing file is skipped.
void InstallFontFiles(std::span<const char* const> paths);

// Maps each named face to its stand-in; a face that is really installed
// still wins. A face mapped already keeps its mapping. Before any font of
// those faces is made.
void InstallFaceSubstitutes(std::span<const FaceSubstitute> substitutes);

// The font described, its height in pixels as the description defines it.
QFont MakeFont(const FontDescription& description);

// Pixels from one line of `font` to the next: the named face's own step
// where a stand-in with other metrics, installed above, is drawn for it.
int LineStep(const QFont& font);

}  // namespace toolkit
