// The card window's JPEG pictures: each has the size and JPEG kind the window
// expects. That the generator still makes them is picture_generator_test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "card/jpeg_error_manager.h"
#include "tests/card/jpeg_fixtures.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kCardAssetsDir[];

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Kind {
  const char* name;
  int components;
  int hSampling[3], vSampling[3];
  bool progressive;
  int scans;
};
constexpr Kind kBaseline{"baseline colour", 3, {2, 1, 1}, {2, 1, 1}, false, 1};
constexpr Kind kProgressiveColour{"progressive colour", 3, {2, 1, 1}, {2, 1, 1}, true, 7};
constexpr Kind kProgressiveGrey{"progressive grey", 1, {1}, {1}, true, 3};

struct Picture {
  const char* file;
  int width, height;
  const Kind* kind;
};
const Picture kPictures[] = {
    {"fon.jpg", 958, 903, &kBaseline},
    {"niz.jpg", 1199, 864, &kBaseline},
    {"me.jpg", 245, 276, &kBaseline},
    {"parodia.jpg", 1000, 1465, &kProgressiveGrey},
    {"photo1.jpg", 1000, 1529, &kProgressiveColour},
    {"photo2.jpg", 904, 1412, &kProgressiveColour},
    {"photo3.jpg", 1000, 750, &kProgressiveColour},
    {"photo4.jpg", 1000, 750, &kProgressiveColour},
    {"photo5.jpg", 1000, 668, &kProgressiveColour},
    {"photo6.jpg", 1000, 748, &kProgressiveColour},
};

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.file; }

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What libjpeg makes of a file, decoded to the end.
struct Decoded {
  bool ok = false;
  std::string error;
  int width = 0, height = 0, components = 0, precision = 0;
  int hSampling[4] = {}, vSampling[4] = {};
  bool progressive = false;
  long warnings = 0;
};

// Nothing with a destructor lives here: libjpeg's errors longjmp out.
struct Decoding {
  const Bytes* bytes;
  Decoded* out;
};
void DecodeSteps(jpeg_decompress_struct* cinfo, void* context) {
  const Decoding* job = static_cast<const Decoding*>(context);
  Decoded* out = job->out;
  // 1. Source and header.
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, job->bytes->data(), static_cast<unsigned long>(job->bytes->size()));
  jpeg_read_header(cinfo, TRUE);
  out->width = static_cast<int>(cinfo->image_width);
  out->height = static_cast<int>(cinfo->image_height);
  out->components = cinfo->num_components;
  out->precision = cinfo->data_precision;
  out->progressive = cinfo->progressive_mode != 0;
  for (int i = 0; i < cinfo->num_components && i < 4; ++i) {
    out->hSampling[i] = cinfo->comp_info[i].h_samp_factor;
    out->vSampling[i] = cinfo->comp_info[i].v_samp_factor;
  }
  // 2. Every row, so that damaged entropy-coded data shows up as a warning.
  jpeg_start_decompress(cinfo);
  JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                cinfo->output_width * static_cast<JDIMENSION>(cinfo->output_components), 1);
  while (cinfo->output_scanline < cinfo->output_height) jpeg_read_scanlines(cinfo, row, 1);
  jpeg_finish_decompress(cinfo);
  out->warnings = cinfo->err->num_warnings;
}

Decoded Decode(const Bytes& bytes) {
  Decoded out;
  jpeg_decompress_struct cinfo{};
  card::JpegErrorManager errors{};
  card::InstallErrorManager(&cinfo, &errors);
  Decoding job{&bytes, &out};
  out.ok = card::RunGuarded(&errors, DecodeSteps, &cinfo, &job);
  if (!out.ok) out.error = errors.message;
  jpeg_destroy_decompress(&cinfo);
  return out;
}

// libjpeg counts the scans only of a stream it reads to its end unharmed.
TEST(ScanCount, IsThatOfAWholeStreamOnly) {
  using card::testing::MakeJpeg;
  using card::testing::Progression;
  const Bytes baseline = MakeJpeg({.width = 24, .height = 24});
  const Bytes progressive = MakeJpeg({.width = 24, .height = 24, .progression = Progression::Simple});
  Bytes withRestarts = MakeJpeg({.width = 64, .height = 64, .restartInterval = 1});
  struct Case {
    const char* name;
    Bytes bytes;
    int scans;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"baseline", baseline, 1},
           {"progressive", progressive, 10},
           {"restart markers stay in their scan", withRestarts, 1},
           {"cut inside a scan", Bytes(progressive.begin(), progressive.end() - 40), -1},
           {"cut before its end marker", Bytes(baseline.begin(), baseline.end() - 2), -1},
           {"no JPEG at all", {0x47, 0x49, 0x46, 0x38}, -1},
           {"empty", {}, -1},
       }) {
    EXPECT_EQ(card::testing::CountScans(c.bytes), c.scans) << c.name;
  }
}

class PictureAsset : public testing::TestWithParam<Picture> {};

TEST_P(PictureAsset, HasItsSizeAndKind) {
  const Picture& p = GetParam();
  const Kind& kind = *p.kind;
  const Bytes bytes = ReadAll(std::filesystem::path(kCardAssetsDir) / p.file);
  ASSERT_FALSE(bytes.empty()) << p.file << " is missing or empty";
  const Decoded d = Decode(bytes);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.warnings, 0);
  EXPECT_EQ(d.width, p.width);
  EXPECT_EQ(d.height, p.height);
  EXPECT_EQ(d.precision, 8);
  ASSERT_EQ(d.components, kind.components) << kind.name;
  for (int i = 0; i < kind.components; ++i) {
    EXPECT_EQ(d.hSampling[i], kind.hSampling[i]) << "component " << i;
    EXPECT_EQ(d.vSampling[i], kind.vSampling[i]) << "component " << i;
  }
  EXPECT_EQ(d.progressive, kind.progressive);
  // Its frame is SOF0 (baseline) or SOF2 (progressive, Huffman-coded), and
  // libjpeg reads its scans, each to its end, up to EOI.
  EXPECT_LT(card::testing::FindSegment(bytes, kind.progressive ? 0xC2 : 0xC0), bytes.size());
  EXPECT_EQ(card::testing::CountScans(bytes), kind.scans);
}

INSTANTIATE_TEST_SUITE_P(Card, PictureAsset, testing::ValuesIn(kPictures), [](const testing::TestParamInfo<Picture>& c) {
  std::string name = c.param.file;
  return name.substr(0, name.find('.'));
});

}  // namespace
