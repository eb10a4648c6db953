// The collection file commands on the fakes: new pages and their captions, opening (several files, the
// same file twice, the program's own files), the reopen list, the questions before a page closes, Save
// As, Rename / Move, Delete, and what each does when the file system fails.
#include "commands/CollectionFileCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "FileCommandsFixture.h"
#include "components/MessengerLayout.h"
#include "model/AllCollectionsView.h"

namespace velmora::commands::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace mr = components;

// The extension is added unless the name already ends in ".vmc", in any letter case. Another
// extension ("My.Notes") or a dot in a folder name does not count. A name that is only ".vmc"
// counts as having no extension, so it gets a second one.
TEST(CollectionFileNames, ANameTypedWithoutTheExtensionGetsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ann/notes", "/home/ann/notes.vmc"},     {"/home/ann/My.Notes", "/home/ann/My.Notes.vmc"},
      {"/home/ann/notes.vmc", "/home/ann/notes.vmc"}, {"/home/ann/NOTES.VMC", "/home/ann/NOTES.VMC"},
      {"/home/ann/.vmc", "/home/ann/.vmc.vmc"},       {"/home/ann.d/notes", "/home/ann.d/notes.vmc"},
  };
  for (const auto& [typed, named] : cases)
    EXPECT_EQ(WithCollectionExtension(typed), named) << typed;
}

// The first new page is plain "Untitled", and later ones are numbered from 2. Closing "Untitled
// (2)" frees that number, and the next New takes it again.
TEST_F(FileCommandsTest, NewPagesAreUntitledNumberedFromTwoAndTheFreedNumberIsTakenAgain) {
  // The ClipHistory page is active after the first activation.
  Commands->New();
  Commands->New();
  Commands->New();
  EXPECT_THAT(Captions(), ElementsAre("Clipboard", "ClipHistory", "Untitled", "Untitled (2)", "Untitled (3)",
                                      "All Collections", "Recycle Bin"));
  EXPECT_EQ(ActivePage().Caption, "Untitled (3)") << "each new page goes after the active one and is shown";
  EXPECT_TRUE(ActivePage().Collection->FileName().empty());
  // One restore is counted for each of the three New calls.
  EXPECT_EQ(Host.Restores, 3);

  // Index 3 is counted from 0: Clipboard, ClipHistory, Untitled, Untitled (2).
  Shell->Pages().Activate(3);  // Untitled (2), unmodified: closes without a question
  Commands->Close();
  EXPECT_EQ(ActivePage().Caption, "Untitled") << "the page before the closed one becomes active";
  Commands->New();
  EXPECT_EQ(ActivePage().Caption, "Untitled (2)");
  // No message box was shown at all, neither on New nor on closing the unmodified page.
  EXPECT_THAT(Host.Captions, IsEmpty());
}

// Five paths are chosen in one dialog, and the missing gone.vmc among them is skipped. The other
// four open in list order after ClipHistory, and the first of them becomes active.
TEST_F(FileCommandsTest, OpenSkipsAMissingFileAndActivatesTheFirstNewPage) {
  const std::string one = Collection("one.vmc");
  const std::string three = Collection("three.vmc");
  const std::string four = Collection("four.vmc");
  const std::string five = Collection("five.vmc");
  Host.OpenAnswers.push_back({one, Fixture.Folder.PathOf("gone.vmc"), three, four, five});
  Commands->Open();
  EXPECT_THAT(Captions(), ElementsAre("Clipboard", "ClipHistory", "one", "three", "four", "five",
                                      "All Collections", "Recycle Bin"));
  EXPECT_EQ(ActivePage().Caption, "one");
  // Each file goes to the top of the reopen list as it opens, so the last one, five, ends up
  // first.
  EXPECT_EQ(Commands->ReopenList().List().Item(0), five) << "every file opened is at the top of the list";

  // The dialog cancelled: nothing happens.
  Host.OpenAnswers.push_back({});
  Commands->Open();
  // Eight pages are the four fixed ones (Clipboard, ClipHistory, All Collections, Recycle Bin)
  // plus the four opened.
  EXPECT_EQ(Shell->Pages().Count(), 8u);
}

