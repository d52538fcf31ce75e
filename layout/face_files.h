#pragma once

#include "toolkit/application_look.h"

namespace layout {

// The files the program's faces are drawn from: those packed into the
// program, and those read from the system's font packages.
toolkit::FaceFiles ProgramFaceFiles();

}  // namespace layout
