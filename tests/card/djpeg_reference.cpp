/*
 * Obtains reference pictures from the external djpeg program, so that the card's decoder can be
 * compared with it sample by sample. RunDjpeg writes the JPEG to a temporary file, runs djpeg with
 * the options for the mode and parses the PNM it leaves. Displayed brings the card's own result
 * into the same Pnm form. File and format errors are thrown as std::runtime_error.
 */
#include "tests/card/djpeg_reference.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "card/shown_samples.h"
#include "tests/support/run_program.h"

namespace card::testing {

std::vector<std::string> DjpegArguments(Mode mode) {
  switch (mode) {
    case Mode::Colour: return {"-dct", "float", "-pnm"};
    case Mode::Grey: return {"-dct", "float", "-grayscale", "-colors", "236", "-dither", "fs", "-pnm"};
    case Mode::PalettedColour: return {"-dct", "float", "-colors", "236", "-dither", "fs", "-pnm"};
  }
  // Reached only by a value outside the enumeration.
  return {};
}

// The process id keeps test processes that run side by side apart, the counter keeps calls within
// one process apart. Nothing is created here, and removing the file is left to the caller.
std::filesystem::path TemporaryPath(const std::string& stem) {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("card_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + stem);
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Pnm ReadPnm(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  std::istringstream header(std::string(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(64, std::ssize(bytes))));
  std::string magic;
  int maxval = 0;
  Pnm pnm;
  header >> magic >> pnm.width >> pnm.height >> maxval;
  if (!header || (magic != "P5" && magic != "P6") || maxval != 255)
    throw std::runtime_error(path.string() + " is not an 8-bit binary PGM or PPM");
  pnm.channels = magic == "P5" ? 1 : 3;
  // For "P6\n23 14\n255\n" tellg gives 12, just after "255", so the samples start at byte 13 and
  // must number 23 * 14 * 3 = 966.
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;  // one whitespace byte
  pnm.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  const auto expected = static_cast<std::size_t>(pnm.width) * static_cast<std::size_t>(pnm.height) *
                        static_cast<std::size_t>(pnm.channels);
  // Missing and surplus bytes are both refused. Zero rows with no samples pass.
  if (pnm.samples.size() != expected) throw std::runtime_error(path.string() + " has the wrong size");
  return pnm;
}

Pnm RunDjpeg(const std::vector<std::uint8_t>& jpeg, Mode mode, int* status) {
  const std::string djpeg = DJPEG_PATH;
  if (djpeg.empty()) throw std::runtime_error("djpeg was not found at configure time (libjpeg-turbo-progs)");
  const auto in = TemporaryPath("in.jpg"), out = TemporaryPath("out.pnm");
  WriteFile(in, jpeg);
  std::vector<std::string> arguments = DjpegArguments(mode);
  arguments.insert(arguments.end(), {"-outfile", out.string(), in.string()});
  const int exitStatus = test_support::RunProgram(djpeg, arguments);
  if (status) *status = exitStatus;
  // Read whatever the exit status was, since djpeg leaves rows behind after a failure too.
  Pnm pnm = ReadPnm(out);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  return pnm;
}

// The height is the number of rows decoded, so a decode that stopped early compares as a shorter
// picture.
Pnm Displayed(const DecodedPicture& picture, int channels) {
  return {picture.width, picture.rowsDecoded, channels, ShownSamples(picture, channels)};
}

}  // namespace card::testing
