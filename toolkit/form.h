#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/layout_rows.h"
#include "toolkit/surface.h"

class QAction;

namespace toolkit {

class Graphic;

// A window made from layout tables: a client area of fixed size in the form's
// colour, a menu bar, and the controls of its table. Created hidden; showing
// and hiding keep every control's state.
class Form : public QMainWindow {
 public:
  Form(const FormRow& form, std::span<const ControlRow> controls, std::span<const MenuRow> menus);

  Surface* surface() const { return surface_; }

  // Tells a screen reader `message` now, wherever the focus is.
  void announce(const QString& message);

  // The control or menu item of that name; throws std::logic_error, naming
  // it and this window, when the tables have none of that name and kind.
  template <class T>
  T* widget(std::string_view name) const {
    auto* found = dynamic_cast<T*>(find(widgets_, "control", name));
    if (found == nullptr) throwMissing("control", name, " of that kind");
    return found;
  }
  template <class T>
  T* graphic(std::string_view name) const {
    auto* found = dynamic_cast<T*>(find(graphics_, "graphic", name));
    if (found == nullptr) throwMissing("graphic", name, " of that kind");
    return found;
  }
  QAction* action(std::string_view name) const { return find(actions_, "menu item", name); }

  // Runs `handler` through the failure dispatch when the action or button fires.
  void onTriggered(std::string_view actionName, std::function<void()> handler);
  void onClicked(std::string_view buttonName, std::function<void()> handler);
  // Runs `handler` instead of closing, however the close is asked for (its
  // menu, the close box, the system's shortcut); without one the form hides.
  void onCloseRequest(std::function<void()> handler) { closeRequest_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TabStop {
    std::string_view name, parent;
    int tabOrder;
    bool isGroup;
    QWidget* widget;
  };
  static std::string Key(std::string_view name) { return std::string(name); }
  template <class Entries>
  typename Entries::mapped_type find(const Entries& entries, std::string_view kind, std::string_view name) const {
    const auto found = entries.find(Key(name));
    if (found == entries.end()) throwMissing(kind, name, "");
    return found->second;
  }
  [[noreturn]] void throwMissing(std::string_view kind, std::string_view name, std::string_view detail) const;
  GraphicHost& hostOf(std::string_view name, std::string_view parent) const;
  void buildGraphic(const LabelRow& row, GraphicHost& host);
  void buildGraphic(const PictureRow& row, GraphicHost& host);
  void keep(std::string_view name, bool hidden, std::unique_ptr<Graphic> graphic, GraphicHost& host);
  template <class Row>
  QWidget* buildWidget(const Row& row, GraphicHost& host);
  static void buildTabSequence(const std::vector<TabStop>& widgets);
  void describeToReaders(std::span<const ControlRow> controls);
  void buildMenus(const FormRow& form, std::span<const MenuRow> menus);

  Surface* surface_;
  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, Graphic*> graphics_;
  std::map<std::string, QAction*> actions_;
  std::function<void()> closeRequest_;
};

}  // namespace toolkit
