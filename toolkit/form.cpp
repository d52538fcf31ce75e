#include "toolkit/form.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <variant>

#include "toolkit/accessibility.h"
#include "toolkit/fonts.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"
#include "toolkit/push_button.h"
#include "toolkit/text_layout.h"

namespace toolkit {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect Rect(Box box) { return {box.left, box.top, box.width, box.height}; }

std::unique_ptr<Label> MakeLabel(const LabelRow& row, const QWidget& host) {
  const QFont font = row.font ? MakeFont(*row.font) : host.font();
  const QColor colour = row.font && row.font->colour ? QColor::fromRgb(*row.font->colour)
                                                       : host.palette().color(QPalette::WindowText);
  std::optional<QColor> fill;
  if (!row.transparent) fill = row.background ? QColor::fromRgb(*row.background) : host.palette().color(QPalette::Window);
  auto label = std::make_unique<Label>(Text(row.name), Rect(row.box), Text(row.caption),
                                       Label::Style{font, colour, fill, row.wordWrap, LineStep(font)});
  if (row.autoSize) label->fitToText();
  return label;
}

std::unique_ptr<Picture> MakePicture(const PictureRow& row) {
  if (!row.picture.open) throw std::logic_error("picture " + std::string(row.name) + " has no source");
  OpenedPicture opened = row.picture.open(row.picture.resource, row.transparent);
  QRect box = Rect(row.box);
  if (row.autoSize) box.setSize(opened.size);
  return std::make_unique<Picture>(Text(row.name), box, std::move(opened), row.placement);
}

// The text colour from the row's font; the face filled with the row's
// background, or the host's, except on buttons, which fill with the button colour.
template <class Row>
void SetColours(QWidget* widget, const Row& row, QColor hostBackground) {
  QPalette palette = widget->palette();
  if (row.font && row.font->colour) {
    const QColor colour = QColor::fromRgb(*row.font->colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
  }
  if constexpr (std::is_same_v<Row, EditRow>) {
    if (row.background) palette.setColor(QPalette::Base, QColor::fromRgb(*row.background));
  } else if constexpr (!std::is_same_v<Row, ButtonRow>) {
    palette.setColor(QPalette::Window, row.background ? QColor::fromRgb(*row.background) : hostBackground);
    widget->setBackgroundRole(QPalette::Window);  // buttons fill with the button colour otherwise
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}

// A group's one tab stop is its chosen radio button; while none is chosen, its
// first, or the keyboard could never reach the group to choose one.
void SetRadioTabStops(const QWidget* group) {
  const auto buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  const auto chosen = std::ranges::find_if(buttons, &QRadioButton::isChecked);
  QRadioButton* stop = chosen != buttons.end() ? *chosen : buttons.value(0);
  for (QRadioButton* button : buttons) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void FollowChoiceForTabStop(QRadioButton* button) {
  QWidget* group = button->parentWidget();
  QObject::connect(button, &QRadioButton::toggled, group, [group] { SetRadioTabStops(group); });
  SetRadioTabStops(group);
}

// A button's caption broken between words to fit the button's face.
void WrapCaption(QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  const int width = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  button->setText(LayoutLines(button->text(), button->fontMetrics(), width, true).join(QLatin1Char('\n')));
}

QWidget* MakeWidget(const GroupBoxRow& row, QWidget* parent) { return new GroupBox(Text(row.caption), parent); }

QWidget* MakeWidget(const RadioButtonRow& row, QWidget* parent) {
  auto* radio = new QRadioButton(Text(row.caption), parent);
  FollowChoiceForTabStop(radio);
  return radio;
}

QWidget* MakeWidget(const CheckBoxRow& row, QWidget* parent) { return new QCheckBox(Text(row.caption), parent); }

QWidget* MakeWidget(const EditRow& row, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(row.readOnly);
  edit->setMaxLength(std::numeric_limits<int>::max());  // a pasted text is taken whole
  return edit;
}

QWidget* MakeWidget(const ButtonRow& row, QWidget* parent) {
  QWidget* button = new PushButton(Text(row.caption), parent);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

template <class Row>
std::string_view CaptionOf(const Row& row) {
  if constexpr (requires { row.caption; }) {
    return row.caption;
  } else {
    return {};
  }
}

}  // namespace

Form::Form(const FormRow& form, std::span<const ControlRow> controls, std::span<const MenuRow> menus)
    : surface_(new Surface(QColor::fromRgb(form.background), this)) {
  setWindowTitle(Text(form.title));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  // Windows keeps a sizing border on a window of fixed size unless told: its
  // cursor offers a resize that never comes.
  if (!form.resizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
  setWindowFlags(flags);
  surface_->setFont(MakeFont(form.font));
  setCentralWidget(surface_);
  buildMenus(form, menus);

  std::vector<TabStop> stops;
  for (const ControlRow& control : controls) {
    std::visit(
        [&](const auto& row) {
          using Row = std::decay_t<decltype(row)>;
          GraphicHost& host = hostOf(row.name, row.parent);
          if constexpr (std::is_same_v<Row, LabelRow> || std::is_same_v<Row, PictureRow>) {
            buildGraphic(row, host);
          } else {
            QWidget* widget = buildWidget(row, host);
            stops.push_back({row.name, row.parent, row.tabOrder, std::is_same_v<Row, GroupBoxRow>, widget});
          }
        },
        control);
  }
  buildTabSequence(stops);
  describeToReaders(controls);

  // The client area is fixed; the menu bar's height, which depends on fonts
  // and density, is added to it.
  const QSize client(form.clientWidth, form.clientHeight);
  if (form.resizable) {
    surface_->setMinimumSize(client);
    resize(sizeHint().expandedTo(client));
  } else {
    surface_->setFixedSize(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();  // fixed from now on, not from the first show
  }
  move(form.left, form.top);
}

GraphicHost& Form::hostOf(std::string_view name, std::string_view parent) const {
  if (parent.empty()) return *surface_;
  auto* group = dynamic_cast<GroupBox*>(find(widgets_, "control", parent));
  if (group == nullptr) throw std::logic_error("parent of " + std::string(name) + " is not a group box");
  return *group;
}

void Form::throwMissing(std::string_view kind, std::string_view name, std::string_view detail) const {
  throw std::logic_error("no " + std::string(kind) + " " + std::string(name) + std::string(detail) + " in the window " +
                         windowTitle().toStdString());
}

void Form::buildMenus(const FormRow& form, std::span<const MenuRow> menus) {
  menuBar()->setObjectName(Text(form.menuBarName));
  menuBar()->setAccessibleName(Text(form.menuBarAccessibleName));  // else a reader meets a bar without a name
  for (const MenuRow& row : menus) {
    QMenu* menu = menuBar()->addMenu(Text(row.caption));
    menu->setObjectName(Text(row.name));
    menu->setAccessibleName(Text(row.caption));  // a reader names a popup by its title, which Qt leaves out
    for (const MenuItemRow& item : row.items) {
      QAction* action = menu->addAction(Text(item.caption));
      action->setObjectName(Text(item.name));
      actions_[Key(item.name)] = action;
    }
  }
}

void Form::buildGraphic(const LabelRow& row, GraphicHost& host) {
  keep(row.name, row.hidden, MakeLabel(row, *host.widget()), host);
}

void Form::buildGraphic(const PictureRow& row, GraphicHost& host) { keep(row.name, row.hidden, MakePicture(row), host); }

void Form::keep(std::string_view name, bool hidden, std::unique_ptr<Graphic> graphic, GraphicHost& host) {
  graphic->setVisible(!hidden);
  graphics_[Key(name)] = &host.graphics().add(std::move(graphic));
}

template <class Row>
QWidget* Form::buildWidget(const Row& row, GraphicHost& host) {
  QWidget* parent = host.widget();
  const QColor hostBackground = parent->palette().color(QPalette::Window);
  QWidget* widget = MakeWidget(row, parent);
  widget->setObjectName(Text(row.name));
  widget->setGeometry(Rect(row.box));
  if (row.font) widget->setFont(MakeFont(*row.font));
  SetColours(widget, row, hostBackground);
  if constexpr (std::is_same_v<Row, ButtonRow>) {
    if (row.wordWrap) WrapCaption(static_cast<QPushButton*>(widget));
  }
  // After setReadOnly, which sets a pointer of its own.
  if constexpr (std::is_same_v<Row, EditRow>) widget->setCursor(Qt::IBeamCursor);
  if (row.pointingHand) widget->setCursor(Qt::PointingHandCursor);
  widget->setAccessibleName(row.accessibleName.empty() ? Text(CaptionOf(row)) : Text(row.accessibleName));
  widget->setVisible(!row.hidden);
  if (row.tabOrder < 0 || std::is_same_v<Row, GroupBoxRow>) widget->setFocusPolicy(Qt::NoFocus);
  widgets_[Key(row.name)] = widget;
  return widget;
}

// Screen readers are shown each drawn graphic under the name its row gives,
// and each field with the caption drawn for it: captions are not buddies, so
// the two are linked here, both ways, once every row is built.
void Form::describeToReaders(std::span<const ControlRow> controls) {
  ObserveForReaders(*surface_);  // what the form announces reaches a reader even with nothing drawn
  for (const ControlRow& control : controls) {
    std::visit(
        [&](const auto& row) {
          using Row = std::decay_t<decltype(row)>;
          if constexpr (std::is_same_v<Row, LabelRow>) {
            const std::string_view name = row.accessibleName.empty() ? row.caption : row.accessibleName;
            ShowToReaders(hostOf(row.name, row.parent), *find(graphics_, "graphic", row.name),
                          {.name = Text(name), .decoration = row.decoration});
          } else if constexpr (std::is_same_v<Row, PictureRow>) {
            ShowToReaders(hostOf(row.name, row.parent), *find(graphics_, "graphic", row.name),
                          {.name = Text(row.accessibleName), .picture = true, .decoration = row.decoration});
          } else if constexpr (std::is_same_v<Row, EditRow>) {
            if (row.labelledBy.empty()) return;
            if (!LinkCaption(*find(graphics_, "graphic", row.labelledBy), *find(widgets_, "control", row.name))) {
              throw std::logic_error("the caption of " + std::string(row.name) + " is decoration");
            }
          }
        },
        control);
  }
}

// The form's controls by tab order, a group box standing for its own controls in theirs.
void Form::buildTabSequence(const std::vector<TabStop>& widgets) {
  auto ordered = [&](std::string_view parent) {
    std::vector<TabStop> level;
    for (const TabStop& stop : widgets) {
      if (stop.parent == parent && stop.tabOrder >= 0) level.push_back(stop);
    }
    std::ranges::stable_sort(level, {}, &TabStop::tabOrder);
    return level;
  };
  std::vector<QWidget*> sequence;
  for (const TabStop& stop : ordered({})) {
    if (stop.isGroup) {
      for (const TabStop& child : ordered(stop.name)) sequence.push_back(child.widget);
    } else {
      sequence.push_back(stop.widget);
    }
  }
  for (std::size_t i = 1; i < sequence.size(); ++i) QWidget::setTabOrder(sequence[i - 1], sequence[i]);
}

void Form::announce(const QString& message) { surface_->graphics().announce(message); }

void Form::closeEvent(QCloseEvent* event) {
  if (!closeRequest_) {
    QMainWindow::closeEvent(event);
    return;
  }
  event->ignore();
  RunHandler(closeRequest_);
}

void Form::onTriggered(std::string_view actionName, std::function<void()> handler) {
  connect(action(actionName), &QAction::triggered, this, [handler = std::move(handler)] { RunHandler(handler); });
}

void Form::onClicked(std::string_view buttonName, std::function<void()> handler) {
  connect(widget<QPushButton>(buttonName), &QPushButton::clicked, this,
          [handler = std::move(handler)] { RunHandler(handler); });
}

}  // namespace toolkit
