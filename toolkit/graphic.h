#pragma once

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace toolkit {

class GraphicLayer;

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
  // What a screen reader says of it: a label's text, a picture's role.
  virtual QString accessibleText() const { return accessibleName_; }
  virtual bool isPicture() const { return false; }
  void setAccessibleName(QString name) { accessibleName_ = std::move(name); }
  // Decoration carries nothing to read: a screen reader is not shown it.
  bool isDecoration() const { return decoration_; }
  void setDecoration(bool decoration) { decoration_ = decoration; }
  // The control this caption names for a screen reader, if any.
  QWidget* labelFor() const;
  void setLabelFor(QWidget* control);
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
  QString accessibleName_;
  QRect box_;
  bool visible_ = true;
  bool decoration_ = false;
  QPointer<QWidget> labelFor_;
  QWidget* host_ = nullptr;
  GraphicLayer* layer_ = nullptr;
};

// The graphics of one widget, in drawing order.
class GraphicLayer {
 public:
  explicit GraphicLayer(QWidget* host) : host_(host) {}
  ~GraphicLayer();
  GraphicLayer(const GraphicLayer&) = delete;
  GraphicLayer& operator=(const GraphicLayer&) = delete;
  Graphic& add(std::unique_ptr<Graphic> graphic);
  // Those that reach into `region`, in creation order.
  void paint(QPainter& painter, const QRegion& region) const;
  const std::vector<std::unique_ptr<Graphic>>& graphics() const { return graphics_; }
  // A screen reader's handle of one of them, made on first asking and
  // dropped with the layer.
  unsigned accessibleId(const Graphic* graphic, const std::function<unsigned()>& make);
  // The handle, or 0 when none was asked for yet.
  unsigned existingAccessibleId(const Graphic* graphic) const;
  // Drops the handle and its view: the next asking makes a new one.
  void dropAccessibleId(const Graphic* graphic);
  // Called after a graphic of the layer is shown or hidden.
  void onVisibilityChange(std::function<void(const Graphic&)> observer) { visibilityObserver_ = std::move(observer); }

 private:
  friend class Graphic;
  QWidget* host_;
  std::function<void(const Graphic&)> visibilityObserver_;
  std::vector<std::unique_ptr<Graphic>> graphics_;
  std::map<const Graphic*, unsigned> accessibleIds_;
};

}  // namespace toolkit
