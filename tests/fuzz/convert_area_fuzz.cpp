#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calculator/core/area_conversion.h"
#include "calculator/core/floating_point_error.h"
#include "tests/support/mpfr_number_text.h"

// Input: one byte of choices (scale in the low bits), two of ticked units,
// then the area text and the scale text split at the first byte 0xFF.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  calc::AreaRequest request;
  const unsigned scale = data[0] % 8;
  if (scale < calc::ScaleTable.size()) request.chosenScale = scale;
  const unsigned units = data[1] | (static_cast<unsigned>(data[2]) << 8);
  for (std::size_t i = 0; i < calc::UnitTable.size(); ++i) request.chosenUnits[i] = ((units >> i) & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::size_t split = rest.find('\xFF');
  request.areaText = rest.substr(0, split);
  request.scaleText = split == std::string_view::npos ? std::string_view{} : rest.substr(split + 1);
  using Reference = calc::testing::MpfrAreaOutcome::Kind;
  const calc::testing::MpfrAreaOutcome reference = calc::testing::MpfrConvertArea(request);
  auto differs = [&](const char* what) {
    std::fprintf(stderr, "ConvertArea: %s; MPFR: kind %d, \"%s\"\n", what, static_cast<int>(reference.kind),
                 reference.resultLine.c_str());
    std::abort();
  };
  try {
    const calc::AreaOutcome outcome = calc::ConvertArea(request);
    if (outcome.kind == calc::AreaOutcome::Kind::Rejected && !outcome.resultLine.empty()) std::abort();
    if (outcome.kind == calc::AreaOutcome::Kind::Converted && outcome.resultLine.empty()) std::abort();
    // Nine pieces of at most 255 characters and a suffix, and eight "=".
    if (outcome.resultLine.size() > 9 * (255 + 40) + 8) std::abort();
    // The rules done again with MPFR, step by step, give the same outcome.
    if (outcome.kind == calc::AreaOutcome::Kind::Rejected ? reference.kind != Reference::Rejected
                                                          : reference.kind != Reference::Converted ||
                                                                outcome.resultLine != reference.resultLine ||
                                                                outcome.disableCustomScale != reference.disableCustomScale) {
      differs(("ours \"" + outcome.resultLine + "\"").c_str());
    }
  } catch (const calc::FloatingPointError& error) {
    if (error.condition() != calc::FloatingPointCondition::Overflow) std::abort();
    if (reference.kind != Reference::Overflow) differs("overflow where MPFR has none");
  }
  return 0;
}
