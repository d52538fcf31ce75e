// The program's icon: one 32 x 32 image of 4 bits a pixel with its mask, in the
// standard Windows 16 colours, and the generator still makes exactly its bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kIconFile[];
extern const char kIconPictureTool[];

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSize = 32;
constexpr std::size_t kDirectoryBytes = 6 + 16;  // ICONDIR and its one entry
// 32 pixels take 16 bytes at 4 bits and 4 bytes at 1 bit. Both are multiples of 4, so the bitmap
// rows need no padding.
constexpr std::size_t kXorRowBytes = 16, kAndRowBytes = 4;

// A file that cannot be opened gives an empty vector, which the size checks of the tests then
// catch.
Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian; zero past the end, so a short file fails the checks rather than the test.
unsigned Read(const Bytes& b, std::size_t offset, int width) {
  unsigned v = 0;
  // Starts at the last, most significant byte: 80 02 gives 0x02, then 0x0280 = 640.
  for (int i = width - 1; i >= 0; --i) {
    const std::size_t at = offset + static_cast<std::size_t>(i);
    v = v << 8 | (at < b.size() ? b[at] : 0u);
  }
  return v;
}

// One header value to check: `width` bytes at `offset`. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits and underscores. In the table below, the
// bitmap header's height is 64 for a 32-pixel image because it counts the colour rows and the mask
// rows together.
struct Field {
  const char* name;
  std::size_t offset;
  int width;
  unsigned expected;
};
// Offsets from the start of the file; the bitmap header starts at 22.
const Field kFields[] = {
    {"dir_reserved", 0, 2, 0},
    {"dir_type", 2, 2, 1},
    {"dir_count", 4, 2, 1},
    {"entry_width", 6, 1, 32},
    {"entry_height", 7, 1, 32},
    {"entry_colour_count", 8, 1, 16},
    {"entry_reserved", 9, 1, 0},
    {"entry_planes", 10, 2, 1},
    {"entry_bit_count", 12, 2, 4},
    {"entry_bytes_in_resource", 14, 4, 40 + 16 * 4 + (16 + 4) * 32},
    {"entry_image_offset", 18, 4, 22},
    {"header_size", 22, 4, 40},
    {"header_width", 26, 4, 32},
    {"header_height", 30, 4, 64},
    {"header_planes", 34, 2, 1},
    {"header_bit_count", 36, 2, 4},
    {"header_compression", 38, 4, 0},
    {"header_image_size", 42, 4, (16 + 4) * 32},
    {"header_colours_used", 54, 4, 16},
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const Field& f, std::ostream* os) { *os << f.name; }

// Read once, at the first call, and shared by the tests.
const Bytes& Icon() {
  static const Bytes bytes = ReadAll(kIconFile);
  return bytes;
}

class IconField : public testing::TestWithParam<Field> {};

TEST_P(IconField, HasItsValue) {
  const Field& f = GetParam();
  // Needed before Read, which gives 0 past the end: a cut file would otherwise pass for the fields
  // whose expected value is 0.
  ASSERT_GE(Icon().size(), f.offset + static_cast<std::size_t>(f.width)) << kIconFile << " is too short";
  EXPECT_EQ(Read(Icon(), f.offset, f.width), f.expected);
}

INSTANTIATE_TEST_SUITE_P(Icon, IconField, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<Field>& c) { return std::string(c.param.name); });

// Where the parts start, as the file itself says.
struct Layout {
  // Byte offsets from the start of the file; `end` is one past the last mask row.
  std::size_t image, palette, xorRows, andRows, end;
};
// Each part starts where the one before it ends: image 22, palette 22 + 40 = 62, colour rows 62 +
// 64 = 126, mask rows 126 + 512 = 638, end 638 + 128 = 766. The offsets come from the file
// unchecked, so a caller must compare `end` with the file's size before it indexes by them.
Layout LayoutOf(const Bytes& b) {
  Layout l{};
  l.image = Read(b, 18, 4);
  l.palette = l.image + Read(b, l.image, 4);
  l.xorRows = l.palette + 4 * std::size_t{Read(b, l.image + 32, 4)};
  l.andRows = l.xorRows + kXorRowBytes * kSize;
  l.end = l.andRows + kAndRowBytes * kSize;
  return l;
}

TEST(Icon, SizeIsTheSumOfItsParts) {
  const Layout l = LayoutOf(Icon());
  EXPECT_EQ(l.image, kDirectoryBytes);
  // The directory entry's own byte count, 744, must lead to the same end as the parts do.
  EXPECT_EQ(l.end, kDirectoryBytes + Read(Icon(), 14, 4));
  EXPECT_EQ(Icon().size(), l.end);
  EXPECT_EQ(Icon().size(), 766u);
}

TEST(Icon, PaletteIsTheStandardSixteenInOrder) {
  struct Rgb {
    unsigned r, g, b;
  };
  // Entry 7 is the light grey and entry 8 the dark one, so the probes' kGrey, 8, is 128, 128, 128.
  constexpr Rgb kStandard[16] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
      {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
  };
  const Layout l = LayoutOf(Icon());
  ASSERT_GE(Icon().size(), l.end);
  for (std::size_t i = 0; i < 16; ++i) {
    const std::size_t at = l.palette + 4 * i;  // RGBQUAD: blue, green, red, reserved
    EXPECT_EQ(Icon()[at + 2], kStandard[i].r) << "colour " << i;
    EXPECT_EQ(Icon()[at + 1], kStandard[i].g) << "colour " << i;
    EXPECT_EQ(Icon()[at], kStandard[i].b) << "colour " << i;
    EXPECT_EQ(Icon()[at + 3], 0) << "colour " << i;
  }
}

