// The text engine's wrapping conversions: soft wrap into line breaks, line breaks back into wrapping, and
// justified lines. Each reads the paragraphs it rewrites once and works out every edit first, then makes
// the edits from the last to the first on the data detached from the engine, so that positions still to
// come keep their values and the indexes are rebuilt once at the end instead of after every edit.
#include <algorithm>
#include <memory>
#include <vector>

#include "editor/DetachedData.h"
#include "editor/EditorChangeScope.h"
#include "editor/EditorProgressJobs.h"
#include "editor/QvEditorText.h"
#include "editor/QvEditorUndoWrapping.h"
#include "editor/UndoBase.h"
#include "editor/WrapConversion.h"

namespace velmora::editor {

namespace {

// Rewriting more than this many bytes reports progress and may be stopped.
constexpr int32_t kRewriteProgressThreshold = 1 << 20;
// A wrap width below this gives no useful justification: the widest line is taken instead.
constexpr int kLeastJustifyWidth = 10;

// The paragraphs a conversion rewrites: from the start of the first to the end of the last one's content.
struct TRewriteRange {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t LastParagraph = 0;
  bool FromSelection = false;
  int32_t Size() const { return End - Start; }
};

int32_t ParagraphContentEnd(const TLineIndex& paragraphs, int32_t paragraph) {
  return paragraphs.Start(paragraph + 1) - BreakLength(paragraphs.Kind(paragraph + 1));
}

TRewriteRange WholeTextRange(const TQvEditorText& engine) {
  return {0, engine.Data()->Size(), engine.ParagraphCount() - 1, false};
}

TRewriteRange RangeOf(const TQvEditorText& engine, TRewriteExtent extent) {
  const int32_t low = std::min(engine.GetSelStart(), engine.GetSelEnd());
  const int32_t high = std::max(engine.GetSelStart(), engine.GetSelEnd());
  if (extent == TRewriteExtent::WholeText || low == high)
    return WholeTextRange(engine);
  const TLineIndex& paragraphs = engine.Paragraphs();
  const int32_t first = engine.ParagraphFromPosition(low);
  int32_t last = engine.ParagraphFromPosition(high);
  // A selection that ends at the start of a paragraph does not take that paragraph in.
  if (last > first && paragraphs.Start(last) == high)
    --last;
  return {paragraphs.Start(first), ParagraphContentEnd(paragraphs, last), last, true};
}

// The paragraph after the range is blank (or there is none): the range's last line then ends its block.
bool NextIsBlank(const TQvEditorText& engine, const TRewriteRange& range) {
  if (range.LastParagraph + 1 >= engine.ParagraphCount())
    return true;
  const TLineIndex& paragraphs = engine.Paragraphs();
  const int32_t start = paragraphs.Start(range.LastParagraph + 1);
  const std::string content =
      engine.Data()->GetRange(start, ParagraphContentEnd(paragraphs, range.LastParagraph + 1) - start);
  return content.find_first_not_of(" \t") == std::string::npos ||
         (content.front() == '\f' && content.find_first_not_of(" \t", 1) == std::string::npos);
}

// The range's bytes as a copy: while progress is reported the view may paint or lay out the lines, which
// moves the data's gap and so ends any view into the data.
std::string RangeCopy(const TQvEditorText& engine, const TRewriteRange& range) {
  return engine.Data()->GetRange(range.Start, range.Size());
}

// Progress of one conversion on a large text, reported to the view: reading the paragraphs is the first
// half of the job, changing them the second. The job ends when this object goes.
class TRewriteProgress {
 public:
  TRewriteProgress(const TQvEditorText& engine, int id, int32_t size)
      : FView(size > kRewriteProgressThreshold ? engine.View() : nullptr), FSize(size) {
    if (FView)
      FView->ProgressStart(id, 2 * static_cast<int64_t>(size), true);
  }
  ~TRewriteProgress() { Stop(); }
  TRewriteProgress(const TRewriteProgress&) = delete;
  TRewriteProgress& operator=(const TRewriteProgress&) = delete;

  // Ends the job before the data is attached again, so that laying out the lines anew (which reports a
  // job of its own on a large text) does not run inside this one.
  void Stop() {
    if (FView)
      FView->ProgressStop();
    FView = nullptr;
  }

  // The check for the reading half: false when the user stopped the job.
  TProgressCheck Reading() {
    if (!FView)
      return {};
    return [this](int64_t done) { return FView->ProgressUpdate(done); };
  }
  // The changing half: Remaining bytes of the range still lie before the edits made.
  bool Changing(int64_t remaining) {
    if (!FView || remaining > FNextChange)
      return true;
    FNextChange = remaining - kRewriteProgressStep;
    return FView->ProgressUpdate(2 * static_cast<int64_t>(FSize) - remaining);
  }

