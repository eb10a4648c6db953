// The list behind a history menu: the most recently used texts, newest first, each with an optional object
// of its owner's. It keeps the list rules (an entry used again moves to the top, the oldest falls off past
// the maximum) and stores the list in a settings key as "Count" and "Item0", "Item1", ...
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Hive.h"

namespace velmora::components {

struct THistoryEntry {
  std::string Text;
  std::any Object;  // the owner's data for this entry; empty when none
};

class THistoryList {
 public:
  THistoryList() = default;
  virtual ~THistoryList() = default;
  THistoryList(const THistoryList&) = delete;  // menus and dialogs hold references to their list
  THistoryList& operator=(const THistoryList&) = delete;

  // Puts Text at the top: an entry equal to it moves there, otherwise it is inserted and the oldest
  // entries beyond MaxSavedCount are dropped. Text already first changes nothing.
  void Add(std::string_view text);
  // The same, and the entry takes Object (an entry that moves gets the new object).
  void AddWithObject(std::string_view text, std::any object);
  // Out-of-range indexes are ignored.
  void Delete(int index);
  // False when no entry equals Text.
  bool Remove(std::string_view text);
  void Clear();
  // Deletes the entries that no longer apply; the base class keeps them all and only tells the listeners.
  virtual void Freshen();

  int Count() const { return static_cast<int>(FEntries.size()); }
  // The entry's text; empty for an index out of range.
  const std::string& Item(int index) const;
  // The entry's object; nullptr for an index out of range.
  const std::any* ItemObject(int index) const;
  const std::vector<THistoryEntry>& Entries() const { return FEntries; }
  // The index of the entry equal to Text, or -1.
  int IndexOf(std::string_view text) const;

  // Changes inside BeginUpdate / EndUpdate notify once, at the last EndUpdate (and only when something
  // changed); the pairs nest.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // The most entries kept; 0 or less keeps none.
  int MaxSavedCount() const { return FMaxSavedCount; }
  void SetMaxSavedCount(int count);
  // Whether entries differing only in case are different entries.
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive) { FCaseSensitive = caseSensitive; }
  // Which end of a long entry its menu caption keeps: the end (file paths) or the start.
  bool TrimLeft() const { return FTrimLeft; }
  void SetTrimLeft(bool trimLeft) { FTrimLeft = trimLeft; }

  // Called after every change and after Freshen. There is one listener: a THistoryMenu showing the list
  // takes this place to rebuild its menus.
  void SetOnChange(std::function<void()> onChange) { FOnChange = std::move(onChange); }

  // Replaces the list with what the key holds: "Count", then "Item0" up to the smaller of Count and
  // MaxSavedCount; empty or missing items are skipped. A missing key gives an empty list; a value of the
  // wrong type ends the reading, keeping the entries read so far.
  void LoadFromHive(platform::THive& hive, std::string_view keyPath);
  // Writes "Count" and the items, and deletes the items a longer list left there before, so that entries
  // removed from the list do not linger in the settings. False when the key cannot be made or written.
  // Storing the hive (Flush) is its owner's business.
  bool SaveToHive(platform::THive& hive, std::string_view keyPath) const;

 protected:
  // Deletes the entries for which Keep answers false, in one notification.
  void DeleteUnless(const std::function<bool(const std::string&)>& keep);
  void Changed();

 private:
  bool SameText(std::string_view a, std::string_view b) const;
  void TrimToMax();

  std::vector<THistoryEntry> FEntries;
  int FMaxSavedCount = 16;
  bool FCaseSensitive = false;
  bool FTrimLeft = false;
  int FUpdateCount = 0;
  bool FChangedWhileSuspended = false;
  std::function<void()> FOnChange;
};

// A history of file names: long names keep their end in menus, names are compared with case (file systems
// here tell "a.vmc" from "A.vmc"), and Freshen drops the names of files that no longer exist.
class TFileHistoryList final : public THistoryList {
 public:
  TFileHistoryList();
  void Freshen() override;
  // For testing: how Freshen asks whether a file exists.
  void SetFileExists(std::function<bool(const std::string&)> fileExists) {
    FFileExists = std::move(fileExists);
  }

 private:
  std::function<bool(const std::string&)> FFileExists;
};

}  // namespace velmora::components
