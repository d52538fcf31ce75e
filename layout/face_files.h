#pragma once

#include "toolkit/application_look.h"

namespace layout {

// The program's faces: the files they are drawn from (those packed into the
// program, and those read from the system's font packages), and the
// stand-ins for the faces the layouts name (kFaces).
toolkit::Faces ProgramFaces();

}  // namespace layout
