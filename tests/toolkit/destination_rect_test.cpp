/*
 * Checks where a picture lands in its box, and how large, under each mix of centring, proportion
 * and stretch, by running one table of worked cases through DestinationRect.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include "toolkit/layout_rows.h"
#include "toolkit/picture.h"

namespace toolkit {
namespace {

struct Case {
  const char* name;
  QSize picture, box;
  Placement placement;
  // Left, top, width and height relative to the box's corner; a negative corner means a centred
  // picture overhangs its box on both sides.
  QRect expected;
};

// The card window's ten pictures in their boxes, and the rule's edges.
TEST(DestinationRect, PlacesPicturesByCentreProportionAndStretch) {
  // Sizes and offsets both drop their fractions. The portrait is bound by its height: 245 * 217 /
  // 276 = 192.6 gives a width of 192. Photo 5 is bound by its width: 668 * 241 / 1000 = 160.9
  // gives 160, then centring puts it at (185 - 160) / 2 = 12. For a negative offset, (585 - 958) /
  // 2 = -186.5 must become -186, so a floor or a right shift would fail here.
  for (const Case& c : std::initializer_list<Case>{
           {"upper background", {958, 903}, {585, 689}, {.center = true}, {-186, -107, 958, 903}},
           {"lower background: odd offsets truncate toward zero", {1199, 864}, {585, 329}, {.center = true}, {-307, -267, 1199, 864}},
           {"portrait", {245, 276}, {209, 217}, {.proportional = true}, {0, 0, 192, 217}},
           {"side picture", {1000, 1465}, {185, 217}, {.proportional = true}, {0, 0, 148, 217}},
           {"photo 1", {1000, 1529}, {161, 225}, {.center = true, .proportional = true}, {7, 0, 147, 225}},
           {"photo 2", {904, 1412}, {161, 225}, {.proportional = true}, {0, 0, 144, 225}},
           {"photo 3", {1000, 750}, {233, 177}, {.proportional = true}, {0, 0, 233, 174}},
           {"photo 4", {1000, 750}, {233, 169}, {.proportional = true}, {0, 0, 225, 169}},
           {"photo 5", {1000, 668}, {241, 185}, {.center = true, .proportional = true, .stretch = true}, {0, 12, 241, 160}},
           {"photo 6", {1000, 748}, {233, 177}, {.proportional = true, .stretch = true}, {0, 0, 233, 174}},
           {"small picture, proportional alone: own size", {40, 30}, {100, 100}, {.proportional = true}, {0, 0, 40, 30}},
           {"small picture, proportional and stretch: enlarged", {40, 30}, {100, 100}, {.proportional = true, .stretch = true}, {0, 0, 100, 75}},
           {"square picture: fitted to the height first", {50, 50}, {80, 60}, {.proportional = true, .stretch = true}, {0, 0, 60, 60}},
           {"square picture too wide for the box", {50, 50}, {40, 60}, {.proportional = true, .stretch = true}, {0, 0, 40, 40}},
           {"stretch alone distorts", {40, 30}, {100, 50}, {.stretch = true}, {0, 0, 100, 50}},
           {"own size, not centred", {40, 30}, {100, 50}, {}, {0, 0, 40, 30}},
           {"centred smaller picture", {41, 31}, {100, 50}, {.center = true}, {29, 9, 41, 31}},
       }) {
    // A mismatch does not stop the loop, so the name tells which case failed.
    EXPECT_EQ(DestinationRect(c.picture, c.box, c.placement), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace toolkit
