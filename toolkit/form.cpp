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

std::unique_ptr<Picture> MakePicture(const ControlSpec& spec) {
  const QString path = Text(spec.picture);
  const QImageReader header(path);  // reads the header only
  const QSize size = header.size();
  // Only a bitmap is drawn transparent, by the colour of its bottom-left pixel.
  const bool keyed = spec.transparent && header.format() == "bmp";
  auto decode = [path, keyed] {
    const QImage image(path);
    return keyed ? WithBottomLeftColourClear(image) : image;
  };
  QRect box = Rect(spec.box);
  if (spec.autoSize) box.setSize(size);
  return std::make_unique<Picture>(Text(spec.name), box, size, decode, spec.placement);
}

void SetColours(QWidget* widget, const ControlSpec& spec, QColor formBackground) {
  QPalette palette = widget->palette();
  const bool isEdit = spec.kind == ControlKind::Edit;
  if (spec.font && spec.font->colour) {
    const QColor colour = QColor::fromRgb(*spec.font->colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
  }
  if (!isEdit && spec.kind != ControlKind::Button) {
    palette.setColor(QPalette::Window, spec.background ? QColor::fromRgb(*spec.background) : formBackground);
    widget->setBackgroundRole(QPalette::Window);  // buttons fill with the button colour otherwise
    widget->setAutoFillBackground(true);
  } else if (isEdit && spec.background) {
    palette.setColor(QPalette::Base, QColor::fromRgb(*spec.background));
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

Form::Form(const FormSpec& form, std::span<const ControlSpec> controls, std::span<const MenuSpec> menus)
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

void Form::buildMenus(std::span<const MenuSpec> menus) {
  for (const MenuSpec& spec : menus) {
    QMenu* menu = menuBar()->addMenu(Text(spec.caption));
    menu->setObjectName(Text(spec.name));
    for (const MenuItemSpec& item : spec.items) {
      QAction* action = menu->addAction(Text(item.caption));
      action->setObjectName(Text(item.name));
      actions_[Key(item.name)] = action;
    }
  }
}

void Form::buildControls(std::span<const ControlSpec> controls) {
  struct TabStop {
    const ControlSpec* spec;
    QWidget* widget;
  };
  std::vector<TabStop> stops;

  for (const ControlSpec& spec : controls) {
    GraphicHost* host = surface_;
    if (!spec.parent.empty()) host = dynamic_cast<GroupBox*>(widgets_.at(Key(spec.parent)));
    if (host == nullptr) throw std::logic_error("parent of " + std::string(spec.name) + " is not a group box");
    const QColor hostBackground = host->widget()->palette().color(QPalette::Window);

    if (spec.kind == ControlKind::Label) {
      const QFont font = spec.font ? MakeFont(*spec.font) : host->widget()->font();
      const QColor colour = spec.font && spec.font->colour ? QColor::fromRgb(*spec.font->colour)
                                                           : host->widget()->palette().color(QPalette::WindowText);
      std::optional<QColor> fill;
      if (!spec.transparent) fill = spec.background ? QColor::fromRgb(*spec.background) : hostBackground;
      auto label = std::make_unique<Label>(Text(spec.name), Rect(spec.box), Text(spec.caption),
                                           Label::Style{font, colour, fill, spec.wordWrap});
      if (spec.autoSize) label->fitToText();
      label->setVisible(!spec.hidden);
      graphics_[Key(spec.name)] = &host->graphics().add(std::move(label));
      continue;
    }
    if (spec.kind == ControlKind::Picture) {
      auto picture = MakePicture(spec);
      picture->setVisible(!spec.hidden);
      graphics_[Key(spec.name)] = &host->graphics().add(std::move(picture));
      continue;
    }

    QWidget* parent = host->widget();
    QWidget* widget = nullptr;
    switch (spec.kind) {
      case ControlKind::GroupBox:
        widget = new GroupBox(Text(spec.caption), parent);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
      case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(Text(spec.caption), parent);
        FollowChoiceForTabStop(radio);
        widget = radio;
        break;
      }
      case ControlKind::CheckBox:
        widget = new QCheckBox(Text(spec.caption), parent);
        break;
      case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(spec.readOnly);
        edit->setMaxLength(std::numeric_limits<int>::max());  // a pasted text is taken whole
        widget = edit;
        break;
      }
      case ControlKind::Button:
        widget = new QPushButton(Text(spec.caption), parent);
        widget->setFocusPolicy(Qt::StrongFocus);
        break;
      case ControlKind::Label:
      case ControlKind::Picture:
        break;
    }
    widget->setObjectName(Text(spec.name));
    widget->setGeometry(Rect(spec.box));
    if (spec.font) widget->setFont(MakeFont(*spec.font));
    SetColours(widget, spec, hostBackground);
    if (spec.pointingHand) widget->setCursor(Qt::PointingHandCursor);
    widget->setAccessibleName(spec.accessibleName.empty() ? Text(spec.caption) : Text(spec.accessibleName));
    widget->setVisible(!spec.hidden);
    if (spec.tabOrder < 0 && spec.kind != ControlKind::GroupBox) widget->setFocusPolicy(Qt::NoFocus);
    widgets_[Key(spec.name)] = widget;
    stops.push_back({&spec, widget});
  }

  // The tab sequence: the form's controls by tab order, a group box standing
  // for its own controls in theirs.
  auto ordered = [&](std::string_view parent) {
    std::vector<TabStop> level;
    for (const TabStop& stop : stops) {
      if (stop.spec->parent == parent && stop.spec->tabOrder >= 0) level.push_back(stop);
    }
    std::ranges::stable_sort(level, {}, [](const TabStop& s) { return s.spec->tabOrder; });
    return level;
  };
  std::vector<QWidget*> sequence;
  for (const TabStop& stop : ordered({})) {
    if (stop.spec->kind == ControlKind::GroupBox) {
      for (const TabStop& child : ordered(stop.spec->name)) sequence.push_back(child.widget);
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