 private:
  TEditorViewHost* FView;
  int32_t FSize;
  int64_t FNextChange = INT64_MAX;
};

// The state a conversion's undo restores: the caret, the selection, its shape and the desired column.
std::unique_ptr<TQvEditorUndoSelectionDesired> StateBefore(TQvEditorText& engine) {
  auto state = std::make_unique<TQvEditorUndoSelectionDesired>(
      engine, engine.CaretPos(), 0,
      TQvEditorUndoSelection::TSelectionState{engine.GetSelStart(), engine.GetSelEnd(), engine.ColumnMode()},
      TQvEditorUndoSelection::TSelectionState{}, engine.DesiredColumn(), 0);
  state->SetLines(engine.CaretLine(), -1);
  return state;
}

// Makes Edits (positions in the range) on the detached data from the last to the first, each recorded in
// Item. False when the user stopped the job; Item then holds the edits made so far.
bool MakeEdits(TQvEditorData& data, std::vector<TTextEdit>& edits, const TRewriteRange& range,
               TQvEditorUndoIDEMegaUpdate& item, TRewriteProgress& progress) {
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    if (!progress.Changing(edit->Position))
      return false;
    const int32_t position = range.Start + edit->Position;
    if (edit->Count > 0)
      item.AddDelete(position, data.DeleteRange(position, edit->Count));
    if (!edit->Text.empty()) {
      data.Insert(position, edit->Text);
      item.AddInsert(position, std::move(edit->Text));
    }
  }
  return true;
}

// The common frame of the conversions: the edits of Rewrite are made as one undo step of class TItem,
// after which the word wrap is WrapAfter; undoing the step brings back WrapBefore. Nothing changes when the
// rewrite was stopped, or when the user stops the job while the edits are made (those made are taken back).
template <typename TItem>
bool ApplyRewrite(TQvEditorText& engine, const TRewriteRange& range, TRewrite rewrite, int wrapBefore,
                  int wrapAfter, TRewriteProgress& progress) {
  if (rewrite.Stopped)
    return false;
  if (rewrite.Edits.empty() && wrapBefore == wrapAfter)
    return true;
  int32_t growth = 0;
  for (const TTextEdit& edit : rewrite.Edits)
    growth += static_cast<int32_t>(edit.Text.size()) - edit.Count;
  TQvEditorUndoIDEMegaUpdate::TAfter after;
  after.WordWrap = wrapAfter;
  if (range.FromSelection) {
    after.SelStart = range.Start;
    after.SelEnd = after.Caret = range.End + growth;
  }
  const bool recordUndo = engine.CanRecordUndo();
  auto item = std::make_unique<TItem>(engine, StateBefore(engine), wrapBefore, after);
  {
    TEditorChangeScope scope(engine);
    bool finished = false;
    try {
      TDetachedData detached(engine);
      finished = MakeEdits(detached.Data(), rewrite.Edits, range, *item, progress);
      progress.Stop();
      if (finished)
        engine.SetWordWrap(wrapAfter);  // cheap without data: the lines are laid out once, on reattaching
    } catch (...) {
      // The text could not take an edit (it would reach the size limit): take back those made.
      progress.Stop();
      item->Undo();
      throw;
    }
    if (!finished) {
      item->Undo();
      return false;
    }
    if (after.SelStart != after.SelEnd) {
      engine.SetCaretPos(after.Caret);
      engine.SetSelection(after.SelStart, after.SelEnd, false);
    }
  }
  if (recordUndo)
    engine.Undo()->Add(std::move(item));
  return true;
}

bool JustifyRange(TQvEditorText& engine, int32_t width, const TRewriteRange& range) {
  TRewriteProgress progress(engine, kJobJustify, range.Size());
  TJustifySettings settings;
  settings.Width = width;
  settings.TabWidth = engine.TabWidth();
  settings.NextIsBlank = NextIsBlank(engine, range);
  TRewrite rewrite = JustifyEdits(RangeCopy(engine, range), settings, progress.Reading());
  return ApplyRewrite<TQvEditorUndoJustifyText>(engine, range, std::move(rewrite), engine.WordWrap(),
                                                engine.WordWrap(), progress);
}

// The soft wrap positions inside the range, as edits inserting LineBreak there. Only the index is read,
// which takes a moment even for a large text, so nothing is reported meanwhile (and the index cannot be laid
// out anew while it is read).
TRewrite BreaksAtWrapPositions(const TQvEditorText& engine, const TRewriteRange& range,
                               const std::string& lineBreak) {
  TRewrite rewrite;
  const TLineIndex& lines = engine.Lines();
  const int32_t last = engine.LineFromPosition(range.End);
  for (int32_t line = engine.LineFromPosition(range.Start) + 1; line <= last; ++line) {
    const int32_t start = lines.Start(line);
    if (lines.Kind(line) == kBreakNone && start < range.End)
      rewrite.Edits.push_back({start - range.Start, 0, lineBreak});
  }
  return rewrite;
}

// Inserts LineBreak at every soft wrap position in the range and sets the word wrap to WrapAfter, as one
// undo step that brings back WrapToRestore; with Justify, justifies the result as a second step.
bool ConvertWrapToBreaks(TQvEditorText& engine, const std::string& lineBreak, bool justify,
                         TRewriteExtent extent, int wrapToRestore, int wrapAfter) {
  const int wrapWidth = engine.WordWrap();
  TRewriteRange range = RangeOf(engine, extent);
  const int32_t sizeBefore = engine.Data()->Size();
  TUndoBase* undo = engine.Undo();
  const TUndoItem* topBefore =
      undo && undo->UndoCount() > 0 ? undo->UndoItem(undo->UndoCount() - 1) : nullptr;
  {
    TRewriteProgress progress(engine, kJobWrapToLineBreaks, range.Size());
    TRewrite rewrite = BreaksAtWrapPositions(engine, range, lineBreak);
    if (!ApplyRewrite<TQvEditorUndoWrappingToLineBreaks>(engine, range, std::move(rewrite), wrapToRestore,
                                                         wrapAfter, progress))
      return false;
  }
  if (!justify)
    return true;
  range.End += engine.Data()->Size() - sizeBefore;
  range.LastParagraph = engine.ParagraphFromPosition(range.End);
  int32_t width = wrapWidth;
  if (width < kLeastJustifyWidth)
    width = WidestLine(engine.Data()->RangeView(range.Start, range.Size()), engine.TabWidth());
  if (JustifyRange(engine, width, range))
    return true;
  // Stopping the justification stops the whole command: the conversion is taken back too, and leaves
  // nothing to redo. (Without an undo manager it stays.)
  const TUndoItem* top = undo && undo->UndoCount() > 0 ? undo->UndoItem(undo->UndoCount() - 1) : nullptr;
  if (top != topBefore && dynamic_cast<const TQvEditorUndoWrappingToLineBreaks*>(top)) {
    undo->Undo();
    undo->ClearRedo();
  }
  return false;
}

}  // namespace

