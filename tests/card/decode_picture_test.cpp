// The decode_picture tool, run as a user would: what it writes, what it says, how it exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "tests/card/djpeg_reference.h"
#include "tests/card/jpeg_fixtures.h"
#include "tests/support/run_program.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kDecodePicturePath[];

namespace card::testing {
namespace {

// One run of the tool and what it must give. The JPEG comes from a function because the table is
// filled during static initialisation, where an exception from MakeJpeg would end the program
// before a test could run.
struct ToolCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> make;
  Mode mode;
  int exitStatus;
  std::string message;  // all of standard error
};

const FixtureOptions kColour{.width = 23, .height = 14, .lumaH = 2, .lumaV = 2};

// GoogleTest finds this through the argument's type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

// The first two rows decode the same JPEG, so only the --paletted option separates them. The last
// row's file fails after its picture data, which must give status 2 and exactly this message,
// newline included.
const ToolCase kToolCases[] = {
    {"Colour", [] { return MakeJpeg(kColour); }, Mode::Colour, 0, ""},
    {"PalettedColour", [] { return MakeJpeg(kColour); }, Mode::PalettedColour, 0, ""},
    {"Grey", [] { return MakeJpeg({.width = 19, .height = 11, .components = 1}); }, Mode::Grey, 0, ""},
    {"FailsAfterTheRows", [] { return WithSecondFrameBeforeEnd(MakeJpeg(kColour)); }, Mode::Colour, 2,
     "JPEG error #" + std::to_string(JERR_SOF_DUPLICATE) + "\n"},
};

class Tool : public ::testing::TestWithParam<ToolCase> {};

// The tool's standard error lands in the file `errors`, which Text reads back; the result is the
// exit status.
int RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& errors) {
  return test_support::RunProgram(kDecodePicturePath, arguments, errors);
}

// Lines as written in text mode: Windows ends them with "\r\n".
std::string Text(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  std::string text;
  // Only a '\r' directly before '\n' is dropped: "x\r\n" becomes "x\n", while a lone '\r' stays
  // and makes the comparison fail.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += static_cast<char>(bytes[i]);
  return text;
}

TEST_P(Tool, WritesWhatDjpegShows) {
  const ToolCase& c = GetParam();
  const std::vector<std::uint8_t> jpeg = c.make();
  const auto in = TemporaryPath("in.jpg"), out = TemporaryPath("out.pnm"), errors = TemporaryPath("err.txt");
  WriteFile(in, jpeg);
  std::vector<std::string> arguments{in.string(), out.string()};
  // Grey gets no option of its own: the tool must find from the file that one channel is enough,
  // or the channel count below differs from djpeg's.
  if (c.mode == Mode::PalettedColour) arguments.push_back("--paletted");
  EXPECT_EQ(RunTool(arguments, errors), c.exitStatus);
  EXPECT_EQ(Text(errors), c.message);
  // djpeg too writes the rows it decoded before failing.
  const Pnm written = ReadPnm(out), reference = RunDjpeg(jpeg, c.mode);
  EXPECT_EQ(written.width, reference.width);
  EXPECT_EQ(written.height, reference.height);
  EXPECT_EQ(written.channels, reference.channels);
  EXPECT_TRUE(written.samples == reference.samples);
  for (const auto& path : {in, out, errors}) std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Files, Tool, ::testing::ValuesIn(kToolCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ToolRefusal, UnreadableHeaderGivesNoRows) {
  const auto in = TemporaryPath("in.jpg"), out = TemporaryPath("out.pnm"), errors = TemporaryPath("err.txt");
  WriteFile(in, {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
  EXPECT_EQ(RunTool({in.string(), out.string()}, errors), 2);
  EXPECT_EQ(Text(errors), "JPEG error #" + std::to_string(JERR_NO_SOI) + "\n");
  // ReadPnm throws on a missing file or a bad header, so this also requires the tool to write a
  // valid header that announces no rows.
  EXPECT_EQ(ReadPnm(out).height, 0);
  for (const auto& path : {in, out, errors}) std::filesystem::remove(path);
}

TEST(ToolUsage, ErrorsExitOne) {
  // A real picture, so that only the arguments are wrong.
  const auto in = TemporaryPath("in.jpg"), out = TemporaryPath("out.pnm"), errors = TemporaryPath("err.txt");
  WriteFile(in, MakeJpeg(kColour));
  // In turn: no paths, no output path, an unknown option, one argument too many, and an input that
  // does not exist.
  const std::vector<std::vector<std::string>> cases{
      {}, {in.string()}, {in.string(), out.string(), "--bogus"}, {in.string(), out.string(), "--paletted", "extra"},
      {"/no/such/file.jpg", out.string()}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    EXPECT_EQ(RunTool(arguments, errors), 1);
    EXPECT_NE(Text(errors), "");
    // The output must not even be created empty, which is why the removal below leaves it out.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  for (const auto& path : {in, errors}) std::filesystem::remove(path);
}

}  // namespace
}  // namespace card::testing
