// The card window's pictures are made by tools/card_pictures with floating
// point and the C library's sin, pow, hypot and exp, whose last bits differ
// between processors (x87 on i386, fused multiply-add on arm64) and C
// libraries (Windows'). The committed files come from the g++ build on x86-64
// Linux; there the generator must make exactly them, elsewhere the test exits
// 77 and ctest shows it as skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// Paths of this build, in a source of their own (cmake/BuildPaths.cmake).
extern const char kCardAssetsDir[];
extern const char kCardPicturesTool[];

namespace {

#if defined(CARD_PICTURES_FROM_THIS_BUILD) && defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__)
constexpr bool kSameBitsHere = true;
#else
constexpr bool kSameBitsHere = false;
#endif

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Pictures(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".jpg") names.insert(entry.path().filename().string());
  return names;
}

TEST(CardPictures, GeneratorMakesTheCommittedFiles) {
  const std::filesystem::path committed = kCardAssetsDir;
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
      ("card_pictures_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::remove_all(out);
  ASSERT_EQ(test_support::RunProgram(kCardPicturesTool, {out.string()}), 0);
  const std::set<std::string> expected = Pictures(committed);
  ASSERT_EQ(expected.size(), 10u);
  EXPECT_EQ(Pictures(out), expected);
  for (const std::string& name : expected) {
    const Bytes fresh = ReadAll(out / name), old = ReadAll(committed / name);
    EXPECT_FALSE(fresh.empty()) << name;
    EXPECT_TRUE(fresh == old) << name << " differs from assets/card: " << fresh.size() << " bytes made, "
                              << old.size() << " committed";
  }
  std::filesystem::remove_all(out);
}

}  // namespace

int main(int argc, char** argv) {
  if constexpr (!kSameBitsHere) {
    std::puts("skipped: the committed pictures are the x86-64 Linux g++ build's; here the floating-point drawing differs");
    return 77;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
