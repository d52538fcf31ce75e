/*
 * Describes the card window as data: one form row, a list of picture, label and button rows, and a
 * single menu. Form and menu are constants handed out by reference and span; the control list is
 * built anew on each call, because it carries the caller's opener and paragraphs read from
 * resources. Row names are the link to the window's code, which finds the button, the photos and
 * the menu items by them, so a name changed here must change there too.
 */
#include "card/window/card_layout.h"

#include <QFile>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout/layout_tables.h"

namespace card {

using namespace layout;

namespace {

// The paragraphs are content kept beside the pictures; read once, they live as long as the program.
std::string_view Paragraph(const char* resource) {
  static std::map<std::string, std::string, std::less<>> texts;  // a map keeps its texts in place as it grows
  // The control list is built more than once: for the head start, for the window and for the photo
  // names. A paragraph already read is found here, without opening its file again.
  if (const auto read = texts.find(resource); read != texts.end()) return read->second;
  QFile file(QString::fromLatin1(resource));
  // Thrown before anything is stored, so a failed read leaves no empty text behind and a later
  // call tries the file again.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("Missing text ") + resource);
  // The view returned points into the stored string, so an entry must not be erased or changed
  // while rows use it.
  return texts.emplace(resource, file.readAll().toStdString()).first->second;
}

constexpr toolkit::FormRow kForm{.title = "Моя визитка", .clientWidth = 578, .clientHeight = 727, .background = kYellow,
                                 .resizable = false, .left = 415, .top = 122, .font = kFormFont,
                                 .menuBarName = "MainMenu1"};

}  // namespace

// Building the rows does not call `open`, only hands it on. A caller that needs just names, flags
// or resource paths can therefore pass an empty opener, as the head start and the photo names do.
std::vector<ControlRow> CardControls(const toolkit::PictureOpener& open) {
  const auto Jpeg = [&open](std::string_view resource) { return toolkit::PictureSource{resource, open}; };

  // The six photos do not share one placement: 2, 3 and 4 are proportional alone, 1 is also
  // centred, 6 also stretched, and 5 has all three flags.
  constexpr Placement kCenter{.center = true}, kProportional{.proportional = true},
      kCentredProportional{.center = true, .proportional = true}, kProportionalStretch{.proportional = true, .stretch = true},
      kAllThree{.center = true, .proportional = true, .stretch = true};
  // Later rows are drawn over earlier ones, so the two backgrounds come first. Of the ring's
  // photos only img_1 starts visible: the carousel takes its position from visibility, and the
  // head start skips hidden rows. The paragraph boxes are whole numbers of 15-pixel lines: 75 is
  // five, 30 two, 105 seven, 45 three and 15 one. A paragraph that gains a line needs the boxes
  // below it moved.
  return {
      PictureRow{.name = "img_Fon", .box = {0, 0, 585, 689}, .picture = Jpeg(":/card/fon.jpg"),
                 .placement = kCenter, .decoration = true},
      PictureRow{.name = "img_Niz", .box = {-8, 400, 585, 329}, .picture = Jpeg(":/card/niz.jpg"),
                 .placement = kCenter, .decoration = true},
      LabelRow{.name = "lbl_title", .box = {72, 0, 417, 33},
       .caption = "Всем Hi ! Хотите почитать сказку? ", .font = Comic(24, kBold, kBlack), .background = kYellow},
      LabelRow{.name = "lbl_close", .box = {80, 32, 425, 33},
       .caption = "Если нет, то закройте этот проект насовсем! ", .font = Comic(19, kItalic), .background = kSilver,
       .wordWrap = true},
      PictureRow{.name = "Img_me", .box = {96, 112, 209, 217}, .picture = Jpeg(":/card/me.jpg"),
                 .placement = kProportional, .transparent = true, .accessibleName = "Портрет автора"},
      LabelRow{.name = "lbl_Biograf", .box = {8, 408, 313, 75},
       .caption = Paragraph(":/card/biograf.txt"), .font = Bookman(), .background = kSkyBlue, .wordWrap = true,
       .autoSize = true},
      PictureRow{.name = "img_Parodia", .box = {304, 112, 185, 217}, .picture = Jpeg(":/card/parodia.jpg"),
                 .placement = kProportional, .accessibleName = "Пародия"},
      LabelRow{.name = "lbl_school", .box = {8, 480, 309, 30},
       .caption = Paragraph(":/card/school.txt"), .font = Bookman(kMaroon), .background = kSkyBlue, .wordWrap = true,
       .autoSize = true},
      LabelRow{.name = "lbl_Mistic", .box = {8, 616, 228, 45},
       .caption = Paragraph(":/card/mistic.txt"), .font = Bookman(kMaroon), .background = kSkyBlue, .wordWrap = true,
       .autoSize = true},
      LabelRow{.name = "lbl_Fish", .box = {8, 664, 275, 15},
       .caption = Paragraph(":/card/fish.txt"), .font = Bookman(), .background = kSkyBlue, .autoSize = true},
      LabelRow{.name = "lbl_music", .box = {8, 512, 321, 105},
       .caption = Paragraph(":/card/music.txt"), .font = Bookman(), .background = kSkyBlue, .wordWrap = true},
      LabelRow{.name = "lbl_Iam", .box = {104, 688, 227, 38}, .caption = "Вот такая вот я! ",
       .font = Comic(27, kBoldItalic, kRed), .autoSize = true},
      LabelRow{.name = "lbl_open", .box = {128, 64, 308, 26},
       .caption = "Если да,тогда взгляните сюда => ", .font = Comic(19, kRegular), .background = kSkyBlue,
       .autoSize = true},
      LabelRow{.name = "Label1", .box = {0, 376, 560, 27},
       .caption = "................................................................................",
       .font = FontDescription{.face = "Arial Black", .height = 19, .style = kBold}, .background = kSkyBlue,
       .autoSize = true, .decoration = true},
      LabelRow{.name = "lbl_me", .box = {216, 88, 111, 49}, .caption = "Это-Я!",
       .font = Comic(35, kBold, kNavy), .background = kSkyBlue, .autoSize = true},
      LabelRow{.name = "lbl_GoodBad", .box = {56, 336, 457, 41},
       .caption = "А сказка, потому что  написать о себе плохо не поднимается рука, а хорошо - не позволяет "
                  "скромность...",
       .font = Comic(15, kBold, kNavy), .background = kSkyBlue, .wordWrap = true},
      PictureRow{.name = "img_6", .box = {336, 504, 233, 177}, .picture = Jpeg(":/card/photo6.jpg"),
                 .placement = kProportionalStretch, .hidden = true, .accessibleName = "Фото 6"},
      PictureRow{.name = "img_3", .box = {328, 512, 233, 177}, .picture = Jpeg(":/card/photo3.jpg"),
                 .placement = kProportional, .transparent = true, .hidden = true, .accessibleName = "Фото 3"},
      PictureRow{.name = "img_2", .box = {376, 464, 161, 225}, .picture = Jpeg(":/card/photo2.jpg"),
                 .placement = kProportional, .transparent = true, .hidden = true, .accessibleName = "Фото 2"},
      PictureRow{.name = "img_1", .box = {376, 464, 161, 225}, .picture = Jpeg(":/card/photo1.jpg"),
                 .placement = kCentredProportional, .transparent = true, .accessibleName = "Фото 1"},
      PictureRow{.name = "img_5", .box = {328, 504, 241, 185}, .picture = Jpeg(":/card/photo5.jpg"),
                 .placement = kAllThree, .hidden = true, .accessibleName = "Фото 5"},
      PictureRow{.name = "img_4", .box = {328, 512, 233, 169}, .picture = Jpeg(":/card/photo4.jpg"),
                 .placement = kProportional, .hidden = true, .accessibleName = "Фото 4"},
      ButtonRow{.name = "Bbtn_right", .box = {344, 416, 233, 41},
       .caption = "Мои фоточки  и не только:)", .font = Comic(16, kRegular, kBlue), .tabOrder = 0},
  };
}

namespace {

// In each pair the first string is the name the window connects its handler to, the second the
// text shown.
constexpr toolkit::MenuItemRow kFileItems[] = {{"mn_drproj", "Вернуться в другой проект"}, {"mn_vihod", "ВЫХОД"}};
constexpr toolkit::MenuRow kMenus[] = {{"mn_file1", "Файл", kFileItems}};

}  // namespace

const toolkit::FormRow& CardForm() { return kForm; }

std::span<const toolkit::MenuRow> CardMenus() { return kMenus; }

}  // namespace card