// A ".." path and a symlink both resolve to the already open notes.vmc, so only other.vmc gets a
// new page and the existing notes page is activated. A name that differs only in letter case is a
// separate file.
TEST_F(FileCommandsTest, OneFileIsNeverOpenTwiceWhateverPathNamesIt) {
  const std::string notes = Collection("notes.vmc");
  std::filesystem::create_directories(Fixture.Folder.PathOf("sub"));
  std::filesystem::create_symlink(notes, Fixture.Folder.PathOf("link.vmc"));
  OpenPage(notes);
  const size_t pages = Shell->Pages().Count();
  for (const std::string& alias :
       {Fixture.Folder.PathOf("sub/../notes.vmc"), Fixture.Folder.PathOf("link.vmc")}) {
    SCOPED_TRACE(alias);
    // Activating page 0 first shows that the later activation of "notes" comes from Open itself.
    Shell->Pages().Activate(0);
    Host.OpenAnswers.push_back({Collection("other.vmc"), alias});
    Commands->Open();
    EXPECT_EQ(ActivePage().Caption, "notes") << "the open page is shown, even as a later file of the list";
    EXPECT_EQ(Shell->Pages().Count(), pages + 1) << "only other.vmc is new";
    // Closing other.vmc brings the page count back, so the next alias starts from the same state.
    Shell->Pages().Activate(*Shell->Pages().FindCollectionFile(Fixture.Folder.PathOf("other.vmc")));
    Commands->Close();
  }
  // Names differing in letter case are different files here.
  const std::string upper = Collection("NOTES.vmc");
  OpenPage(upper);
  EXPECT_EQ(Shell->Pages().Count(), pages + 1);
}

// The program's own history and recycle files are refused on Open, with a message, and are kept
// off the reopen list. Save As onto them is also refused: the file keeps its text and the page
// stays untitled.
TEST_F(FileCommandsTest, TheClipHistoryAndRecycleBinFilesNeverBecomeCollectionPages) {
  const shell::TVelmoraPrefs& prefs = Fixture.Context.Prefs();
  for (const std::string& file : {prefs.HistoryFile, prefs.RecycleFile}) {
    SCOPED_TRACE(file);
    shell::testing::WriteCollectionFile(file, {"kept by the program"});
    // This Cancel answers the refusal message that Open shows.
    Host.MessageAnswers.push_back(mr::mrCancel);
    Host.OpenAnswers.push_back({file});
    Commands->Open();
    // Four pages means only the fixed pages remain, so no collection page was added.
    EXPECT_EQ(Shell->Pages().Count(), 4u);
    EXPECT_THAT(Host.Texts.back(), HasSubstr("cannot be used as an Velmora Collection"));
    EXPECT_EQ(Commands->ReopenList().List().IndexOf(file), -1) << "not offered for reopening either";

    // Nor can a collection be saved over them.
    Commands->New();
    Edit(*ActivePage().Collection, "new");
    Host.SaveAnswers.push_back(file);
    // This Cancel answers the refusal message that Save As shows.
    Host.MessageAnswers.push_back(mr::mrCancel);
    Commands->SaveAs();
    EXPECT_THAT(FileTexts(file), ElementsAre("kept by the program"));
    EXPECT_TRUE(ActivePage().Collection->FileName().empty());
    Host.MessageAnswers.push_back(mr::mrNo);  // close it unsaved
    Commands->Close();
  }
}

// A missing entry shows a message with Cancel and Retry. The file is written while the second
// message is showing, so the second Retry opens it. Later, Cancel on a missing file removes the
// entry from the list.
TEST_F(FileCommandsTest, ReopeningAMissingFileOffersRetryAndCancelRemovesTheEntry) {
  const std::string path = Fixture.Folder.PathOf("later.vmc");
  Commands->ReopenList().List().Add(path);
  // Retry while it is still missing, then Retry once it is back: it opens.
  Host.MessageAnswers = {mr::mrRetry, mr::mrRetry};
  int shown = 0;
  // BeforeAnswer runs just before each answer is taken, so the file reappears only during the
  // second message.
  Host.BeforeAnswer = [&] {
    if (++shown == 2)
      shell::testing::WriteCollectionFile(path, {"back"});
  };
  Commands->Reopen(0);
  EXPECT_EQ(ActivePage().Caption, "later");
  EXPECT_THAT(Host.Texts, ElementsAre(path + " does not seem exist any longer",
                                      path + " does not seem exist any longer"));
  EXPECT_THAT(Host.Buttons.front(), ElementsAre("Cancel", "&Retry"));

  Commands->Close();
  std::filesystem::remove(path);
  // The file was removed after the Close, so Reopen finds it missing again, and Cancel drops the
  // entry without adding a page.
  Host.MessageAnswers = {mr::mrCancel};
  Commands->Reopen(0);
  EXPECT_EQ(Commands->ReopenList().List().Count(), 0);
  EXPECT_EQ(Shell->Pages().Count(), 4u);
}

