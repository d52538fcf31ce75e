// The screen-reader model on a small form of its own: what a reader is shown
// of drawn graphics, fields and groups, and what it is told as they change.
// What is told is heard through an update handler, which takes every event in
// place of the platform's bridge, on every platform, once the platform's
// accessibility is on, as a reader's arrival would switch it on.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <new>

#include "toolkit/accessibility.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"

using namespace toolkit;

namespace {

// An event as a bridge heard it: its kind, and the view it tells of (0: none).
struct Told {
  QAccessible::Event type;
  QAccessible::Id view;
  bool operator==(const Told&) const = default;
};

QByteArray Describe(const Told& told) {
  const char* type = QMetaEnum::fromType<QAccessible::Event>().valueToKey(told.type);
  return QByteArray(type != nullptr ? type : "?") + " of " + QByteArray::number(told.view);
}

char* toString(const Told& told) { return qstrdup(Describe(told).constData()); }

QList<Told>& Heard() {
  static QList<Told> heard;
  return heard;
}

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* view = event->accessibleInterface();
  Heard().append({event->type(), view != nullptr ? QAccessible::uniqueId(view) : 0});
}

// As the bridge does when a reader comes or goes.
void SetReaderPresent(bool present) {
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(present);
}

using Child = QPair<QAccessible::Role, QString>;

// A square of one colour, whatever the resource.
OpenedPicture SolidPicture(std::string_view, bool) {
  return {QSize(8, 8), [] {
            QImage pixels(8, 8, QImage::Format_RGB32);
            pixels.fill(Qt::red);
            return PicturePixels{pixels, {}};
          }};
}

const FontDescription kFont{"DejaVu Sans", 12};
const FormRow kForm{"fixture", 300, 240, qRgb(255, 255, 255), false, 0, 0, kFont};

// In creation order: a background and a rule that only decorate, a title, a
// picture shown and one hidden, two captioned fields (one read-only) and one
// without a caption, a group of radio buttons with a label drawn on it, and a
// group of check boxes.
const ControlRow kControls[] = {
    PictureRow{.name = "background", .box = {0, 0, 300, 240}, .picture = {"", SolidPicture},
               .placement = {.stretch = true}, .decoration = true},
    LabelRow{.name = "title", .box = {10, 5, 120, 20}, .caption = "Анкета"},
    PictureRow{.name = "portrait", .box = {200, 5, 40, 40}, .picture = {"", SolidPicture},
               .accessibleName = "Портрет"},
    PictureRow{.name = "spare", .box = {200, 5, 40, 40}, .picture = {"", SolidPicture}, .hidden = true,
               .accessibleName = "Запасной"},
    LabelRow{.name = "rule", .box = {10, 50, 280, 4}, .caption = "....", .decoration = true},
    LabelRow{.name = "prompt", .box = {10, 60, 80, 20}, .caption = "Имя:"},
    EditRow{.name = "name", .box = {100, 60, 120, 22}, .tabOrder = 0, .accessibleName = "Имя",
            .labelledBy = "prompt"},
    LabelRow{.name = "result caption", .box = {10, 90, 80, 20}, .caption = "Итог", .accessibleName = "Итог:"},
    EditRow{.name = "result", .box = {100, 90, 120, 22}, .readOnly = true, .tabOrder = 1,
            .accessibleName = "Итог", .labelledBy = "result caption"},
    EditRow{.name = "note", .box = {100, 120, 120, 22}, .tabOrder = 2, .accessibleName = "Заметка"},
    GroupBoxRow{.name = "choice", .box = {10, 150, 130, 80}, .caption = "Выбор:", .tabOrder = 3},
    LabelRow{.name = "other", .parent = "choice", .box = {10, 50, 60, 20}, .caption = "иное"},
    RadioButtonRow{.name = "one", .parent = "choice", .box = {10, 20, 100, 20}, .caption = "одно", .tabOrder = 0},
    GroupBoxRow{.name = "marks", .box = {150, 150, 130, 80}, .caption = "Отметки:", .tabOrder = 4},
    CheckBoxRow{.name = "mark", .parent = "marks", .box = {10, 20, 100, 20}, .caption = "отметка", .tabOrder = 0},
};

