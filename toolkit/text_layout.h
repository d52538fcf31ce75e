#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace toolkit {

// A label's lines: broken at line feeds always, and with wordWrap also
// between words so that each line fits `width`; a word wider than the line
// stands alone. Tabs stay in the text; ExpandTabs places them. With
// `widths`, each line's TextWidth where laying it out measured it, else -1.
QStringList LayoutLines(const QString& text, const QFontMetrics& metrics, int width, bool wordWrap,
                        std::vector<int>* widths = nullptr);

// Tabs stop every eight average characters.
int TabStopWidth(const QFontMetrics& metrics);

// Walks a line's pieces between tabs, each with its x offset, and returns the
// line's width: the one tab rule for measuring and for drawing.
int ExpandTabs(const QString& line, const QFontMetrics& metrics,
               const std::function<void(int x, const QString& piece)>& visit = {});
// The same walk, for drawing alone: the last piece is not measured.
void PlaceTabPieces(const QString& line, const QFontMetrics& metrics,
                    const std::function<void(int x, const QString& piece)>& visit);

// Width of a line with its tabs expanded.
inline int TextWidth(const QString& line, const QFontMetrics& metrics) { return ExpandTabs(line, metrics); }

}  // namespace toolkit