// a.vmc opens. missing.vmc is skipped without a word. bad.vmc, which holds text that is not a
// collection, gives the one message, answered Cancel. b.vmc then opens after a and becomes active.
TEST_F(FileCommandsTest, MaintainListOpensTheExistingEntriesAndReportsUnreadableOnes) {
  const std::string a = Collection("a.vmc");
  const std::string bad = Fixture.Folder.WriteFile("bad.vmc", "not a collection");
  const std::string b = Collection("b.vmc");
  Host.MessageAnswers.push_back(mr::mrCancel);
  Commands->MaintainOpen({a, Fixture.Folder.PathOf("missing.vmc"), bad, b});
  EXPECT_THAT(Captions(),
              ElementsAre("Clipboard", "ClipHistory", "a", "b", "All Collections", "Recycle Bin"));
  EXPECT_EQ(ActivePage().Caption, "b") << "each opens after the active page and becomes active";
  ASSERT_EQ(Host.Texts.size(), 1u) << "missing files are skipped without a message";
  EXPECT_THAT(Host.Texts[0], HasSubstr(bad));
}

// Closing a modified collection: what is asked and what happens to the page and the file, per answer.
TEST_F(FileCommandsTest, ClosingAModifiedCollectionAsksAndFollowsTheAnswer) {
  // Each case gives the auto-save setting, whether the page has a file, the message answers in
  // order, the Save dialog results in order (nullopt is a cancelled dialog), whether the page
  // remains open, and what the file holds afterwards.
  struct TCase {
    const char* Name;
    bool AutoSave;
    bool Titled;
    std::vector<int> Answers;
    std::vector<std::optional<std::string>> SaveDialog;
    bool PageStays;
    std::optional<std::vector<std::string>> FileHolds;  // nullopt: no file was written
  };
  using TTexts = std::vector<std::string>;
  // An untitled page is asked about even with auto-save on, since it has no file to save into; Yes
  // then opens the Save dialog.
  const std::vector<TCase> cases = {
      {"auto-save on: saved silently", true, true, {}, {}, false, TTexts{"old", "new"}},
      {"auto-save off: Yes saves", false, true, {mr::mrYes}, {}, false, TTexts{"old", "new"}},
      {"auto-save off: No drops the changes", false, true, {mr::mrNo}, {}, false, TTexts{"old"}},
      {"auto-save off: Cancel keeps the page", false, true, {mr::mrCancel}, {}, true, TTexts{"old"}},
      {"untitled: Yes, dialog cancelled keeps the page",
       true,
       false,
       {mr::mrYes},
       {std::nullopt},
       true,
       std::nullopt},
      {"untitled: Yes, saved as", true, false, {mr::mrYes}, {"saved.vmc"}, false, TTexts{"new"}},
      {"untitled: No", true, false, {mr::mrNo}, {}, false, std::nullopt},
  };
  // Each case rewrites close.vmc to hold "old" and removes saved.vmc, so nothing carries over from
  // an earlier case.
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    Fixture.Context.Prefs().CollectionAutoSave = test.AutoSave;
    const std::string path = Collection("close.vmc", {"old"});
    std::filesystem::remove(Fixture.Folder.PathOf("saved.vmc"));
    if (test.Titled) {
      OpenPage(path);
    } else {
      Commands->New();
    }
    Edit(*ActivePage().Collection, "new");
    const std::string caption = ActivePage().Caption;
    Host.MessageAnswers.assign(test.Answers.begin(), test.Answers.end());
    Host.SaveAnswers.clear();
    for (const auto& answer : test.SaveDialog)
      Host.SaveAnswers.push_back(answer ? std::optional(Fixture.Folder.PathOf(*answer)) : std::nullopt);
    Host.Texts.clear();
    Commands->Close();
    // A page that is still open stays active, under its old caption or under "saved" after a Save
    // As, so either caption counts as staying.
    EXPECT_EQ(ActivePage().Caption == caption || ActivePage().Caption == "saved", test.PageStays);
    // With no answers scripted (auto-save on, titled page), no question is expected. Otherwise
    // exactly one question is shown, with this text.
    if (!test.Answers.empty()) {
      ASSERT_EQ(Host.Texts.size(), 1u);
      EXPECT_EQ(Host.Texts[0],
                "The Velmora Collection \"" + caption + "\" has been modified.\nDo you want to save it?");
    }
    // Untitled cases can only write saved.vmc; titled cases write their own file.
    const std::string file = test.Titled ? path : Fixture.Folder.PathOf("saved.vmc");
    if (test.FileHolds) {
      EXPECT_EQ(FileTexts(file), *test.FileHolds);
    } else {
      EXPECT_FALSE(std::filesystem::exists(file));
    }
    // A page that stayed is closed unsaved with auto-save off, so every case ends with the four
    // fixed pages.
    if (test.PageStays) {
      Host.MessageAnswers = {mr::mrNo};
      Fixture.Context.Prefs().CollectionAutoSave = false;
      Commands->Close();
    }
    ASSERT_EQ(Shell->Pages().Count(), 4u);
  }
}

