// A window holding a page control with a line edit on each page, in DejaVu Sans 9 pt (12 pixels: a 26-pixel
// strip), the Fusion style and its standard palette, and a fake repeat timer the test advances.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "components/qt/QvPageControl.h"
#include "platform/fake/FakeRepeatTimer.h"

namespace velmora::components::qt::test {

class PageControlWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Style.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    Window = std::make_unique<QWidget>();
    Window->setStyle(Style.get());
    Window->setPalette(Style->standardPalette());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    Window->setFont(font);
    auto* layout = new QVBoxLayout(Window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto timer = std::make_unique<platform::fake::TFakeRepeatTimer>();
    Timer = timer.get();
    Pages = new TQvPageControl(Window.get(), std::move(timer));
    layout->addWidget(Pages);
    Window->resize(400, 160);
  }

  // Adds pages captioned Captions, each with a line edit named after its caption.
  void AddPages(const QStringList& captions) {
    for (const QString& caption : captions) {
      auto* edit = new QLineEdit(caption);
      edit->setObjectName(caption);
      Pages->AddPage(caption, edit);
    }
  }
  void Show() {
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }
  QLineEdit* Edit(int index) const {
    return qobject_cast<QLineEdit*>(Pages->Sheet(Pages->Page(index))->Content());
  }
  QPoint PointOfTab(int index) const {
    const TTabRect rect = Pages->Model().TabRect(index);
    return QPoint(rect.Left + 10, 12);
  }
  QPoint PointOfButton(int hitCode) const {
    const TTabRect rect = Pages->Model().ButtonRect(hitCode);
    return QPoint(rect.Left + 8, rect.Top + 8);
  }
  // Mouse events as the window system sends them: the held buttons come with every move.
  void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, Pages->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? FHeld : held, Qt::NoModifier);
    if (type == QEvent::MouseButtonPress)
      FHeld = button;
    else if (type == QEvent::MouseButtonRelease)
      FHeld = Qt::NoButton;
    QApplication::sendEvent(Pages, &event);
  }
  QStringList Captions() const {
    QStringList captions;
    for (int i = 0; i < Pages->PageCount(); ++i)
      captions << QString::fromStdString(Pages->Page(i)->Caption());
    return captions;
  }
  QImage Grab() const { return Pages->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  std::unique_ptr<QStyle> Style;
  std::unique_ptr<QWidget> Window;
  TQvPageControl* Pages = nullptr;
  platform::fake::TFakeRepeatTimer* Timer = nullptr;

 private:
  Qt::MouseButtons FHeld = Qt::NoButton;
};

}  // namespace velmora::components::qt::test
