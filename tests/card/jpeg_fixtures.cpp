/*
 * Makes small JPEGs in memory with libjpeg, counts their scans, and damages them in chosen places.
 * Calls into libjpeg sit in step functions that RunGuarded runs with a plain struct as context,
 * because an error jumps out of them without running destructors; vectors and exceptions stay in
 * the callers. The damaging functions locate marker segments with FindSegment and edit the bytes
 * directly, so the results depend on the segment layout that MakeJpeg produces.
 */
#include "tests/card/jpeg_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

#include "card/jpeg_error_manager.h"

namespace card::testing {
namespace {

// Computes a sample from its position alone, so the same options give the same picture on each
// run. A gradient, a slanted edge of 60 and noise from -12 to 11 are added up. For x = 22, y = 0,
// channel 0 at 23 x 14: gradient 255, edge 60, (315 % 256) = 59, noise 14 - 12, result 61.
std::uint8_t Sample(int x, int y, int channel, const FixtureOptions& o) {
  // The lower bound of 1 avoids a division by zero for a picture one pixel wide or high.
  const int gradient = channel == 0   ? x * 255 / std::max(o.width - 1, 1)
                       : channel == 1 ? y * 255 / std::max(o.height - 1, 1)
                                      : (x + y) * 255 / std::max(o.width + o.height - 2, 1);
  const int edge = (3 * x > 2 * y + o.width / 2) ? 60 : 0;
  const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^
                        (static_cast<unsigned>(channel) * 83492791u);
  const int value = (gradient + edge) % 256 + static_cast<int>(hash % 24) - 12;
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

namespace {

// What the guarded compression steps read and write, as plain data.
struct Compression {
  const FixtureOptions* options;
  JSAMPLE* row;
  // Allocated by libjpeg's memory destination with malloc; MakeJpeg copies it and frees it. `row`,
  // in contrast, belongs to MakeJpeg's vector.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

// Nothing here has a destructor: libjpeg's errors longjmp out of it.
void CompressSteps(jpeg_compress_struct* cinfo, void* context) {
  Compression* job = static_cast<Compression*>(context);
  const FixtureOptions& o = *job->options;
  jpeg_CreateCompress(cinfo, JPEG_LIB_VERSION, sizeof(*cinfo));
  jpeg_mem_dest(cinfo, &job->buffer, &job->size);

  cinfo->image_width = static_cast<JDIMENSION>(o.width);
  cinfo->image_height = static_cast<JDIMENSION>(o.height);
  cinfo->input_components = o.components;
  cinfo->in_color_space = o.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Needs the input colour space set above, and resets quality, sampling, restart interval and
  // scan script, so the settings that follow must stay after it.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, o.quality, TRUE);
  // With the other components at 1 x 1, a luma of 2 x 2 stores one chroma sample for four pixels.
  cinfo->comp_info[0].h_samp_factor = o.lumaH;
  cinfo->comp_info[0].v_samp_factor = o.lumaV;
  for (int c = 1; c < cinfo->num_components; ++c) {
    cinfo->comp_info[c].h_samp_factor = 1;
    cinfo->comp_info[c].v_samp_factor = 1;
  }
  cinfo->restart_interval = o.restartInterval;
  // Coefficient bands, first and last: the DC value 0, then 1 to 5, then 6 to 63, each sent at
  // full precision in one go.
  static const jpeg_scan_info kGreyScans[] = {
      {1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 5, 0, 0}, {1, {0}, 6, 63, 0, 0}};
  if (o.progression == Progression::Simple) jpeg_simple_progression(cinfo);
  if (o.progression == Progression::GreyThreeScans) {
    cinfo->scan_info = kGreyScans;
    cinfo->num_scans = 3;
  }

  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    const int y = static_cast<int>(cinfo->next_scanline);
    for (int x = 0; x < o.width; ++x)
      for (int c = 0; c < o.components; ++c)
        job->row[x * o.components + c] = Sample(x, y, c, o);
    JSAMPROW rows[] = {job->row};
    jpeg_write_scanlines(cinfo, rows, 1);
  }
  // Writes out what is still buffered and only then stores the final address and size in `job`.
  jpeg_finish_compress(cinfo);
}

struct ScanCount {
  const std::vector<std::uint8_t>* jpeg;
  int scans = 0;
};

// Reads every scan of a buffered-image decompression: libjpeg reports
// JPEG_REACHED_SOS at the start of each after the first, where jpeg_read_header stops.
void CountScansSteps(jpeg_decompress_struct* cinfo, void* context) {
  ScanCount* count = static_cast<ScanCount*>(context);
  jpeg_CreateDecompress(cinfo, JPEG_LIB_VERSION, sizeof(*cinfo));
  jpeg_mem_src(cinfo, count->jpeg->data(), static_cast<unsigned long>(count->jpeg->size()));
  jpeg_read_header(cinfo, TRUE);
  // jpeg_read_header has already consumed the first start-of-scan marker, so the loop below will
  // not report it.
  count->scans = 1;
  // Has to be set between reading the header and starting the decompression.
  cinfo->buffered_image = TRUE;
  jpeg_start_decompress(cinfo);
  // A memory source never suspends: at the data's end it supplies an EOI, with a warning.
  for (int status = jpeg_consume_input(cinfo); status != JPEG_REACHED_EOI; status = jpeg_consume_input(cinfo)) {
    if (status == JPEG_REACHED_SOS) ++count->scans;
  }
}

}  // namespace

std::vector<std::uint8_t> MakeJpeg(const FixtureOptions& o) {
  if (o.progression == Progression::GreyThreeScans && o.components != 1) {
    throw std::invalid_argument("the three-scan script is for grey");
  }
  std::vector<JSAMPLE> row(static_cast<std::size_t>(o.width * o.components));
  // Zeroed, so that jpeg_destroy_compress finds no memory manager to release if creation itself
  // failed.
  jpeg_compress_struct cinfo{};
  JpegErrorManager errors{};
  InstallErrorManager(&cinfo, &errors);
  Compression job{&o, row.data()};
  const bool ok = RunGuarded(&errors, CompressSteps, &cinfo, &job);
  jpeg_destroy_compress(&cinfo);
  if (!ok) throw std::runtime_error(std::string("a fixture failed to compress: ") + errors.message);
  std::vector<std::uint8_t> jpeg(job.buffer, job.buffer + job.size);
  std::free(job.buffer);
  return jpeg;
}

// Walks from segment to segment by their lengths and returns the offset of the marker's FF byte,
// or jpeg.size() if it is not found. The walk ends at the start of scan, since coded data has no
// lengths to follow; that marker itself can still be found, as the match is tested first. A
// segment at 2 with length 16 puts the next at 20.
std::size_t FindSegment(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker) {
  std::size_t at = 2;  // past SOI
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    if (jpeg[at + 1] == marker) return at;
    if (jpeg[at + 1] == 0xDA) break;
    at += 2 + (std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
  }
  return jpeg.size();
}

int CountScans(const std::vector<std::uint8_t>& jpeg) {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager errors{};
  InstallErrorManager(&cinfo, &errors);
  ScanCount count{&jpeg};
  // A warning counts as failure, because a cut file gets an artificial end and would otherwise
  // yield a plausible count.
  const bool whole = RunGuarded(&errors, CountScansSteps, &cinfo, &count) && errors.base.num_warnings == 0;
  jpeg_destroy_decompress(&cinfo);
  return whole ? count.scans : -1;
}

void PatchFrameSize(std::vector<std::uint8_t>& jpeg, int width, int height) {
  std::size_t sof = FindSegment(jpeg, 0xC0);
  if (sof == jpeg.size()) sof = FindSegment(jpeg, 0xC2);
  if (sof == jpeg.size()) throw std::invalid_argument("no SOF0 or SOF2");
  // Past the marker, the length and the precision byte come height, then width, high byte first:
  // 60000 is stored as EA 60.
  jpeg[sof + 5] = static_cast<std::uint8_t>(height >> 8);
  jpeg[sof + 6] = static_cast<std::uint8_t>(height);
  jpeg[sof + 7] = static_cast<std::uint8_t>(width >> 8);
  jpeg[sof + 8] = static_cast<std::uint8_t>(width);
}

std::vector<std::uint8_t> WithSecondFrameBeforeEnd(std::vector<std::uint8_t> jpeg) {
  const std::size_t sof = FindSegment(jpeg, 0xC0);
  if (sof == jpeg.size()) throw std::invalid_argument("no SOF0");
  const std::size_t length = 2 + (std::size_t{jpeg[sof + 2]} << 8 | jpeg[sof + 3]);
  // Copied out first, because a vector cannot insert a range of its own elements.
  const std::vector<std::uint8_t> frame(jpeg.begin() + static_cast<std::ptrdiff_t>(sof),
                                        jpeg.begin() + static_cast<std::ptrdiff_t>(sof + length));
  // Goes in front of the two-byte end marker, so libjpeg meets the second frame only after the
  // picture data.
  jpeg.insert(jpeg.end() - 2, frame.begin(), frame.end());
  return jpeg;
}

}  // namespace card::testing