// While the close question is showing, another file is opened in front of the closing page, which
// moves the closing page's index. Answering No must close the page that asked, and leave the newly
// arrived one open.
TEST_F(FileCommandsTest, APageOpenedWhileACloseQuestionIsShownIsNotTheOneClosed) {
  Fixture.Context.Prefs().CollectionAutoSave = false;
  model::TClipFile& closing = OpenPage(Collection("closing.vmc"));
  Edit(closing, "unsaved");
  // A later instance hands over a file while the question is on screen: it opens before the closing page.
  const std::string arriving = Collection("arriving.vmc");
  // The arriving page is inserted at index 2, where the closing page sat, which pushes the closing
  // page to index 3.
  Host.BeforeAnswer = [&] { Shell->Opener().OpenCollection(arriving, 2, false); };
  Host.MessageAnswers = {mr::mrNo};
  Commands->Close();
  EXPECT_THAT(Captions(),
              ElementsAre("Clipboard", "ClipHistory", "arriving", "All Collections", "Recycle Bin"));
}

// A close question's answer and what follows from it.
struct TCloseAnswerCase {
  const char* Name;
  // The answer given to the one question that Close shows.
  int Answer;
  // Whether the page is gone after Close.
  bool Closed;
  std::vector<std::string> FileHolds;  // the clip texts of the file afterwards
};

