// The card's decode beside its floor: bare libjpeg-turbo with the same
// parameters into a buffer made once. The card should stay within 1.05x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <malloc.h>

#include <jpeglib.h>

#include "card/jpeg_picture.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kCardAssetsDir[];

namespace {

// The same decode as the card's, libjpeg's default error handling (a valid
// picture never fails), into `out`, which holds the whole picture.
void FloorDecode(const std::vector<std::uint8_t>& jpeg, bool paletted, std::vector<std::uint8_t>& out) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  if (cinfo.num_components == 1 || paletted) {
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    cinfo.quantize_colors = TRUE;
    cinfo.desired_number_of_colors = 236;
    cinfo.two_pass_quantize = TRUE;
    cinfo.dither_mode = JDITHER_FS;
  } else {
    cinfo.out_color_space = JCS_RGB;
  }
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = std::size_t{cinfo.output_width} * static_cast<std::size_t>(cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + cinfo.output_scanline * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

void BM_Card(benchmark::State& state, const std::vector<std::uint8_t>& jpeg, bool paletted) {
  for (auto _ : state) benchmark::DoNotOptimize(card::DecodeJpeg(jpeg, {.palettedDisplay = paletted}));
}

void BM_Floor(benchmark::State& state, const std::vector<std::uint8_t>& jpeg, bool paletted) {
  const card::DecodedPicture reference = card::DecodeJpeg(jpeg, {.palettedDisplay = paletted});
  std::vector<std::uint8_t> out(reference.samples.size());
  for (auto _ : state) {
    FloorDecode(jpeg, paletted, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (out != reference.samples) state.SkipWithError("the floor decodes differently from the card");
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Pictures() {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pictures;
  const std::filesystem::path folder = kCardAssetsDir;
  std::vector<std::filesystem::path> paths;
  if (std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".jpg") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    pictures.emplace_back(path.filename().string(),
                          std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}});
  }
  return pictures;
}

// benchmark_main runs the registered benchmarks; register before it starts.
const bool kRegistered = [] {
  // The card returns a fresh buffer each time; freed at the top of the heap it
  // makes glibc hand the pages back, and the next decode faults all of
  // libjpeg's memory in again (10 MB, 40 ms under this VM's paging). Keeping
  // the heap compares the decodes, not glibc's trimming.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  static const auto pictures = Pictures();
  for (const auto& [name, jpeg] : pictures) {
    for (const bool paletted : {false, true}) {
      const std::string suffix = name + (paletted ? "/paletted" : "");
      benchmark::RegisterBenchmark(("BM_Card/" + suffix).c_str(), BM_Card, jpeg, paletted)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_Floor/" + suffix).c_str(), BM_Floor, jpeg, paletted)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