// A page whose creation order is not its reading order: labels side by
// side, a label over a picture, a caption far from its field, a caption in a
// group for a field beside it, and one beside a group for a field in it.
const ControlRow kPage[] = {
    LabelRow{.name = "footer", .box = {10, 210, 100, 20}, .caption = "Подвал"},
    LabelRow{.name = "right", .box = {150, 5, 100, 20}, .caption = "Справа"},
    LabelRow{.name = "left", .box = {10, 5, 100, 20}, .caption = "Слева"},
    PictureRow{.name = "under", .box = {10, 30, 130, 60}, .picture = {"", SolidPicture}, .accessibleName = "Картина"},
    LabelRow{.name = "over", .box = {20, 40, 100, 20}, .caption = "Поверх"},
    PictureRow{.name = "spare", .box = {150, 30, 40, 40}, .picture = {"", SolidPicture}, .hidden = true,
               .accessibleName = "Запас"},
    LabelRow{.name = "far caption", .box = {10, 95, 80, 12}, .caption = "Поле:"},
    LabelRow{.name = "note caption", .box = {150, 95, 80, 12}, .caption = "Заметка:"},
    GroupBoxRow{.name = "steps", .box = {10, 110, 130, 60}, .caption = "Группа:"},
    LabelRow{.name = "step caption", .parent = "steps", .box = {10, 40, 60, 15}, .caption = "Шаг:"},
    RadioButtonRow{.name = "a", .parent = "steps", .box = {60, 15, 50, 20}, .caption = "а"},
    RadioButtonRow{.name = "b", .parent = "steps", .box = {10, 15, 50, 20}, .caption = "б"},
    GroupBoxRow{.name = "marks", .box = {150, 110, 130, 60}, .caption = "Отметки:"},
    CheckBoxRow{.name = "mark", .parent = "marks", .box = {10, 35, 100, 20}, .caption = "отметка"},
    EditRow{.name = "note", .parent = "marks", .box = {10, 15, 100, 18}, .accessibleName = "Заметка",
            .labelledBy = "note caption"},
    EditRow{.name = "step", .box = {150, 180, 60, 22}, .accessibleName = "Шаг", .labelledBy = "step caption"},
    EditRow{.name = "field", .box = {100, 180, 40, 22}, .accessibleName = "Поле", .labelledBy = "far caption"},
    ButtonRow{.name = "ok", .box = {10, 180, 80, 22}, .caption = "OK"},
};

// The names a reader meets walking `host`'s children, each group's inside it, depth first.
QStringList ReadingOf(QAccessibleInterface* host) {
  QStringList names;
  for (int i = 0; i < host->childCount(); ++i) {
    QAccessibleInterface* child = host->child(i);
    if (host->indexOfChild(child) != i) names << "not at its index: " + child->text(QAccessible::Name);
    names << child->text(QAccessible::Name) << ReadingOf(child);
  }
  return names;
}

QList<Child> ChildrenOf(QAccessibleInterface* host) {
  QList<Child> children;
  for (int i = 0; i < host->childCount(); ++i) {
    children.append({host->child(i)->role(), host->child(i)->text(QAccessible::Name)});
  }
  return children;
}

