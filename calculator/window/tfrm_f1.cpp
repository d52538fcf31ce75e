#include "calculator/window/tfrm_f1.h"

#include <QByteArray>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "calculator/core/area_conversion.h"
#include "calculator/window/calculator_layout.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/push_button.h"

namespace {

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

Tfrm_f1::Tfrm_f1() : toolkit::Form(calc::CalculatorForm(), calc::CalculatorControls(), calc::CalculatorMenus()) {
  gpx_mastab = widget<QGroupBox>("gpx_mastab");
  for (std::size_t i = 0; i < scaleChoices.size(); ++i) scaleChoices[i] = widget<QRadioButton>(calc::kScaleChoices[i].control);
  for (std::size_t i = 0; i < unitChoices.size(); ++i) unitChoices[i] = widget<QCheckBox>(calc::kUnitChoices[i].control);
  edt_drmas = widget<QLineEdit>("edt_drmas");
  edt_vvod = widget<QLineEdit>("edt_vvod");
  edt_vivod = widget<QLineEdit>("edt_vivod");
  bbtn_rez = widget<QPushButton>("bbtn_rez");
  bbtn_clear = widget<QPushButton>("bbtn_clear");

  onClicked("bbtn_rez", [this] { bbtn_rezClick(); });
  onClicked("bbtn_clear", [this] { bbtn_clearClick(); });
  onTriggered("mn_open", [this] { mn_openClick(); });
  onTriggered("mn_avtor", [this] { mn_avtorClick(); });
  onTriggered("mn_exit", [this] { mn_exitClick(); });
  // nm_info has no handler: choosing it does nothing.
  // Enter in either input field presses "=", as on any calculator.
  toolkit::PressOnEnter(*edt_vvod, *bbtn_rez);
  toolkit::PressOnEnter(*edt_drmas, *bbtn_rez);
}

void Tfrm_f1::bbtn_rezClick() {
  const QByteArray areaText = edt_vvod->text().toUtf8();
  const QByteArray scaleText = edt_drmas->text().toUtf8();
  calc::AreaRequest request{View(areaText), View(scaleText), std::nullopt, {}};
  for (std::size_t i = 0; i < scaleChoices.size(); ++i) {
    if (scaleChoices[i]->isChecked()) request.chosenScale = i;
  }
  for (std::size_t i = 0; i < unitChoices.size(); ++i) request.chosenUnits[i] = unitChoices[i]->isChecked();

  const calc::AreaOutcome outcome = calc::ConvertArea(request);  // an overflow leaves here, before any change
  // A screen reader tells the outcome without the focus moving to it.
  if (outcome.kind == calc::AreaOutcome::Kind::Rejected) {
    bbtn_rez->setEnabled(false);
    announce(QStringLiteral("Кнопка «=» недоступна"));
    return;
  }
  if (outcome.disableCustomScale) edt_drmas->setEnabled(false);
  edt_vivod->setText(QString::fromUtf8(outcome.resultLine.data(), static_cast<qsizetype>(outcome.resultLine.size())));
  edt_vivod->setCursorPosition(0);  // a long line shows from its start
  announce(edt_vivod->text());
}

void Tfrm_f1::bbtn_clearClick() {
  edt_vvod->clear();
  edt_vivod->clear();
  edt_drmas->clear();
  for (QCheckBox* box : unitChoices) box->setChecked(false);  // clearing runs nothing: no order shows
  for (QRadioButton* choice : scaleChoices) {
    // A group's radio buttons cannot be cleared by a click; only here.
    choice->setAutoExclusive(false);
    choice->setChecked(false);
    choice->setAutoExclusive(true);
  }
  bbtn_rez->setEnabled(true);
  // A conversion at a preset scale disabled the custom scale; a fresh start brings it back.
  edt_drmas->setEnabled(true);
}

void Tfrm_f1::mn_openClick() { emit cardWindowRequested(); }

void Tfrm_f1::mn_avtorClick() { mn_openClick(); }

void Tfrm_f1::mn_exitClick() { close(); }  // not the main window: closing hides it
