// The card window's JPEG pictures: each has the size and JPEG kind the window
// expects. That the generator still makes them is picture_generator_test.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>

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

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void KeepMessage(j_common_ptr cinfo) {
  (*cinfo->err->format_message)(cinfo, reinterpret_cast<ErrorManager*>(cinfo->err)->message);
}
extern "C" void Abandon(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Nothing with a destructor lives here: libjpeg's errors longjmp out.
bool DecodeSteps(jpeg_decompress_struct* cinfo, ErrorManager* errors, const Bytes* bytes, Decoded* out) {
  if (setjmp(errors->jump)) return false;
  // 1. Source and header.
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, bytes->data(), static_cast<unsigned long>(bytes->size()));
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
  return true;
}

Decoded Decode(const Bytes& bytes) {
  Decoded out;
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Abandon;
  errors.base.output_message = KeepMessage;
  out.ok = DecodeSteps(&cinfo, &errors, &bytes, &out);
  if (!out.ok) out.error = errors.message;
  jpeg_destroy_decompress(&cinfo);
  return out;
}

// The file's marker segments, walked without libjpeg.
struct Markers {
  std::string error;  // empty when the walk reached EOI
  int frameMarker = 0;  // 0xC0 baseline, 0xC2 progressive...
  int scans = 0;
};

Markers WalkMarkers(const Bytes& b) {
  Markers m;
  if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xD8) {
    m.error = "no SOI";
    return m;
  }
  std::size_t i = 2;
  while (i < b.size()) {
    if (b[i] != 0xFF) {
      m.error = "no marker at " + std::to_string(i);
      return m;
    }
    while (i < b.size() && b[i] == 0xFF) ++i;  // fill bytes may come before any marker
    if (i == b.size()) break;
    const int marker = b[i++];
    if (marker == 0xD9) return m;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows these
    if (i + 2 > b.size()) break;
    const std::size_t length = static_cast<std::size_t>(b[i]) << 8 | b[i + 1];
    if (length < 2 || i + length > b.size()) break;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) m.frameMarker = marker;
    i += length;
    if (marker != 0xDA) continue;
    ++m.scans;
    // Entropy-coded data runs to the first 0xFF that is neither stuffing
    // (0xFF00) nor a restart marker (0xFFD0 to 0xFFD7).
    while (i + 1 < b.size() && !(b[i] == 0xFF && b[i + 1] != 0x00 && (b[i + 1] < 0xD0 || b[i + 1] > 0xD7))) {
      i += b[i] == 0xFF ? 2u : 1u;
    }
    if (i + 1 >= b.size()) break;
  }
  m.error = "truncated at " + std::to_string(i);
  return m;
}

struct WalkCase {
  const char* name;
  Bytes bytes;
  int scans;
  bool complete;
};

// Hand-made streams: only the marker structure matters to the walk. The scan
// header is a minimal SOS segment; what follows it stands for coded data.
Bytes Stream(std::initializer_list<Bytes> parts) {
  Bytes out{0xFF, 0xD8};
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
const Bytes kSos{0xFF, 0xDA, 0x00, 0x03, 0x00};
const Bytes kEoi{0xFF, 0xD9};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class MarkerWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(MarkerWalk, CountsScans) {
  const Markers m = WalkMarkers(GetParam().bytes);
  EXPECT_EQ(m.scans, GetParam().scans);
  EXPECT_EQ(m.error.empty(), GetParam().complete) << m.error;
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, MarkerWalk,
    testing::Values(
        WalkCase{"one_scan", Stream({kSos, {0x12, 0x34}, kEoi}), 1, true},
        WalkCase{"stuffed_ff_is_data", Stream({kSos, {0xFF, 0x00, 0xDA, 0xFF, 0x00}, kEoi}), 1, true},
        WalkCase{"restart_markers_stay_in_the_scan", Stream({kSos, {0x01, 0xFF, 0xD0, 0xDA, 0xFF, 0xD7, 0x02}, kEoi}), 1, true},
        WalkCase{"fill_bytes_before_next_scan", Stream({kSos, {0x01, 0xFF, 0xFF}, kSos, {0x02}, kEoi}), 2, true},
        WalkCase{"tables_between_scans", Stream({kSos, {0x01}, {0xFF, 0xC4, 0x00, 0x04, 0xFF, 0xDA}, kSos, {0x02}, kEoi}), 2, true},
        WalkCase{"truncated_scan", Stream({kSos, {0x01, 0x02}}), 1, false},
        WalkCase{"segment_longer_than_file", Stream({{0xFF, 0xE0, 0x00, 0x40, 0x00}}), 0, false}),
    [](const testing::TestParamInfo<WalkCase>& c) { return std::string(c.param.name); });

class PictureAsset : public testing::TestWithParam<Picture> {};

TEST_P(PictureAsset, HasItsSizeAndKind) {
  const Picture& p = GetParam();
  const Kind& kind = *p.kind;
  const Bytes bytes = ReadAll(std::filesystem::path(CARD_ASSETS_DIR) / p.file);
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
  const Markers m = WalkMarkers(bytes);
  EXPECT_EQ(m.error, "");
  EXPECT_EQ(m.frameMarker, kind.progressive ? 0xC2 : 0xC0);
  EXPECT_EQ(m.scans, kind.scans);
}

INSTANTIATE_TEST_SUITE_P(Card, PictureAsset, testing::ValuesIn(kPictures), [](const testing::TestParamInfo<Picture>& c) {
  std::string name = c.param.file;
  return name.substr(0, name.find('.'));
});

}  // namespace
