#pragma once

namespace toolkit {

// The same look on every machine: Qt's Fusion style and the packed
// substitute faces. Call once, after the application object exists.
void PrepareApplicationLook();

}  // namespace toolkit
