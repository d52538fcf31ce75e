#pragma once

#include <QFont>

#include "toolkit/layout_rows.h"

namespace toolkit {

// Registers the packed substitute faces and maps each named face to its
// substitute; a face that is really installed still wins. Call once, after
// the application object exists and before any window is made.
void InstallSubstituteFonts();

// The font described, its height in pixels as the description defines it.
QFont MakeFont(const FontDescription& description);

// Pixels from one line of `font` to the next: the named face's own step
// where a substitute with other metrics stands in for it.
int LineStep(const QFont& font);

}  // namespace toolkit
