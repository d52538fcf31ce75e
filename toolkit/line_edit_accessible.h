#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace toolkit {

// A screen reader's view of a line edit: Qt's own, except that a read-only
// one is not editable (and says read-only where the bridge carries it), and
// that the drawn label captioning it is its label.
QAccessibleInterface* MakeLineEditAccessible(QLineEdit* edit);

}  // namespace toolkit
