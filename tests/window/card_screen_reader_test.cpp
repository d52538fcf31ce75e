// What a screen reader is offered of the card's drawn texts and pictures.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <map>

#include "toolkit/accessibility.h"

#include "tests/window/card_window_fixture.h"

class CardScreenReaderTest : public CardWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareApplication(); }
  void init() { makeWindow(); }
  void cleanup() { window.reset(); }

  void screenReadersSeeTextsAndPictures() {
    showWindow();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(window->surface());
    QVERIFY(surface != nullptr);
    QStringList seen;
    for (int i = 0; i < surface->childCount(); ++i) {
      QAccessibleInterface* child = surface->child(i);
      QVERIFY(child != nullptr);
      QCOMPARE(surface->indexOfChild(child), i);
      if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Graphic) {
        seen << child->text(QAccessible::Name);
      }
    }
    QVERIFY(seen.contains("Всем Hi ! Хотите почитать сказку? "));
    QVERIFY(seen.contains("Фото 1"));
    QVERIFY(seen.contains("Портрет автора"));
    QVERIFY(!seen.contains(QString(80, '.')));  // the dotted rule is decoration, and so are
    QVERIFY(!seen.contains(QString()));           // the two backgrounds, left out rather than nameless
    QCOMPARE(seen.size(), 19);
  }

  // A reader walks the page as it reads, top to bottom, then left to right,
  // whatever order it is drawn in; a hidden photo keeps its place.
  void screenReadersReadThePageInOrder() {
    const QStringList page{"lbl_title", "lbl_close", "lbl_open",  "lbl_me",    "Img_me",     "img_Parodia", "lbl_GoodBad",
                           "lbl_Biograf", "Bbtn_right", "img_2", "img_1", "lbl_school", "img_5", "img_6", "lbl_music",
                           "img_3", "img_4", "lbl_Mistic", "lbl_Fish", "lbl_Iam"};
    std::map<QString, QString> rowOfGraphic;  // by what a reader calls it
    for (const QString& row : page) {
      if (row != "Bbtn_right") rowOfGraphic[toolkit::ReadersNameOf(*window->graphic<toolkit::Graphic>(row.toStdString()))] = row;
    }
    showWindow();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(window->surface());
    auto read = [&] {
      QStringList rows;
      for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* child = surface->child(i);
        if (surface->indexOfChild(child) != i) rows << "not at its index: " + child->text(QAccessible::Name);
        if (child->role() == QAccessible::Notification) continue;
        rows << (child->object() != nullptr ? child->object()->objectName() : rowOfGraphic[child->text(QAccessible::Name)]);
      }
      return rows;
    };
    QCOMPARE(read(), page);
    window->Bbtn_rightClick();  // photo 2 for photo 1: each in its place still
    QCOMPARE(read(), page);
  }

  // What a reader is shown of the drawn texts and pictures as the window and
  // the carousel hide and show them. (What it is told of each change reaches
  // it only through a platform bridge: the screen reader's end-to-end test.)
  void screenReadersSeeOnlyWhatIsInSight() {
    showWindow();
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(window->surface());
    auto showing = [surface] {
      QStringList names;
      for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* child = surface->child(i);
        if (child->object() != nullptr) continue;  // the button
        const bool shown = !child->state().invisible;
        if (shown == child->rect().isEmpty()) names << "extents do not match: " + child->text(QAccessible::Name);
        if (shown) names << child->text(QAccessible::Name);
      }
      return names;
    };
    const QStringList first = showing();
    QCOMPARE(first.size(), 14);  // all but the five hidden photos
    QVERIFY(first.contains("Фото 1") && !first.contains("Фото 2"));
    window->hide();
    QCOMPARE(showing(), QStringList());
    window->Bbtn_rightClick();  // out of sight, a step brings nothing into it
    QCOMPARE(showing(), QStringList());
    showWindow();
    QStringList second = first;
    second.replace(second.indexOf("Фото 1"), "Фото 2");
    QCOMPARE(showing(), second);
  }
};

QTEST_MAIN(CardScreenReaderTest)
#include "card_screen_reader_test.moc"
