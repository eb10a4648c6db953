/*
 * Builds one application context over fakes whose files live in a scratch folder, plus helpers
 * that turn a folder's clips into texts and write collections of plain clips. Members are
 * constructed in declaration order, so the scratch folder exists before the environment and
 * desktop take its path, and the context, built last, gets references to fakes that are already
 * complete.
 */
#include "ShellFixture.h"

#include <sys/stat.h>

#include "model/ClipFile.h"

namespace velmora::shell::testing {

bool TScratchEnvironment::FileExists(const std::string& path) const {
  struct stat info {};
  // stat succeeds for any existing path, a folder as well as a file.
  return ::stat(path.c_str(), &info) == 0;
}

TShellFixture::TShellFixture()
    : Environment(Folder.Folder().string()),
      Clipboard(PlatformClipboard, kOwnId),
      Desktop(Folder.Folder().string()),
      Clock(46369.5),
      Context({Clipboard, Hive, Desktop, Hotkeys, Clock, Environment, Windows, Keyboard}) {}

void TShellFixture::Copy(const std::string& text) {
  // Plain text goes through the same path as a copy of several formats, here with just one.
  CopyFormats({{std::string(platform::kTextFormat), text}});
}

void TShellFixture::CopyFormats(const std::vector<std::pair<std::string, std::string>>& formats) {
  PlatformClipboard.PutFromOtherApplication(formats);
}

std::vector<std::string> Texts(const model::TClipFolder& folder) {
  std::vector<std::string> texts;
  // Walks the folder's direct children from the first through each next sibling until there are no
  // more; nested folders are not entered.
  for (const model::TClipItem* item = folder.FirstChild(); item; item = item->NextSibling()) {
    const model::TClip* clip = item->AsClip();
    // An item that is not a clip, such as a subfolder, appears only as the "<folder>" placeholder.
    if (!clip)
      texts.push_back("<folder>");
    else if (clip->Kind() == model::kBeforeAfterText)
      texts.push_back(clip->BeforeText() + "|" + clip->AfterText());
    else
      texts.push_back(clip->Text());
  }
  return texts;
}

void WriteCollectionFile(const std::string& path, const std::vector<std::string>& texts) {
  model::TClipFile file;
  model::TClipItem* last = nullptr;
  for (const std::string& text : texts)
    last = file.Add<model::TClip>(last, model::kPlainText, text);
  file.SaveToFile(path);
}

}  // namespace velmora::shell::testing
