#include "toolkit/label.h"

#include <QPainter>

#include <algorithm>

#include "toolkit/text_layout.h"

namespace toolkit {

Label::Label(QString name, QRect box, QString text, Style style)
    : Graphic(std::move(name), box), text_(std::move(text)), style_(std::move(style)) {}

const QStringList& Label::lines() const {
  if (linesWidth_ != box().width()) {
    lines_ = LayoutLines(text_, QFontMetrics(style_.font), box().width(), style_.wordWrap, &lineWidths_);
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
      PlaceTabPieces(line, metrics, [&](int x, const QString& piece) {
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
  const QStringList& laidOut = lines();
  for (qsizetype i = 0; i < laidOut.size(); ++i) {
    int& measured = lineWidths_[static_cast<std::size_t>(i)];
    if (measured < 0) measured = TextWidth(laidOut[i], metrics);
    width = std::max(width, measured);
  }
  return {width, static_cast<int>(laidOut.size()) * lineStep()};
}

void Label::fitToText() {
  const QSize measured = measuredSize();
  // Lines laid out in a width hold in any narrower one that still takes the
  // widest of them: each was a line because it fitted, and each break because
  // the next word did not. Unwrapped lines hold in any width.
  const bool linesHold = !style_.wordWrap || measured.width() <= linesWidth_;
  setBox(QRect(box().topLeft(), measured));
  if (linesHold) linesWidth_ = box().width();
}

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
