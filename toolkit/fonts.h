#pragma once

#include <QFont>

#include "toolkit/control_spec.h"

namespace toolkit {

// Registers the packed substitute faces and maps each named face to its
// substitute; a face that is really installed still wins. Call once, after
// the application object exists and before any window is made.
void InstallSubstituteFonts();

// The font of a spec, its height in pixels as the spec defines it.
QFont MakeFont(const FontSpec& spec);

}  // namespace toolkit
