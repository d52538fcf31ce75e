#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace toolkit {

// Qt's text interfaces of a line edit, on QLineEdit's public API. Qt's own
// interface for a line edit does this too, but it is not exported: a field
// whose state or relations must differ from it is built on this instead.
class LineEditTextAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
 public:
  explicit LineEditTextAccessible(QLineEdit* edit);

  // The value is the field's text.
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text kind, const QString& text) override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Text
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int index) override;
  void setSelection(int index, int start, int end) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int start, int end) override;
  QString attributes(int offset, int* start, int* end) const override;

  // Editable text
  void deleteText(int start, int end) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int start, int end, const QString& text) override;

 protected:
  QLineEdit* edit() const;
};

}  // namespace toolkit
