#pragma once

#include <QColor>
#include <QGroupBox>
#include <QWidget>

#include "toolkit/graphic.h"

namespace toolkit {

// A widget that draws its own graphics (labels, pictures) in creation order
// under its child controls, and tells its layer as it is shown or hidden.
class GraphicHost {
 public:
  virtual ~GraphicHost() = default;
  virtual QWidget* widget() = 0;
  virtual GraphicLayer& graphics() = 0;
};

// A form's client area: its colour, then its graphics.
class Surface : public QWidget, public GraphicHost {
 public:
  Surface(QColor background, QWidget* parent);
  QWidget* widget() override { return this; }
  GraphicLayer& graphics() override { return layer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor background_;
  GraphicLayer layer_{this};
};

// A group box whose labels are drawn on its own surface, over its frame and caption.
class GroupBox : public QGroupBox, public GraphicHost {
 public:
  GroupBox(const QString& title, QWidget* parent);
  QWidget* widget() override { return this; }
  GraphicLayer& graphics() override { return layer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  GraphicLayer layer_{this};
};

}  // namespace toolkit
