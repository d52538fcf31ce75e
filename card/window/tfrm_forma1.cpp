/*
 * Builds the card window from its layout tables, connects the button and two menu items, and steps
 * the photo ring. The ring's position is not stored: each step reads it from which photo is
 * visible. The menu handlers only emit a signal or close the window.
 */
#include "card/window/tfrm_forma1.h"

#include <QPushButton>

#include <algorithm>
#include <variant>

#include "card/window/card_layout.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace {

// What a reader calls each photo of the ring, as its row names it.
std::array<QString, card::kCarouselRing.size()> RingNames() {
  std::array<QString, card::kCarouselRing.size()> names;
  for (const toolkit::ControlRow& control : card::CardControls({})) {
    const auto* row = std::get_if<toolkit::PictureRow>(&control);
    // A row that is no picture gets the end iterator, so the test below skips it together with
    // pictures outside the ring.
    const auto photo = row != nullptr ? std::ranges::find(card::kCarouselRing, row->name) : card::kCarouselRing.end();
    if (photo == card::kCarouselRing.end()) continue;
    names[static_cast<std::size_t>(photo - card::kCarouselRing.begin())] =
        QString::fromUtf8(row->accessibleName.data(), static_cast<qsizetype>(row->accessibleName.size()));
  }
  return names;
}

}  // namespace

// The base class creates the controls first; the lookups by name in the body depend on that.
Tfrm_forma1::Tfrm_forma1(card::JpegPictures pictures)
    : toolkit::Form(card::CardForm(), card::CardControls(pictures.opener()), card::CardMenus()),
      ringNames_(RingNames()) {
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
    // Wraps round: from photo 6, (5 + 1) % 6 is 0, photo 1. Without the return below, the loop
    // would meet the photo just shown and step again.
    const std::size_t next = (i + 1) % ring_.size();
    ring_[next]->setVisible(true);
    tellPhotoOnShow(next);
    return;
  }
}

// The button's drawn caption stays as it is.
void Tfrm_forma1::tellPhotoOnShow(std::size_t photo) {
  // Index 1 is announced as "Фото 2 из 6".
  announce(QStringLiteral("%1 из %2").arg(ringNames_[photo]).arg(ring_.size()));
}

void Tfrm_forma1::mn_drprojClick() { emit calculatorWindowRequested(); }

void Tfrm_forma1::mn_vihodClick() { close(); }  // the main window: closing it ends the program
