/*
 * Provides the fakes behind the collection file command tests. TFaultyFileSystem passes writes and
 * deletions to the disk file system unless a failure was injected for that folder or path, logging
 * each operation only after it succeeds. TScriptedHost answers dialogs and message boxes from
 * queues, recording what each showed. FileCommandsTest builds a shell on a scratch folder that
 * holds the history and recycle files, creates the commands, then links the window to them so the
 * shell's close questions reach the commands.
 */
#include "FileCommandsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/Clip.h"
#include "model/Errors.h"

namespace velmora::commands::testing {

// The parent folder string must match a key exactly, so a file in a subfolder of a failing folder
// still writes. For example, FailWritesIn("/s", "No space left on device") makes a save to
// "/s/a.vmc" throw "Cannot create file \"/s/a.vmc\". No space left on device."
void TFaultyFileSystem::CheckWrite(const std::string& path) const {
  const auto failing = FFailingFolders.find(std::filesystem::path(path).parent_path().string());
  if (failing != FFailingFolders.end())
    throw EVelmoraError("Cannot create file \"" + path + "\". " + failing->second + ".");
}

void TFaultyFileSystem::Save(model::TClipFile& collection, const std::string& path) {
  CheckWrite(path);
  FDisk.Save(collection, path);
  // The entry is logged only after the disk write returns, so a failed or injected failure leaves
  // no trace in Log.
  Log.push_back("save " + path);
}

void TFaultyFileSystem::WriteCopy(const model::TClipFile& collection, const std::string& path) {
  CheckWrite(path);
  FDisk.WriteCopy(collection, path);
  Log.push_back("copy " + path);
}

void TFaultyFileSystem::Remove(const std::string& path) {
  // Only an exact path match fails; every other path is removed normally.
  for (const std::string& failing : FFailingRemoves)
    if (failing == path)
      throw EVelmoraError("Cannot delete file \"" + path + "\". Permission denied.");
  FDisk.Remove(path);
  Log.push_back("remove " + path);
}

// No failure can be injected for moving to the trash.
void TFaultyFileSystem::MoveToTrash(const std::string& path) {
  FDisk.MoveToTrash(path);
  Log.push_back("trash " + path);
}

std::vector<std::string> TScriptedHost::AskOpenFiles() {
  // With no answer queued, the test is marked failed but the command carries on as if the dialog
  // had been cancelled.
  if (OpenAnswers.empty()) {
    ADD_FAILURE() << "the open dialog was not expected";
    return {};
  }
  std::vector<std::string> answer = OpenAnswers.front();
  OpenAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedHost::AskSaveName(TSaveDialogKind kind, const std::string& initialPath) {
  // The dialog is recorded before the queue is checked, so even an unexpected dialog shows up in
  // SaveDialogs.
  SaveDialogs.push_back((kind == TSaveDialogKind::Save ? "save " : "rename ") + initialPath);
  if (SaveAnswers.empty()) {
    ADD_FAILURE() << "the save dialog was not expected";
    return std::nullopt;
  }
  std::optional<std::string> answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  return answer;
}

int TScriptedHost::ShowMessage(const components::TMessengerSettings& box) {
  Captions.push_back(box.Caption);
  Texts.push_back(components::JoinMessageLines(box.Lines));
  std::vector<std::string> buttons;
  // Only visible buttons are recorded, in the box's order.
  for (const components::TMessengerButton& button : box.Buttons)
    if (button.Visible)
      buttons.push_back(button.Caption);
  Buttons.push_back(buttons);
  // Runs while the box is open, before the answer is taken, so a test can change files at that
  // moment.
  if (BeforeAnswer)
    BeforeAnswer();
  if (MessageAnswers.empty()) {
    ADD_FAILURE() << "message not expected: " << Texts.back();
    return components::mrCancel;
  }
  const int answer = MessageAnswers.front();
  MessageAnswers.pop_front();
  return answer;
}

// The fake desktop's trash is a folder inside the scratch folder, created before the shell exists.
FileCommandsTest::FileCommandsTest() : Desktop(Fixture.Folder.PathOf("trash")) {
  std::filesystem::create_directories(Fixture.Folder.PathOf("trash"));
  shell::TVelmoraPrefs& prefs = Fixture.Context.Prefs();
  prefs.HistoryFile = Fixture.Folder.PathOf("Velmora ClipHistory.vmc");
  prefs.RecycleFile = Fixture.Folder.PathOf("Velmora Recycle Bin.vmc");
  // Auto reopen is off so the shell starts with no collections reopened from earlier runs.
  prefs.CollectionAutoReopen = false;
  Shell = std::make_unique<shell::TVelmoraShell>(Fixture.Context, Window, Fixture.Folder.Folder().string());
  Commands = std::make_unique<TCollectionFileCommands>(Fixture.Context, *Shell, Files, Host);
  // The link is set before FirstActivation, so any close question the shell asks from then on
  // reaches the commands.
  Window.Commands = Commands.get();
  Shell->FirstActivation({});
}

std::string FileCommandsTest::Collection(const std::string& name, const std::vector<std::string>& texts) {
  const std::string path = Fixture.Folder.PathOf(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  shell::testing::WriteCollectionFile(path, texts);
  return path;
}

model::TClipFile& FileCommandsTest::OpenPage(const std::string& path) {
  // The collection opens at the index just after the active page.
  return Shell->Opener().OpenCollection(path, Shell->Pages().ActiveIndex() + 1, true);
}

void FileCommandsTest::Edit(model::TClipFile& collection, const std::string& text) {
  collection.Add<model::TClip>(collection.LastChild(), model::kPlainText, text);
  // Marking the collection modified is what makes the commands treat it as holding unsaved
  // changes.
  collection.MarkModified();
}

std::vector<std::string> FileCommandsTest::Captions() const {
  std::vector<std::string> captions;
  for (size_t index = 0; index < Shell->Pages().Count(); ++index)
    captions.push_back(Shell->Pages().Page(index).Caption);
  return captions;
}

std::vector<std::string> FileCommandsTest::FileTexts(const std::string& path) {
  model::TClipFile file;
  file.LoadFromFile(path);
  return shell::testing::Texts(file);
}

void FileCommandsTest::ChangeOnDisk(const std::string& path) {
  shell::testing::WriteCollectionFile(path, {"written by another program", "and more"});
}

}  // namespace velmora::commands::testing
