#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "calculator/window/tfrm_f1.h"

// Everything a user can see change in the calculator, to tell that nothing did.
struct CalculatorState {
  QString area, scale, result;
  bool equalsEnabled, scaleFieldEnabled;
  QList<bool> choices;  // the six scales, then the nine units
  bool operator==(const CalculatorState&) const = default;
};

inline CalculatorState StateOf(const Tfrm_f1& w) {
  CalculatorState s{w.edt_vvod->text(), w.edt_drmas->text(), w.edt_vivod->text(), w.bbtn_rez->isEnabled(),
                    w.edt_drmas->isEnabled(), {}};
  for (auto* b : w.scaleChoices) s.choices.append(b->isChecked());
  for (auto* b : w.unitChoices) s.choices.append(b->isChecked());
  return s;
}
