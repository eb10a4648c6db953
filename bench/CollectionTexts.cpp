/*
 * Builds the text file that grep scans, once per process, and records its path and size. For every
 * clip of the large collection it writes the label, the abbreviation, and either the before and
 * after texts or the plain text, each followed by a line break.
 */
#include "CollectionTexts.h"

#include "GeneratedCollection.h"
#include "ScratchFiles.h"

namespace velmora::bench {

const TTextsFile& TextsFile() {
  static const TTextsFile file = [] {
    std::string texts;
    ForEachClip(LargeCollection(), [&texts](const model::TClip& clip) {
      for (const std::string* text : {&clip.Label(), &clip.Abbreviation()}) {
        texts.append(*text);
        texts.push_back('\n');
      }
      if (clip.Kind() == model::kBeforeAfterText) {
        texts.append(clip.BeforeText()).append("\n").append(clip.AfterText()).append("\n");
      } else {
        texts.append(clip.Text()).append("\n");
      }
    });
    TTextsFile made{ScratchPath("texts.txt"), texts.size()};
    WriteBytes(made.Path, texts);  // just written, so in the page cache
    return made;
  }();
  return file;
}

}  // namespace velmora::bench
