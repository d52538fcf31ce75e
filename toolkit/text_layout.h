#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace toolkit {

// A label's lines: broken at line feeds always, and with wordWrap also
// between words so that each line fits `width`; a word wider than the line
// stands alone. Tabs stay in the text (see TextWidth and DrawExpanded).
QStringList LayoutLines(const QString& text, const QFontMetrics& metrics, int width, bool wordWrap);

// Tabs stop every eight average characters.
int TabStopWidth(const QFontMetrics& metrics);

// Width of a line with its tabs expanded.
int TextWidth(const QString& line, const QFontMetrics& metrics);

}  // namespace toolkit
