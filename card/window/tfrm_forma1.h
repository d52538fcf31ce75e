#pragma once

#include <QString>

#include <array>

#include "card/window/card_layout.h"
#include "card/window/jpeg_source.h"
#include "toolkit/form.h"

class QPushButton;

namespace toolkit {
class Picture;
}  // namespace toolkit

// "Моя визитка": a page of pictures and texts about the author, and a
// carousel of six photos stepped by one button.
class Tfrm_forma1 : public toolkit::Form {
  Q_OBJECT

 public:
  // Its pictures opened from `pictures`, which may hold their decodes begun ahead.
  explicit Tfrm_forma1(card::JpegPictures pictures);

  // Starts decoding the pictures this window shows from the start (see
  // JpegPictures::decodeShownAhead). Only a head start: it never throws, and
  // what stops it stops the window's creation too, which reports it.
  static void DecodeShownPicturesAhead(card::JpegPictures& pictures);

  // One carousel step: the first visible photo of the ring is hidden and the
  // next one shown; with none visible, nothing changes.
  void Bbtn_rightClick();
  void mn_drprojClick();
  void mn_vihodClick();

  // The rest of its controls and menu items are found by their names in the
  // layout tables (graphic, widget, action).
  QPushButton* Bbtn_right;

 private:
  // A screen reader tells which photo of the ring a step brought on show.
  void tellPhotoOnShow(std::size_t photo);

  std::array<toolkit::Picture*, card::kCarouselRing.size()> ring_;  // photo 1 to photo 6
  std::array<QString, card::kCarouselRing.size()> ringNames_;       // what a reader calls each

 signals:
  // "Вернуться в другой проект": the calculator window is to be shown instead.
  void calculatorWindowRequested();
};
