#pragma once

#include <QtGui/qrgb.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace toolkit {

// Layout tables are written as data: one row per control, in creation order.
// Texts are UTF-8; positions are in the parent's client coordinates.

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

enum class ControlKind { Label, Picture, GroupBox, RadioButton, CheckBox, Edit, Button };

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

struct ControlRow {
  std::string_view name = {};
  ControlKind kind = ControlKind::Label;
  std::string_view parent = {};  // empty: the form; else a group box created earlier
  Box box = {};
  std::string_view caption = {};
  std::optional<FontDescription> font = {};  // none: the parent's
  std::optional<QRgb> background = {};  // none: the form's colour (labels, boxes) or the system's (edits)
  // Labels: no background fill. Pictures: handed to the opener, which for a
  // bitmap makes its bottom-left colour clear (a JPEG covers its rectangle).
  bool transparent = false;
  bool wordWrap = false;  // labels and push buttons
  bool autoSize = false;
  bool readOnly = false;
  bool hidden = false;
  int tabOrder = -1;  // within the parent; -1: not a tab stop
  bool pointingHand = false;
  PictureSource picture = {};
  Placement placement = {};
  std::string_view accessibleName = {};  // for controls and pictures without a caption of their own
  bool decoration = false;  // labels and pictures that carry nothing: a screen reader skips them
  std::string_view labelledBy = {};  // edits: the label that captions it, for a screen reader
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
  std::string_view menuBarName = {};
  std::span<const FaceSubstitute> faces = {};  // the faces its rows name, with their stand-ins
};

}  // namespace toolkit
