// What the card refuses and what it keeps: each case a small corrupt fixture.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "card/jpeg_picture.h"
#include "tests/card/djpeg_reference.h"
#include "tests/card/jpeg_fixtures.h"

namespace card::testing {
namespace {

// The form in which the card reports a libjpeg error: the bare code, without libjpeg's own text.
std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

const FixtureOptions kColour{.width = 40, .height = 32, .lumaH = 2, .lumaV = 2};

// Cut halfway through the scan's entropy-coded data.
std::vector<std::uint8_t> Truncated() {
  std::vector<std::uint8_t> jpeg = MakeJpeg(kColour);
  const std::size_t sos = FindSegment(jpeg, 0xDA);
  // The segment's big-endian length counts its own two bytes but not the marker's, hence the extra
  // 2. With three components it is 12, so the data starts 14 bytes after the marker.
  const std::size_t scanStart = sos + 2 + (std::size_t{jpeg[sos + 2]} << 8 | jpeg[sos + 3]);
  // The 2 taken off is the end-of-image marker, so half of the coded data alone remains and the
  // file has no proper end.
  jpeg.resize(scanStart + (jpeg.size() - 2 - scanStart) / 2);
  return jpeg;
}

// Only the first scans of a progression: the DC and the first AC bands.
// Block smoothing shows only here, filling in the missing AC bands.
std::vector<std::uint8_t> TruncatedProgression() {
  std::vector<std::uint8_t> jpeg =
      MakeJpeg({.width = 48, .height = 40, .lumaH = 2, .lumaV = 2, .progression = Progression::Simple});
  // Multiplied before dividing, so that the integer division loses less: 1000 bytes are cut to
  // 400.
  jpeg.resize(jpeg.size() * 2 / 5);
  return jpeg;
}

std::vector<std::uint8_t> SecondFrameBeforeEnd() { return WithSecondFrameBeforeEnd(MakeJpeg(kColour)); }

// It begins with 'G' and 'I' where a JPEG has FF D8, so reading stops at the very first check.
std::vector<std::uint8_t> NotAJpeg() {
  const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
  return {gif.begin(), gif.end()};
}

std::vector<std::uint8_t> ZeroWidth() {
  std::vector<std::uint8_t> jpeg = MakeJpeg(kColour);
  // The height stays at 32; one side of zero is enough for libjpeg to call the image empty.
  PatchFrameSize(jpeg, 0, 32);
  return jpeg;
}

// Only the header claims the size; the coded data is still that of 8 x 8 pixels. 60000 is below
// libjpeg's own limit for a side, so the refusal has to come from the card's limit: 60000 * 60000
// is 3,600,000,000 pixels.
std::vector<std::uint8_t> Huge() {
  std::vector<std::uint8_t> jpeg = MakeJpeg({.width = 8, .height = 8});
  PatchFrameSize(jpeg, 60000, 60000);
  return jpeg;
}

enum class Rows { None, All };

// One corrupt file with the outcome expected of the header reader and of the full decode. A file
// may pass the first and fail the second, as the ones with a second frame do.
struct FailureCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
  bool paletted;
  std::string headerFailure;  // empty: the header reads
  std::string decodeFailure;  // empty: the decode succeeds
  Rows rows;
  // Set only where rows are expected, as the comparison needs a picture from djpeg as well.
  bool sameRowsAsDjpeg;
};

const std::string kHuge = "Picture too large: 60000 x 60000 pixels (at most 100000000)";

const FailureCase kFailureCases[] = {
    // Premature end is a warning: libjpeg fills in the rest and the card shows it.
    {"TruncatedScan", Truncated, false, "", "", Rows::All, true},
    {"TruncatedScanPaletted", Truncated, true, "", "", Rows::All, true},
    {"TruncatedProgression", TruncatedProgression, false, "", "", Rows::All, true},
    {"TruncatedProgressionPaletted", TruncatedProgression, true, "", "", Rows::All, true},
    {"SecondFrameBeforeEnd", SecondFrameBeforeEnd, false, "", JpegError(JERR_SOF_DUPLICATE), Rows::All, true},
    {"SecondFrameBeforeEndPaletted", SecondFrameBeforeEnd, true, "", JpegError(JERR_SOF_DUPLICATE), Rows::All,
     true},
    {"NotAJpeg", NotAJpeg, false, JpegError(JERR_NO_SOI), JpegError(JERR_NO_SOI), Rows::None, false},
    {"ZeroWidth", ZeroWidth, false, JpegError(JERR_EMPTY_IMAGE), JpegError(JERR_EMPTY_IMAGE), Rows::None, false},
    {"Empty", [] { return std::vector<std::uint8_t>{}; }, false, JpegError(JERR_INPUT_EMPTY),
     JpegError(JERR_INPUT_EMPTY), Rows::None, false},
    {"OnlyStartOfImage", [] { return std::vector<std::uint8_t>{0xFF, 0xD8}; }, false,
     JpegError(JERR_NO_IMAGE), JpegError(JERR_NO_IMAGE), Rows::None, false},
    {"TooLarge", Huge, false, kHuge, kHuge, Rows::None, false},
    {"TooLargePaletted", Huge, true, kHuge, kHuge, Rows::None, false},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class Failures : public ::testing::TestWithParam<FailureCase> {};

// Reads the header alone, then decodes the same bytes, and checks that failures are returned as
// text along with whatever rows were obtained. Where the case asks for it, those rows must equal
// djpeg's.
TEST_P(Failures, KeepWhatWasRead) {
  const FailureCase& c = GetParam();
  const std::vector<std::uint8_t> jpeg = c.make();

  const HeaderResult header = ReadJpegHeader(jpeg);
  EXPECT_EQ(header.failure, c.headerFailure);
  EXPECT_EQ(header.header.has_value(), c.headerFailure.empty());

  const DecodedPicture picture = DecodeJpeg(jpeg, {.palettedDisplay = c.paletted});
  EXPECT_EQ(picture.failure, c.decodeFailure);
  // A format other than Rgb24 holds one byte per pixel. The 40 x 32 picture thus has 3840 samples
  // in RGB and 1280 as palette indices.
  const std::size_t channels = picture.format == PixelFormat::Rgb24 ? 3 : 1;
  EXPECT_EQ(picture.samples.size(),
            static_cast<std::size_t>(picture.rowsDecoded) * static_cast<std::size_t>(picture.width) * channels);
  if (c.rows == Rows::None) {
    EXPECT_EQ(picture.rowsDecoded, 0);
    // Refused before the picture's buffer was made.
    EXPECT_EQ(picture.samples.capacity(), 0u);
  } else {
    EXPECT_GT(picture.rowsDecoded, 0);
    // This holds for the second-frame files too: their error comes after the last row, so the
    // picture is complete although `failure` is set.
    EXPECT_EQ(picture.rowsDecoded, picture.height);
  }
  if (c.sameRowsAsDjpeg) {
    int status = 0;
    const Pnm reference = RunDjpeg(jpeg, c.paletted ? Mode::PalettedColour : Mode::Colour, &status);
    // The files compared here that decode without failure are all truncated, so djpeg must warn
    // about them. An intact file added with sameRowsAsDjpeg would exit with 0 and fail here.
    EXPECT_EQ(status, c.decodeFailure.empty() ? 2 : 1) << "djpeg should warn, or fail after writing the rows";
    // Three channels in both modes: palette indices are turned into colours first, so the
    // comparison does not depend on the order of the palette.
    const Pnm shown = Displayed(picture, 3);
    EXPECT_EQ(shown.width, reference.width);
    EXPECT_EQ(shown.height, reference.height);
    EXPECT_TRUE(shown.samples == reference.samples);
  }
}

INSTANTIATE_TEST_SUITE_P(Corrupt, Failures, ::testing::ValuesIn(kFailureCases),
                         [](const auto& row) { return std::string(row.param.name); });

// 17 x 9 is 153 pixels, so a limit of 153 accepts the picture and 152 refuses it. The header
// reader and the decoder must draw the line at the same place.
TEST(SizeLimit, RefusesOnlyAbove) {
  const std::vector<std::uint8_t> jpeg = MakeJpeg({.width = 17, .height = 9});
  const std::string refusal = "Picture too large: 17 x 9 pixels (at most 152)";
  EXPECT_EQ(ReadJpegHeader(jpeg, 153).failure, "");
  EXPECT_EQ(ReadJpegHeader(jpeg, 152).failure, refusal);
  EXPECT_EQ(DecodeJpeg(jpeg, {.maxPixels = 153}).failure, "");
  const DecodedPicture refused = DecodeJpeg(jpeg, {.maxPixels = 152});
  EXPECT_EQ(refused.failure, refusal);
  // A refused picture still reports its size, but has no sample buffer.
  EXPECT_EQ(refused.width, 17);
  EXPECT_EQ(refused.height, 9);
  EXPECT_EQ(refused.samples.capacity(), 0u);
}

TEST(SizeLimit, MemoryBoundCoversCoefficientsAndTwoPassBuffer) {
  // Together the two lines hold the bound to at least nine and less than ten bytes per pixel of
  // the default limit.
  EXPECT_GE(JpegMemoryBound(kDefaultMaxPixels), kDefaultMaxPixels * 9);
  EXPECT_LT(JpegMemoryBound(kDefaultMaxPixels), kDefaultMaxPixels * 10);
  // The largest limit must give the largest bound; a multiplication that wrapped round would give
  // a smaller one.
  EXPECT_EQ(JpegMemoryBound(~std::uint64_t{0}), ~std::uint64_t{0});
}

}  // namespace
}  // namespace card::testing
