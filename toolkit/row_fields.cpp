/*
 * Checks a control row against a table of rules, each pairing a test of whether the row sets a
 * field with a bit set of the kinds that may take it. CheckRowFields walks the table in order and
 * throws at the first field set on a kind outside its set, so a row with several misplaced fields
 * reports only the earliest in the table.
 */
#include "toolkit/row_fields.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace toolkit {
namespace {

using Kinds = unsigned;
// Each kind becomes the bit at its enumerator's value: kinds valued 0 and 2 would give 1 | 4 = 5.
// Values must stay below the number of bits in Kinds, or the shift is undefined.
constexpr Kinds Of(std::initializer_list<ControlKind> kinds) {
  Kinds set = 0;
  for (const ControlKind kind : kinds) set |= 1u << static_cast<unsigned>(kind);
  return set;
}
constexpr Kinds kWidgets = Of({ControlKind::GroupBox, ControlKind::RadioButton, ControlKind::CheckBox,
                               ControlKind::Edit, ControlKind::Button});

struct FieldRule {
  const char* field;
  // Tests the value, not whether the table mentioned the field: a false flag, an empty caption or
  // a negative tabOrder counts as not given and passes for every kind.
  bool (*given)(const ControlRow&);
  Kinds appliesTo;
};

// The fields that only some kinds take; name, parent, box, hidden and the
// accessible name apply to every kind.
constexpr FieldRule kRules[] = {
    {"caption", [](const ControlRow& r) { return !r.caption.empty(); },
     Of({ControlKind::Label, ControlKind::GroupBox, ControlKind::RadioButton, ControlKind::CheckBox,
         ControlKind::Button})},
    {"font", [](const ControlRow& r) { return r.font.has_value(); }, kWidgets | Of({ControlKind::Label})},
    {"background", [](const ControlRow& r) { return r.background.has_value(); },
     Of({ControlKind::Label, ControlKind::GroupBox, ControlKind::RadioButton, ControlKind::CheckBox,
         ControlKind::Edit})},
    {"transparent", [](const ControlRow& r) { return r.transparent; }, Of({ControlKind::Label, ControlKind::Picture})},
    {"wordWrap", [](const ControlRow& r) { return r.wordWrap; }, Of({ControlKind::Label, ControlKind::Button})},
    {"autoSize", [](const ControlRow& r) { return r.autoSize; }, Of({ControlKind::Label, ControlKind::Picture})},
    {"readOnly", [](const ControlRow& r) { return r.readOnly; }, Of({ControlKind::Edit})},
    {"tabOrder", [](const ControlRow& r) { return r.tabOrder >= 0; }, kWidgets},
    {"pointingHand", [](const ControlRow& r) { return r.pointingHand; }, kWidgets},
    {"picture", [](const ControlRow& r) { return !r.picture.resource.empty() || static_cast<bool>(r.picture.open); },
     Of({ControlKind::Picture})},
    {"placement",
     [](const ControlRow& r) { return r.placement.center || r.placement.proportional || r.placement.stretch; },
     Of({ControlKind::Picture})},
    {"decoration", [](const ControlRow& r) { return r.decoration; }, Of({ControlKind::Label, ControlKind::Picture})},
    {"labelledBy", [](const ControlRow& r) { return !r.labelledBy.empty(); }, Of({ControlKind::Edit})},
};

const char* KindWithArticle(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "a label";
    case ControlKind::Picture: return "a picture";
    case ControlKind::GroupBox: return "a group box";
    case ControlKind::RadioButton: return "a radio button";
    case ControlKind::CheckBox: return "a check box";
    case ControlKind::Edit: return "an edit field";
    case ControlKind::Button: return "a button";
  }
  // Reached only by a value that no case names; with no default label, compilers can warn when a
  // new kind lacks its case.
  return "a control";
}

}  // namespace

void CheckRowFields(const ControlRow& row) {
  for (const FieldRule& rule : kRules) {
    // The kind is a single bit here, so the AND is zero exactly when the rule's set lacks it.
    if (rule.given(row) && (rule.appliesTo & Of({row.kind})) == 0) {
      throw std::logic_error(std::string(rule.field) + " does not apply to " + std::string(row.name) + ", " +
                             KindWithArticle(row.kind));
    }
  }
}

}  // namespace toolkit
