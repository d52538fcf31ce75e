#pragma once

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QStringList>

#include <optional>
#include <vector>

#include "toolkit/graphic.h"

namespace toolkit {

// Text drawn from the box's top-left corner, left-aligned, tabs expanded,
// over the box filled with its background (unless transparent).
class Label : public Graphic {
 public:
  struct Style {
    QFont font;
    QColor colour;
    std::optional<QColor> background;  // none: transparent
    bool wordWrap = false;
    int lineStep = 0;  // pixels from one line to the next; 0: the font's own height
  };
  Label(QString name, QRect box, QString text, Style style);

  const QString& text() const { return text_; }
  const Style& style() const { return style_; }
  // The size of its text: with word wrap, laid out in the current width.
  QSize measuredSize() const;
  // Takes the measured size, keeping left and top.
  void fitToText();
  int lineStep() const;

 protected:
  void paintContent(QPainter& painter) const override;

 private:
  // The lines for the box's current width, laid out once per width rather than every paint.
  const QStringList& lines() const;

  QString text_;
  Style style_;
  // Each line's pieces between tabs, shaped once: shaping is most of a repaint.
  struct Piece {
    int x;
    QStaticText text;
  };
  const std::vector<std::vector<Piece>>& shapedLines() const;

  mutable int linesWidth_ = -1;
  mutable QStringList lines_;
  mutable std::vector<int> lineWidths_;  // each line's TextWidth, -1 until measured
  mutable std::vector<std::vector<Piece>> shaped_;
};

}  // namespace toolkit