// The save at close fails for lack of space, and one question offers four ways on. Writes are
// healed just before the answer, so Retry Save succeeds. Save As writes both clips to
// elsewhere.vmc and leaves notes.vmc with only "old". Cancel keeps the page modified.
TEST_F(FileCommandsTest, ASaveFailingAtCloseOffersRetrySaveAsDontSaveAndCancel) {
  const std::string folder = Fixture.Folder.PathOf("full");
  const std::string path = Collection("full/notes.vmc", {"old"});
  const std::vector<TCloseAnswerCase> cases = {
      {"Retry Save once the disk has room", mr::mrRetry, true, {"old", "new"}},
      {"Save As another file", mr::mrOk, true, {"old"}},
      {"Don't Save", mr::mrNo, true, {"old"}},
      {"Cancel Close", mr::mrCancel, false, {"old"}},
  };
  for (const TCloseAnswerCase& test : cases) {
    SCOPED_TRACE(test.Name);
    shell::testing::WriteCollectionFile(path, {"old"});
    model::TClipFile& collection = OpenPage(path);
    Edit(collection, "new");
    // Saves into this folder fail with the given reason, which becomes the last sentence of the
    // message.
    Files.FailWritesIn(folder, "No space left on device");
    Host.Texts.clear();
    Host.MessageAnswers = {test.Answer};
    // The heal happens while the question is showing, so whatever the answer leads to can write
    // again.
    Host.BeforeAnswer = [&] { Files.HealWritesIn(folder); };
    // Here mrOk is the answer for the "&Save As..." button, and it needs a Save dialog result.
    if (test.Answer == mr::mrOk)
      Host.SaveAnswers = {Fixture.Folder.PathOf("elsewhere.vmc")};
    Commands->Close();
    Host.BeforeAnswer = nullptr;
    ASSERT_EQ(Host.Texts.size(), 1u);
    EXPECT_EQ(Host.Captions[0], "Close Velmora Collection");
    EXPECT_EQ(Host.Texts[0],
              "An error occurred while trying to save the Velmora Collection \"notes\" into the "
              "file \"" +
                  path + "\".\n\nCannot create file \"" + path + "\". No space left on device.");
    EXPECT_THAT(Host.Buttons.back(),
                ElementsAre("&Retry Save", "&Save As...", "&Don't Save", "&Cancel Close"));
    // Five pages are the four fixed ones plus the notes page that was kept open.
    EXPECT_EQ(Shell->Pages().Count(), test.Closed ? 4u : 5u);
    EXPECT_EQ(FileTexts(path), test.FileHolds);
    if (test.Answer == mr::mrOk) {
      EXPECT_THAT(FileTexts(Fixture.Folder.PathOf("elsewhere.vmc")), ElementsAre("old", "new"));
    }
    if (!test.Closed) {
      EXPECT_TRUE(collection.Modified());
      Host.Captions.clear();
      // The writes were healed during the question, so this Close succeeds.
      Commands->Close();  // the disk has room again
    }
    Host.Captions.clear();
    ASSERT_EQ(Shell->Pages().Count(), 4u);
  }
}

// A shutdown request asks about the unsaved collection. Cancel keeps the program running with the
// page open and still modified. Yes saves the file and lets the program quit.
TEST_F(FileCommandsTest, ShutdownWithAnUnsavedCollectionAsksAndCancelKeepsItRunning) {
  Fixture.Context.Prefs().CollectionAutoSave = false;
  const std::string path = Collection("notes.vmc", {"old"});
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "new");
  Host.MessageAnswers = {mr::mrCancel};
  Shell->RequestShutdown();
  EXPECT_EQ(Shell->CloseRequested(), shell::TCloseOutcome::KeepRunning);
  EXPECT_TRUE(collection.Modified());
  EXPECT_EQ(Shell->Pages().Count(), 5u);

  Host.MessageAnswers = {mr::mrYes};
  Shell->RequestShutdown();
  EXPECT_EQ(Shell->CloseRequested(), shell::TCloseOutcome::Quit);
  EXPECT_THAT(FileTexts(path), ElementsAre("old", "new"));
}

// Both dialogs return the page's own file. The Tip is shown only for the first of the two, while
// the Save dialog offers the current file both times.
TEST_F(FileCommandsTest, SaveAsOntoItsOwnFileShowsTheTipOncePerRun) {
  const std::string path = Collection("notes.vmc");
  OpenPage(path);
  Host.SaveAnswers = {path, path};
  Host.MessageAnswers = {mr::mrOk};
  Commands->SaveAs();
  Commands->SaveAs();
  EXPECT_THAT(Host.Captions, ElementsAre("Tip"));
  EXPECT_THAT(Host.Buttons[0], ElementsAre("Thanks", "&Help"));
  EXPECT_THAT(Host.SaveDialogs, ElementsAre("save " + path, "save " + path));
}

