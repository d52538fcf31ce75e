#include "calculator/window/calculator_layout.h"

#include "calculator/core/scale_table.h"
#include "calculator/core/unit_table.h"
#include "toolkit/named_colours.h"
#include "toolkit/picture.h"

namespace calc {
namespace {

using toolkit::ControlKind;
using toolkit::ControlRow;
using toolkit::FontDescription;
using toolkit::kBold;
using toolkit::kBoldItalic;

using namespace toolkit::colours;

constexpr FontDescription Comic(int height, toolkit::FontStyle style, std::optional<QRgb> colour = std::nullopt) {
  return {"Comic Sans MS", height, style, colour};
}

// 522 x 661 outside with a sizable frame, title bar and menu bar; the client
// area holds every control (they reach 505 x 609).
constexpr toolkit::FormRow kForm{
    "Считалка площади через масштаб", 514, 614, kSkyBlue, /*resizable=*/true, 416, 169, {"MS Sans Serif", 11},
    "Mn_Glav"};

constexpr const char* kPrompt = "Ввести площадь объекта на карте в мм:";

ControlRow Radio(std::size_t entry, toolkit::Box box) {
  return {.name = ScaleTable[entry].control, .kind = ControlKind::RadioButton, .parent = "gpx_mastab", .box = box,
          .caption = ScaleTable[entry].caption, .tabOrder = static_cast<int>(entry)};
}

ControlRow Check(std::size_t entry, toolkit::Box box) {
  return {.name = UnitTable[entry].control, .kind = ControlKind::CheckBox, .parent = "gpx_edIzm", .box = box,
          .caption = UnitTable[entry].caption, .tabOrder = static_cast<int>(entry)};
}

const ControlRow kControls[] = {
    {.name = "lbl_vvod", .kind = ControlKind::Label, .box = {8, 424, 177, 49}, .caption = kPrompt,
     .font = Comic(13, kBold, kMaroon), .transparent = true, .wordWrap = true},
    {.name = "lbl_zaglav", .kind = ControlKind::Label, .box = {40, 16, 436, 54},
     .caption = "Что нужно сделать, чтобы найти 'реальную' площадь объекта,нарисованного на карте?..",
     .font = Comic(19, kBold, kPurple), .transparent = true, .wordWrap = true},
    {.name = "lbl_rez", .kind = ControlKind::Label, .box = {176, 408, 137, 33}, .caption = "Щелкнуть сюда",
     .font = Comic(15, kBold, kMaroon), .transparent = true},
    {.name = "lbl_gotovo", .kind = ControlKind::Label, .box = {328, 448, 114, 45}, .caption = "Готово!",
     .font = Comic(32, kBold, kFuchsia), .transparent = true, .wordWrap = true},
    {.name = "img_strela", .kind = ControlKind::Picture, .box = {232, 424, 43, 46}, .transparent = true,
     .autoSize = true, .picture = {":/assets/arrow.bmp", toolkit::OpenBitmap}, .decoration = true},
    {.name = "gpx_mastab", .kind = ControlKind::GroupBox, .box = {32, 96, 193, 297},
     .caption = "Нужно выбрать масштаб:", .font = Comic(13, kBold), .tabOrder = 0},
    {.name = "lbl_drma", .kind = ControlKind::Label, .parent = "gpx_mastab", .box = {16, 240, 41, 19},
     .caption = "1 : ", .accessibleName = "Другой масштаб 1 : "},  // the custom scale's field, read with its choice
    Radio(0, {16, 32, 73, 25}),
    Radio(1, {16, 64, 97, 25}),
    Radio(2, {16, 96, 97, 25}),
    Radio(3, {16, 128, 97, 25}),
    Radio(4, {16, 160, 105, 25}),
    Radio(5, {16, 192, 161, 25}),
    {.name = "gpx_edIzm", .kind = ControlKind::GroupBox, .box = {272, 96, 217, 297},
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
    {.name = "edt_drmas", .kind = ControlKind::Edit, .box = {80, 336, 137, 25}, .font = Comic(13, kBold),
     .tabOrder = 2, .accessibleName = ScaleTable[5].caption, .labelledBy = "lbl_drma"},
    {.name = "bbtn_rez", .kind = ControlKind::Button, .box = {176, 472, 81, 41}, .caption = "=",
     .font = FontDescription{"Comic Sans MS", 60, kBold, std::nullopt, /*heightIsCell=*/true, /*fixedPitch=*/true},
     .wordWrap = true, .tabOrder = 3, .pointingHand = true},
    {.name = "edt_vvod", .kind = ControlKind::Edit, .box = {8, 472, 153, 33}, .font = Comic(13, kBoldItalic),
     .tabOrder = 4, .accessibleName = kPrompt, .labelledBy = "lbl_vvod"},
    {.name = "bbtn_clear", .kind = ControlKind::Button, .box = {24, 584, 441, 25}, .caption = "Всё заново!",
     .font = Comic(16, kBold, kMaroon), .tabOrder = 5, .pointingHand = true},
    {.name = "edt_vivod", .kind = ControlKind::Edit, .box = {0, 520, 505, 57}, .font = Comic(13, kBoldItalic),
     .readOnly = true, .tabOrder = 6, .accessibleName = "Готово!", .labelledBy = "lbl_gotovo"},
};

constexpr toolkit::MenuItemRow kFileItems[] = {{"mn_open", "Открыть другой проект"}, {"mn_exit", "ВЫХОД"}};
constexpr toolkit::MenuItemRow kHelpItems[] = {{"mn_avtor", "Об Авторе"}, {"nm_info", "Для тех,кто не в курсе..."}};
constexpr toolkit::MenuRow kMenus[] = {{"mn_file", "Файл", kFileItems}, {"mn_help", "Справка", kHelpItems}};

}  // namespace

const toolkit::FormRow& CalculatorForm() { return kForm; }
std::span<const toolkit::ControlRow> CalculatorControls() { return kControls; }
std::span<const toolkit::MenuRow> CalculatorMenus() { return kMenus; }

}  // namespace calc
