#pragma once

#include <QtGui/qrgb.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace toolkit {

// Layout tables are written as data: one row per control, in creation order.
// Texts are UTF-8; positions are in the parent's client coordinates. Each
// kind of control has a row of its own, with only the fields it takes.

struct Box {
  int left, top, width, height;
};

struct FontStyle {
  bool bold = false;
  bool italic = false;
};
inline constexpr FontStyle kRegular{}, kBold{.bold = true}, kItalic{.italic = true},
    kBoldItalic{.bold = true, .italic = true};

struct FontDescription {
  std::string_view face;
  // Pixels: the character height without internal leading, or with
  // heightIsCell the height of the whole character cell.
  int height;
  FontStyle style = kRegular;
  std::optional<QRgb> colour = std::nullopt;  // none: the system's window-text colour
  bool heightIsCell = false;
  bool fixedPitch = false;
};

// A face that layouts name and the face drawn in its place where the named
// one is not installed; where layouts stack lines on the named face's
// metrics, its line step per pixel of height (0: the substitute's own).
struct FaceSubstitute {
  std::string_view face;
  std::string_view substitute;
  double lineStepPerPixel = 0;
};

// How a picture sits in its box (the destination-rectangle rule); all off:
// at its own size from the box's top-left corner.
struct Placement {
  bool center = false;
  bool proportional = false;
  bool stretch = false;
};

struct OpenedPicture;
// Reads a picture's header at creation, and gives the means to decode it
// later; throws on a header it cannot read.
using PictureOpener = std::function<OpenedPicture(std::string_view resource, bool transparent)>;

struct PictureSource {
  std::string_view resource;  // a resource path
  PictureOpener open = {};
};

// Every row has a name, a parent (empty: the form; else a group box created
// earlier), a box, and may start hidden. `decoration`: a drawn label or
// picture that carries nothing, which a screen reader skips. `tabOrder`:
// within the parent; -1: not a tab stop. `accessibleName`: what a screen
// reader says of a control or picture instead of its caption.

// Drawn on its parent's surface.
struct LabelRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};  // none: the parent's
  std::optional<QRgb> background = {};       // none: the parent's colour
  bool transparent = false;                  // no background fill
  bool wordWrap = false;
  bool autoSize = false;
  bool hidden = false;
  std::string_view accessibleName = {};  // none: its caption
  bool decoration = false;
};

// Drawn on its parent's surface.
struct PictureRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  PictureSource picture = {};
  Placement placement = {};
  bool transparent = false;  // handed to the opener: a bitmap's bottom-left colour becomes clear
  bool autoSize = false;     // the box takes the picture's size
  bool hidden = false;
  std::string_view accessibleName = {};
  bool decoration = false;
};

// A group box stands for its own controls in its parent's tab order.
struct GroupBoxRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};
  std::optional<QRgb> background = {};
  int tabOrder = -1;
  bool pointingHand = false;
  bool hidden = false;
  std::string_view accessibleName = {};
};

struct RadioButtonRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};
  std::optional<QRgb> background = {};
  int tabOrder = -1;
  bool pointingHand = false;
  bool hidden = false;
  std::string_view accessibleName = {};
};

struct CheckBoxRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};
  std::optional<QRgb> background = {};
  int tabOrder = -1;
  bool pointingHand = false;
  bool hidden = false;
  std::string_view accessibleName = {};
};

struct EditRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  std::optional<FontDescription> font = {};
  std::optional<QRgb> background = {};  // none: the system's
  bool readOnly = false;
  int tabOrder = -1;
  bool pointingHand = false;
  bool hidden = false;
  std::string_view accessibleName = {};
  std::string_view labelledBy = {};  // the label that captions it, for a screen reader
};

struct ButtonRow {
  std::string_view name;
  std::string_view parent = {};
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};
  bool wordWrap = false;  // the caption broken between words to fit the face
  int tabOrder = -1;
  bool pointingHand = false;
  bool hidden = false;
  std::string_view accessibleName = {};
};

using ControlRow = std::variant<LabelRow, PictureRow, GroupBoxRow, RadioButtonRow, CheckBoxRow, EditRow, ButtonRow>;

struct MenuItemRow {
  std::string_view name;
  std::string_view caption;
};

struct MenuRow {
  std::string_view name;
  std::string_view caption;
  std::span<const MenuItemRow> items;
};

struct FormRow {
  std::string_view title;
  int clientWidth, clientHeight;
  QRgb background;
  bool resizable;
  int left, top;  // where the frame's top-left corner is first shown
  FontDescription font;  // the form's default font
  std::string_view menuBarName = {};
  // What a reader calls the menu bar, which shows no caption of its own.
  std::string_view menuBarAccessibleName = "Меню";
};

}  // namespace toolkit
