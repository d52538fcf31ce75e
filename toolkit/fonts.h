#pragma once

#include <QFont>

#include "toolkit/layout_rows.h"

namespace toolkit {

#include <span>

// Registers the packed stand-in faces, and those read from the system's font
// packages. Call once, after the application object exists and before any
// window is made.
void InstallSubstituteFonts();

// Maps each named face to its stand-in; a face that is really installed
// still wins. A face mapped already keeps its mapping.
void InstallFaceSubstitutes(std::span<const FaceSubstitute> substitutes);

// The font described, its height in pixels as the description defines it.
QFont MakeFont(const FontDescription& description);

// Pixels from one line of `font` to the next: the named face's own step
// where a stand-in with other metrics, installed above, is drawn for it.
int LineStep(const QFont& font);

}  // namespace toolkit
