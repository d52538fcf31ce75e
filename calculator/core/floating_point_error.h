#pragma once

#include <stdexcept>
#include <string_view>

namespace calc {

// The conditions the calculator's setting raises; the others pass unnoticed.
enum class FloatingPointCondition {
  Overflow,
  DivisionByZero,
  InvalidOperation,
};

// The message of the error that reports `condition`.
std::string_view MessageOf(FloatingPointCondition condition);

// A floating-point condition that the setting raises; its message is MessageOf's.
class FloatingPointError : public std::runtime_error {
 public:
  explicit FloatingPointError(FloatingPointCondition condition);
  FloatingPointCondition condition() const { return condition_; }

 private:
  FloatingPointCondition condition_;
};

}  // namespace calc
