// Copy to Clipboard, Paste as New Clip, Create Clip from Text File and the text commands on a clip editor.
#include "commands/ClipTransferCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../editor/EditorFixture.h"
#include "ClipCommandsFixture.h"
#include "ScratchFolder.h"
#include "commands/RecycleCommands.h"
#include "commands/TextCommands.h"
#include "editor/EditorClipboardExt.h"
#include "editor/Undo.h"
#include "platform/ClipboardFormats.h"

namespace velmora::commands::testing {
namespace {

using shell::TPageKind;

// Copying two selected History rows puts the current clip's text on the clipboard as plain text,
// and also a collection format that carries both clips. Pasting that collection into a collection
// inserts the clips after the selected clip, selects them and makes the last one current.
TEST_F(ClipCommandsTest, CopiedHistoryRowsPasteIntoACollection) {
  Build(History, "first,second,third");
  TFakeClipPage& history = Show(TPageKind::History, History);
  history.Select({"first", "second"});
  TClipTransferCommands transfer(Context);
  transfer.CopyToClipboard();
  // Other programs paste the current clip's text; the program pastes both clips.
  EXPECT_EQ(ClipboardText(), "text of first");
  EXPECT_TRUE(FakeClipboard.Has("Velmora Collection"));

  Build(*One, "a,b");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"a"});
  transfer.PasteAsNewClip();
  // The pasted clips land right after the selected "a" and before "b", in the order they were
  // copied.
  EXPECT_EQ(Outline(*One), "a,first,second,b");
  ExpectMirrored();
  EXPECT_EQ(page.SelectedCaptions(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(page.Current, Find(*One, "second"));
  EXPECT_TRUE(One->Modified());
}

// Deleting the folder F (holding a) and the clip b moves them to the Recycle Bin. Copying them
// there and pasting keeps the folder in a collection page, but not on the History page.
TEST_F(ClipCommandsTest, ClipsCopiedFromTheRecycleBinArePastedAsPlainClips) {
  Build(*One, "F{a},b");
  Show(TPageKind::Collection, *One).Select({"F", "b"});
  TRecycleCommands(Context).Delete();
  TFakeClipPage& bin = Show(TPageKind::RecycleBin, RecycleBin);
  bin.Select({"b", "F"});  // in their order in the Recycle Bin
  TClipTransferCommands transfer(Context);
  transfer.CopyToClipboard();
  Show(TPageKind::Collection, *Two);
  transfer.PasteAsNewClip();
  // The paste order follows the selection order set in the bin: b first, then the folder F with
  // its clip a.
  EXPECT_EQ(Outline(*Two), "b,F{a}");
  Show(TPageKind::History, History);
  transfer.PasteAsNewClip();
  // On the History page, folder F is dropped and only its clip a follows b.
  EXPECT_EQ(Outline(History), "b,a");
}

// In a sorted collection the selected "d" gives no insertion point: each pasted clip goes to its
// sorted place, and the folder's own clips z,y come out as y,z.
TEST_F(ClipCommandsTest, PastedCollectionTakesItsPlacesInASortedCollection) {
  Build(*One, "b,d");
  One->SetSorted(true);
  auto pasted = std::make_unique<TClipFile>();
  Build(*pasted, "e,F{z,y},a");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"d"});
  TClipTransferCommands(Context).AddPastedCollection(std::move(pasted));
  EXPECT_EQ(Outline(*One), "a,b,d,e,F{y,z}");
  ExpectMirrored();
}

// The History page holds no folders, so F and the nested G are left out and their clips b and c
// are kept in outline order after the selected "top".
TEST_F(ClipCommandsTest, PastedCollectionOnTheHistoryPageLeavesItsFoldersOut) {
  Build(History, "top");
  auto pasted = std::make_unique<TClipFile>();
  Build(*pasted, "a,F{b,G{c}},d");
  TFakeClipPage& page = Show(TPageKind::History, History);
  page.Select({"top"});
  TClipTransferCommands(Context).AddPastedCollection(std::move(pasted));
  EXPECT_EQ(Outline(History), "top,a,b,c,d");
  ExpectMirrored();
}

// Text put on the clipboard by another program, in the text format only, becomes a single new clip
// that is then selected.
TEST_F(ClipCommandsTest, PastedTextBecomesANewClip) {
  ASSERT_TRUE(
      FakeClipboard.PutFromOtherApplication({{std::string(platform::kTextFormat), "from elsewhere"}}));
  TFakeClipPage& page = Show(TPageKind::History, History);
  TClipTransferCommands(Context).PasteAsNewClip();
  EXPECT_EQ(Outline(History), "from elsewhere");
  EXPECT_EQ(page.SelectedCaptions(), std::vector<std::string>{"from elsewhere"});
}

