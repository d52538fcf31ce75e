#pragma once

#include <QtGui/qrgb.h>

#include <optional>
#include <span>
#include <string_view>

namespace toolkit {

// Layout tables are written as data: one row per control, in creation order.
// Texts are UTF-8; positions are in the parent's client coordinates.

struct Box {
  int left, top, width, height;
};

enum FontStyle : unsigned { kRegular = 0, kBold = 1, kItalic = 2 };

struct FontDescription {
  std::string_view face;
  // Pixels: the character height without internal leading, or with
  // heightIsCell the height of the whole character cell.
  int height;
  unsigned style = kRegular;
  std::optional<QRgb> colour = std::nullopt;  // none: the system's window-text colour
  bool heightIsCell = false;
  bool fixedPitch = false;
};

enum class ControlKind { Label, Picture, GroupBox, RadioButton, CheckBox, Edit, Button };

// How a picture sits in its box (the destination-rectangle rule).
enum Placement : unsigned { kPlaceAtOwnSize = 0, kCenter = 1, kProportional = 2, kStretch = 4 };

struct ControlRow {
  std::string_view name = {};
  ControlKind kind = ControlKind::Label;
  std::string_view parent = {};  // empty: the form; else a group box created earlier
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};  // none: the parent's
  std::optional<QRgb> background = {};  // none: the form's colour (labels, boxes) or the system's (edits)
  bool transparent = false;  // labels: no background fill
  bool wordWrap = false;
  bool autoSize = false;
  bool readOnly = false;
  bool hidden = false;
  int tabOrder = -1;  // within the parent; -1: not a tab stop
  bool pointingHand = false;
  std::string_view picture = {};  // a resource path
  unsigned placement = kPlaceAtOwnSize;
  std::string_view accessibleName = {};  // for controls without a caption of their own
};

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
};

}  // namespace toolkit