// Top-down coordinates; both the colour and the mask rows are stored bottom-up.
unsigned ColourIndex(const Bytes& b, const Layout& l, int x, int y) {
  // Two pixels share a byte. For x = 5, y = 7 the stored row is 24 and the byte is 126 + 16 * 24 +
  // 2 = 512.
  const std::uint8_t pair = b[l.xorRows + kXorRowBytes * static_cast<std::size_t>(kSize - 1 - y) +
                              static_cast<std::size_t>(x / 2)];
  // The left pixel of a pair is the high nibble.
  return x % 2 == 0 ? pair >> 4 : pair & 0xFu;
}
bool Transparent(const Bytes& b, const Layout& l, int x, int y) {
  const std::uint8_t bits = b[l.andRows + kAndRowBytes * static_cast<std::size_t>(kSize - 1 - y) +
                              static_cast<std::size_t>(x / 8)];
  // The leftmost pixel is the top bit: x = 10 is bit 5 of the row's byte 1. A set bit means
  // transparent.
  return (bits >> (7 - x % 8) & 1) != 0;
}

TEST(Icon, MaskCutsASurroundWhoseColourIsBlack) {
  const Layout l = LayoutOf(Icon());
  ASSERT_GE(Icon().size(), l.end);
  int transparent = 0, opaque = 0;
  std::set<unsigned> used;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (Transparent(Icon(), l, x, y)) {
        ++transparent;
        // Windows ANDs the mask with the screen and then XORs the colours in, so any colour but
        // black would change the background behind a transparent pixel.
        EXPECT_EQ(ColourIndex(Icon(), l, x, y), 0u) << "transparent pixel " << x << ", " << y;
      } else {
        ++opaque;
        used.insert(ColourIndex(Icon(), l, x, y));
      }
    }
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, 0);
  // The corners belong to the surround.
  for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
    EXPECT_TRUE(Transparent(Icon(), l, x, y)) << "corner " << x << ", " << y;
  // Keeps a nearly blank picture from passing.
  EXPECT_GE(used.size(), 4u);
}

// A pixel of each part of the picture, read off the drawing: a row order, a
// nibble order or a mirror turned the wrong way moves them.
enum Expect : int {
  // The values are palette indexes, except kSurround: -1 is no index, so transparency and colour
  // can be compared as one number.
  kSurround = -1, kBlack = 0, kNavy = 4, kGrey = 8, kRed = 9, kYellow = 11, kBlue = 12, kAqua = 14, kWhite = 15,
};
struct Probe {
  const char* name;
  int x, y;
  Expect expected;
};
const Probe kProbes[] = {
    {"surround_above", 16, 1, kSurround},
    {"surround_below", 16, 30, kSurround},
    {"rounded_top_left_corner", 1, 3, kSurround},
    {"card_outline_top", 16, 3, kBlack},
    {"card_between_pictures", 14, 10, kYellow},
    {"shadow_on_the_right", 30, 17, kGrey},
    {"sky_behind_the_portrait", 5, 7, kAqua},
    {"head", 8, 9, kNavy},
    {"river_at_the_maps_left", 17, 9, kBlue},
    {"plot_on_the_map", 21, 8, kRed},
    {"first_white_step", 5, 20, kWhite},
    {"second_step_below", 10, 22, kWhite},
    {"second_step_above", 10, 20, kBlack},
};

void PrintTo(const Probe& p, std::ostream* os) { *os << p.name; }

class IconPixel : public testing::TestWithParam<Probe> {};

TEST_P(IconPixel, HasItsColour) {
  const Probe& p = GetParam();
  const Layout l = LayoutOf(Icon());
  ASSERT_GE(Icon().size(), l.end);
  // The mask is asked first, because a transparent pixel also has colour index 0 and would
  // otherwise read as kBlack.
  const int seen = Transparent(Icon(), l, p.x, p.y) ? kSurround : static_cast<int>(ColourIndex(Icon(), l, p.x, p.y));
  EXPECT_EQ(seen, p.expected) << "pixel " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Icon, IconPixel, testing::ValuesIn(kProbes),
                         [](const testing::TestParamInfo<Probe>& c) { return std::string(c.param.name); });

TEST(Icon, GeneratorMakesTheCommittedFile) {
  // The process id keeps test runs at the same time from sharing a file.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("icon_file_test_" + std::to_string(::getpid()) + ".ico");
  // A file left from an earlier run must not pass for fresh output.
  std::filesystem::remove(out);
  ASSERT_EQ(test_support::RunProgram(kIconPictureTool, {out.string()}), 0);
  const Bytes fresh = ReadAll(out);
  std::filesystem::remove(out);
  // Without this, two files that both failed to be read would compare equal.
  EXPECT_FALSE(fresh.empty());
  // Compared as a bool, so that a failure prints the two sizes and not the bytes.
  EXPECT_TRUE(fresh == Icon()) << "assets/icon.ico differs from the generator's output: " << fresh.size()
                               << " bytes made, " << Icon().size() << " committed";
}

}  // namespace