// Four paths are handed over in the order b, pipe, gone, A. The two readable files become clips
// after the selected "x" in name order, and the pipe and the missing file are refused together in
// one error message.
TEST_F(ClipCommandsTest, ClipsFromTextFilesInNameOrderAndRefusalsNamed) {
  velmora::testing::TScratchFolder folder;
  const std::string b = folder.WriteFile("b.txt", "bee");
  const std::string a = folder.WriteFile("A.txt", std::string("\xFF\xFE"
                                                              "h\0i\0",
                                                              6));  // UTF-16 with its mark
  const std::string fifo = folder.PathOf("pipe.txt");
  // A named pipe gives one listed path that exists but is not a regular file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // gone.txt is never written, so this path does not exist when it is opened.
  const std::string gone = folder.PathOf("gone.txt");
  Build(*One, "x");
  TFakeClipPage& page = Show(TPageKind::Collection, *One);
  page.Select({"x"});
  Window.FilesToOpen = {b, fifo, gone, a};
  TCommandDispatcher dispatcher;
  std::vector<std::string> errors;
  dispatcher.SetOnError([&errors](const std::string& message) { errors.push_back(message); });
  TClipTransferCommands transfer(Context);
  transfer.RegisterWith(dispatcher);
  // The dispatcher takes its command state from this source, which reports the Collection page as
  // the current one.
  dispatcher.SetStateSource([] {
    TCommandState state;
    state.Page = TPageKind::Collection;
    return state;
  });
  // The command reports Failed because two of the four files were refused, even though the other
  // two still became clips.
  EXPECT_EQ(dispatcher.Execute(TActionId::ClipOpen), TRunResult::Failed);
  EXPECT_EQ(Window.AskedTitle, "Create Clip from Text File");
  // Each new clip follows the previous one; the readable files all became clips, whole.
  EXPECT_EQ(Outline(*One), "x,A.txt,b.txt");
  // The file starts with the UTF-16 byte order mark, so its bytes are read as UTF-16 text.
  EXPECT_EQ(Find(*One, "A.txt")->AsClip()->Text(), "hi");
  EXPECT_EQ(Find(*One, "b.txt")->AsClip()->Text(), "bee");
  ExpectMirrored();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("gone.txt"), std::string::npos);
  EXPECT_NE(errors[0].find("pipe.txt"), std::string::npos);
}

// The text commands on a clip editor of the History page.
class TextCommandsTest : public ClipCommandsTest {
 protected:
  // The undo stack is attached to the engine and the engine is set as the window's editor, so the
  // text commands act on it. The History page holds "top" and has it selected, so new clips go
  // after it.
  TextCommandsTest() {
    Editor.engine.SetUndo(&Undo);
    Window.Editor = &Editor.engine;
    Build(History, "top");
    Show(TPageKind::History, History).Select({"top"});
  }
  editor::test::TEngineFixture Editor;
  editor::TUndo Undo;
  TTextCommands Text{Context};
};

TEST_F(TextCommandsTest, DuplicateAndMoveTextIntoNewClips) {
  Editor.SetText("one two");
  Text.DuplicateText();  // no selection: the whole text
  EXPECT_EQ(Outline(History), "top,one two");
  // Selects characters 0 to 3, the word "one".
  Editor.engine.SetSelection(0, 3, false);
  Text.MoveText();
  EXPECT_EQ(Editor.Text(), " two");
  EXPECT_EQ(Outline(History), "top,one two,one");
  Text.MoveText();  // nothing selected any more: nothing moves
  EXPECT_EQ(Outline(History), "top,one two,one");
  ExpectMirrored();
}

// The files are given as 2.txt and then 1.txt, yet they are inserted in name order at the caret
// between "<" and ">". The whole insertion is selected and a single Undo removes all of it.
TEST_F(TextCommandsTest, InsertedFilesAreSelectedAndGoWithOneUndo) {
  velmora::testing::TScratchFolder folder;
  Editor.SetText("<>");
  Editor.engine.SetCaretPos(1);
  Text.InsertTextFiles({folder.WriteFile("2.txt", "second"), folder.WriteFile("1.txt", "first ")});
  EXPECT_EQ(Editor.Text(), "<first second>");
  EXPECT_EQ(Editor.engine.GetSelText(), "first second");
  Undo.Undo();
  EXPECT_EQ(Editor.Text(), "<>");
}

// Characters 5 to 9 of "keep this part" are "this". Only that selection is written, and the file
// gets mode 0600, which is read and write for the owner only.
TEST_F(TextCommandsTest, SaveTextWritesTheSelectionPrivately) {
  velmora::testing::TScratchFolder folder;
  Editor.SetText("keep this part");
  Editor.engine.SetSelection(5, 9, false);
  const std::string path = folder.PathOf("out.txt");
  Text.SaveText(path);
  EXPECT_EQ(folder.Read(path), "this");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// TEditorClipboardExt wraps the fake clipboard for the engine. Both Copy and Cut put the text on
// the clipboard together with the "Clipboard Viewer Ignore" format.
TEST_F(TextCommandsTest, CopiedTextIsMarkedAsTheProgramsOwn) {
  editor::TEditorClipboardExt clipboard(Clipboard);
  Editor.engine.SetClipboard(&clipboard);
  Editor.SetText("secret");
  Editor.engine.SelectAll();
  Text.CopyText();
  EXPECT_EQ(ClipboardText(), "secret");
  EXPECT_TRUE(FakeClipboard.Has("Clipboard Viewer Ignore"));
  Text.CutText();
  EXPECT_EQ(Editor.Text(), "");
  EXPECT_TRUE(FakeClipboard.Has("Clipboard Viewer Ignore"));
}

}  // namespace
}  // namespace velmora::commands::testing