QAccessible::Id IdOf(QAccessibleInterface* view) { return QAccessible::uniqueId(view); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Form> form;

  QAccessibleInterface* viewOf(QWidget* widget) const { return QAccessible::queryAccessibleInterface(widget); }
  QAccessibleInterface* surface() const { return viewOf(form->surface()); }
  // The view a reader walking the host's children meets for that graphic.
  QAccessibleInterface* graphicView(QWidget* host, const QString& name) const {
    QAccessibleInterface* parent = viewOf(host);
    for (int i = 0; i < parent->childCount(); ++i) {
      QAccessibleInterface* child = parent->child(i);
      if (child->object() == nullptr && child->text(QAccessible::Name) == name) return child;
    }
    return nullptr;
  }
  // What was told of `views`, in order.
  static QList<Told> toldOf(const QList<QAccessible::Id>& views) {
    QList<Told> told;
    for (const Told& event : Heard()) {
      if (views.contains(event.view)) told.append(event);
    }
    return told;
  }
  void showForm() {
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }

 private slots:
  void initTestCase() {
    InstallAccessibility();
    QAccessible::installUpdateHandler(Record);
  }

  void init() {
    SetReaderPresent(true);
    form = std::make_unique<Form>(kForm, kControls, std::span<const MenuRow>{});
    showForm();
    QCoreApplication::processEvents();  // the focus told again as the reader came
    Heard().clear();
    QWidget probe;
    QAccessibleEvent event(&probe, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    QVERIFY2(Heard().size() == 1, "a reader hears nothing of what the form tells");
    Heard().clear();
  }

  void cleanup() { form.reset(); }

  void hostsShowTheirChildrenInReadingOrder_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QList<Child>>("children");
    QTest::newRow("the form, decoration left out")
        << QString() << QList<Child>{{QAccessible::StaticText, "Анкета"},
                                      {QAccessible::Graphic, "Портрет"},
                                      {QAccessible::Graphic, "Запасной"},
                                      {QAccessible::StaticText, "Имя:"},
                                      {QAccessible::EditableText, "Имя"},
                                      {QAccessible::StaticText, "Итог:"},
                                      {QAccessible::EditableText, "Итог"},
                                      {QAccessible::EditableText, "Заметка"},
                                      {QAccessible::Client, "Выбор:"},
                                      {QAccessible::Grouping, "Отметки:"}};
    QTest::newRow("a group with a label drawn on it")
        << "choice" << QList<Child>{{QAccessible::RadioButton, "одно"}, {QAccessible::StaticText, "иное"}};
    QTest::newRow("a group with nothing drawn") << "marks" << QList<Child>{{QAccessible::CheckBox, "отметка"}};
  }

  void hostsShowTheirChildrenInReadingOrder() {
    QFETCH(QString, host);
    QFETCH(QList<Child>, children);
    QAccessibleInterface* parent = host.isEmpty() ? surface() : viewOf(form->widget<QWidget>(host.toStdString()));
    QCOMPARE(ChildrenOf(parent), children);
    for (int i = 0; i < parent->childCount(); ++i) {
      QCOMPARE(parent->indexOfChild(parent->child(i)), i);
      QCOMPARE(parent->child(i)->parent(), parent);
    }
    QCOMPARE(parent->child(-1), nullptr);
    QCOMPARE(parent->child(parent->childCount()), nullptr);
  }

  // Top to bottom, then left to right, by each box's corner; a caption just
  // before its field. Drawing keeps the order of creation.
  void readersMeetThePageInReadingOrder() {
    Form page(kForm, kPage, {});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QStringList read{"Слева", "Справа", "Картина", "Запас", "Поверх", "Группа:", "б", "а", "Шаг:", "Шаг",
                           "Заметка:", "Отметки:", "Заметка", "отметка", "OK", "Поле:", "Поле", "Подвал"};
    QCOMPARE(ReadingOf(viewOf(page.surface())), read);
    QStringList drawn;
    for (const auto& graphic : page.surface()->graphics().graphics()) drawn << graphic->name();
    QCOMPARE(drawn, (QStringList{"footer", "right", "left", "under", "over", "spare", "far caption", "note caption"}));
  }

  void groupsAndTheFormAreNamedAndPlayTheirParts_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    // A radio group is a filler: a reader says its title once, as the label of its first button.
    QTest::newRow("a group of radio buttons") << "choice" << QAccessible::Client << "Выбор:";
    QTest::newRow("a group of check boxes") << "marks" << QAccessible::Grouping << "Отметки:";
    QTest::newRow("the form's client area") << QString() << QAccessible::Pane << QString();
  }

  void groupsAndTheFormAreNamedAndPlayTheirParts() {
    QFETCH(QString, host);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QAccessibleInterface* view = host.isEmpty() ? surface() : viewOf(form->widget<QWidget>(host.toStdString()));
    QCOMPARE(view->role(), role);
    QCOMPARE(view->text(QAccessible::Name), name);
  }

  void readersNameGraphicsAsTheirRowsSay_data() {
    QTest::addColumn<QString>("graphic");
    QTest::addColumn<QString>("name");
    QTest::newRow("a label, by its caption") << "title" << "Анкета";
    QTest::newRow("a label given a name of its own") << "result caption" << "Итог:";
    QTest::newRow("a picture") << "portrait" << "Портрет";
    QTest::newRow("decoration, by nothing") << "rule" << QString();
  }

  void readersNameGraphicsAsTheirRowsSay() {
    QFETCH(QString, graphic);
    QFETCH(QString, name);
    QCOMPARE(ReadersNameOf(*form->graphic<Graphic>(graphic.toStdString())), name);
  }

  void graphicsAreInSightOnlyWhileTheyAndTheirHostsAre_data() {
    QTest::addColumn<QString>("graphic");
    QTest::addColumn<QString>("hiding");  // what is hidden: nothing, the graphic, its host or the window
    for (const char* graphic : {"portrait", "other"}) {
      for (const char* hiding : {"nothing", "graphic", "host", "window"}) {
        QTest::addRow("%s, %s hidden", graphic, hiding) << graphic << hiding;
      }
    }
  }

  void graphicsAreInSightOnlyWhileTheyAndTheirHostsAre() {
    QFETCH(QString, graphic);
    QFETCH(QString, hiding);
    auto* drawn = form->graphic<Graphic>(graphic.toStdString());
    QWidget* host = graphic == "other" ? form->widget<QWidget>("choice") : form->surface();
    const QString name = ReadersNameOf(*drawn);
    if (hiding == "graphic") drawn->setVisible(false);
    if (hiding == "host") host->hide();
    if (hiding == "window") form->hide();
    QAccessibleInterface* view = graphicView(host, name);
    QVERIFY(view != nullptr);
    const bool inSight = hiding == "nothing";
    QCOMPARE(view->state().invisible, !inSight);
    QCOMPARE(view->rect(), inSight ? QRect(host->mapToGlobal(drawn->box().topLeft()), drawn->box().size()) : QRect());
  }

  // A reader keeps what it last read of an object: one that comes back into
  // sight is a new object, the old one gone, so that what it holds agrees.
  void aGraphicBackInSightIsANewObject() {
    auto* portrait = form->graphic<Graphic>("portrait");
    const QAccessible::Id first = IdOf(graphicView(form->surface(), "Портрет"));
    portrait->setVisible(false);
    QCOMPARE(IdOf(graphicView(form->surface(), "Портрет")), first);
    QCOMPARE(toldOf({first}), (QList<Told>{{QAccessible::StateChanged, first}, {QAccessible::ObjectHide, first}}));

    Heard().clear();
    portrait->setVisible(true);
    const QAccessible::Id renewed = IdOf(graphicView(form->surface(), "Портрет"));
    QVERIFY(renewed != first);
    QCOMPARE(QAccessible::accessibleInterface(first), nullptr);
    QCOMPARE(toldOf({first, renewed}), (QList<Told>{{QAccessible::ObjectDestroyed, first},
                                                     {QAccessible::ObjectCreated, renewed},
                                                     {QAccessible::StateChanged, renewed},
                                                     {QAccessible::ObjectShow, renewed}}));
    QVERIFY(!graphicView(form->surface(), "Портрет")->state().invisible);
  }

  void graphicsComeAndGoWithTheirWindow() {
    const QAccessible::Id title = IdOf(graphicView(form->surface(), "Анкета"));
    const QAccessible::Id spare = IdOf(graphicView(form->surface(), "Запасной"));  // hidden all along
    const QAccessible::Id other = IdOf(graphicView(form->widget<QWidget>("choice"), "иное"));
    form->hide();
    QCOMPARE(toldOf({title}), (QList<Told>{{QAccessible::StateChanged, title}, {QAccessible::ObjectHide, title}}));
    QCOMPARE(toldOf({other}), (QList<Told>{{QAccessible::StateChanged, other}, {QAccessible::ObjectHide, other}}));
    QCOMPARE(toldOf({spare}), QList<Told>());
    showForm();
    QCOMPARE(QAccessible::accessibleInterface(title), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(other), nullptr);
    QCOMPARE(IdOf(graphicView(form->surface(), "Запасной")), spare);
    QVERIFY(!graphicView(form->surface(), "Анкета")->state().invisible);
    QVERIFY(!graphicView(form->widget<QWidget>("choice"), "иное")->state().invisible);
  }

  // UI Automation's readers tell a hidden window by its offscreen state, which Qt sets on no widget.
  void aHiddenWindowIsOffscreen() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QVERIFY(!window->state().offscreen && !window->state().invisible);
    form->hide();
    QVERIFY(window->state().offscreen && window->state().invisible);
    showForm();
    QVERIFY(!window->state().offscreen);
  }

  // Nothing is told of graphics no reader has met: it meets them as they are then.
  void graphicsNoReaderMetTellNothing() {
    form->graphic<Graphic>("portrait")->setVisible(false);
    form->hide();
    showForm();
    form->graphic<Graphic>("spare")->setVisible(true);
    QVERIFY(!Heard().isEmpty());  // the window's own hiding and showing
    for (const Told& event : Heard()) {  // of widgets only
      QAccessibleInterface* view = QAccessible::accessibleInterface(event.view);
      QVERIFY2(event.view == 0 || (view != nullptr && view->object() != nullptr), Describe(event).constData());
    }
    QVERIFY(graphicView(form->surface(), "Портрет")->state().invisible);
    QVERIFY(!graphicView(form->surface(), "Запасной")->state().invisible);
  }

  void fieldsAndTheirCaptionsNameEachOther_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");  // empty: none
    QTest::newRow("a field") << "name" << "Имя:";
    QTest::newRow("a read-only field, its caption named apart") << "result" << "Итог:";
    QTest::newRow("a field with no caption") << "note" << QString();
  }

  void fieldsAndTheirCaptionsNameEachOther() {
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QAccessibleInterface* edit = viewOf(form->widget<QLineEdit>(field.toStdString()));
    const auto labels = edit->relations(QAccessible::Label);
    if (caption.isEmpty()) {
      QCOMPARE(labels.size(), 0);
      return;
    }
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first, graphicView(form->surface(), caption));  // the one a reader walks to
    QCOMPARE(labels[0].second, QAccessible::Label);
    const auto fields = labels[0].first->relations(QAccessible::Labelled);
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields[0].first, edit);
    QCOMPARE(fields[0].second, QAccessible::Labelled);
    QVERIFY(labels[0].first->relations(QAccessible::Label).isEmpty());
  }

  void aReadOnlyFieldIsNotOfferedForTyping_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("a field") << "name" << false;
    QTest::newRow("a read-only field") << "result" << true;
  }

  void aReadOnlyFieldIsNotOfferedForTyping() {
    QFETCH(QString, field);
    QFETCH(bool, readOnly);
    auto* widget = form->widget<QLineEdit>(field.toStdString());
    QAccessibleInterface* edit = viewOf(widget);
    widget->setText("25");
    QCOMPARE(edit->state().editable, !readOnly);
    QCOMPARE(edit->state().readOnly, readOnly);
    QVERIFY(edit->state().selectableText);
    QCOMPARE(edit->editableTextInterface() == nullptr, readOnly);
    QCOMPARE(edit->text(QAccessible::Value), QString("25"));
    QAccessibleTextInterface* text = edit->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), QString("25"));
    edit->setText(QAccessible::Value, "7");
    QCOMPARE(widget->text(), readOnly ? QString("25") : QString("7"));
    if (!readOnly) {
      edit->editableTextInterface()->insertText(1, "00");
      QCOMPARE(widget->text(), QString("700"));
      QCOMPARE(text->cursorPosition(), 3);
    }
  }

  // With no reader there is nothing to tell, and nothing is made to tell it.
  void anAnnouncementIsANotificationForAReader_data() {
    QTest::addColumn<bool>("reader");
    QTest::newRow("a reader") << true;
    QTest::newRow("no reader") << false;
  }

  void anAnnouncementIsANotificationForAReader() {
    QFETCH(bool, reader);
    SetReaderPresent(reader);
    const int before = surface()->childCount();
    form->announce("Готово");
    if (!reader) {
      QCOMPARE(surface()->childCount(), before);
      QCOMPARE(Heard(), QList<Told>());
      return;
    }
    QAccessibleInterface* notification = surface()->child(before);
    QCOMPARE(surface()->childCount(), before + 1);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QString("Готово"));
    QVERIFY(notification->state().invisible);
    QCOMPARE(notification->rect(), QRect());
    const QAccessible::Id told = IdOf(notification);
    QCOMPARE(toldOf({told}), (QList<Told>{{QAccessible::ObjectCreated, told},
                                          {QAccessible::ObjectShow, told},
                                          {QAccessible::ObjectHide, told}}));
  }

  // A reader that arrives after the window was shown and focused is told both again.
  void aLateReaderIsToldTheFocusAgain() {
    SetReaderPresent(false);
    QWidget* focus = form->widget<QLineEdit>("result");
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    Heard().clear();
    SetReaderPresent(true);
    QCOMPARE(Heard(), QList<Told>());  // from the event loop, once the bridge has registered the program
    const QList<Told> retold{{QAccessible::StateChanged, IdOf(viewOf(form.get()))},
                             {QAccessible::Focus, IdOf(viewOf(focus))}};
    QTRY_COMPARE(toldOf({retold[0].view, retold[1].view}), retold);
  }

  void viewsEndWithWhatTheyShow() {
    QList<QAccessible::Id> views;
    for (int i = 0; i < surface()->childCount(); ++i) {
      if (surface()->child(i)->object() == nullptr) views.append(IdOf(surface()->child(i)));
    }
    QCOMPARE(views.size(), 5);
    QAccessibleInterface* prompt = graphicView(form->surface(), "Имя:");
    delete form->widget<QLineEdit>("name");
    QVERIFY(prompt->relations(QAccessible::Labelled).isEmpty());
    form.reset();
    for (QAccessible::Id view : views) QCOMPARE(QAccessible::accessibleInterface(view), nullptr);
  }

  // A caption's link goes with its field, not only the field's view: a field
  // made where one gone was is captioned by nothing.
  void aFieldInTheFormerPlaceOfACaptionedOneIsCaptionedByNothing() {
    QLineEdit* place = form->widget<QLineEdit>("name");
    place->~QLineEdit();  // its storage kept for the newcomer, as an allocator may do
    auto* newcomer = new (place) QLineEdit(form->surface());
    QVERIFY(viewOf(newcomer)->relations(QAccessible::Label).isEmpty());
  }

  // Qt names a popup menu by a window title it never has, and a menu bar by nothing.
  void theMenuBarAndItsPopupsAreNamed() {
    const MenuItemRow items[] = {{"back", "Назад"}};
    const MenuRow menus[] = {{"file", "Файл", items}};
    FormRow row = kForm;
    row.menuBarAccessibleName = "Строка команд";
    Form withMenu(row, kControls, menus);
    auto* popup = withMenu.findChild<QMenu*>("file");
    QVERIFY(popup != nullptr);
    QCOMPARE(viewOf(popup)->role(), QAccessible::PopupMenu);
    QCOMPARE(viewOf(popup)->text(QAccessible::Name), QString("Файл"));
    QCOMPARE(viewOf(withMenu.menuBar())->role(), QAccessible::MenuBar);
    QCOMPARE(viewOf(withMenu.menuBar())->text(QAccessible::Name), QString("Строка команд"));
  }

  void aCaptionIsNeverDecoration() {
    const ControlRow rows[] = {LabelRow{.name = "rule", .caption = "....", .decoration = true},
                               EditRow{.name = "edit", .labelledBy = "rule"}};
    try {
      Form failing(kForm, rows, {});
      QFAIL("a decoration captioning a field must fail at creation");
    } catch (const std::logic_error& failure) {
      QCOMPARE(QString(failure.what()), QString("the caption of edit is decoration"));
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
