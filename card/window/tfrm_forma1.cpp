#include "card/window/tfrm_forma1.h"

#include <QPushButton>

#include "card/window/card_layout.h"
#include "toolkit/accessibility.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

Tfrm_forma1::Tfrm_forma1(card::JpegPictures pictures)
    : toolkit::Form(card::CardForm(), card::CardControls(pictures.opener()), card::CardMenus()) {
  Bbtn_right = widget<QPushButton>("Bbtn_right");
  for (std::size_t i = 0; i < ring_.size(); ++i) ring_[i] = graphic<toolkit::Picture>(card::kCarouselRing[i]);

  onClicked("Bbtn_right", [this] { Bbtn_rightClick(); });
  onTriggered("mn_drproj", [this] { mn_drprojClick(); });
  onTriggered("mn_vihod", [this] { mn_vihodClick(); });
}

void Tfrm_forma1::DecodeShownPicturesAhead(card::JpegPictures& pictures) {
  try {
    pictures.decodeShownAhead(card::CardControls({}));
  } catch (...) {
  }
}

void Tfrm_forma1::Bbtn_rightClick() {
  for (std::size_t i = 0; i < ring_.size(); ++i) {
    if (!ring_[i]->isVisible()) continue;
    ring_[i]->setVisible(false);
    toolkit::Picture& next = *ring_[(i + 1) % ring_.size()];
    next.setVisible(true);
    tellPhotoOnShow(next);
    return;
  }
}

// The button's drawn caption stays as it is.
void Tfrm_forma1::tellPhotoOnShow(const toolkit::Picture& photo) {
  surface()->graphics().announce(QStringLiteral("%1 из %2").arg(toolkit::ReadersNameOf(photo)).arg(ring_.size()));
}

void Tfrm_forma1::mn_drprojClick() { emit calculatorWindowRequested(); }

void Tfrm_forma1::mn_vihodClick() { close(); }  // the main window: closing it ends the program
