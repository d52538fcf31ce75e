// The card's carousel, driven as a user drives it: the button, clicked or
// pressed from the keyboard, which holds the focus.
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include "tests/window/card_window_fixture.h"
#include "tests/window/quiet_event_loop.h"

// Steps a card window's picture carousel through its right button and checks which photos are
// visible, where keyboard focus sits and which part of the surface is repainted. Qt Test runs init
// and cleanup around each data row as well as each plain slot, so a row starts from a new window
// on photo 1 and no clicks carry over. The window is made but not shown by that setup, so a slot
// calls showWindow before it sends input or reads the photos.
class CardCarouselTest : public CardWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareApplication(); }
  void init() { makeWindow(); }
  void cleanup() { window.reset(); }

  // Round the ring of six from the start, one click at a time: each shows
  // only the next photo, and six bring photo 1 back.
  void clicksStepRoundTheRing_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<Photos>("shown");
    // The rows run one past the full ring: 5 clicks expect photo 6, 6 expect 6 % 6 + 1 = 1, and 7
    // expect photo 2, which shows that stepping goes on after the wrap.
    for (int clicks = 0; clicks <= 7; ++clicks) {
      QTest::addRow("%d clicks", clicks) << clicks << Photos{clicks % 6 + 1};
    }
  }
  void clicksStepRoundTheRing() {
    QFETCH(int, clicks);
    QFETCH(Photos, shown);
    showWindow();
    for (int i = 0; i < clicks; ++i) QTest::mouseClick(window->Bbtn_right, Qt::LeftButton);
    QCOMPARE(visiblePhotos(), shown);
    QVERIFY(reported.isEmpty());
  }

  void keysStepRightAfterTheWindowOpens_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Photos>("after");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << Photos{2};
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << Photos{2};
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Photos{2};
    // Photo 1 here means the key press is ignored: Return steps only without Shift, Ctrl or Alt.
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << Photos{1};
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << Photos{1};
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << Photos{1};
  }
  void keysStepRightAfterTheWindowOpens() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Photos, after);
    showWindow();
    // Checked before the key is sent, since the next line types into whatever widget holds the
    // focus; a mismatch ends the slot here.
    QCOMPARE(QApplication::focusWidget(), window->Bbtn_right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(visiblePhotos(), after);
  }

  void theButtonIsTheOnlyFocus() {
    showWindow();
    for (auto* widget : window->findChildren<QWidget*>()) {
      if (widget != window->Bbtn_right && !qobject_cast<QMenu*>(widget)) {
        // isVisibleTo ignores whether the window itself is on screen, so only widgets hidden
        // within it may keep a focus policy.
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(window.get()),
                 qPrintable(widget->metaObject()->className() + (" " + widget->objectName())));
      }
    }
    QTest::keyClick(window->Bbtn_right, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Bbtn_right);
    window->hide();
    showWindow();
    QCOMPARE(QApplication::focusWidget(), window->Bbtn_right);
  }

  void aStepRepaintsOnlyTheTwoPhotos() {
    showWindow();
    struct RegionSpy : QObject {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* event) override {
        // Regions are added up because one step may arrive as several paint events.
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
      }
    } spy;
    window->surface()->installEventFilter(&spy);
    QVERIFY(WaitForQuietEventLoop());  // the opening's paints are over
    spy.painted = QRegion();
    window->Bbtn_rightClick();  // the handler alone: a click repaints the button's face over the surface too
    QVERIFY(WaitForQuietEventLoop());  // and the step's are too
    // The match is exact: a pixel painted outside the two boxes fails it, as does one left out.
    QCOMPARE(spy.painted, QRegion(photo(1)->box()) + QRegion(photo(2)->box()));
    window->surface()->removeEventFilter(&spy);
  }

  void hidingAndShowingKeepsThePhoto() {
    showWindow();
    QTest::mouseClick(window->Bbtn_right, Qt::LeftButton);
    QTest::mouseClick(window->Bbtn_right, Qt::LeftButton);
    window->hide();
    showWindow();
    QCOMPARE(visiblePhotos(), Photos{3});
  }
};

QTEST_MAIN(CardCarouselTest)
#include "card_carousel_test.moc"
