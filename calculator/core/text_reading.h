#pragma once

#include <cstddef>
#include <string_view>

namespace calc {

// A text is read up to its end or its first NUL, whichever comes first.
constexpr std::string_view ReadableText(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// An error position: 0 when the whole text was accepted, else the 1-based
// position of the first character not accepted (length + 1: the text ended
// where more was needed).
using ErrorPosition = std::size_t;

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace calc
