// The clip panels: what they show for a clip or folder, and how edits reach the clip tree.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "TreeSnapshot.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/ClipFile.h"
#include "shell/PrefsEnvironment.h"
#include "shell/VelmoraPrefs.h"
#include "shell/qt/FrameClip.h"

namespace velmora::shell::qt {
namespace {

using model::TClip;

class FrameClipTest : public ::testing::Test {
 protected:
  // Each test gets a new collection; the panels see it through SetCollection, and its Modified
  // flag shows whether an edit reached the model.
  model::TClipFile file;
};

TEST_F(FrameClipTest, HistoryPanelEditsTheShownClip) {
  TClip* clip = model::testing::AddClip(file, "");
  clip->SetText("hello");
  TFrameClipHistory frame;
  frame.SetCollection(&file);
  frame.show();
  frame.ShowClip(clip);
  EXPECT_EQ(frame.EditText()->Text(), "hello");
  EXPECT_EQ(frame.ComboKind()->currentIndex(), 0);
  // ShownSize is the length of the shown clip's text: 5 for "hello".
  EXPECT_EQ(frame.ShownSize(), 5u);
  EXPECT_FALSE(file.Modified());  // showing is not editing

  QSignalSpy captions(&frame, &TFrameClipHistory::labelChanged);
  frame.EditText()->setFocus();
  // After ShowClip the caret is at the start, so the typed "X" goes in front and the clip becomes
  // "Xhello".
  QTest::keyClicks(frame.EditText(), "X");
  EXPECT_EQ(clip->Text(), "Xhello");
  EXPECT_TRUE(file.Modified());
  ASSERT_EQ(captions.size(), 1);  // no label: the caption follows the text
  EXPECT_EQ(captions.last()[0].toString(), "Xhello");

  // Once the clip has a label, the caption follows the label, not the text.
  QTest::keyClicks(frame.EditLabel(), "Greeting");
  EXPECT_EQ(clip->Label(), "Greeting");
  EXPECT_EQ(captions.last()[0].toString(), "Greeting");
}

TEST_F(FrameClipTest, HistoryPanelShowsABeforeAndAfterClipForReadingOnly) {
  TClip* clip = model::testing::AddClip(file, "");
  clip->SetKind(model::kBeforeAfterText);
  clip->SetBeforeText("<b>");
  clip->SetAfterText("</b>");
  TFrameClipHistory frame;
  frame.SetCollection(&file);
  frame.ShowClip(clip);
  EXPECT_EQ(frame.EditText()->Text(), "<b>\r\n</b>");
  EXPECT_TRUE(frame.EditText()->ReadOnly());
  // ShownSize counts only the clip's two parts, "<b>" and "</b>", so 3 + 4 = 7. The two-byte line
  // break the panel puts between them in the editor is not counted.
  EXPECT_EQ(frame.ShownSize(), 7u);
}

TEST_F(FrameClipTest, KindChangesMoveTheTextBetweenTheEditors) {
  TClip* clip = model::testing::AddClip(file, "Tag");
  clip->SetText("<i>text</i>");
  TFrameClip frame;
  frame.SetCollection(&file);
  frame.show();
  frame.ShowClip(clip);
  // This caret position is where the text is cut when the kind changes. At 3, "<i>text</i>" splits
  // into "<i>" and "text</i>".
  frame.EditText()->Engine()->SetCaretPos(3);

  frame.ComboKind()->setCurrentIndex(model::kBeforeAfterText);
  // In Qt, setCurrentIndex does not emit activated; only a choice made by the user does. The
  // signal is emitted here so the panel reacts as it would to the user.
  emit frame.ComboKind()->activated(model::kBeforeAfterText);
  EXPECT_EQ(clip->Kind(), model::kBeforeAfterText);
  EXPECT_EQ(frame.EditBefore()->Text(), "<i>");
  EXPECT_EQ(frame.EditAfter()->Text(), "text</i>");
  EXPECT_TRUE(frame.EditBefore()->isVisible());
  EXPECT_FALSE(frame.EditText()->isVisible());
  EXPECT_TRUE(file.Modified());

  frame.EditAfter()->setFocus();
  // The caret starts at the beginning of the after editor, so "!" is put in front of "text</i>".
  QTest::keyClicks(frame.EditAfter(), "!");
  EXPECT_EQ(clip->AfterText(), "!text</i>");

  frame.ComboKind()->setCurrentIndex(model::kPlainText);
  emit frame.ComboKind()->activated(model::kPlainText);
  // Going back to plain text joins the two parts with a CRLF: "<i>" + "\r\n" + "!text</i>".
  EXPECT_EQ(clip->Text(), "<i>\r\n!text</i>");
  EXPECT_EQ(frame.EditText()->Text(), "<i>\r\n!text</i>");
  EXPECT_TRUE(frame.EditText()->isVisible());
}

TEST_F(FrameClipTest, AbbreviationIndentAndFolderNames) {
  TClip* clip = model::testing::AddClip(file, "Address");
  model::TClipFolder* folder = model::testing::AddFolder(file, "Mail");
  TFrameClip frame;
  frame.SetCollection(&file);
  frame.show();
  frame.ShowClip(clip);
  QTest::keyClicks(frame.EditVelType(), "adr");
  EXPECT_EQ(clip->Abbreviation(), "adr");
  // The check box sets the clip's Indent flag and also turns on the editor's auto-indent option.
  frame.CheckIndent()->setChecked(true);
  EXPECT_TRUE(clip->Indent());
  EXPECT_TRUE(frame.EditText()->Options() & editor::editAutoIndent);

  // Showing a folder clears the current clip and hides the editors that only a clip uses. The
  // label edit then renames the folder.
  frame.ShowFolder(folder);
  EXPECT_EQ(frame.CurrentClip(), nullptr);
  EXPECT_FALSE(frame.EditVelType()->isVisible());
  EXPECT_FALSE(frame.EditText()->isVisible());
  // labelChanged is declared on TFrameClipHistory, and this spy compiles on a TFrameClip, so the
  // signal is inherited.
  QSignalSpy captions(&frame, &TFrameClipHistory::labelChanged);
  // Everything is selected first so the typing replaces "Mail" instead of adding to it.
  frame.EditLabel()->selectAll();
  QTest::keyClicks(frame.EditLabel(), "Letters");
  EXPECT_EQ(folder->Name(), "Letters");
  EXPECT_EQ(captions.last()[0].toString(), "Letters");
}

TEST_F(FrameClipTest, TheEditorFontFollowsTheClipsKind) {
  shell::TXdgPrefsEnvironment environment;
  shell::TVelmoraPrefs prefs(environment);
  prefs.LoadDefaults();
  prefs.FontText.Size = 11;
  // The two sizes are different, so the font size shows which preference was applied.
  prefs.FontBinary.Size = 15;
  TClip* text = model::testing::AddClip(file, "Text");
  TClip* binary = model::testing::AddClip(file, "Binary");
  binary->SetKind(model::kBinaryData);
  // The length argument keeps the embedded NUL. A plain C string would stop after "a".
  binary->SetText(std::string("a\0b", 3));
  TFrameClip frame;
  frame.SetCollection(&file);
  frame.ApplyPrefs(prefs);
  frame.ShowClip(binary);
  // A binary clip turns the text editor into a hex editor with the binary font.
  EXPECT_TRUE(frame.EditText()->HexEditor());
  EXPECT_EQ(frame.EditText()->font().pointSize(), 15);
  frame.ShowClip(text);
  EXPECT_FALSE(frame.EditText()->HexEditor());
  EXPECT_EQ(frame.EditText()->font().pointSize(), 11);
  // The before editor gets the text font even though it is hidden for a plain clip.
  EXPECT_EQ(frame.EditBefore()->font().pointSize(), 11);
}

}  // namespace
}  // namespace velmora::shell::qt
