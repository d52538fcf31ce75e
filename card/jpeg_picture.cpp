#include "card/jpeg_picture.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <limits>

#include <jpeglib.h>

#include "card/jpeg_error_manager.h"

namespace card {
namespace {

constexpr int kPaletteColours = 236;
// libjpeg's buffers that do not grow with the picture: tables, row groups,
// the quantizer's histogram (128 KiB) and error rows.
constexpr std::uint64_t kFixedMemory = 32u << 20;

// libjpeg's state and ours, as plain data the guarded steps reach through a
// pointer: a longjmp out of them runs no destructor.
struct Decoder {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager errors{};

  Decoder() { InstallErrorManager(&cinfo, &errors); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  // Every path ends here, failed or not; a never-created cinfo has no memory
  // manager and jpeg_destroy_decompress leaves it alone.
  ~Decoder() { jpeg_destroy_decompress(&cinfo); }

  std::string Failure() const { return "JPEG error #" + std::to_string(errors.failureCode); }
};

struct Input {
  const std::uint8_t* data;
  std::size_t size;
};

// Step 1: the decompressor, its source, and the header up to the first scan.
void ReadHeaderStep(jpeg_decompress_struct* cinfo, void* context) {
  const auto* input = static_cast<const Input*>(context);
  jpeg_CreateDecompress(cinfo, JPEG_LIB_VERSION, sizeof(*cinfo));
  // An empty buffer is refused by jpeg_mem_src itself (JERR_INPUT_EMPTY).
  jpeg_mem_src(cinfo, input->data, static_cast<unsigned long>(input->size));
  jpeg_read_header(cinfo, TRUE);
}

// A picture over the limit, in words; empty when it is within.
std::string SizeRefusal(const jpeg_decompress_struct& cinfo, std::uint64_t maxPixels) {
  const std::uint64_t pixels = std::uint64_t{cinfo.image_width} * cinfo.image_height;
  if (pixels <= maxPixels) return {};
  return "Picture too large: " + std::to_string(cinfo.image_width) + " x " +
         std::to_string(cinfo.image_height) + " pixels (at most " + std::to_string(maxPixels) + ")";
}

enum class HeaderOutcome { Broken, TooLarge, Read };

// Reads the header into decoder; failure says why when it is not Read.
HeaderOutcome ReadHeader(Decoder& decoder, std::span<const std::uint8_t> data, std::uint64_t maxPixels,
                         std::string& failure) {
  Input input{data.data(), data.size()};
  if (!RunGuarded(&decoder.errors, ReadHeaderStep, &decoder.cinfo, &input)) {
    failure = decoder.Failure();
    return HeaderOutcome::Broken;
  }
  failure = SizeRefusal(decoder.cinfo, maxPixels);
  return failure.empty() ? HeaderOutcome::Read : HeaderOutcome::TooLarge;
}

void SetDecodeParameters(jpeg_decompress_struct& cinfo, const DecodeOptions& options) {
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  cinfo.buffered_image = FALSE;
  if (cinfo.num_components == 1) {
    // libjpeg takes its one-pass quantizer for a single component.
    cinfo.out_color_space = JCS_GRAYSCALE;
    cinfo.quantize_colors = TRUE;
    cinfo.desired_number_of_colors = kPaletteColours;
    cinfo.dither_mode = JDITHER_FS;
  } else {
    cinfo.out_color_space = JCS_RGB;
    if (options.palettedDisplay) {
      cinfo.quantize_colors = TRUE;
      cinfo.desired_number_of_colors = kPaletteColours;
      cinfo.two_pass_quantize = TRUE;
      cinfo.dither_mode = JDITHER_FS;
    }
  }
  const std::uint64_t bound = JpegMemoryBound(options.maxPixels);
  cinfo.mem->max_memory_to_use = static_cast<long>(
      std::min<std::uint64_t>(bound, static_cast<std::uint64_t>(std::numeric_limits<long>::max())));
}

// Step 2: everything libjpeg allocates for the picture, and for a progressive
// or two-pass decode, all of the input.
void StartStep(jpeg_decompress_struct* cinfo, void*) { jpeg_start_decompress(cinfo); }

struct Rows {
  std::uint8_t* samples;  // room for output_height rows
  std::size_t stride;
  int* rowsDecoded;
};

// Step 3: the rows, straight into the result, then the rest of the file.
void ReadRowsStep(jpeg_decompress_struct* cinfo, void* context) {
  const auto* rows = static_cast<const Rows*>(context);
  // libjpeg hands out at most rec_outbuf_height rows a call (1 or 2); a few
  // more pointers cost nothing.
  constexpr JDIMENSION kBatch = 4;
  JSAMPROW pointers[kBatch];
  while (cinfo->output_scanline < cinfo->output_height) {
    const JDIMENSION first = cinfo->output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(kBatch, cinfo->output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) pointers[i] = rows->samples + (first + i) * rows->stride;
    const JDIMENSION read = jpeg_read_scanlines(cinfo, pointers, count);
    *rows->rowsDecoded += static_cast<int>(read);
    if (read == 0) break;  // cannot happen with a memory source; finishing then fails
  }
  jpeg_finish_decompress(cinfo);
}

void CopyPalette(const jpeg_decompress_struct& cinfo, DecodedPicture& picture) {
  const int count = cinfo.actual_number_of_colors;
  assert(cinfo.colormap != nullptr && count > 0);
  picture.palette.resize(static_cast<std::size_t>(count));
  const bool grey = cinfo.out_color_components == 1;
  for (int i = 0; i < count; ++i) {
    auto& entry = picture.palette[static_cast<std::size_t>(i)];
    for (int c = 0; c < 3; ++c) entry[static_cast<std::size_t>(c)] = cinfo.colormap[grey ? 0 : c][i];
  }
}

}  // namespace

std::uint64_t JpegMemoryBound(std::uint64_t maxPixels) {
  constexpr std::uint64_t kBytesPerPixel = 3 * 2 + 3;
  if (maxPixels > (std::numeric_limits<std::uint64_t>::max() - kFixedMemory) / kBytesPerPixel)
    return std::numeric_limits<std::uint64_t>::max();
  return maxPixels * kBytesPerPixel + kFixedMemory;
}

HeaderResult ReadJpegHeader(std::span<const std::uint8_t> data, std::uint64_t maxPixels) {
  Decoder decoder;
  HeaderResult result;
  if (ReadHeader(decoder, data, maxPixels, result.failure) != HeaderOutcome::Read) return result;
  const jpeg_decompress_struct& cinfo = decoder.cinfo;
  result.header = JpegHeader{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height),
                             cinfo.num_components, cinfo.progressive_mode != FALSE};
  return result;
}

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data, const DecodeOptions& options) {
  DecodedPicture picture;
  Decoder decoder;
  jpeg_decompress_struct& cinfo = decoder.cinfo;

  // 1. The header, and the size limit before anything of the picture's size exists.
  const HeaderOutcome header = ReadHeader(decoder, data, options.maxPixels, picture.failure);
  if (header == HeaderOutcome::Broken) return picture;
  picture.width = static_cast<int>(cinfo.image_width);
  picture.height = static_cast<int>(cinfo.image_height);
  if (header == HeaderOutcome::TooLarge) return picture;

  // 2. The card's parameters, then libjpeg's buffers.
  SetDecodeParameters(cinfo, options);
  if (!RunGuarded(&decoder.errors, StartStep, &cinfo, nullptr)) {
    picture.failure = decoder.Failure();
    return picture;
  }
  picture.width = static_cast<int>(cinfo.output_width);
  picture.height = static_cast<int>(cinfo.output_height);
  picture.format = cinfo.quantize_colors ? PixelFormat::Indexed8 : PixelFormat::Rgb24;
  picture.greyscale = cinfo.out_color_components == 1;
  if (cinfo.quantize_colors) CopyPalette(cinfo, picture);

  // 3. The rows into the result; a fatal error keeps those already read.
  const std::size_t stride = std::size_t{cinfo.output_width} * static_cast<std::size_t>(cinfo.output_components);
  picture.samples.resize(stride * cinfo.output_height);
  Rows rows{picture.samples.data(), stride, &picture.rowsDecoded};
  if (!RunGuarded(&decoder.errors, ReadRowsStep, &cinfo, &rows)) {
    picture.failure = decoder.Failure();
    picture.samples.resize(stride * static_cast<std::size_t>(picture.rowsDecoded));
  }
  return picture;
}

}  // namespace card
