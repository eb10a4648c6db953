// Links in the editor control: how they look, the pointing hand over them, and double clicks that reach
// the desktop, or ask first.
#include <QAbstractButton>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "../support/PictureCompare.h"
#include "EditorWidgetFixture.h"
#include "editor/LinkOpener.h"
#include "editor/SyntaxURL.h"
#include "editor/qt/LinkClicks.h"
#include "platform/fake/FakeDesktopServices.h"

namespace velmora::editor::qt::test {
namespace {

const QString kReference = QStringLiteral(VELMORA_EDITOR_QT_REFERENCE_DIR "/links.png");

class EditorLinksTest : public EditorWidgetTest {
 protected:
  void SetUp() override {
    EditorWidgetTest::SetUp();
    ConnectLinkClicks(Parser, Opener);
    Control->SetSyntaxParser(&Parser);
  }
  void TearDown() override { Control->SetSyntaxParser(nullptr); }

  void DoubleClickAt(int32_t position) {
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(position));
    QApplication::processEvents();  // the link opens once the mouse event is over
  }

  TSyntaxParserURL Parser;
  platform::TFakeDesktopServices Services{std::filesystem::temp_directory_path().string()};
  std::vector<std::string> Questions;
  bool Agree = false;
  TLinkOpener Opener{Services,
                     [this](const std::string& question) {
                       Questions.push_back(question);
                       return Agree;
                     },
                     nullptr};
};

TEST_F(EditorLinksTest, LinksAreBlueAndUnderlinedAsStored) {
  Window->resize(360, 120);
  Control->setFont(TestFont("DejaVu Sans", 10));
  Control->SetColor(Qt::white);
  Control->SetFontColor(Qt::black);
  Control->SetText(
      "Docs at https://example.com/guide, or\r\n"
      "write to ann+news@example.org.\r\n"
      "Plain www.example.com stays plain.");
  Control->SetSelectionRange(0, 4);
  QApplication::processEvents();
  velmora::test::ExpectMatchesReference(
      Control->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), kReference,
      QStringLiteral("editor-links-actual.png"));
}

TEST_F(EditorLinksTest, PointerIsAHandOverLinksOnly) {
  Control->SetText("see https://example.com/x here");
  QTest::mouseMove(Viewport(), PointOf(8));
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(Viewport(), PointOf(26));
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::IBeamCursor);
  // Typing a blank into the link splits it: the part after the blank is no link any more.
  Engine().SetCaretPos(12);
  Type(" ");
  QTest::mouseMove(Viewport(), PointOf(15));
  EXPECT_EQ(Viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(EditorLinksTest, DoubleClickOpensWebAndMailLinksAndAsksBeforeFileLinks) {
  Control->SetText("https://example.com/a ann@example.com file:///usr/bin/xterm word");
  DoubleClickAt(5);
  DoubleClickAt(25);
  EXPECT_EQ(Services.OpenedUrls(),
            (std::vector<std::string>{"https://example.com/a", "mailto:ann@example.com"}));
  EXPECT_FALSE(Engine().HasSelection());
  EXPECT_TRUE(Questions.empty());

  DoubleClickAt(45);  // declined
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Services.OpenedUrls().size(), 2u);
  Agree = true;
  DoubleClickAt(45);
  EXPECT_EQ(Services.OpenedUrls().back(), "file:///usr/bin/xterm");

  DoubleClickAt(62);  // a plain word is selected as ever
  EXPECT_EQ(Engine().GetSelText(), "word");
}

// Presses Button of the message box once it is up: the default button when Text is null.
void PressWhenShown(const char* text) {
  QTimer::singleShot(10, [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      PressWhenShown(text);
      return;
    }
    for (QAbstractButton* button : box->buttons())
      if (text ? button->text() == text : button == static_cast<QAbstractButton*>(box->defaultButton()))
        button->click();
  });
}

TEST_F(EditorLinksTest, TheQuestionBoxCancelsUnlessOpenIsChosen) {
  const auto confirm = LinkConfirmBox();
  PressWhenShown(nullptr);
  EXPECT_FALSE(confirm(LinkQuestion("file:///usr/bin/xterm")));
  PressWhenShown("&Open");
  EXPECT_TRUE(confirm(LinkQuestion("file:///usr/bin/xterm")));
}

}  // namespace
}  // namespace velmora::editor::qt::test
