#include "toolkit/text_layout.h"

#include <algorithm>

namespace toolkit {

int TabStopWidth(const QFontMetrics& metrics) { return std::max(1, 8 * metrics.averageCharWidth()); }

int ExpandTabs(const QString& line, const QFontMetrics& metrics,
               const std::function<void(int x, const QString& piece)>& visit) {
  const int stop = TabStopWidth(metrics);
  int x = 0;
  const QStringList pieces = line.split(QLatin1Char('\t'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) x = (x / stop + 1) * stop;
    if (visit) visit(x, pieces[i]);
    x += metrics.horizontalAdvance(pieces[i]);
  }
  return x;
}

QStringList LayoutLines(const QString& text, const QFontMetrics& metrics, int width, bool wordWrap) {
  QString normalized = text;
  normalized.remove(QLatin1Char('\r'));
  const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
  if (!wordWrap) return paragraphs;

  QStringList lines;
  for (const QString& paragraph : paragraphs) {
    QString line;
    qsizetype i = 0;
    while (i < paragraph.size()) {
      // The blanks before the next word, then the word itself.
      qsizetype wordStart = i;
      while (wordStart < paragraph.size() && paragraph[wordStart] == QLatin1Char(' ')) ++wordStart;
      qsizetype wordEnd = wordStart;
      while (wordEnd < paragraph.size() && paragraph[wordEnd] != QLatin1Char(' ')) ++wordEnd;
      if (wordStart == paragraph.size()) break;  // trailing blanks never start a line
      const QString candidate = line + paragraph.mid(i, wordEnd - i);
      if (line.isEmpty() || TextWidth(candidate, metrics) <= width) {
        line = candidate;
      } else {
        lines.append(line);
        line = paragraph.mid(wordStart, wordEnd - wordStart);  // blanks at a break are dropped
      }
      i = wordEnd;
    }
    lines.append(line);
  }
  return lines;
}

}  // namespace toolkit
