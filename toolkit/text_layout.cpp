/*
 * Breaks text into lines and measures them by the same tab walk that places pieces for drawing, so
 * both agree on where each piece begins. LayoutLines splits at line feeds, then fills each line
 * greedily, measuring the whole candidate line again for every word added, because a tab's width
 * depends on what precedes it.
 */
#include "toolkit/text_layout.h"

#include <algorithm>

namespace toolkit {

// At least 1, because WalkTabPieces divides by it.
int TabStopWidth(const QFontMetrics& metrics) { return std::max(1, 8 * metrics.averageCharWidth()); }

namespace {

int WalkTabPieces(const QString& line, const QFontMetrics& metrics,
                  const std::function<void(int x, const QString& piece)>& visit, bool measureLast) {
  const int stop = TabStopWidth(metrics);
  int x = 0;
  const QStringList pieces = line.split(QLatin1Char('\t'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    // A tab moves to the next stop strictly past x: with stops every 40, x = 39 goes to 40 and x =
    // 40 to 80.
    if (i > 0) x = (x / stop + 1) * stop;
    if (visit) visit(x, pieces[i]);
    if (measureLast || i + 1 < pieces.size()) x += metrics.horizontalAdvance(pieces[i]);
  }
  return x;
}

}  // namespace

int ExpandTabs(const QString& line, const QFontMetrics& metrics,
               const std::function<void(int x, const QString& piece)>& visit) {
  return WalkTabPieces(line, metrics, visit, true);
}

void PlaceTabPieces(const QString& line, const QFontMetrics& metrics,
                    const std::function<void(int x, const QString& piece)>& visit) {
  WalkTabPieces(line, metrics, visit, false);
}

QStringList LayoutLines(const QString& text, const QFontMetrics& metrics, int width, bool wordWrap,
                        std::vector<int>* widths) {
  QString normalized = text;
  // CR LF thus makes one break, and a lone CR none.
  normalized.remove(QLatin1Char('\r'));
  const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
  if (!wordWrap) {
    if (widths != nullptr) widths->assign(static_cast<std::size_t>(paragraphs.size()), -1);
    return paragraphs;
  }

  QStringList lines;
  if (widths != nullptr) widths->clear();
  const auto keep = [&](const QString& line, int measured) {
    lines.append(line);
    if (widths != nullptr) widths->push_back(measured);
  };
  for (const QString& paragraph : paragraphs) {
    QString line;
    int lineWidth = -1;  // TextWidth(line), where measured
    qsizetype i = 0;
    while (i < paragraph.size()) {
      // The blanks before the next word, then the word itself.
      qsizetype wordStart = i;
      while (wordStart < paragraph.size() && paragraph[wordStart] == QLatin1Char(' ')) ++wordStart;
      qsizetype wordEnd = wordStart;
      while (wordEnd < paragraph.size() && paragraph[wordEnd] != QLatin1Char(' ')) ++wordEnd;
      if (wordStart == paragraph.size()) break;  // trailing blanks never start a line
      const QString candidate = line + paragraph.mid(i, wordEnd - i);
      // A paragraph's first word is taken unmeasured, however wide, with its leading blanks.
      if (line.isEmpty()) {
        line = candidate;
        lineWidth = -1;
      } else if (const int candidateWidth = TextWidth(candidate, metrics); candidateWidth <= width) {
        line = candidate;
        lineWidth = candidateWidth;
      } else {
        keep(line, lineWidth);
        line = paragraph.mid(wordStart, wordEnd - wordStart);  // blanks at a break are dropped
        lineWidth = -1;
      }
      i = wordEnd;
    }
    // An empty or all-blank paragraph still yields one empty line, keeping its height in the
    // layout.
    keep(line, lineWidth);
  }
  return lines;
}

}  // namespace toolkit
