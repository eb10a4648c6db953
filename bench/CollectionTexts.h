// The large collection's searched texts written to one file, for grep to scan next to our searches.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Clip.h"
#include "model/ClipFolder.h"

namespace velmora::bench {

// Calls Visit for every clip of the tree, walking it with an explicit stack.
template <class TVisit>
void ForEachClip(const model::TClipFolder& root, TVisit&& visit) {
  std::vector<const model::TClipFolder*> pending{&root};
  while (!pending.empty()) {
    const model::TClipFolder* folder = pending.back();
    pending.pop_back();
    for (const model::TClipItem* child = folder->FirstChild(); child; child = child->NextSibling()) {
      if (const model::TClip* clip = child->AsClip()) {
        visit(*clip);
      } else if (const model::TClipFolder* sub = child->AsFolder()) {
        pending.push_back(sub);
      }
    }
  }
}

struct TTextsFile {
  std::string Path;
  size_t Bytes = 0;
};

// Label, abbreviation and the texts of each clip's kind of the large collection, one after another, each
// ended by a line break: what Matches looks at, written once to a scratch file.
const TTextsFile& TextsFile();

}  // namespace velmora::bench
