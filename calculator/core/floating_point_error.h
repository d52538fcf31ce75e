#pragma once

#include <stdexcept>
#include <string_view>

namespace calc {

enum class FloatingPointCondition {
  Overflow,
  DivisionByZero,
  InvalidOperation,
  InexactResult,
  Underflow,
  DenormalOperand,
};

struct FloatingPointConditionInfo {
  FloatingPointCondition condition;
  bool raised;  // under the calculator's setting
  std::string_view message;
};

// One row per condition: whether the calculator's setting raises it, and the
// message of the error that reports it.
inline constexpr FloatingPointConditionInfo kFloatingPointConditions[] = {
    {FloatingPointCondition::Overflow, true, "Floating point overflow"},
    {FloatingPointCondition::DivisionByZero, true, "Floating point division by zero"},
    {FloatingPointCondition::InvalidOperation, true, "Invalid floating point operation"},
    {FloatingPointCondition::InexactResult, false, "Invalid floating point operation"},
    {FloatingPointCondition::Underflow, false, "Floating point underflow"},
    {FloatingPointCondition::DenormalOperand, false, "Floating point underflow"},
};

const FloatingPointConditionInfo& InfoOf(FloatingPointCondition condition);

// A floating-point condition that the setting raises; its message is the table's text.
class FloatingPointError : public std::runtime_error {
 public:
  explicit FloatingPointError(FloatingPointCondition condition);
  FloatingPointCondition condition() const { return condition_; }

 private:
  FloatingPointCondition condition_;
};

}  // namespace calc
