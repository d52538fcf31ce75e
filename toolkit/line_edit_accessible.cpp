/*
 * Presents a QLineEdit to assistive technology as editable text, answering from the widget itself
 * at each call and keeping no copy of its text. A client first asks interface_cast for the text or
 * editing interface, then calls the methods of that interface. Whether the field is read-only
 * decides both the reported state and whether editing is offered, and relations adds the drawn
 * caption to what Qt finds.
 */
#include "toolkit/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "toolkit/graphic_accessibility.h"

namespace toolkit {
namespace {

// The cursor's box, which QLineEdit keeps to its subclasses.
struct CursorPeek : QLineEdit {
  using QLineEdit::cursorRect;
};
// The using-declaration makes the protected member nameable, yet its pointer still has the type of
// a QLineEdit member, so it applies to any line edit without a cast to CursorPeek.
QRect CursorRect(const QLineEdit& edit) { return (edit.*(&CursorPeek::cursorRect))(); }

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(kind);
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
    // QLineEdit::setText changes a read-only field too, so the refusal has to be made here.
    if (!edit()->isReadOnly()) edit()->setText(text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !edit()->isReadOnly();
    state.readOnly = edit()->isReadOnly();
    state.selectableText = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Each interface is a separate base at its own address, and the result is a void pointer: the
    // cast must name the exact base, or the caller would read the wrong object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // Only a field one may type into offers to have text typed in.
    if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    // An empty caption lookup adds nothing, so Qt's own relations stand alone.
    if (match & QAccessible::Label) {
      if (QAccessibleInterface* caption = AccessibleCaptionOf(widget())) related.append({caption, QAccessible::Label});
    }
    return related;
  }

  // Text
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // A line edit has at most one selection, index 0; any other index reports the empty range 0 to
    // 0.
    if (index != 0 || !edit()->hasSelectedText()) return;
    *start = edit()->selectionStart();
    *end = edit()->selectionEnd();
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { edit()->deselect(); }
  // The end is exclusive while QLineEdit wants a length: 2 to 5 selects 3 characters from 2.
  void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  QRect characterRect(int offset) const override {
    const QString text = edit()->text();
    if (offset < 0 || offset >= text.size()) return {};
    // Measured from the cursor, which is where the field is scrolled to.
    const QFontMetrics metrics = edit()->fontMetrics();
    const QRect cursor = CursorRect(*edit());
    // With the cursor's centre at x = 50 and position 5, and characters 8 pixels wide, offset 2
    // lies at 50 + 16 - 40 = 26.
    const int x = cursor.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
    return {edit()->mapToGlobal(QPoint(x, cursor.top())), QSize(metrics.horizontalAdvance(text.at(offset)), cursor.height())};
  }
  int offsetAtPoint(const QPoint& point) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(point)); }
  void scrollToSubstring(int start, int end) override {
    // Each move scrolls the field to the cursor. The start goes last, so it is the end in view
    // when the substring is wider than the field; the cursor stays there.
    edit()->setCursorPosition(end);
    edit()->setCursorPosition(start);
  }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // No attributes, over one run that spans the whole text.
    return {};
  }

  // Editable text
  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    // Insertion and deletion come through here too. The whole text is set anew, which moves the
    // cursor to the end, so it is then put after the new piece.
    edit()->setText(edit()->text().replace(start, end - start, text));
    edit()->setCursorPosition(start + static_cast<int>(text.size()));
  }

 private:
  QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

}  // namespace

QAccessibleInterface* MakeLineEditAccessible(QLineEdit* edit) { return new LineEditAccessible(edit); }

}  // namespace toolkit
