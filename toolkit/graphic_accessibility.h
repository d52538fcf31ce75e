#pragma once

namespace toolkit {

// Labels and pictures are drawn, not widgets: this makes a screen reader see
// them as children of the widget that draws them (a label's text, a picture's
// role). Installed by PrepareApplicationLook.
void InstallGraphicAccessibility();

}  // namespace toolkit
