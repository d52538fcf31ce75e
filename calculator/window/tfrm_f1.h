#pragma once

#include <array>

#include "calculator/window/calculator_layout.h"
#include "toolkit/form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Считалка площади через масштаб": reads its controls into a request for
// ConvertArea and shows the outcome; it does no arithmetic of its own.
class Tfrm_f1 : public toolkit::Form {
  Q_OBJECT

 public:
  Tfrm_f1();

  // "=": the result line, or "=" disabled on a rejection. Throws
  // calc::FloatingPointError (overflow) with every control left as it was.
  void bbtn_rezClick();
  // "Всё заново!": empties the fields, clears every choice, enables "=" and the custom scale.
  void bbtn_clearClick();
  void mn_openClick();
  void mn_avtorClick();
  void mn_exitClick();

  // The controls its handlers and their tests work with; the rest are found
  // by their names in the layout tables (graphic, widget, action).
  QGroupBox* gpx_mastab;
  std::array<QRadioButton*, calc::kScaleChoices.size()> scaleChoices;  // in ScaleTable order
  std::array<QCheckBox*, calc::kUnitChoices.size()> unitChoices;       // in UnitTable order
  QLineEdit *edt_drmas, *edt_vvod, *edt_vivod;
  QPushButton *bbtn_rez, *bbtn_clear;

 signals:
  // "Открыть другой проект" and "Об Авторе": the card window is to be shown instead.
  void cardWindowRequested();
};
