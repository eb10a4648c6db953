/*
 * Implements THistoryList's rules on a vector kept newest first. Every change goes through
 * Changed, which either calls the single listener or, inside a BeginUpdate/EndUpdate bracket, only
 * records that a notification is owed. Matching goes through SameText, so the case setting applies
 * equally to Add, AddWithObject, Remove and IndexOf. LoadFromHive and SaveToHive translate the
 * vector to and from "Count" and numbered "Item" values. TFileHistoryList reuses DeleteUnless to
 * drop the names of missing files.
 */
#include "components/HistoryList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "components/TextCompare.h"
#include "model/CaseMapping.h"

namespace velmora::components {

namespace {

// A static empty string lets Item return a reference even for an index out of range.
const std::string kNoText;

std::string ItemValueName(int index) {
  return "Item" + std::to_string(index);
}

// The number of a value named "Item" and a decimal number without sign or leading zero (value names are
// compared without ASCII case); -1 for any other name.
int64_t ItemNumberOf(std::string_view name) {
  // Worked: "item12" gives 12 and "Item0" gives 0, while "Item", "Item01" and "Item-1" give -1.
  // The 14-character cap allows at most ten digits, which fit in int64_t.
  if (name.size() <= 4 || name.size() > 14 || !model::SameTextIgnoringAsciiCase(name.substr(0, 4), "Item"))
    return -1;
  int64_t number = 0;
  for (size_t i = 4; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || (i == 4 && name[i] == '0' && name.size() > 5))
      return -1;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

}  // namespace

void THistoryList::Add(std::string_view text) {
  const int index = IndexOf(text);
  if (index == 0)
    return;
  if (index > 0) {
    // Rotating [begin, index+1) brings the match to the front and shifts the entries above it down
    // by one; the match keeps its stored spelling and object.
    std::rotate(FEntries.begin(), FEntries.begin() + index, FEntries.begin() + index + 1);
  } else {
    FEntries.insert(FEntries.begin(), THistoryEntry{std::string(text), {}});
    // Trimming happens only on insertion, because a move cannot change the count.
    TrimToMax();
  }
  Changed();
}

void THistoryList::AddWithObject(std::string_view text, std::any object) {
  const int index = IndexOf(text);
  // Unlike Add, an entry that is already first is not skipped: it still takes the new object, and
  // listeners are notified.
  if (index >= 0) {
    std::rotate(FEntries.begin(), FEntries.begin() + index, FEntries.begin() + index + 1);
    FEntries.front().Object = std::move(object);
  } else {
    FEntries.insert(FEntries.begin(), THistoryEntry{std::string(text), std::move(object)});
    TrimToMax();
  }
  Changed();
}

void THistoryList::Delete(int index) {
  if (index < 0 || index >= Count())
    return;
  FEntries.erase(FEntries.begin() + index);
  Changed();
}

bool THistoryList::Remove(std::string_view text) {
  const int index = IndexOf(text);
  if (index < 0)
    return false;
  Delete(index);
  return true;
}

void THistoryList::Clear() {
  FEntries.clear();
  Changed();
}

void THistoryList::Freshen() {
  Changed();
}

const std::string& THistoryList::Item(int index) const {
  return index >= 0 && index < Count() ? FEntries[index].Text : kNoText;
}

const std::any* THistoryList::ItemObject(int index) const {
  return index >= 0 && index < Count() ? &FEntries[index].Object : nullptr;
}

int THistoryList::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FEntries[i].Text, text))
      return i;
  return -1;
}

void THistoryList::EndUpdate() {
  if (FUpdateCount == 0)
    return;
  // An unmatched EndUpdate is ignored, and the owed notification fires only when the outermost
  // pair closes.
  if (--FUpdateCount == 0 && FChangedWhileSuspended) {
    FChangedWhileSuspended = false;
    if (FOnChange)
      FOnChange();
  }
}

void THistoryList::SetMaxSavedCount(int count) {
  FMaxSavedCount = count;
  const int before = Count();
  TrimToMax();
  // Listeners are notified only when the new maximum actually dropped entries.
  if (Count() != before)
    Changed();
}

void THistoryList::LoadFromHive(platform::THive& hive, std::string_view keyPath) {
  // The bracket turns clearing plus loading into one notification. Changed is called explicitly,
  // so the listener hears about the reload even when the list was already empty and the key holds
  // nothing.
  BeginUpdate();
  FEntries.clear();
  Changed();
  if (const std::unique_ptr<platform::THiveKey> key = hive.OpenKey(keyPath)) {
    uint32_t count = 0;
    if (key->ReadDWord("Count", count) == platform::THiveStatus::Ok) {
      // Worked: Count 20 with MaxSavedCount 16 reads Item0 to Item15; a negative maximum reads
      // none.
      const int limit = static_cast<int>(std::min<uint32_t>(count, std::max(FMaxSavedCount, 0)));
      for (int i = 0; i < limit; ++i) {
        std::string text;
        const platform::THiveStatus status = key->ReadString(ItemValueName(i), text);
        // A wrong-typed item stops the loop, but a missing or empty item is only skipped, so later
        // items still load.
        if (status == platform::THiveStatus::WrongType)
          break;
        if (status == platform::THiveStatus::Ok && !text.empty())
          FEntries.push_back(THistoryEntry{std::move(text), {}});
      }
    }
  }
  EndUpdate();
}

bool THistoryList::SaveToHive(platform::THive& hive, std::string_view keyPath) const {
  const std::unique_ptr<platform::THiveKey> key = hive.CreateKey(keyPath);
  if (!key)
    return false;
  try {
    // Writes happen in order: the count, then the items, then stale items are deleted. E.g.
    // shrinking from 10 saved items to 6 deletes Item6 to Item9, while names that are not item
    // numbers get -1 and stay.
    key->WriteDWord("Count", static_cast<uint32_t>(Count()));
    for (int i = 0; i < Count(); ++i)
      key->WriteString(ItemValueName(i), FEntries[i].Text);
    for (const std::string& name : key->ValueNames())
      if (ItemNumberOf(name) >= Count())
        key->Delete(name);
  } catch (const std::exception&) {
    // Any std::exception from the key while writing or deleting is reported as false.
    return false;
  }
  return true;
}

void THistoryList::DeleteUnless(const std::function<bool(const std::string&)>& keep) {
  // Listeners are notified even when nothing was removed; Freshen relies on this to tell them.
  std::erase_if(FEntries, [&](const THistoryEntry& entry) { return !keep(entry.Text); });
  Changed();
}

void THistoryList::Changed() {
  if (FUpdateCount > 0) {
    FChangedWhileSuspended = true;
    return;
  }
  if (FOnChange)
    FOnChange();
}

bool THistoryList::SameText(std::string_view a, std::string_view b) const {
  return FCaseSensitive ? a == b : SameTextIgnoringCase(a, b);
}

void THistoryList::TrimToMax() {
  // A negative maximum counts as zero and empties the list.
  const size_t keep = static_cast<size_t>(std::max(FMaxSavedCount, 0));
  if (FEntries.size() > keep)
    FEntries.resize(keep);
}

TFileHistoryList::TFileHistoryList() {
  SetCaseSensitive(true);
  SetTrimLeft(true);
  FFileExists = [](const std::string& path) {
    // With the error_code overload, an unreadable path counts as missing instead of throwing.
    std::error_code error;
    return std::filesystem::exists(path, error);
  };
}

void TFileHistoryList::Freshen() {
  DeleteUnless(FFileExists);
}

}  // namespace velmora::components
