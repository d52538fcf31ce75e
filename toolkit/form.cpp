#include "toolkit/form.h"

#include <QAction>
#include <QCheckBox>
#include <QImageReader>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <vector>

#include "toolkit/fonts.h"
#include "toolkit/handler_dispatch.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace toolkit {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect Rect(Box box) { return {box.left, box.top, box.width, box.height}; }

std::unique_ptr<Picture> MakePicture(const ControlRow& row) {
  const QString path = Text(row.picture);
  const QImageReader header(path);  // reads the header only
  const QSize size = header.size();
  // Only a bitmap is drawn transparent, by the colour of its bottom-left pixel.
  const bool keyed = row.transparent && header.format() == "bmp";
  auto decode = [path, keyed] {
    const QImage image(path);
    return keyed ? WithBottomLeftColourClear(image) : image;
  };
  QRect box = Rect(row.box);
  if (row.autoSize) box.setSize(size);
  return std::make_unique<Picture>(Text(row.name), box, size, decode, row.placement);
}

void SetColours(QWidget* widget, const ControlRow& row, QColor hostBackground) {
  QPalette palette = widget->palette();
  const bool isEdit = row.kind == ControlKind::Edit;
  if (row.font && row.font->colour) {
    const QColor colour = QColor::fromRgb(*row.font->colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
  }
  if (!isEdit && row.kind != ControlKind::Button) {
    palette.setColor(QPalette::Window, row.background ? QColor::fromRgb(*row.background) : hostBackground);
    widget->setBackgroundRole(QPalette::Window);  // buttons fill with the button colour otherwise
    widget->setAutoFillBackground(true);
  } else if (isEdit && row.background) {
    palette.setColor(QPalette::Base, QColor::fromRgb(*row.background));
  }
  widget->setPalette(palette);
}

// A radio button of a group is a tab stop only while it is the chosen one.
void FollowChoiceForTabStop(QRadioButton* button) {
  button->setFocusPolicy(Qt::ClickFocus);
  QObject::connect(button, &QRadioButton::toggled, button,
                   [button](bool on) { button->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
}

}  // namespace

Form::Form(const FormRow& form, std::span<const ControlRow> controls, std::span<const MenuRow> menus)
    : surface_(new Surface(QColor::fromRgb(form.background), this)) {
  setWindowTitle(Text(form.title));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  surface_->setFont(MakeFont(form.font));
  setCentralWidget(surface_);
  buildMenus(menus);
  buildControls(controls);
  // The client area is fixed; the menu bar's height, which depends on fonts
  // and density, is added to it.
  const QSize client(form.clientWidth, form.clientHeight);
  if (form.resizable) {
    surface_->setMinimumSize(client);
    resize(sizeHint().expandedTo(client));
  } else {
    surface_->setFixedSize(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  }
  move(form.left, form.top);
}

void Form::buildMenus(std::span<const MenuRow> menus) {
  for (const MenuRow& row : menus) {
    QMenu* menu = menuBar()->addMenu(Text(row.caption));
    menu->setObjectName(Text(row.name));
    for (const MenuItemRow& item : row.items) {
      QAction* action = menu->addAction(Text(item.caption));
      action->setObjectName(Text(item.name));
      actions_[Key(item.name)] = action;
    }
  }
}

void Form::buildControls(std::span<const ControlRow> controls) {
  struct TabStop {
    const ControlRow* row;
    QWidget* widget;
  };
  std::vector<TabStop> stops;

  for (const ControlRow& row : controls) {
    GraphicHost* host = surface_;
    if (!row.parent.empty()) host = dynamic_cast<GroupBox*>(widgets_.at(Key(row.parent)));
    if (host == nullptr) throw std::logic_error("parent of " + std::string(row.name) + " is not a group box");
    const QColor hostBackground = host->widget()->palette().color(QPalette::Window);

    if (row.kind == ControlKind::Label) {
      const QFont font = row.font ? MakeFont(*row.font) : host->widget()->font();
      const QColor colour = row.font && row.font->colour ? QColor::fromRgb(*row.font->colour)
                                                           : host->widget()->palette().color(QPalette::WindowText);
      std::optional<QColor> fill;
      if (!row.transparent) fill = row.background ? QColor::fromRgb(*row.background) : hostBackground;
      auto label = std::make_unique<Label>(Text(row.name), Rect(row.box), Text(row.caption),
                                           Label::Style{font, colour, fill, row.wordWrap});
      if (row.autoSize) label->fitToText();
      label->setVisible(!row.hidden);
      graphics_[Key(row.name)] = &host->graphics().add(std::move(label));
      continue;
    }
    if (row.kind == ControlKind::Picture) {
      auto picture = MakePicture(row);
      picture->setVisible(!row.hidden);
      graphics_[Key(row.name)] = &host->graphics().add(std::move(picture));
      continue;
    }

    QWidget* parent = host->widget();
    QWidget* widget = nullptr;
    switch (row.kind) {
      case ControlKind::GroupBox:
        widget = new GroupBox(Text(row.caption), parent);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
      case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(Text(row.caption), parent);
        FollowChoiceForTabStop(radio);
        widget = radio;
        break;
      }
      case ControlKind::CheckBox:
        widget = new QCheckBox(Text(row.caption), parent);
        break;
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(row.readOnly);
        edit->setMaxLength(std::numeric_limits<int>::max());  // a pasted text is taken whole
        widget = edit;
        break;
      }
      case ControlKind::Button:
        widget = new QPushButton(Text(row.caption), parent);
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
      case ControlKind::Label:
      case ControlKind::Picture:
        break;
    }
    widget->setObjectName(Text(row.name));
    widget->setGeometry(Rect(row.box));
    if (row.font) widget->setFont(MakeFont(*row.font));
    SetColours(widget, row, hostBackground);
    if (row.pointingHand) widget->setCursor(Qt::PointingHandCursor);
    widget->setAccessibleName(row.accessibleName.empty() ? Text(row.caption) : Text(row.accessibleName));
    widget->setVisible(!row.hidden);
    if (row.tabOrder < 0 && row.kind != ControlKind::GroupBox) widget->setFocusPolicy(Qt::NoFocus);
    widgets_[Key(row.name)] = widget;
    stops.push_back({&row, widget});
  }

  // The tab sequence: the form's controls by tab order, a group box standing
  // for its own controls in theirs.
  auto ordered = [&](std::string_view parent) {
    std::vector<TabStop> level;
    for (const TabStop& stop : stops) {
      if (stop.row->parent == parent && stop.row->tabOrder >= 0) level.push_back(stop);
    }
    std::ranges::stable_sort(level, {}, [](const TabStop& s) { return s.row->tabOrder; });
    return level;
  };
  std::vector<QWidget*> sequence;
  for (const TabStop& stop : ordered({})) {
    if (stop.row->kind == ControlKind::GroupBox) {
      for (const TabStop& child : ordered(stop.row->name)) sequence.push_back(child.widget);
    } else {
      sequence.push_back(stop.widget);
    }
  }
  for (std::size_t i = 1; i < sequence.size(); ++i) QWidget::setTabOrder(sequence[i - 1], sequence[i]);
}

void Form::onTriggered(std::string_view actionName, std::function<void()> handler) {
  connect(action(actionName), &QAction::triggered, this, [handler = std::move(handler)] { RunHandler(handler); });
}

void Form::onClicked(std::string_view buttonName, std::function<void()> handler) {
  connect(widget<QPushButton>(buttonName), &QPushButton::clicked, this,
          [handler = std::move(handler)] { RunHandler(handler); });
}

}  // namespace toolkit
