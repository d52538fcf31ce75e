// Draws the card window's ten pictures and writes them as JPEG files into the
// folder given. Same bytes on every run: the drawing has no clock and only
// fixed-seed randomness, and libjpeg's integer DCT is exact.
#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "jpeg_writer.h"
#include "scenes.h"

namespace {

using card::JpegKind;

struct Picture {
  const char* file;
  int width, height;
  JpegKind kind;
  void (*draw)(card::Canvas&);
};

constexpr int kQuality = 88;

// Each scene gets only the canvas, so the size must be right before draw runs. DrawPortrait uses
// fixed coordinates, with its face centred at x = 122.5, half of 245; changing a size here means
// changing such a scene as well.
constexpr Picture kPictures[] = {
    {"fon.jpg", 958, 903, JpegKind::kBaselineColour, card::DrawSky},
    {"niz.jpg", 1199, 864, JpegKind::kBaselineColour, card::DrawMeadow},
    {"me.jpg", 245, 276, JpegKind::kBaselineColour, card::DrawPortrait},
    {"parodia.jpg", 1000, 1465, JpegKind::kProgressiveGrey, card::DrawCaricature},
    {"photo1.jpg", 1000, 1529, JpegKind::kProgressiveColour, card::DrawSunset},
    {"photo2.jpg", 904, 1412, JpegKind::kProgressiveColour, card::DrawMountain},
    {"photo3.jpg", 1000, 750, JpegKind::kProgressiveColour, card::DrawForest},
    {"photo4.jpg", 1000, 750, JpegKind::kProgressiveColour, card::DrawNightCity},
    {"photo5.jpg", 1000, 668, JpegKind::kProgressiveColour, card::DrawFlowerField},
    {"photo6.jpg", 1000, 748, JpegKind::kProgressiveColour, card::DrawLake},
};

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and because buffered
  // bytes may fail to reach the disk only at this point.
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    // 2 marks wrong usage, 1 a failure while working.
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // With the error_code overload a failure is reported below instead of thrown; a folder that
  // already exists is no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  for (const Picture& picture : kPictures) {
    card::Canvas canvas(picture.width, picture.height, card::Colour{1, 1, 1});
    picture.draw(canvas);
    const card::Encoded encoded = card::EncodeJpeg(canvas, picture.kind, kQuality);
    const std::filesystem::path path = folder / picture.file;
    // Empty bytes are EncodeJpeg's sign of failure. The first failure ends the run, and pictures
    // already written stay in the folder.
    if (encoded.bytes.empty()) {
      std::fprintf(stderr, "%s: %s\n", picture.file, encoded.error.c_str());
      return 1;
    }
    if (!WriteFile(path, encoded.bytes)) {
      std::perror(path.string().c_str());
      return 1;
    }
  }
  return 0;
}