// A failed Save As shows the reason and leaves the caption, the file name and the modified flag as
// they were. A successful one takes its caption from the name without ".vmc" ("My.Other.vmc" gives
// "My.Other"), sets the hint to the full path, clears the modified flag and puts the file at the
// top of the reopen list.
TEST_F(FileCommandsTest, SaveAsRenamesThePageAndAFailureKeepsNameAndModifiedState) {
  model::TClipFile& collection = OpenPage(Collection("notes.vmc", {"old"}));
  Edit(collection, "new");
  const std::string readOnly = Fixture.Folder.PathOf("read-only");
  std::filesystem::create_directories(readOnly);
  Files.FailWritesIn(readOnly, "Permission denied");
  Host.SaveAnswers = {readOnly + "/copy.vmc"};
  Host.MessageAnswers = {mr::mrCancel};
  Commands->SaveAs();
  EXPECT_THAT(Host.Texts.back(), HasSubstr("Permission denied"));
  EXPECT_EQ(ActivePage().Caption, "notes");
  EXPECT_EQ(collection.FileName(), Fixture.Folder.PathOf("notes.vmc"));
  EXPECT_TRUE(collection.Modified());

  const std::string other = Fixture.Folder.PathOf("My.Other.vmc");
  Host.SaveAnswers = {other};
  Commands->SaveAs();
  EXPECT_EQ(ActivePage().Caption, "My.Other");
  EXPECT_EQ(ActivePage().Hint, other);
  EXPECT_EQ(collection.FileName(), other);
  EXPECT_FALSE(collection.Modified());
  EXPECT_THAT(FileTexts(other), ElementsAre("old", "new"));
  EXPECT_EQ(Commands->ReopenList().List().Item(0), other);
}

// Saving the ClipHistory under another name writes a copy only: the file log shows a single "copy"
// entry, and the history stays bound to its own file. Later captures go there, newest first, and
// the copy is left unchanged.
TEST_F(FileCommandsTest, SaveAsOfTheClipHistoryWritesACopyAndKeepsItBoundToItsOwnFile) {
  model::TClipFile& history = Shell->Collections().History();
  Fixture.Copy("captured");
  Shell->Capture().ClipboardChanged();
  ASSERT_EQ(Shell->Pages().ActivePage().Kind, shell::TPageKind::History);
  const std::string copy = Fixture.Folder.PathOf("copy.vmc");
  Host.SaveAnswers = {copy};
  Commands->SaveAs();
  EXPECT_THAT(Host.SaveDialogs, ElementsAre("save "))
      << "the dialog does not offer the ClipHistory's own file";
  EXPECT_THAT(FileTexts(copy), ElementsAre("captured"));
  EXPECT_NE(history.FileName(), copy);
  EXPECT_EQ(Shell->Pages().Count(), 4u);
  EXPECT_THAT(Files.Log, ElementsAre("copy " + copy));
  // The ClipHistory goes on into its own file.
  Fixture.Copy("later");
  Shell->Capture().ClipboardChanged();
  EXPECT_FALSE(Shell->Collections().SaveHistory());
  // The newest capture, "later", comes before the older "captured".
  EXPECT_THAT(FileTexts(Fixture.Context.Prefs().HistoryFile), ElementsAre("later", "captured"));
  EXPECT_THAT(FileTexts(copy), ElementsAre("captured"));

  // A page of another collection cannot be saved over an open one.
  const std::string open = Collection("open.vmc", {"open"});
  OpenPage(open);
  Commands->New();
  Host.SaveAnswers = {open};
  Host.MessageAnswers = {mr::mrCancel};
  Commands->SaveAs();
  EXPECT_THAT(Host.Texts.back(), HasSubstr("is open on the page \"open\""));
  EXPECT_THAT(FileTexts(open), ElementsAre("open"));
}

// The All Collections view is built from every open collection, here w1, w2 and h1. Saving it
// writes a collection holding those three clips, while the view itself stays without a file.
// Rename, Close and Delete are not offered for it.
TEST_F(FileCommandsTest, SaveAsOfAllCollectionsWritesACollectionOfAllCollections) {
  OpenPage(Collection("work.vmc", {"w1", "w2"}));
  OpenPage(Collection("home.vmc", {"h1"}));
  std::vector<model::TClipFile*> open;
  // Only pages that hold a collection contribute to the view.
  for (size_t index = 0; index < Shell->Pages().Count(); ++index)
    if (Shell->Pages().Page(index).Collection)
      open.push_back(Shell->Pages().Page(index).Collection.get());
  const std::unique_ptr<model::TClipFile> view = model::BuildAllCollectionsView("All Collections", open);
  Host.AllView = view.get();
  Shell->Pages().Activate(*Shell->Pages().FindKind(shell::TPageKind::AllCollections));
  ASSERT_TRUE(Commands->CanSaveAs());
  const std::string all = Fixture.Folder.PathOf("all.vmc");
  Host.SaveAnswers = {all};
  Commands->SaveAs();
  model::TClipFile written;
  written.LoadFromFile(all);
  EXPECT_EQ(written.ClipCount(), 3u);
  EXPECT_EQ(view->FileName(), "") << "the view stays unbound";
  EXPECT_FALSE(Commands->CanRenameCloseDelete());
}

