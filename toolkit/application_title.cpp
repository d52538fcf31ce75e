#include "toolkit/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace toolkit {
namespace {

QString& Title() {
  static QString title;
  return title;
}

}  // namespace

QString ApplicationTitleFromFile(const QString& programFile) {
  const QString name = QFileInfo(programFile).fileName();
  const QString stem = name.left(name.indexOf(QLatin1Char('.')));  // no dot: the whole name
  if (stem.isEmpty()) return stem;
  // The first character whole, even outside the basic plane.
  const qsizetype first = stem.at(0).isHighSurrogate() && stem.size() > 1 ? 2 : 1;
  return stem.left(first) + stem.mid(first).toLower();
}

const QString& ApplicationTitle() { return Title(); }

void SetApplicationTitle(QString title) {
  Title() = std::move(title);
  // What desktops show on the task-bar entry and group the windows by.
  QCoreApplication::setApplicationName(Title());
}

}  // namespace toolkit
