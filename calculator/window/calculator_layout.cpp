/*
 * Describes the calculator window as tables, which Tfrm_f1 hands to its toolkit::Form base. Radio
 * and check box rows take their names and captions from kScaleChoices and kUnitChoices, so an
 * entry number ties a button to its scale or unit. Tfrm_f1 finds widgets and menu items by the
 * names given here, so a rename must be made in both places.
 */
#include "calculator/window/calculator_layout.h"

#include "layout/layout_tables.h"
#include "toolkit/picture.h"

namespace calc {

using namespace layout;

namespace {

// 522 x 661 outside with a sizable frame, title bar and menu bar; the client
// area holds every control (they reach 505 x 609).
constexpr toolkit::FormRow kForm{.title = "Считалка площади через масштаб", .clientWidth = 514, .clientHeight = 614,
                                 .background = kSkyBlue, .resizable = true, .left = 416, .top = 169, .font = kFormFont,
                                 .menuBarName = "Mn_Glav"};

// Serves as the caption of lbl_vvod and the accessible name of edt_vvod, so the visible and the
// spoken prompt stay the same.
constexpr const char* kPrompt = "Ввести площадь объекта на карте в мм:";

// The entry is both the index into kScaleChoices and the tab position inside the group; the parent
// must match the group box's name in kControls.
ControlRow Radio(std::size_t entry, toolkit::Box box) {
  return RadioButtonRow{.name = kScaleChoices[entry].control, .parent = "gpx_mastab", .box = box,
          .caption = kScaleChoices[entry].caption, .tabOrder = static_cast<int>(entry)};
}

// Tab follows the entry number, not the height on screen: entry 3 at top 168 comes before entry 4
// at top 104.
ControlRow Check(std::size_t entry, toolkit::Box box) {
  return CheckBoxRow{.name = kUnitChoices[entry].control, .parent = "gpx_edIzm", .box = box,
          .caption = kUnitChoices[entry].caption, .tabOrder = static_cast<int>(entry)};
}

// Boxes are left, top, width, height; those of rows with a parent count from the group box. So
// edt_drmas, a child of the form at top 336, lines up with lbl_drma at 96 + 240 inside gpx_mastab.
// Tab positions start again at 0 in each group.
const ControlRow kControls[] = {
    LabelRow{.name = "lbl_vvod", .box = {8, 424, 177, 49}, .caption = kPrompt,
     .font = Comic(13, kBold, kMaroon), .transparent = true, .wordWrap = true},
    LabelRow{.name = "lbl_zaglav", .box = {40, 16, 436, 54},
     .caption = "Что нужно сделать, чтобы найти 'реальную' площадь объекта,нарисованного на карте?..",
     .font = Comic(19, kBold, kPurple), .transparent = true, .wordWrap = true},
    LabelRow{.name = "lbl_rez", .box = {176, 408, 137, 33}, .caption = "Щелкнуть сюда",
     .font = Comic(15, kBold, kMaroon), .transparent = true},
    LabelRow{.name = "lbl_gotovo", .box = {328, 448, 114, 45}, .caption = "Готово!",
     .font = Comic(32, kBold, kFuchsia), .transparent = true, .wordWrap = true},
    PictureRow{.name = "img_strela", .box = {232, 424, 43, 46}, .picture = {":/assets/arrow.bmp", toolkit::OpenBitmap},
               .transparent = true, .autoSize = true, .decoration = true},
    GroupBoxRow{.name = "gpx_mastab", .box = {32, 96, 193, 297},
     .caption = "Нужно выбрать масштаб:", .font = Comic(13, kBold), .tabOrder = 0},
    LabelRow{.name = "lbl_drma", .parent = "gpx_mastab", .box = {16, 240, 41, 19}, .caption = "1 : ",
             .accessibleName = "Другой масштаб 1 : "},  // the custom scale's field, read with its choice
    Radio(0, {16, 32, 73, 25}),
    Radio(1, {16, 64, 97, 25}),
    Radio(2, {16, 96, 97, 25}),
    Radio(3, {16, 128, 97, 25}),
    Radio(4, {16, 160, 105, 25}),
    Radio(5, {16, 192, 161, 25}),
    GroupBoxRow{.name = "gpx_edIzm", .box = {272, 96, 217, 297},
     .caption = "В какие единицы площади переводить:", .font = Comic(15, kBold), .tabOrder = 1},
    Check(0, {16, 24, 113, 25}),   // square metres
    Check(1, {16, 48, 97, 33}),    // square kilometres
    Check(2, {16, 72, 113, 33}),   // hectares
    Check(3, {16, 168, 105, 33}),  // tan
    Check(4, {16, 104, 89, 33}),   // square ken
    Check(5, {16, 232, 89, 25}),   // plethron
    Check(6, {16, 192, 89, 41}),   // jugerum
    Check(7, {16, 264, 137, 25}),  // square sazhen
    Check(8, {16, 144, 89, 17}),   // rood
    EditRow{.name = "edt_drmas", .box = {80, 336, 137, 25}, .font = Comic(13, kBold),
     .tabOrder = 2, .accessibleName = kScaleChoices[5].caption, .labelledBy = "lbl_drma"},
    ButtonRow{.name = "bbtn_rez", .box = {176, 472, 81, 41}, .caption = "=",
     .font = FontDescription{.face = "Comic Sans MS", .height = 60, .style = kBold, .heightIsCell = true,
                             .fixedPitch = true},
     .wordWrap = true, .tabOrder = 3, .pointingHand = true},
    EditRow{.name = "edt_vvod", .box = {8, 472, 153, 33}, .font = Comic(13, kBoldItalic),
     .tabOrder = 4, .accessibleName = kPrompt, .labelledBy = "lbl_vvod"},
    ButtonRow{.name = "bbtn_clear", .box = {24, 584, 441, 25}, .caption = "Всё заново!",
     .font = Comic(16, kBold, kMaroon), .tabOrder = 5, .pointingHand = true},
    EditRow{.name = "edt_vivod", .box = {0, 520, 505, 57}, .font = Comic(13, kBoldItalic),
     .readOnly = true, .tabOrder = 6, .accessibleName = "Готово!", .labelledBy = "lbl_gotovo"},
};

// Tfrm_f1 connects its handlers to mn_open and mn_exit by these names.
constexpr toolkit::MenuItemRow kFileItems[] = {{"mn_open", "Открыть другой проект"}, {"mn_exit", "ВЫХОД"}};
constexpr toolkit::MenuItemRow kHelpItems[] = {{"mn_avtor", "Об Авторе"}, {"nm_info", "Для тех,кто не в курсе..."}};
constexpr toolkit::MenuRow kMenus[] = {{"mn_file", "Файл", kFileItems}, {"mn_help", "Справка", kHelpItems}};

}  // namespace

const toolkit::FormRow& CalculatorForm() { return kForm; }
// Radio and Check are not constexpr, so kControls may be filled only during program start; another
// file's static initializer must not count on it.
std::span<const toolkit::ControlRow> CalculatorControls() { return kControls; }
std::span<const toolkit::MenuRow> CalculatorMenus() { return kMenus; }

}  // namespace calc
