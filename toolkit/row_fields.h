#pragma once

#include "toolkit/layout_rows.h"

namespace toolkit {

// Throws std::logic_error when the row sets a field that its kind of control
// has no use for (a background on a button, a placement on a label): a
// table that says more than the window shows is a mistake in the table.
void CheckRowFields(const ControlRow& row);

}  // namespace toolkit
