#include "card/window/card_layout.h"

#include <QFile>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "card/window/jpeg_source.h"
#include "toolkit/named_colours.h"

namespace card {
namespace {

using toolkit::ControlKind;
using toolkit::ControlRow;
using toolkit::FontDescription;
using toolkit::kBold;
using toolkit::kBoldItalic;
using toolkit::kItalic;
using toolkit::kRegular;

using namespace toolkit::colours;

constexpr FontDescription Comic(int height, toolkit::FontStyle style, std::optional<QRgb> colour = std::nullopt) {
  return {"Comic Sans MS", height, style, colour};
}
constexpr FontDescription Bookman(std::optional<QRgb> colour = std::nullopt) {
  return {"Bookman Old Style", 12, kBoldItalic, colour};
}

constexpr toolkit::FormRow kForm{"Моя визитка", 578, 727, kYellow, /*resizable=*/false, 415, 122,
                                 {"MS Sans Serif", 11}, "MainMenu1"};

// A picture without a role only decorates: a screen reader is not shown it.
ControlRow Image(std::string_view name, toolkit::Box box, std::string_view resource, toolkit::Placement placement,
                 std::string_view role, bool transparent = false, bool hidden = false) {
  return {.name = name, .kind = ControlKind::Picture, .box = box, .transparent = transparent, .hidden = hidden,
          .picture = {resource, OpenJpeg}, .placement = placement, .accessibleName = role,
          .decoration = role.empty()};
}

// The paragraphs are content kept beside the pictures; read once, they live as long as the rows.
std::string_view Paragraph(const char* resource) {
  static std::deque<std::string> texts;  // a deque keeps earlier texts in place as it grows
  QFile file(QString::fromLatin1(resource));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("Missing text ") + resource);
  return texts.emplace_back(file.readAll().toStdString());
}

std::vector<ControlRow> MakeControls() {
  constexpr toolkit::Placement kCenter{.center = true}, kProportional{.proportional = true},
      kCentredProportional{.center = true, .proportional = true}, kProportionalStretch{.proportional = true, .stretch = true},
      kAllThree{.center = true, .proportional = true, .stretch = true};
  return {
      Image("img_Fon", {0, 0, 585, 689}, ":/card/fon.jpg", kCenter, ""),
      Image("img_Niz", {-8, 400, 585, 329}, ":/card/niz.jpg", kCenter, ""),
      {.name = "lbl_title", .kind = ControlKind::Label, .box = {72, 0, 417, 33},
       .caption = "Всем Hi ! Хотите почитать сказку? ", .font = Comic(24, kBold, kBlack), .background = kYellow},
      {.name = "lbl_close", .kind = ControlKind::Label, .box = {80, 32, 425, 33},
       .caption = "Если нет, то закройте этот проект насовсем! ", .font = Comic(19, kItalic), .background = kSilver,
       .wordWrap = true},
      Image("Img_me", {96, 112, 209, 217}, ":/card/me.jpg", kProportional, "Портрет автора", /*transparent=*/true),
      {.name = "lbl_Biograf", .kind = ControlKind::Label, .box = {8, 408, 313, 75},
       .caption = Paragraph(":/card/biograf.txt"), .font = Bookman(), .background = kSkyBlue, .wordWrap = true,
       .autoSize = true},
      Image("img_Parodia", {304, 112, 185, 217}, ":/card/parodia.jpg", kProportional, "Пародия"),
      {.name = "lbl_school", .kind = ControlKind::Label, .box = {8, 480, 309, 30},
       .caption = Paragraph(":/card/school.txt"), .font = Bookman(kMaroon), .background = kSkyBlue, .wordWrap = true,
       .autoSize = true},
      {.name = "lbl_Mistic", .kind = ControlKind::Label, .box = {8, 616, 228, 45},
       .caption = Paragraph(":/card/mistic.txt"), .font = Bookman(kMaroon), .background = kSkyBlue, .wordWrap = true,
       .autoSize = true},
      {.name = "lbl_Fish", .kind = ControlKind::Label, .box = {8, 664, 275, 15},
       .caption = Paragraph(":/card/fish.txt"), .font = Bookman(), .background = kSkyBlue, .autoSize = true},
      {.name = "lbl_music", .kind = ControlKind::Label, .box = {8, 512, 321, 105},
       .caption = Paragraph(":/card/music.txt"), .font = Bookman(), .background = kSkyBlue, .wordWrap = true},
      {.name = "lbl_Iam", .kind = ControlKind::Label, .box = {104, 688, 227, 38}, .caption = "Вот такая вот я! ",
       .font = Comic(27, kBoldItalic, kRed), .autoSize = true},
      {.name = "lbl_open", .kind = ControlKind::Label, .box = {128, 64, 308, 26},
       .caption = "Если да,тогда взгляните сюда => ", .font = Comic(19, kRegular), .background = kSkyBlue,
       .autoSize = true},
      {.name = "Label1", .kind = ControlKind::Label, .box = {0, 376, 560, 27},
       .caption = "................................................................................",
       .font = FontDescription{"Arial Black", 19, kBold}, .background = kSkyBlue, .autoSize = true,
       .decoration = true},
      {.name = "lbl_me", .kind = ControlKind::Label, .box = {216, 88, 111, 49}, .caption = "Это-Я!",
       .font = Comic(35, kBold, kNavy), .background = kSkyBlue, .autoSize = true},
      {.name = "lbl_GoodBad", .kind = ControlKind::Label, .box = {56, 336, 457, 41},
       .caption = "А сказка, потому что  написать о себе плохо не поднимается рука, а хорошо - не позволяет "
                  "скромность...",
       .font = Comic(15, kBold, kNavy), .background = kSkyBlue, .wordWrap = true},
      Image("img_6", {336, 504, 233, 177}, ":/card/photo6.jpg", kProportionalStretch, "Фото 6", false, true),
      Image("img_3", {328, 512, 233, 177}, ":/card/photo3.jpg", kProportional, "Фото 3", true, true),
      Image("img_2", {376, 464, 161, 225}, ":/card/photo2.jpg", kProportional, "Фото 2", true, true),
      Image("img_1", {376, 464, 161, 225}, ":/card/photo1.jpg", kCentredProportional, "Фото 1", true),
      Image("img_5", {328, 504, 241, 185}, ":/card/photo5.jpg", kAllThree, "Фото 5", false, true),
      Image("img_4", {328, 512, 233, 169}, ":/card/photo4.jpg", kProportional, "Фото 4", false, true),
      {.name = "Bbtn_right", .kind = ControlKind::Button, .box = {344, 416, 233, 41},
       .caption = "Мои фоточки  и не только:)", .font = Comic(16, kRegular, kBlue), .tabOrder = 0},
  };
}

constexpr toolkit::MenuItemRow kFileItems[] = {{"mn_drproj", "Вернуться в другой проект"}, {"mn_vihod", "ВЫХОД"}};
constexpr toolkit::MenuRow kMenus[] = {{"mn_file1", "Файл", kFileItems}};

}  // namespace

const toolkit::FormRow& CardForm() { return kForm; }

std::span<const ControlRow> CardControls() {
  static const std::vector<ControlRow> controls = MakeControls();
  return controls;
}

std::span<const toolkit::MenuRow> CardMenus() { return kMenus; }

}  // namespace card
