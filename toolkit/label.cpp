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
    shaped_.clear();
  }
  return lines_;
}

const std::vector<std::vector<Label::Piece>>& Label::shapedLines() const {
  const QStringList& laidOut = lines();
  if (shaped_.empty() && !laidOut.isEmpty()) {
    const QFontMetrics metrics(style_.font);
    for (const QString& line : laidOut) {
      std::vector<Piece>& pieces = shaped_.emplace_back();
      ExpandTabs(line, metrics, [&](int x, const QString& piece) {
        QStaticText text(piece);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), style_.font);
        pieces.push_back({x, std::move(text)});
      });
    }
  }
  return shaped_;
}

int Label::lineStep() const { return style_.lineStep > 0 ? style_.lineStep : QFontMetrics(style_.font).height(); }

QSize Label::measuredSize() const {
  const QFontMetrics metrics(style_.font);
  int width = 0;
  for (const QString& line : lines()) width = std::max(width, TextWidth(line, metrics));
  return {width, static_cast<int>(lines().size()) * lineStep()};
}

void Label::fitToText() { setBox(QRect(box().topLeft(), measuredSize())); }

void Label::paintContent(QPainter& painter) const {
  if (style_.background) painter.fillRect(box(), *style_.background);
  painter.setFont(style_.font);
  painter.setPen(style_.colour);
  const QFontMetrics metrics(style_.font);
  const int step = lineStep();
  // A tighter line step than the face's own keeps the baseline at the same share of the line.
  int baseline = box().top() + metrics.ascent() * step / std::max(1, metrics.height());
  for (const std::vector<Piece>& line : shapedLines()) {
    // A static text is placed by its top: the baseline less the ascent.
    for (const Piece& piece : line) painter.drawStaticText(QPoint(box().left() + piece.x, baseline - metrics.ascent()), piece.text);
    baseline += step;
  }
}

}  // namespace toolkit
