#pragma once

#include <QString>

class QWidget;

namespace toolkit {

class Graphic;
class GraphicHost;

// What a screen reader is shown of the forms. Labels and pictures are drawn,
// not widgets: a reader sees them as children of the widget that draws them,
// in sight only while both they and that widget are, and one that comes back
// into sight as a new object. Captions name their fields both ways; a
// read-only field is not offered for typing. What a host announces is told as
// a notification, its last child. One registry holds all of it, and follows
// each host's graphics through its layer's observer.
//
// A reader walks a host's children in the page's reading order, whatever the
// order they are drawn in:
// - by the top edge of each one's box, then by its left edge; equal corners
//   keep creation order, graphics before controls. Only the top-left corner
//   counts, so boxes that overlap, or lie one inside another without being its
//   child, are each read at their own corner; a hidden one keeps its place;
// - a group box is read whole where it stands, its members by the same rule;
// - a caption and the field it names are read one after the other, the
//   caption first: on one host, the caption leaves its place for the field's;
//   where one of them is in a group box and the other beside that group, the
//   one beside it is read next to the group, a caption just before it, a
//   field just after it.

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
