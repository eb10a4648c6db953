// Writes the seed corpus of every fuzz target with the program's own writers, so that the fuzzer starts
// from valid files and messages of each format:  velmora_fuzz_seeds FOLDER  (one subfolder per target).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AutomationValueBytes.h"
#include "automation/ItemValueCodec.h"
#include "automation/VelmoraIntf.h"
#include "exchange/BinaryText.h"
#include "exchange/ClipRecord.h"
#include "exchange/CollectionBlock.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/Clock.h"
#include "model/CollectionStream.h"
#include "platform/AutoStartEntry.h"
#include "platform/DesktopEntry.h"
#include "platform/HiveStore.h"
#include "platform/HiveText.h"
#include "platform/InstanceMessage.h"
#include "shell/CaptureJournal.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

fs::path gOut;

// Writes Bytes to gOut/Target/Name and creates the target's subfolder first. Truncation replaces a
// seed left by an earlier run. Binary mode with an explicit size keeps every byte of the view,
// including NULs and CR LF pairs.
void Seed(const std::string& target, const std::string& name, std::string_view bytes) {
  fs::create_directories(gOut / target);
  std::ofstream file(gOut / target / name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads a whole file as raw bytes, so that seeds can be taken from files that the program's own
// writers leave on disk.
std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A small collection with every clip kind, a label, an abbreviation, indent and nested folders.
void FillCollection(model::TClipFile& root) {
  // Together the items below cover every clip kind that the fuzz targets read: plain,
  // before/after, rectangular and binary. The binary text is built with an explicit length of 4 so
  // that its embedded NUL is kept.
  model::TClip* plain = root.Add<model::TClip>(nullptr, model::kPlainText, "Hello, world\r\nsecond line");
  plain->SetLabel("Greeting");
  plain->SetAbbreviation("hw");
  model::TClipFolder* folder = root.Add<model::TClipFolder>(plain, "Snippets");
  folder->SetExpanded(true);
  model::TClip* wrap = folder->Add<model::TClip>(nullptr, model::kBeforeAfterText, "");
  wrap->SetBeforeText("<b>");
  wrap->SetAfterText("</b>");
  wrap->SetIndent(true);
  folder->Add<model::TClip>(wrap, model::kRectangularText, "ab\ncd");
  model::TClipFolder* inner = folder->Add<model::TClipFolder>(nullptr, "Inner");
  inner->Add<model::TClip>(nullptr, model::kBinaryData, std::string("a\0b\xff", 4));
}

// A hive store whose Flush does nothing, so the keys written in HiveSeeds stay in memory and are
// only turned into text by FormatHiveText.
class TTreeOnly final : public platform::THiveStore {
 public:
  void Flush() override {}
};

// Each of the empty and the filled root goes through both writers: the stream format seeds
// CollectionStream and the block encoding seeds CollectionBlock. The pointer comparison in the
// loop chooses the file names. A third stream seed carries the sorted flag.
void CollectionSeeds() {
  model::TClipFile empty;
  model::TClipFile root;
  FillCollection(root);
  for (const auto* file : {&empty, &root}) {
    model::TStringStreamWriter writer;
    file->SaveToStream(writer);
    Seed("CollectionStream", file == &empty ? "empty.vmc" : "snippets.vmc", writer.Data());
    Seed("CollectionBlock", file == &empty ? "empty" : "snippets", exchange::EncodeCollection(*file));
  }
  model::TClipFile sorted;
  FillCollection(sorted);
  sorted.SetSorted(true);
  model::TStringStreamWriter writer;
  sorted.SaveToStream(writer);
  Seed("CollectionStream", "sorted.vmc", writer.Data());
}

// The walk goes only two levels deep, through the top-level items and the children of top-level
// folders. The binary clip inside the Inner folder sits a level lower and gets no ClipRecord seed.
// The counter n numbers the files clip1, clip2 and so on in walk order.
void ClipSeeds() {
  model::TClipFile root;
  FillCollection(root);
  int n = 0;
  for (model::TClipItem* item = root.FirstChild(); item; item = item->NextSibling()) {
    if (model::TClipFolder* folder = item->AsFolder()) {
      for (model::TClipItem* child = folder->FirstChild(); child; child = child->NextSibling())
        if (const model::TClip* clip = child->AsClip())
          Seed("ClipRecord", "clip" + std::to_string(++n), exchange::EncodeClip(*clip));
    } else if (const model::TClip* clip = item->AsClip()) {
      Seed("ClipRecord", "clip" + std::to_string(++n), exchange::EncodeClip(*clip));
    }
  }
  // The explicit length 7 keeps the NUL between "one" and "two", so the encoder has an embedded
  // NUL to handle.
  Seed("BinaryText", "with-nul", exchange::EncodeBinaryText(std::string("one\0two", 7)));
  Seed("BinaryText", "plain", exchange::EncodeBinaryText("plain text"));
}

// The values cover a DWORD, a path, a 16-byte string with quotes, a backslash, CR LF and a NUL
// (its length is given so the NUL and "end" are kept), the empty value name, a 40-byte binary
// value, a value of the Other kind, and a key with no values.
void HiveSeeds() {
  TTreeOnly store;
  auto prefs = store.CreateKey("Software\\Morvex\\Velmora\\Prefs");
  prefs->WriteDWord("TreeWidth", 140);
  prefs->WriteString("HistoryFile", "/home/ann/Documents/Velmora ClipHistory.vmc");
  prefs->WriteString("Quoted", std::string("say \"hi\"\\ \r\n\0end", 16));
  prefs->WriteString("", "default value");
  prefs->WriteBinary("Rect", std::string(40, '\x14'));
  prefs->Set("Other", platform::THiveValue{platform::THiveValueKind::Other, 7, "ab"});
  store.CreateKey("Software\\Morvex\\Velmora\\Empty");
  Seed("HiveText", "prefs.reg", platform::FormatHiveText(store));
}

// One seed for each way a message is built here: a bring-to-front request and a list of files, one
// of them with a space in its name.
void InstanceSeeds() {
  Seed("InstanceMessage", "front",
       platform::EncodeInstanceMessage(platform::TInstanceMessage::BringToFront()));
  Seed("InstanceMessage", "files",
       platform::EncodeInstanceMessage(platform::TInstanceMessage::ForFiles(
           {"/home/ann/Documents/Work.vmc", "/home/ann/My Snippets.vmc"})));
}

// Prefixes the byte-order mark for the chosen order and then writes each 16-bit unit as two bytes.
// For example, u'ü' (0x00FC) gives FC 00 little-endian and 00 FC big-endian. A character above
// U+FFFF is already two surrogate units in a u16string, so each half is written separately.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

void TextFileSeeds() {
  // The emoji is outside the 16-bit range, so both UTF-16 seeds contain a surrogate pair.
  const std::u16string text = u"Grüße \U0001F600 done\r\n";
  Seed("TextFileDecoder", "utf16le.txt", Utf16(text, false));
  Seed("TextFileDecoder", "utf16be.txt", Utf16(text, true));
  // A UTF-8 byte-order mark followed by UTF-8 text. The next seed has no mark and a 0xFF byte,
  // which is never valid in UTF-8, so the decoder gets unmarked bytes.
  Seed("TextFileDecoder", "utf8-bom.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F\xC3\x9F\xF0\x9F\x98\x80\n");
  Seed("TextFileDecoder", "bytes.txt", "plain \xFF bytes\n");
}

// The program's auto-start entry as it writes it, and links as a file manager writes them.
void DesktopSeeds(const fs::path& scratch) {
  // The entry is written into the scratch folder, and its arguments include a space and a percent
  // sign, so the seed carries the writer's own escaping.
  platform::TAutoStartEntry entry(scratch.string());
  entry.Create("/usr/bin/velmora", {"--minimized", "My Notes.vmc", "100%"});
  Seed("DesktopEntry", "autostart.desktop", ReadAll(entry.Path()));
  // Builds a Link entry in the form a file manager writes, passing both values through the
  // program's escaper.
  const auto link = [](std::string_view url, std::string_view name) {
    return "[Desktop Entry]\nType=Link\nName=" + platform::EscapeDesktopValue(name) +
           "\nURL=" + platform::EscapeDesktopValue(url) + "\n";
  };
  Seed("DesktopEntry", "link.desktop", link("file:///home/ann/My%20Notes.vmc", " Notes \t"));
  // A raw NUL inside the URL: the path must not be cut at it.
  Seed("DesktopEntry", "link-raw-nul.desktop", link(std::string_view("file:///tmp/a.vmc\0.txt", 22), "nul"));
  // A value ending in a blank must keep it when written and read.
  Seed("DesktopEntry", "trailing-blank.desktop", link("file:///tmp/a.vmc", "ends with a blank "));

  // After the desktop entry comes a pair of NUL bytes and then the arguments, separated by single
  // NULs. The first NULs are built with an explicit length, and each later NUL is appended as a
  // char, so none of them ends the string.
  const std::string args = std::string("\0\0", 2) + "notes.txt" + '\0' + "link.desktop" + '\0' + "*.vmc" +
                           '\0' + "--minimized" + '\0' + "%f" + '\0' + "sub dir/../alias";
  Seed("CommandLine", "files", link("file:///tmp/elsewhere.vmc", "x") + args);
  // The 13 bytes are the two NULs, "Notes", a NUL and "B.vmc".
  Seed("CommandLine", "joined",
       link("file://localhost/etc/hostname", "x") + std::string("\0\0Notes\0B.vmc", 13));
  Seed("CommandLine", "link-raw-nul",
       link(std::string_view("file:///tmp/a.vmc\0.txt", 22), "x") + std::string("\0\0link.desktop", 14));
}

// Seeds the journal in three states: just opened empty, holding recorded clips and an append after
// Close, and holding a saved note. The journal's records are read from the history path plus
// kJournalSuffix after Close.
void JournalSeeds(const fs::path& scratch) {
  const std::string history = (scratch / "ClipHistory.vmc").string();
  shell::TCaptureJournal journal(history);
  model::TManualClock clock;
  journal.OpenEmpty(clock);
  Seed("CaptureJournal", "empty", ReadAll(journal.Path()));
  model::TClip clip(model::kPlainText, "captured text");
  journal.RecordClip(clip);
  journal.RecordAppend(" appended");
  model::TClip wrap(model::kBeforeAfterText, "");
  wrap.SetBeforeText("(");
  wrap.SetAfterText(")");
  journal.RecordClip(wrap);
  journal.Close();
  Seed("CaptureJournal", "records", ReadAll(history + shell::kJournalSuffix));
  // The note of a saved ClipHistory file between records, as a save leaves it when killed before the
  // journal is emptied.
  shell::TCaptureJournal saved(history);
  // A second journal on the same history path is opened, and then a saved note and one more clip
  // are recorded, so the saved note lies between records.
  model::TClipFolder replayed;
  saved.Open(replayed, 1000, clock);
  saved.RecordSaved(model::TFileIdentity{1, 2, 3, 4});
  saved.RecordClip(clip);
  saved.Close();
  Seed("CaptureJournal", "records-saved", ReadAll(history + shell::kJournalSuffix));
}

// Item values as the automation service sends them: a whole collection, each of its items, an empty root
// and a folder chain as deep as a value may nest.
void ItemValueSeeds() {
  // The IDs are removed so the seeds do not depend on item numbering. Each seed is checked to
  // decode back to its value before it is written. If one does not, the program exits with 1
  // rather than leave a seed that the fuzzer would read as something else.
  const auto seed = [](const std::string& name, const model::TClipItem& item) {
    const automation::TAutomationValue value =
        fuzz::ValueWithoutIDs(automation::ItemToValue(item, automation::kAutomationApiVersion));
    const std::string bytes = fuzz::FuzzBytesFromValue(value);
    if (fuzz::ValueFromFuzzBytes(bytes) != value) {
      std::fprintf(stderr, "the seed %s does not decode to its value\n", name.c_str());
      std::exit(1);
    }
    Seed("ItemValue", name, bytes);
  };
  model::TClipFile root;
  FillCollection(root);
  root.SetName("Snippets");
  seed("collection", root);
  int n = 0;
  for (const model::TClipItem* item = root.FirstChild(); item; item = item->NextSibling())
    seed("item" + std::to_string(++n), *item);
  seed("empty-root", model::TClipFile());

  // The loop adds kMaxFolderDepth - 1 folders in a chain below the root. With a limit of 4, for
  // example, it adds "level 1" to "level 3". The last folder then receives one clip.
  model::TClipFile deep;
  model::TClipFolder* folder = &deep;
  for (size_t level = 1; level < model::kMaxFolderDepth; ++level)
    folder = folder->Add<model::TClipFolder>(nullptr, "level " + std::to_string(level));
  folder->Add<model::TClip>(nullptr, model::kPlainText, "deepest");
  seed("deepest-folders", deep);
}

}  // namespace

// Exits with 2 on a wrong argument count. gOut has to be set before any seed function runs. The
// scratch folder under /tmp receives the files that the desktop-entry and journal writers must
// create on disk, and it is removed once all seeds are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  gOut = argv[1];
  char pattern[] = "/tmp/velmora-seeds-XXXXXX";
  const fs::path scratch = ::mkdtemp(pattern);
  CollectionSeeds();
  ClipSeeds();
  HiveSeeds();
  InstanceSeeds();
  TextFileSeeds();
  DesktopSeeds(scratch);
  JournalSeeds(scratch);
  ItemValueSeeds();
  fs::remove_all(scratch);
  return 0;
}
