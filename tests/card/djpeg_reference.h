#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "card/jpeg_picture.h"

namespace card::testing {

// A binary PGM (1 channel) or PPM (3 channels), maxval 255.
struct Pnm {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> samples;
};

// How djpeg is asked to decode as the card does. djpeg's defaults already
// are fancy upsampling, block smoothing and two-pass quantization.
enum class Mode { Colour, Grey, PalettedColour };
std::vector<std::string> DjpegArguments(Mode mode);

// Runs djpeg (the path CMake found, of the libjpeg the test is built with) on `jpeg` and reads what it wrote. The
// exit status goes to *status: djpeg returns 2 after warnings and 1 after a
// fatal error, having written the rows decoded by then.
Pnm RunDjpeg(const std::vector<std::uint8_t>& jpeg, Mode mode, int* status = nullptr);

Pnm ReadPnm(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh file name in the test's temporary folder.
std::filesystem::path TemporaryPath(const std::string& stem);

// The card's result as it is shown: palette indices replaced by their
// colours, `channels` of them (1 for grey, 3 for colour).
Pnm Displayed(const DecodedPicture& picture, int channels);

}  // namespace card::testing
