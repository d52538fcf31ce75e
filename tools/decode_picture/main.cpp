// decode_picture IN.jpg OUT.pnm [--paletted]: decodes a file exactly as the
// card does and writes what it would show, as binary PPM (colour) or PGM
// (greyscale), only the rows decoded when it fails. Exits 2 on a failure,
// with its message on standard error; 1 on a usage or file error.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "card/jpeg_picture.h"
#include "card/shown_samples.h"

namespace {

bool WritePnm(const char* path, const card::DecodedPicture& picture) {
  const int channels = picture.greyscale ? 1 : 3;
  const std::vector<std::uint8_t> samples = card::ShownSamples(picture, channels);
  std::ofstream out(path, std::ios::binary);
  out << (channels == 1 ? "P5" : "P6") << '\n'
      << picture.width << ' ' << picture.rowsDecoded << "\n255\n";
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const bool paletted = argc == 4 && std::string_view(argv[3]) == "--paletted";
  if (argc != 3 && !paletted) {
    std::fprintf(stderr, "usage: decode_picture IN.jpg OUT.pnm [--paletted]\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "decode_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const card::DecodedPicture picture = card::DecodeJpeg(data, {.palettedDisplay = paletted});
  if (!WritePnm(argv[2], picture)) {
    std::fprintf(stderr, "decode_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  if (!picture.failure.empty()) {
    std::fprintf(stderr, "%s\n", picture.failure.c_str());
    return 2;
  }
  return 0;
}
