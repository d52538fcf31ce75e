#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace toolkit {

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
  QWidget* host_ = nullptr;
};

// The graphics of one widget, in drawing order.
class GraphicLayer {
 public:
  explicit GraphicLayer(QWidget* host) : host_(host) {}
  Graphic& add(std::unique_ptr<Graphic> graphic);
  void paint(QPainter& painter) const;
  const std::vector<std::unique_ptr<Graphic>>& graphics() const { return graphics_; }

 private:
  QWidget* host_;
  std::vector<std::unique_ptr<Graphic>> graphics_;
};

}  // namespace toolkit
