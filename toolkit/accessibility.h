#pragma once

#include <QString>

class QWidget;

namespace toolkit {

class Graphic;
class GraphicHost;

// What a screen reader is shown of the forms. Labels and pictures are drawn,
// not widgets: a reader sees them as children of the widget that draws them,
// before its controls, in sight only while both they and that widget are, and
// one that comes back into sight as a new object. Captions name their fields
// both ways; a read-only field is not offered for typing. What a host
// announces is told as a notification among its children. One registry holds
// all of it, and follows each host's graphics through its layer's observer.

// How a screen reader meets a drawn graphic.
struct Reading {
  QString name;             // what it says of it
  bool picture = false;     // read as a picture, else as text
  bool decoration = false;  // carries nothing to read: left out
};

// The views of hosts and fields in place of Qt's own, and the focus told again
// to a reader that arrives late. Once, before the first form is made.
void InstallAccessibility();

// Has screen readers follow `host`: what it shows, hides and announces.
void ObserveForReaders(GraphicHost& host);

// `graphic`, drawn on `host`, as a reader meets it. Called in drawing order; observes the host.
void ShowToReaders(GraphicHost& host, const Graphic& graphic, const Reading& reading);

// `caption` names `field` for a reader, and `field` is labelled by it; false
// (and nothing linked) when `caption` was not shown to readers.
bool LinkCaption(const Graphic& caption, QWidget& field);

// What a reader says of `graphic`; empty when it was not shown to readers.
QString ReadersNameOf(const Graphic& graphic);

}  // namespace toolkit
