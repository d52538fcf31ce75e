#pragma once

#include "toolkit/form.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;

namespace toolkit {
class Label;
class Picture;
}  // namespace toolkit

// "Моя визитка": a page of pictures and texts about the author, and a
// carousel of six photos stepped by one button.
class Tfrm_forma1 : public toolkit::Form {
  Q_OBJECT

 public:
  Tfrm_forma1();

  // One carousel step: the first visible photo of the ring is hidden and the
  // next one shown; with none visible, nothing changes.
  void Bbtn_rightClick();
  void mn_drprojClick();
  void mn_vihodClick();

  toolkit::Label *lbl_title, *lbl_close;
  toolkit::Picture* Img_me;
  toolkit::Label *lbl_GoodBad, *lbl_Biograf;
  toolkit::Picture* img_Parodia;
  toolkit::Label *lbl_school, *lbl_Mistic, *lbl_Fish, *lbl_music, *lbl_Iam, *lbl_open;
  toolkit::Picture *img_Fon, *img_Niz;
  toolkit::Label *Label1, *lbl_me;
  toolkit::Picture *img_6, *img_3, *img_2, *img_1, *img_5, *img_4;
  QPushButton* Bbtn_right;
  QMenuBar* MainMenu1;
  QMenu* mn_file1;
  QAction *mn_drproj, *mn_vihod;

 private:
  void tellPhotoOnShow();

 signals:
  // "Вернуться в другой проект": the calculator window is to be shown instead.
  void calculatorWindowRequested();
};