// Renaming saves the new file first and removes the old one only after that save succeeds. When
// the target folder is full, the old file, the name and the modified state all stay as they were.
// A cancelled dialog changes nothing and shows no message.
TEST_F(FileCommandsTest, RenameWritesTheNewFileBeforeDeletingTheOld) {
  const std::string old = Collection("old.vmc", {"a"});
  model::TClipFile& collection = OpenPage(old);
  Edit(collection, "b");
  const std::string moved = Fixture.Folder.PathOf("moved/new.vmc");
  std::filesystem::create_directories(Fixture.Folder.PathOf("moved"));

  // The target folder is full: nothing changes, the old file stays.
  Files.FailWritesIn(Fixture.Folder.PathOf("moved"), "No space left on device");
  Host.SaveAnswers = {moved};
  Host.MessageAnswers = {mr::mrCancel};
  Commands->Rename();
  EXPECT_THAT(FileTexts(old), ElementsAre("a"));
  EXPECT_EQ(collection.FileName(), old);
  EXPECT_TRUE(collection.Modified());

  Files.HealWritesIn(Fixture.Folder.PathOf("moved"));
  Host.SaveAnswers = {moved};
  Commands->Rename();
  // The log order shows the new file was written before the old one was removed.
  EXPECT_THAT(Files.Log, ElementsAre("save " + moved, "remove " + old));
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_THAT(FileTexts(moved), ElementsAre("a", "b"));
  EXPECT_EQ(ActivePage().Caption, "new");
  EXPECT_EQ(Commands->ReopenList().List().Item(0), moved);
  EXPECT_EQ(Commands->ReopenList().List().IndexOf(old), -1);

  // Cancelled: nothing happens, without a message.
  Host.SaveAnswers = {std::nullopt};
  Commands->Rename();
  // The one text is the failure message from the first Rename attempt.
  EXPECT_EQ(Host.Texts.size(), 1u);
}

// The old file is kept in two cases: when its removal fails, and when another program changed it
// after it was opened. In both, the new file is still written, and the message names the reason.
TEST_F(FileCommandsTest, RenameKeepsAnOldFileThatCannotBeDeletedOrThatAnotherProgramChanged) {
  for (const bool changedOnDisk : {false, true}) {
    SCOPED_TRACE(changedOnDisk ? "changed by another program" : "cannot be deleted");
    const std::string old = Collection("old.vmc", {"a"});
    OpenPage(old);
    if (changedOnDisk)
      ChangeOnDisk(old);
    else
      Files.FailRemoveOf(old);
    const std::string renamed = Fixture.Folder.PathOf(changedOnDisk ? "second.vmc" : "first.vmc");
    Host.SaveAnswers = {renamed};
    Host.MessageAnswers = {mr::mrCancel};
    Commands->Rename();
    EXPECT_TRUE(std::filesystem::exists(old));
    EXPECT_THAT(FileTexts(renamed), ElementsAre("a"));
    EXPECT_THAT(Host.Texts.back(),
                HasSubstr(changedOnDisk ? "changed by another program and is kept" : "could not be deleted"));
    Commands->Close();
  }
}

