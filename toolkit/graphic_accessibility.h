#pragma once

class QAccessibleInterface;
class QWidget;

namespace toolkit {

// Labels and pictures are drawn, not widgets: this makes a screen reader see
// them as children of the widget that draws them (a label's text, a picture's
// role), shown only while both they and that widget are, and line edits
// named by their drawn captions. Installed by PrepareApplicationLook.
void InstallGraphicAccessibility();

// A screen reader's view of the drawn label that captions `field`; null when none does.
QAccessibleInterface* AccessibleCaptionOf(const QWidget* field);

}  // namespace toolkit
