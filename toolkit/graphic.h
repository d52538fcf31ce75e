#pragma once

#include <QRect>
#include <QRegion>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace toolkit {

class Graphic;
class GraphicLayer;

// What a layer tells the one who watches it, which a widget's own events do
// not: a graphic that may have come into or gone out of sight (its own flag,
// or its host shown or hidden), a message its host announces, and the end of
// the layer, before its graphics go.
class LayerObserver {
 public:
  virtual void sightChanged(GraphicLayer& layer, const Graphic& graphic) = 0;
  virtual void announced(GraphicLayer& layer, const QString& message) = 0;
  virtual void layerGone(GraphicLayer& layer) = 0;

 protected:
  ~LayerObserver() = default;
};

// Something drawn on a widget's own surface (a label or a picture) rather
// than a native control: drawn in creation order, clipped to its box, below
// every child widget.
class Graphic {
 public:
  Graphic(QString name, QRect box) : name_(std::move(name)), box_(box) {}
  virtual ~Graphic() = default;
  Graphic(const Graphic&) = delete;
  Graphic& operator=(const Graphic&) = delete;

  const QString& name() const { return name_; }
  QRect box() const { return box_; }
  bool isVisible() const { return visible_; }
  void setVisible(bool visible);
  void setBox(QRect box);

  void paint(QPainter& painter) const;

 protected:
  virtual void paintContent(QPainter& painter) const = 0;
  void repaint() const;

 private:
  friend class GraphicLayer;
  QString name_;
  QRect box_;
  bool visible_ = true;
  GraphicLayer* layer_ = nullptr;
};

// The graphics of one widget, in drawing order.
class GraphicLayer {
 public:
  explicit GraphicLayer(QWidget* host) : host_(host) {}
  ~GraphicLayer();
  GraphicLayer(const GraphicLayer&) = delete;
  GraphicLayer& operator=(const GraphicLayer&) = delete;

  QWidget* host() const { return host_; }
  Graphic& add(std::unique_ptr<Graphic> graphic);
  // Those that reach into `region`, in creation order.
  void paint(QPainter& painter, const QRegion& region) const;
  const std::vector<std::unique_ptr<Graphic>>& graphics() const { return graphics_; }

  // Null: none.
  void setObserver(LayerObserver* observer) { observer_ = observer; }
  // From the host, as it is shown or hidden, by itself or with its window.
  void hostShownOrHidden();
  // A message the user is to be told now, wherever the focus is.
  void announce(const QString& message);

 private:
  friend class Graphic;
  QWidget* host_;
  LayerObserver* observer_ = nullptr;
  std::vector<std::unique_ptr<Graphic>> graphics_;
};

}  // namespace toolkit
