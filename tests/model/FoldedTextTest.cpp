// Searching a clip's folded fields: the same answers as folding every character on the way, the folded
// fields made once and kept, and dropped by every edit of what is searched.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Clip.h"
#include "model/ClipSearch.h"
#include "model/FoldedText.h"

namespace velmora::model {
namespace {

TEST(FoldedText, FoundInFoldedTextsAsInTheOriginals) {
  struct TCase {
    std::string Text;
    const char* Search;
  } cases[] = {
      {"Grüße aus Köln", "GRÜSSE"},
      {"Grüße aus Köln", "GRÜßE"},
      {"ΣΟΦΊΑ", "σοφία"},
      {"Привет, Мир", "мир"},
      {"temperature 300 \xe2\x84\xaa", "300 k"},  // the Kelvin sign folds to k
      {"long \xc5\xbf"
       "ea",
       "SEA"},  // so does the long s to s
      {"caf\xc3\xa9 CAFE", "CAFÉ"},
      {"x", "xx"},
      {std::string("\0nul\0byte", 9), "NUL"},
      {"aaab", "aab"},
      {"abc", "abcd"},
      {"🙂 smile", "🙂 SMILE"},
      {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzZ", "ZZ"},  // the rare byte at every place
      {"\xe2\x82 \xc3\xa9", "É"},                   // a cut sequence before a whole one
      {"\xe2\x82"
       "A",
       "\xe2\x82\xac"},  // ...never completes a character
      {"\xc3"
       "A\xa9",
       "é"},
      {"abc\xff"
       "DEF",
       "def"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Text + " / " + test.Search);
    const TClipSearch search(test.Search);
    ASSERT_TRUE(search.Foldable());
    EXPECT_EQ(search.FoundInFolded(FoldText(test.Text)), search.FoundIn(test.Text));
  }
}

TEST(FoldedText, FoundAtEveryPlaceOfALongText) {
  // Sixteen starts are compared at a time: a match must be found whichever of them it starts at, also
  // within the last bytes, and a near miss (first and last byte in place) must not count.
  const TClipSearch search("NeedlE");
  for (size_t before = 0; before < 40; ++before) {
    for (size_t after : {0, 1, 15, 16, 17}) {
      SCOPED_TRACE(std::to_string(before) + " + " + std::to_string(after));
      const std::string padding(before, 'n');
      EXPECT_TRUE(search.FoundInFolded(padding + "needle" + std::string(after, 'e')));
      EXPECT_FALSE(search.FoundInFolded(padding + "neexle" + std::string(after, 'e')));
      EXPECT_FALSE(search.FoundInFolded(padding + "needl"));
    }
  }
  EXPECT_TRUE(TClipSearch("N").FoundInFolded(std::string(100, 'x') + "n"));
  EXPECT_FALSE(TClipSearch("N").FoundInFolded(std::string(100, 'x')));
}

TEST(FoldedText, FieldsAreSearchedApartAndEditsDropTheFold) {
  TClip clip(kPlainText, "The Quick brown FOX");
  clip.SetLabel("Animals");
  EXPECT_TRUE(clip.Matches(TClipSearch("fox")));
  EXPECT_FALSE(clip.Matches(TClipSearch("alsthe")));  // label and text are not one string
  TClip repeated(kPlainText, "c abc");
  repeated.SetLabel("ab");
  EXPECT_TRUE(repeated.Matches(TClipSearch("ABC")));  // found again after a match across the fields
  const uint64_t first = clip.FoldSerial();
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(clip.Matches(TClipSearch("quick")));
  EXPECT_EQ(clip.FoldSerial(), first);  // kept between searches

  struct TEdit {
    const char* What;
    void (*Apply)(TClip&);
    const char* NowFound;
  } edits[] = {
      {"text", [](TClip& c) { c.SetText("a LAZY dog"); }, "lazy"},
      {"label", [](TClip& c) { c.SetLabel("Pets"); }, "pets"},
      {"abbreviation", [](TClip& c) { c.SetAbbreviation("ZQ"); }, "zq"},
      {"kind", [](TClip& c) { c.SetKind(kBeforeAfterText); }, "pets"},
      {"before text", [](TClip& c) { c.SetBeforeText("<Ü>"); }, "<ü>"},
      {"after text", [](TClip& c) { c.SetAfterText("</Ü>"); }, "</ü>"},
  };
  for (const TEdit& edit : edits) {
    SCOPED_TRACE(edit.What);
    const uint64_t before = clip.FoldSerial();
    edit.Apply(clip);
    EXPECT_EQ(clip.FoldSerial(), 0u);
    EXPECT_TRUE(clip.Matches(TClipSearch(edit.NowFound)));
    EXPECT_GT(clip.FoldSerial(), before);
  }
  EXPECT_FALSE(clip.Matches(TClipSearch("lazy")));  // a before-and-after clip's text is not searched

  TClip copy;
  copy.Assign(clip);
  EXPECT_TRUE(copy.Matches(TClipSearch("</ü>")));
  clip.SetAfterText("gone");
  EXPECT_FALSE(clip.Matches(TClipSearch("</ü>")));
  EXPECT_TRUE(copy.Matches(TClipSearch("</ü>")));
}

}  // namespace
}  // namespace velmora::model