bool TQvEditorText::WrapToLineBreaks(bool justify, TRewriteExtent extent) {
  if (IsReadOnly() || !Data())
    return false;
  return ConvertWrapToBreaks(*this, LineBreakText(), justify, extent, FWordWrap, 0);
}

bool TQvEditorText::LimitLineLength(int32_t columns, bool justify, TRewriteExtent extent) {
  if (IsReadOnly() || !Data() || columns <= 0)
    return false;
  const int wrapBefore = FWordWrap;
  SetWordWrap(columns);
  if (FWordWrap != columns) {
    // The user stopped laying out the lines at the limit.
    SetWordWrap(wrapBefore);
    return false;
  }
  // The limit only decides where the breaks go: the editor shows the text with its own word wrap again.
  if (ConvertWrapToBreaks(*this, LineBreakText(), justify, extent, wrapBefore, wrapBefore)) {
    if (FWordWrap != wrapBefore)  // no line was longer than the limit: nothing was rewritten
      SetWordWrap(wrapBefore);
    return true;
  }
  if (FWordWrap == columns)  // stopped before anything changed: the view of before comes back
    SetWordWrap(wrapBefore);
  return false;
}

bool TQvEditorText::LineBreaksToWrap(TRewriteExtent extent) {
  if (IsReadOnly() || !Data())
    return false;
  const TRewriteRange range = RangeOf(*this, extent);
  TRewriteProgress progress(*this, kJobLineBreaksToWrap, range.Size());
  const int32_t displayLines = LineFromPosition(range.End) - LineFromPosition(range.Start) + 1;
  TRewrite rewrite =
      ReflowEdits(RangeCopy(*this, range), ReflowThreshold(range.Size(), displayLines), progress.Reading());
  return ApplyRewrite<TQvEditorUndoLineBreaksToWrapping>(*this, range, std::move(rewrite), FWordWrap,
                                                         FWordWrap, progress);
}

bool TQvEditorText::Justify(int32_t width, TRewriteExtent extent) {
  if (IsReadOnly() || !Data())
    return false;
  return JustifyRange(*this, width, RangeOf(*this, extent));
}

}  // namespace velmora::editor
