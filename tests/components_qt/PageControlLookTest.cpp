// How the strip looks: a stored picture of coloured, hot, disabled and shortened tabs with the overflow
// buttons; a dark palette; device pixel ratios 1 and 2; the focus shown on the strip. Set
// VELMORA_UPDATE_REFERENCE=1 to store a new picture after a deliberate change of the look, and look at it
// before committing it.
#include <QImage>
#include <QPainter>

#include "../support/PictureCompare.h"
#include "PageControlFixture.h"

namespace velmora::components::qt::test {
namespace {

const QString kReference = QStringLiteral(VELMORA_COMPONENTS_QT_REFERENCE_DIR "/page-control-strip.png");

using velmora::test::ShareOfDifferentPixels;

// WCAG relative luminance and contrast ratio.
double Luminance(const QColor& color) {
  auto channel = [](double value) {
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of Rect have besides Background: the text drawn on it.
QColor InkOn(const QImage& image, const QRect& rect, const QColor& background) {
  QColor ink = background;
  double best = 1.0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (const double contrast = Contrast(image.pixelColor(x, y), background); contrast > best) {
        best = contrast;
        ink = image.pixelColor(x, y);
      }
  return ink;
}

class PageLookTest : public PageControlWidgetTest {
 protected:
  // Six pages in a 360-pixel strip: the buttons show; the second page coloured, the fourth disabled, the
  // sixth with a caption too long for a tab, the third under the mouse.
  void BuildStrip() {
    Window->resize(360, 80);
    Pages->Model().SetMaximalTabWidth(110);
    AddPages({"Clipboard", "ClipHistory", "All Collections", "Recycle Bin", "Snippets",
              "A collection with a very long name"});
    Pages->SetPageColor(Pages->Page(1), TTabColorRole::Color, QColor(255, 230, 150));
    Pages->SetPageColor(Pages->Page(1), TTabColorRole::ColorActive, QColor(255, 210, 90));
    Pages->Page(3)->SetEnabled(false);
    Show();
    Pages->SetActiveIndex(1);
    Edit(1)->setFocus();  // the window gave its first focus to the strip
    Mouse(QEvent::MouseMove, PointOfTab(2));
  }
};

TEST_F(PageLookTest, TheStripLooksAsStored) {
  BuildStrip();
  const QImage actual = Grab().copy(0, 0, Pages->width(), Pages->Model().StripHeight());
  velmora::test::ExpectMatchesReference(actual, kReference, QStringLiteral("page-control-actual.png"));
}

TEST_F(PageLookTest, AtPixelRatioTwoTheStripIsTheSameDrawnSharper) {
  BuildStrip();
  const QSize size(Pages->width(), Pages->Model().StripHeight());
  QImage single(size, QImage::Format_RGB32);
  Pages->render(&single, QPoint(), QRegion(QRect(QPoint(), size)));
  QImage doubled(size * 2, QImage::Format_RGB32);
  doubled.setDevicePixelRatio(2);
  Pages->render(&doubled, QPoint(), QRegion(QRect(QPoint(), size)));
  ASSERT_EQ(doubled.size(), size * 2);

  // Each logical pixel of the shapes covers 2 x 2 device pixels of the same colour: the base line under a
  // normal tab, the shadow line at the right of the active tab and the active tab's body.
  const TTabRect active = Pages->Model().TabRect(1);
  const TTabRect normal = Pages->Model().TabRect(4);
  const QPoint probes[] = {{normal.Left + 5, Pages->Model().BaseLineY()},
                           {active.Right - 1, active.Top + 6},
                           {active.Left + 4, active.Bottom - 2}};
  for (const QPoint& probe : probes) {
    SCOPED_TRACE(testing::Message() << probe.x() << "," << probe.y());
    const QColor expected = single.pixelColor(probe);
    for (const QPoint offset : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
      EXPECT_EQ(doubled.pixelColor(probe * 2 + offset), expected);
  }
  // Scaled back down, the doubled picture is the single one but for the edges of the glyphs, which are
  // drawn from finer outlines.
  const QImage reduced = doubled.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LE(ShareOfDifferentPixels(reduced.convertToFormat(QImage::Format_RGB32), single), 0.1);
}

TEST_F(PageLookTest, ADarkPaletteGivesDarkTabsWithReadableCaptions) {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Mid, QColor(35, 35, 35));
  dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  Window->setPalette(dark);
  AddPages({"Clipboard", "ClipHistory", "Recycle Bin"});
  Show();
  Pages->SetActiveIndex(0);
  const QImage image = Grab();
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    const TTabRect tab = Pages->Model().TabRect(index);
    const QColor body = image.pixelColor(tab.Left + 3, tab.Bottom - 2);
    EXPECT_EQ(body, ToQColor(Pages->Model().Colors().Background(Pages->Model().StateOf(index))));
    const auto [x, y] = Pages->Model().CaptionOrigin(index);
    const QColor ink = InkOn(image, QRect(x, y, 30, 14), body);
    EXPECT_GE(Contrast(ink, body), 3.0);
    EXPECT_GT(ink.lightness(), body.lightness());  // light text on a dark tab
  }
  EXPECT_LT(image.pixelColor(Pages->Model().TabRect(1).Left + 3, 20).lightness(), 100);
}

TEST_F(PageLookTest, TheFocusIsShownOnTheActiveTabOfTheFocusedStrip) {
  AddPages({"Clipboard", "ClipHistory"});
  Show();
  Pages->SetActiveIndex(0);
  Edit(0)->setFocus();
  const QImage unfocused = Grab();
  Pages->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(Pages->hasFocus());
  const QImage focused = Grab();
  const TTabRect tab = Pages->Model().TabRect(0);
  const QRect activeTab(tab.Left, tab.Top, tab.Width(), tab.Height());
  EXPECT_NE(focused.copy(activeTab), unfocused.copy(activeTab));
  const TTabRect other = Pages->Model().TabRect(1);
  const QRect otherTab(other.Left, other.Top, other.Width(), other.Height());
  EXPECT_EQ(focused.copy(otherTab), unfocused.copy(otherTab));
}

}  // namespace
}  // namespace velmora::components::qt::test
