// The card's pixels against libjpeg-turbo's djpeg given the same parameters,
// byte for byte: on fixtures compressed here, and on the card's own pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "card/jpeg_picture.h"
#include "tests/card/djpeg_reference.h"
#include "tests/card/jpeg_fixtures.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kCardAssetsDir[];

namespace card::testing {
namespace {

// Checks one stream in one mode. The ASSERT macros need a void function and leave only this one,
// so a caller goes on with its next mode or picture after a fatal failure here. The failure text
// is checked first because the rest of the picture means something only after a successful decode.
void ExpectSameAsDjpeg(const std::vector<std::uint8_t>& jpeg, Mode mode) {
  const DecodedPicture picture = DecodeJpeg(jpeg, {.palettedDisplay = mode == Mode::PalettedColour});
  ASSERT_EQ(picture.failure, "");
  const Pnm reference = RunDjpeg(jpeg, mode);
  EXPECT_EQ(picture.format, mode == Mode::Colour ? PixelFormat::Rgb24 : PixelFormat::Indexed8);
  EXPECT_EQ(picture.greyscale, mode == Mode::Grey);
  EXPECT_EQ(picture.rowsDecoded, picture.height);
  if (picture.format == PixelFormat::Indexed8) {
    EXPECT_LE(picture.palette.size(), 236u);
    // max_element returns end() for an empty picture, so the assertion below must come before the
    // dereference. Checking the highest index covers them all: with a palette of 200 colours, 199
    // is the last index that passes.
    const auto highest = std::max_element(picture.samples.begin(), picture.samples.end());
    ASSERT_NE(highest, picture.samples.end());
    EXPECT_LT(*highest, picture.palette.size());
  }
  // Indexed samples can't be compared with the reference directly, so both sides are brought to
  // plain channels: one for grey, three for either colour mode.
  const Pnm shown = Displayed(picture, mode == Mode::Grey ? 1 : 3);
  ASSERT_EQ(shown.width, reference.width);
  ASSERT_EQ(shown.height, reference.height);
  ASSERT_EQ(shown.channels, reference.channels);
  // This form of std::mismatch takes its length from the first range alone and would read past a
  // shorter reference, which is why width, height and channels are asserted before it.
  const auto mismatch = std::mismatch(shown.samples.begin(), shown.samples.end(), reference.samples.begin());
  EXPECT_TRUE(mismatch.first == shown.samples.end())
      << "first differing sample at byte " << (mismatch.first - shown.samples.begin());
}

// One row of the table: the options to compress with, the mode both decoders run in, and the scan
// count that proves the options took effect.
struct FixtureCase {
  const char* name;
  FixtureOptions fixture;
  Mode mode;
  int scans;  // in the fixture, to be sure the case is what it says
};

// Many sizes leave partly filled blocks at the right and bottom edges. 37x23 at 4:2:0 has 16x16
// MCUs, so it takes 3x2 of them, with chroma planes of 19x12 meaningful samples. 48x40 at 4:2:0 is
// 3x3 MCUs, so an interval of 2 puts restart markers after MCUs 2, 4, 6 and 8.
const FixtureCase kFixtureCases[] = {
    {"OnePixel", {.width = 1, .height = 1}, Mode::Colour, 1},
    {"OnePixelPaletted", {.width = 1, .height = 1}, Mode::PalettedColour, 1},
    {"OddSize17x9", {.width = 17, .height = 9}, Mode::Colour, 1},
    {"OddSize17x9Paletted", {.width = 17, .height = 9}, Mode::PalettedColour, 1},
    {"Sampling420", {.width = 37, .height = 23, .lumaH = 2, .lumaV = 2}, Mode::Colour, 1},
    {"Sampling420Paletted", {.width = 37, .height = 23, .lumaH = 2, .lumaV = 2}, Mode::PalettedColour, 1},
    {"Sampling422", {.width = 33, .height = 20, .lumaH = 2, .lumaV = 1}, Mode::Colour, 1},
    {"Grey", {.width = 29, .height = 19, .components = 1}, Mode::Grey, 1},
    {"RestartsColour420", {.width = 48, .height = 40, .lumaH = 2, .lumaV = 2, .restartInterval = 2},
     Mode::Colour, 1},
    {"RestartsGrey", {.width = 40, .height = 24, .components = 1, .restartInterval = 3}, Mode::Grey, 1},
    {"ProgressiveColour",
     {.width = 64, .height = 48, .lumaH = 2, .lumaV = 2, .progression = Progression::Simple}, Mode::Colour, 10},
    {"ProgressiveColourPaletted",
     {.width = 64, .height = 48, .lumaH = 2, .lumaV = 2, .progression = Progression::Simple},
     Mode::PalettedColour, 10},
    {"ProgressiveGreyThreeScans",
     {.width = 41, .height = 33, .components = 1, .progression = Progression::GreyThreeScans}, Mode::Grey, 3},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixtureCase; without it a failing row is printed as raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }

class FixturePixels : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixturePixels, MatchDjpeg) {
  const FixtureCase& c = GetParam();
  const std::vector<std::uint8_t> jpeg = MakeJpeg(c.fixture);
  // A count of -1 also stops the test here, so a damaged fixture is not mistaken for a decoder
  // difference.
  ASSERT_EQ(CountScans(jpeg), c.scans);
  const HeaderResult header = ReadJpegHeader(jpeg);
  ASSERT_TRUE(header.header) << header.failure;
  EXPECT_EQ(header.header->width, c.fixture.width);
  EXPECT_EQ(header.header->height, c.fixture.height);
  EXPECT_EQ(header.header->components, c.fixture.components);
  EXPECT_EQ(header.header->progressive, c.fixture.progression != Progression::None);
  ExpectSameAsDjpeg(jpeg, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixturePixels, ::testing::ValuesIn(kFixtureCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Directory order is unspecified; sorting keeps the run, and the choice of pictures for the
// paletted check, the same everywhere. A missing folder gives an empty list instead of an
// exception, and the extension must be lower case to match.
std::vector<std::filesystem::path> CardPictures() {
  std::vector<std::filesystem::path> pictures;
  const std::filesystem::path folder = kCardAssetsDir;
  if (std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".jpg") pictures.push_back(entry.path());
  std::sort(pictures.begin(), pictures.end());
  return pictures;
}

TEST(CardPictures, MatchDjpeg) {
  const auto pictures = CardPictures();
  // The ten are committed: fewer is a wrong folder (under wine, one not on drive Z:).
  ASSERT_EQ(pictures.size(), 10u) << "*.jpg in " << kCardAssetsDir;
  int palettedChecked = 0;
  for (const auto& path : pictures) {
    SCOPED_TRACE(path.filename().string());
    const std::vector<std::uint8_t> jpeg = ReadFile(path);
    const HeaderResult header = ReadJpegHeader(jpeg);
    ASSERT_TRUE(header.header) << header.failure;
    // The mode follows the file's own header, so a picture changed from colour to grey needs no
    // edit here.
    const bool grey = header.header->components == 1;
    ExpectSameAsDjpeg(jpeg, grey ? Mode::Grey : Mode::Colour);
    // Two-pass quantizing is slow; two colour pictures are enough.
    if (!grey && palettedChecked < 2) {
      // This comes on top of the full-colour comparison of the same picture, and the counter moves
      // only for colour pictures, so grey ones don't use up the two places.
      ExpectSameAsDjpeg(jpeg, Mode::PalettedColour);
      ++palettedChecked;
    }
  }
}

}  // namespace
}  // namespace card::testing
