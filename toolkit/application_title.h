#pragma once

#include <QString>

namespace toolkit {

// The title of a program whose file is `programFile`: its name without the
// folder, cut at the first ".", every character after the first in lower case.
QString ApplicationTitleFromFile(const QString& programFile);

// The program's title: the error box's title and the task-bar entry's text.
// Not the windows' own titles, which the display name would change on X11.
const QString& ApplicationTitle();
void SetApplicationTitle(QString title);

}  // namespace toolkit
