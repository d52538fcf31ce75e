#include "jpeg_writer.h"

#include <cassert>
#include <cstdlib>
#include <span>

#include <jpeglib.h>

#include "card/jpeg_error_manager.h"

namespace card {

namespace {

// Component 0 is luma; chroma goes whole in one scan each, luma in four bands.
constexpr jpeg_scan_info kColourScans[] = {
    {3, {0, 1, 2, 0}, 0, 0, 0, 0},  {1, {0, 0, 0, 0}, 1, 5, 0, 0},   {1, {2, 0, 0, 0}, 1, 63, 0, 0},
    {1, {1, 0, 0, 0}, 1, 63, 0, 0}, {1, {0, 0, 0, 0}, 6, 14, 0, 0},  {1, {0, 0, 0, 0}, 15, 32, 0, 0},
    {1, {0, 0, 0, 0}, 33, 63, 0, 0},
};
constexpr jpeg_scan_info kGreyScans[] = {
    {1, {0, 0, 0, 0}, 0, 0, 0, 0},
    {1, {0, 0, 0, 0}, 1, 5, 0, 0},
    {1, {0, 0, 0, 0}, 6, 63, 0, 0},
};

// What the guarded steps read and write, as plain data behind a pointer.
struct Job {
  const Canvas* canvas;
  const std::uint8_t* samples;
  JpegKind kind;
  int quality;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

// Nothing here has a destructor: libjpeg's errors longjmp out of it.
void CompressSteps(jpeg_compress_struct* cinfo, void* context) {
  Job* job = static_cast<Job*>(context);
  // 1. Allocate and point at the destination.
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, &job->buffer, &job->size);
  // 2. Describe the samples.
  const bool grey = job->kind == JpegKind::kProgressiveGrey;
  cinfo->image_width = static_cast<JDIMENSION>(job->canvas->width());
  cinfo->image_height = static_cast<JDIMENSION>(job->canvas->height());
  cinfo->input_components = grey ? 1 : 3;
  cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // 3. Parameters; the defaults already write JFIF with 8-bit samples.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, job->quality, TRUE);
  cinfo->dct_method = JDCT_ISLOW;  // exact integer arithmetic: the same bytes on every machine
  cinfo->optimize_coding = TRUE;
  for (int i = 0; i < cinfo->num_components; ++i) {
    cinfo->comp_info[i].h_samp_factor = i == 0 && !grey ? 2 : 1;
    cinfo->comp_info[i].v_samp_factor = i == 0 && !grey ? 2 : 1;
  }
  if (job->kind != JpegKind::kBaselineColour) {
    const std::span<const jpeg_scan_info> scans =
        grey ? std::span<const jpeg_scan_info>(kGreyScans) : std::span<const jpeg_scan_info>(kColourScans);
    cinfo->scan_info = scans.data();
    cinfo->num_scans = static_cast<int>(scans.size());
  }
  // 4. Rows, top down.
  jpeg_start_compress(cinfo, TRUE);
  const auto rowBytes = static_cast<std::size_t>(job->canvas->width()) * static_cast<std::size_t>(cinfo->input_components);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(job->samples + cinfo->next_scanline * rowBytes);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  // 5. Finish; the buffer now holds the whole file.
  jpeg_finish_compress(cinfo);
}

}  // namespace

Encoded EncodeJpeg(const Canvas& canvas, JpegKind kind, int quality) {
  assert(quality >= 1 && quality <= 100);
  const std::vector<std::uint8_t> samples = kind == JpegKind::kProgressiveGrey ? canvas.Grey8() : canvas.Rgb8();
  jpeg_compress_struct cinfo{};
  JpegErrorManager errors{};
  InstallErrorManager(&cinfo, &errors);
  Job job{&canvas, samples.data(), kind, quality};
  const bool ok = RunGuarded(&errors, CompressSteps, &cinfo, &job);
  jpeg_destroy_compress(&cinfo);
  Encoded result;
  if (!ok) {
    // libjpeg may have grown and freed the buffer without telling us; leaking
    // it once is safe, freeing it is not.
    result.error = errors.message;
    return result;
  }
  result.bytes.assign(job.buffer, job.buffer + job.size);
  std::free(job.buffer);
  return result;
}

}  // namespace card
