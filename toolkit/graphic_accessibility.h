#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

namespace toolkit {

// Labels and pictures are drawn, not widgets: this makes a screen reader see
// them as children of the widget that draws them (a label's text, a picture's
// role), shown only while both they and that widget are, and line edits
// named by their drawn captions. Installed by PrepareApplicationLook.
void InstallGraphicAccessibility();

// Has a screen reader say `message` now, wherever the focus is: a notification
// among the children of `host` (a form's client area), out of sight but while
// it tells its latest message.
void Announce(QWidget* host, const QString& message);

// A screen reader's view of the drawn label that captions `field`; null when none does.
QAccessibleInterface* AccessibleCaptionOf(const QWidget* field);

}  // namespace toolkit
