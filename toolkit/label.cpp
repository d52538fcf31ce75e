#include "toolkit/label.h"

#include <QPainter>

#include <algorithm>

#include "toolkit/text_layout.h"

namespace toolkit {

Label::Label(QString name, QRect box, QString text, Style style)
    : Graphic(std::move(name), box), text_(std::move(text)), style_(std::move(style)) {}

const QStringList& Label::lines() const {
  if (linesWidth_ != box().width()) {
    lines_ = LayoutLines(text_, QFontMetrics(style_.font), box().width(), style_.wordWrap);
    linesWidth_ = box().width();
  }
  return lines_;
}

QSize Label::measuredSize() const {
  const QFontMetrics metrics(style_.font);
  int width = 0;
  for (const QString& line : lines()) width = std::max(width, TextWidth(line, metrics));
  return {width, static_cast<int>(lines().size()) * metrics.height()};
}

void Label::fitToText() { setBox(QRect(box().topLeft(), measuredSize())); }

void Label::paintContent(QPainter& painter) const {
  if (style_.background) painter.fillRect(box(), *style_.background);
  painter.setFont(style_.font);
  painter.setPen(style_.colour);
  const QFontMetrics metrics(style_.font);
  const int stop = TabStopWidth(metrics);
  int baseline = box().top() + metrics.ascent();
  for (const QString& line : lines()) {
    int x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) x = (x / stop + 1) * stop;
      painter.drawText(QPoint(box().left() + x, baseline), pieces[i]);
      x += metrics.horizontalAdvance(pieces[i]);
    }
    baseline += metrics.height();
  }
}

}  // namespace toolkit
