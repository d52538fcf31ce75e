/*
 * Implements Qt's accessible text and editing interfaces for a line edit through calls that
 * QLineEdit makes public, as a base for more specific views. Reads and edits go straight to the
 * widget, so no state can fall out of step with it. Insertion and deletion are both expressed as
 * replaceText, and positions count from 0 with the end excluded.
 */
#include "toolkit/line_edit_text.h"

#include <QLineEdit>

namespace toolkit {

LineEditTextAccessible::LineEditTextAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* LineEditTextAccessible::edit() const { return static_cast<QLineEdit*>(widget()); }

QString LineEditTextAccessible::text(QAccessible::Text kind) const {
  return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
}

void LineEditTextAccessible::setText(QAccessible::Text kind, const QString& text) {
  if (kind == QAccessible::Value) {
    edit()->setText(text);
  } else {
    QAccessibleWidget::setText(kind, text);
  }
}

QAccessible::State LineEditTextAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Only selectability is added here; the other flags are those of QAccessibleWidget, and a
  // subclass can override state to refine them.
  state.selectableText = true;
  return state;
}

void* LineEditTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  // Editing is offered whatever the field's mode; a subclass that wants to withhold it must
  // override this.
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void LineEditTextAccessible::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  if (index != 0 || !edit()->hasSelectedText()) return;
  *start = edit()->selectionStart();
  *end = edit()->selectionEnd();
}

int LineEditTextAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void LineEditTextAccessible::addSelection(int start, int end) { setSelection(0, start, end); }

void LineEditTextAccessible::removeSelection(int) { edit()->deselect(); }

// Turns an exclusive end into a length: 1 to 4 becomes 3 characters from 1. The index is ignored,
// as there is one selection at most.
void LineEditTextAccessible::setSelection(int, int start, int end) { edit()->setSelection(start, end - start); }

int LineEditTextAccessible::cursorPosition() const { return edit()->cursorPosition(); }

void LineEditTextAccessible::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString LineEditTextAccessible::text(int start, int end) const { return edit()->text().mid(start, end - start); }

int LineEditTextAccessible::characterCount() const { return static_cast<int>(edit()->text().size()); }

QRect LineEditTextAccessible::characterRect(int offset) const {
  const QString text = edit()->text();
  // The position after the last character is valid for the cursor but has no character, so it
  // yields an empty rectangle.
  if (offset < 0 || offset >= text.size()) return {};
  // Measured from the cursor, which is where the field is scrolled to.
  const QFontMetrics metrics = edit()->fontMetrics();
  // The input method query gives the cursor's box publicly, whereas cursorRect is protected.
  const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // Adds the text width up to the character and takes off the width up to the cursor: centre 40,
  // widths 30 and 20, gives 50.
  const int x = cursor.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
  return {edit()->mapToGlobal(QPoint(x, cursor.top())), QSize(metrics.horizontalAdvance(text.at(offset)), cursor.height())};
}

int LineEditTextAccessible::offsetAtPoint(const QPoint& point) const {
  return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditTextAccessible::scrollToSubstring(int start, int end) {
  // The end is visited first so that the final scroll, and the cursor, rest on the start.
  edit()->setCursorPosition(end);
  edit()->setCursorPosition(start);
}

QString LineEditTextAccessible::attributes(int, int* start, int* end) const {
  *start = 0;
  *end = characterCount();
  return {};
}

void LineEditTextAccessible::deleteText(int start, int end) { replaceText(start, end, {}); }

void LineEditTextAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void LineEditTextAccessible::replaceText(int start, int end, const QString& text) {
  // Replacing 1 to 3 of "abcd" with "xyz" gives "axyzd", and the cursor lands at 1 + 3 = 4. An
  // equal start and end remove nothing.
  edit()->setText(edit()->text().replace(start, end - start, text));
  edit()->setCursorPosition(start + static_cast<int>(text.size()));
}

}  // namespace toolkit
