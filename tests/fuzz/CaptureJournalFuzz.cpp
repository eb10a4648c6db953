// The capture journal replayed at start-up after a crash: the records before the first damaged one are
// applied, the position where the file is cut lies inside it, and what a replay applies is what the journal
// holds (a journal cut at that position replays to the same clips).
#include <string>

#include "FuzzCheck.h"
#include "model/Clip.h"
#include "model/ClipFolder.h"
#include "model/CollectionStream.h"
#include "shell/CaptureJournal.h"

using namespace velmora;

namespace {

std::string Texts(const model::TClipFolder& history) {
  model::TStringStreamWriter writer;
  history.SaveToStream(writer);
  return writer.TakeData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A whole journal file; one without the header is set aside by the opener, not replayed.
  const std::string_view journal = fuzz::Bytes(data, size);
  if (!journal.starts_with(std::string_view(shell::kJournalHeader, shell::kJournalHeaderBytes)))
    return 0;

  model::TClipFolder history;
  shell::TJournalReplay replay;
  model::TStreamReader reader(journal);
  for (size_t i = 0; i < shell::kJournalHeaderBytes; ++i)
    reader.ReadByte();
  const uint64_t whole = shell::ReplayJournalRecords(reader, history, replay);
  fuzz::Check(whole >= shell::kJournalHeaderBytes && whole <= journal.size(), "the cut lies inside the file");
  fuzz::Check(history.ChildCount() <= replay.ClipsReplayed + replay.AppendsReplayed,
              "no more clips than records were replayed");

  // After the cut the journal replays to the same ClipHistory, with nothing left to cut.
  model::TClipFolder again;
  shell::TJournalReplay second;
  model::TStreamReader cut(journal.substr(0, whole));
  for (size_t i = 0; i < shell::kJournalHeaderBytes; ++i)
    cut.ReadByte();
  fuzz::Check(shell::ReplayJournalRecords(cut, again, second) == whole, "a cut journal has no damaged tail");
  fuzz::Check(Texts(again) == Texts(history), "a cut journal replays to the same clips");
  return 0;
}