// Delete asks only for confirmation, even with unsaved edits. The file on disk, still holding
// "old", moves to the trash, the page closes and the path leaves the reopen list. For an untitled
// page the question has its own text, No keeps the page and Yes closes it.
TEST_F(FileCommandsTest, DeleteMovesTheFileToTheTrashWithoutASaveQuestion) {
  const std::string path = Collection("doomed.vmc", {"old"});
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "unsaved");
  Host.MessageAnswers = {mr::mrYes};
  Commands->Delete();
  EXPECT_THAT(Host.Texts, ElementsAre("Are you sure you want to permanently delete the collection " + path +
                                      " from your computer?"));
  EXPECT_THAT(Host.Buttons[0], ElementsAre("&Yes", "&No"));
  EXPECT_THAT(Desktop.Trashed(), ElementsAre(path));
  EXPECT_THAT(FileTexts(Fixture.Folder.PathOf("trash/doomed.vmc")), ElementsAre("old"));
  EXPECT_EQ(Shell->Pages().Count(), 4u);
  EXPECT_EQ(Commands->ReopenList().List().IndexOf(path), -1);

  // Untitled: asked with its own text, nothing is trashed.
  Commands->New();
  Host.MessageAnswers = {mr::mrNo, mr::mrYes};
  Commands->Delete();
  EXPECT_EQ(Shell->Pages().Count(), 5u) << "No keeps it";
  Commands->Delete();
  EXPECT_EQ(Host.Texts.back(),
            "Are you sure you want to permanently delete the current, untitled collection?");
  EXPECT_EQ(Shell->Pages().Count(), 4u);
}

TEST_F(FileCommandsTest, WhenTheTrashFailsThePageStaysOpenAndTheUserIsTold) {
  const std::string path = Collection("kept.vmc");
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "unsaved");
  Desktop.SetTrashFails(true);
  // Yes confirms the delete, and Cancel answers the "Oops!" message about the failed trash.
  Host.MessageAnswers = {mr::mrYes, mr::mrCancel};
  Commands->Delete();
  EXPECT_EQ(Shell->Pages().Count(), 5u);
  EXPECT_TRUE(collection.Modified());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(Host.Captions.back(), "Oops!");
  EXPECT_THAT(Host.Texts.back(), HasSubstr("could not be moved to the trash"));
  EXPECT_EQ(Commands->ReopenList().List().Item(0), path) << "still offered for reopening";
}

// When another program rewrote the file after it was opened, Close asks before saving. Only
// Overwrite replaces the other program's text; Don't Save and Cancel Close leave it on disk.
TEST_F(FileCommandsTest, ACloseDoesNotOverwriteWhatAnotherProgramWroteUnlessTheUserSaysSo) {
  const std::string path = Collection("shared.vmc", {"ours"});
  const std::vector<TCloseAnswerCase> cases = {
      {"Overwrite", mr::mrYes, true, {"ours", "edit"}},
      {"Don't Save", mr::mrNo, true, {"written by another program", "and more"}},
      {"Cancel Close", mr::mrCancel, false, {"written by another program", "and more"}},
  };
  for (const TCloseAnswerCase& test : cases) {
    SCOPED_TRACE(test.Name);
    shell::testing::WriteCollectionFile(path, {"ours"});
    model::TClipFile& collection = OpenPage(path);
    Edit(collection, "edit");
    // Afterwards the file holds the two lines that the Don't Save and Cancel cases expect.
    ChangeOnDisk(path);
    Host.Captions.clear();
    Host.MessageAnswers = {test.Answer};
    Commands->Close();
    EXPECT_THAT(Host.Captions, ElementsAre("Save Velmora Collection"));
    EXPECT_THAT(Host.Buttons.back(),
                ElementsAre("&Overwrite", "&Save As...", "&Don't Save", "&Cancel Close"));
    EXPECT_EQ(FileTexts(path), test.FileHolds);
    EXPECT_EQ(Shell->Pages().Count(), test.Closed ? 4u : 5u);
    // The kept page is closed unsaved, so the next case opens the file on a new page.
    if (!test.Closed) {
      Host.MessageAnswers = {mr::mrNo};
      Commands->Close();
    }
  }
  // A file saved by the program itself is not foreign: a second save asks nothing.
  model::TClipFile& collection = OpenPage(path);
  Edit(collection, "one");
  Commands->SaveToOwnFile(collection);
  Edit(collection, "two");
  Host.Captions.clear();
  Commands->Close();
  EXPECT_THAT(Host.Captions, IsEmpty());
}

}  // namespace
}  // namespace velmora::commands::testing
