#include "card/window/tfrm_forma1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "card/window/card_layout.h"
#include "toolkit/accessibility.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

Tfrm_forma1::Tfrm_forma1(card::JpegPictures pictures)
    : toolkit::Form(card::CardForm(), card::CardControls(pictures.opener()), card::CardMenus()) {
  lbl_title = graphic<toolkit::Label>("lbl_title");
  lbl_close = graphic<toolkit::Label>("lbl_close");
  Img_me = graphic<toolkit::Picture>("Img_me");
  lbl_GoodBad = graphic<toolkit::Label>("lbl_GoodBad");
  lbl_Biograf = graphic<toolkit::Label>("lbl_Biograf");
  img_Parodia = graphic<toolkit::Picture>("img_Parodia");
  lbl_school = graphic<toolkit::Label>("lbl_school");
  lbl_Mistic = graphic<toolkit::Label>("lbl_Mistic");
  lbl_Fish = graphic<toolkit::Label>("lbl_Fish");
  lbl_music = graphic<toolkit::Label>("lbl_music");
  lbl_Iam = graphic<toolkit::Label>("lbl_Iam");
  lbl_open = graphic<toolkit::Label>("lbl_open");
  img_Fon = graphic<toolkit::Picture>("img_Fon");
  img_Niz = graphic<toolkit::Picture>("img_Niz");
  Label1 = graphic<toolkit::Label>("Label1");
  lbl_me = graphic<toolkit::Label>("lbl_me");
  img_6 = graphic<toolkit::Picture>("img_6");
  img_3 = graphic<toolkit::Picture>("img_3");
  img_2 = graphic<toolkit::Picture>("img_2");
  img_1 = graphic<toolkit::Picture>("img_1");
  img_5 = graphic<toolkit::Picture>("img_5");
  img_4 = graphic<toolkit::Picture>("img_4");
  Bbtn_right = widget<QPushButton>("Bbtn_right");
  MainMenu1 = menuBar();
  mn_file1 = findChild<QMenu*>(QStringLiteral("mn_file1"));
  mn_drproj = action("mn_drproj");
  mn_vihod = action("mn_vihod");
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
