/*
 * Keeps the shell's state in the hive under kStateKeyPath: the open tabs as one string of lines,
 * and the window mode as two DWORD values. Lines are written with "\r\n" and read by splitting at
 * "\n" and dropping a trailing "\r", so either line ending reads back. Empty lines are dropped on
 * reading.
 */
#include "shell/ShellState.h"

#include <exception>

#include "platform/SystemFolders.h"
#include "shell/PageList.h"

namespace velmora::shell {

namespace {

constexpr char kTabsValue[] = "Tabs";
constexpr char kUseMainValue[] = "UseMain";
constexpr char kUseTowerValue[] = "UseTower";

}  // namespace

std::vector<std::string> SplitStateLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Using <= handles the text after the last "\n". For "a\r\nb", the first pass reads "a\r",
  // trimmed to "a", and the second reads "b" up to the end. An empty text gives one empty line,
  // which is dropped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // Blank lines never become tab entries, so an empty string saved in the list does not come
    // back.
    if (!line.empty())
      lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string JoinStateLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty())
      joined += "\r\n";
    joined += line;
  }
  return joined;
}

std::vector<std::string> LoadTabList(platform::THive& hive, bool autoReopen,
                                     const std::string& programDataFolder) {
  // With reopening off, no tabs at all are opened, not even the first-start ones.
  if (!autoReopen)
    return {};
  std::vector<std::string> tabs;
  try {
    if (const std::unique_ptr<platform::THiveKey> key = hive.OpenKey(kStateKeyPath)) {
      std::string stored;
      if (key->ReadString(kTabsValue, stored) == platform::THiveStatus::Ok)
        tabs = SplitStateLines(stored);
    }
  } catch (const std::exception&) {
    // A failure in the middle of reading drops any lines already read.
    tabs.clear();  // an unreadable state gives the first-start order
  }
  // A value holding only blank lines also falls back to this order.
  if (tabs.empty())
    tabs = {kTabClipboard, kTabHistory,
            platform::WithTrailingSlash(programDataFolder) + kGettingStartedFileName, kTabAll, kTabRecycle};
  return tabs;
}

void SaveTabList(platform::THive& hive, const std::vector<std::string>& tabs, bool autoReopen) {
  const std::unique_ptr<platform::THiveKey> key = hive.CreateKey(kStateKeyPath);
  if (!key)
    return;
  // Removing the value means that turning reopening back on later starts from the first-start
  // order.
  if (!autoReopen) {
    key->Delete(kTabsValue);
    return;
  }
  key->WriteString(kTabsValue, JoinStateLines(tabs));
}

TWindowMode ReadWindowMode(platform::THive& hive) {
  const std::unique_ptr<platform::THiveKey> key = hive.OpenKey(kStateKeyPath);
  uint32_t useMain = 0;
  uint32_t useTower = 0;
  // Both values are needed; if either is missing, the default mode is returned.
  if (!key || key->ReadDWord(kUseMainValue, useMain) != platform::THiveStatus::Ok ||
      key->ReadDWord(kUseTowerValue, useTower) != platform::THiveStatus::Ok)
    return {};
  TWindowMode mode{useMain != 0, useTower != 0};
  // Stored zeros for both would select neither window, so the main window is turned on.
  if (!mode.UseMain && !mode.UseTower)
    mode.UseMain = true;
  return mode;
}

void SaveWindowMode(platform::THive& hive, const TWindowMode& mode) {
  if (const std::unique_ptr<platform::THiveKey> key = hive.CreateKey(kStateKeyPath)) {
    key->WriteDWord(kUseMainValue, mode.UseMain ? 1 : 0);
    key->WriteDWord(kUseTowerValue, mode.UseTower ? 1 : 0);
  }
}

}  // namespace velmora::shell
