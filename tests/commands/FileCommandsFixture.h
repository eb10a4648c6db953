// The collection file commands on the shell's fakes: a file system that can be made to fail as a full
// disk or a read-only folder does, a host that answers the dialogs and message boxes from a script and
// records what was shown, and a shell whose shutdown asks through the commands.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "commands/AutoSave.h"
#include "commands/CollectionFileCommands.h"
#include "commands/CollectionFileSystem.h"
#include "commands/FileCommandHost.h"
#include "model/Clock.h"
#include "platform/fake/FakeDesktopServices.h"
#include "shell/ShellWindow.h"
#include "shell/VelmoraShell.h"

namespace velmora::commands::testing {

// The real file system with failures injected per folder or per file, and a log of the writes and
// deletions in their order ("save PATH", "copy PATH", "remove PATH", "trash PATH").
class TFaultyFileSystem final : public TCollectionFileSystem {
 public:
  explicit TFaultyFileSystem(platform::TDesktopServices& desktop) : FDisk(desktop) {}

  // Writes into Folder fail with Reason ("No space left on device", "Permission denied").
  void FailWritesIn(const std::string& folder, const std::string& reason) {
    FFailingFolders[folder] = reason;
  }
  void HealWritesIn(const std::string& folder) { FFailingFolders.erase(folder); }
  void FailRemoveOf(const std::string& path) { FFailingRemoves.push_back(path); }

  bool Exists(const std::string& path) const override { return FDisk.Exists(path); }
  std::optional<TFileStamp> Stamp(const std::string& path) const override { return FDisk.Stamp(path); }
  void Save(model::TClipFile& collection, const std::string& path) override;
  void WriteCopy(const model::TClipFile& collection, const std::string& path) override;
  void Remove(const std::string& path) override;
  void MoveToTrash(const std::string& path) override;

  std::vector<std::string> Log;

 private:
  void CheckWrite(const std::string& path) const;

  TDiskCollectionFileSystem FDisk;
  std::map<std::string, std::string> FFailingFolders;
  std::vector<std::string> FFailingRemoves;
};

// Answers from queues; a question with no answer queued fails the test and answers Cancel.
class TScriptedHost final : public TFileCommandHost {
 public:
  void Restore() override { ++Restores; }
  std::vector<std::string> AskOpenFiles() override;
  std::optional<std::string> AskSaveName(TSaveDialogKind kind, const std::string& initialPath) override;
  int ShowMessage(const components::TMessengerSettings& box) override;
  void ShowNotice(const std::string& message) override { Notices.push_back(message); }
  bool UserPresent() const override { return Present; }
  model::TClipFile* AllCollectionsView() override { return AllView; }

  std::deque<std::vector<std::string>> OpenAnswers;
  std::deque<std::optional<std::string>> SaveAnswers;  // nullopt: the dialog is cancelled
  std::deque<int> MessageAnswers;
  std::function<void()> BeforeAnswer;    // runs as each message box is shown
  std::vector<std::string> SaveDialogs;  // "save INITIAL" or "rename INITIAL"
  std::vector<std::string> Captions;     // of the message boxes shown
  std::vector<std::string> Texts;        // their texts, lines joined
  std::vector<std::vector<std::string>> Buttons;
  std::vector<std::string> Notices;
  int Restores = 0;
  bool Present = true;
  model::TClipFile* AllView = nullptr;
};

// A main window for the shell whose save questions at shutdown go to the commands.
class TCommandsWindow final : public shell::TShellWindow {
 public:
  void JoinClipboard() override {}
  void LeaveClipboard() override {}
  void Restore() override {}
  void ShowMessages(const std::vector<std::string>& messages) override {
    Messages.insert(Messages.end(), messages.begin(), messages.end());
  }
  void QueryCloseCollection(model::TClipFile& collection, const std::string& caption) override {
    Commands->QueryCloseCollection(collection, caption);
  }
  shell::TWindowMode CurrentWindowMode() const override { return {}; }
  void SaveWindowState() override {}

  TCollectionFileCommands* Commands = nullptr;
  std::vector<std::string> Messages;
};

class FileCommandsTest : public ::testing::Test {
 protected:
  FileCommandsTest();

  // A collection file of plain clips with these texts in the scratch folder.
  std::string Collection(const std::string& name, const std::vector<std::string>& texts = {"x"});
  // Opens Path on a page after the active one, through the shell's opener as every command does.
  model::TClipFile& OpenPage(const std::string& path);
  // Adds a clip to the collection, as an edit in its page does.
  static void Edit(model::TClipFile& collection, const std::string& text);
  std::vector<std::string> Captions() const;
  const shell::TPage& ActivePage() const { return Shell->Pages().ActivePage(); }
  // The clip texts stored in the file at Path.
  static std::vector<std::string> FileTexts(const std::string& path);
  // Another program writes the file at Path (a new modification time and size).
  static void ChangeOnDisk(const std::string& path);

  shell::testing::TShellFixture Fixture;
  model::TScopedClock ModelClock{Fixture.Clock};
  platform::TFakeDesktopServices Desktop;
  TFaultyFileSystem Files{Desktop};
  TScriptedHost Host;
  TCommandsWindow Window;
  std::unique_ptr<shell::TVelmoraShell> Shell;
  std::unique_ptr<TCollectionFileCommands> Commands;
};

}  // namespace velmora::commands::testing
