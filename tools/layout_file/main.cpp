// Writes both windows' layout tables as JSON, for the tests that drive the
// real program from outside: each window's title, client size, colour, face
// and menus, and each control's row by its name (box in its parent's client
// coordinates, as the table has it; face where it has one of its own).
// layout_file OUT.json
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <exception>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "calculator/window/calculator_layout.h"
#include "card/window/card_layout.h"

namespace {

// Passes the length explicitly because a string_view need not end in a null byte. The bytes are
// read as UTF-8 whatever the locale.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The mask drops the alpha byte, and the padding keeps six digits: 0xff00000a gives "#00000a".
QString Colour(QRgb colour) { return QString::asprintf("#%06x", colour & 0xffffffu); }

// Picks the name at compile time: the branches that don't match Row are discarded, so one return
// is left for a listed type. There is no fallback return, so a row type added to ControlRow needs
// its own line here.
template <class Row>
constexpr const char* KindOf() {
  using toolkit::ButtonRow, toolkit::CheckBoxRow, toolkit::EditRow, toolkit::GroupBoxRow, toolkit::LabelRow,
      toolkit::PictureRow, toolkit::RadioButtonRow;
  if constexpr (std::is_same_v<Row, LabelRow>) return "label";
  if constexpr (std::is_same_v<Row, PictureRow>) return "picture";
  if constexpr (std::is_same_v<Row, GroupBoxRow>) return "group box";
  if constexpr (std::is_same_v<Row, RadioButtonRow>) return "radio button";
  if constexpr (std::is_same_v<Row, CheckBoxRow>) return "check box";
  if constexpr (std::is_same_v<Row, EditRow>) return "edit";
  if constexpr (std::is_same_v<Row, ButtonRow>) return "button";
}

// The fields every row has, then those its kind has.
QJsonObject Control(const toolkit::ControlRow& control) {
  // The lambda is instantiated once per row type in the variant, and std::visit needs the same
  // return type from each, here QJsonObject.
  return std::visit(
      [](const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        QJsonObject out{{"name", Text(row.name)},
                        {"kind", KindOf<Row>()},
                        {"parent", Text(row.parent)},
                        {"box", QJsonArray{row.box.left, row.box.top, row.box.width, row.box.height}},
                        {"hidden", row.hidden},
                        {"accessibleName", Text(row.accessibleName)}};
        // Each requires test asks at compile time whether this row type has the member. Where it
        // doesn't, the key is left out altogether, so a reader can tell "no such field" from a
        // field that is false or empty.
        if constexpr (requires { row.caption; }) out["caption"] = Text(row.caption);
        if constexpr (requires { row.background; }) {
          // A second test, at run time: the kind may have a background while this row sets none,
          // and then the key is absent too.
          if (row.background) out["background"] = Colour(*row.background);
        }
        if constexpr (requires { row.transparent; }) out["transparent"] = row.transparent;
        if constexpr (requires { row.autoSize; }) out["autoSize"] = row.autoSize;
        if constexpr (requires { row.wordWrap; }) out["wordWrap"] = row.wordWrap;
        if constexpr (requires { row.decoration; }) out["decoration"] = row.decoration;
        if constexpr (requires { row.tabOrder; }) out["tabOrder"] = row.tabOrder;
        if constexpr (requires { row.readOnly; }) out["readOnly"] = row.readOnly;
        if constexpr (requires { row.labelledBy; }) out["labelledBy"] = Text(row.labelledBy);
        if constexpr (requires { row.font; }) {
          if (row.font) out["face"] = Text(row.font->face);
        }
        return out;
      },
      control);
}

// The controls come out as one flat array in table order; nesting shows only through each row's
// "parent" name.
QJsonObject Window(const toolkit::FormRow& form, std::span<const toolkit::ControlRow> controls,
                   std::span<const toolkit::MenuRow> menus) {
  QJsonArray controlRows, menuRows;
  for (const toolkit::ControlRow& control : controls) controlRows.append(Control(control));
  for (const toolkit::MenuRow& menu : menus) {
    QJsonArray items;
    for (const toolkit::MenuItemRow& item : menu.items) {
      items.append(QJsonObject{{"name", Text(item.name)}, {"caption", Text(item.caption)}});
    }
    menuRows.append(QJsonObject{{"name", Text(menu.name)}, {"caption", Text(menu.caption)}, {"items", items}});
  }
  // QJsonObject keeps its keys sorted, so the order written here does not reach the output; the
  // order within the arrays does.
  return {{"title", Text(form.title)},           {"clientWidth", form.clientWidth},
          {"clientHeight", form.clientHeight},   {"background", Colour(form.background)},
          {"resizable", form.resizable},         {"menuBar", Text(form.menuBarName)},
          {"menuBarAccessibleName", Text(form.menuBarAccessibleName)}, {"face", Text(form.font.face)},
          {"menus", menuRows},                   {"controls", controlRows}};
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 means wrong usage; 1 means the tables could not be built or written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.json\n", argv[0]);
    return 2;
  }
  // Both windows are built before the output is opened, so an exception from the tables leaves an
  // existing file as it was.
  try {
    // The card's pictures are never opened here: no opener.
    const QJsonArray windows{Window(card::CardForm(), card::CardControls({}), card::CardMenus()),
                             Window(calc::CalculatorForm(), calc::CalculatorControls(), calc::CalculatorMenus())};
    QFile out(QString::fromLocal8Bit(argv[1]));
    // Opening for writing truncates the file. QFile buffers what it writes, so a full disk may
    // show only at the flush; without that check the program could report success for an
    // incomplete file.
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(QJsonObject{{"windows", windows}}).toJson()) < 0 ||
        !out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
