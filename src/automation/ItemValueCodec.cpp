/*
 * Converts clips and folders to and from nested array values. Writing recurses along each folder's
 * child chain. Reading first bounds the nesting with ArrayDepth, then builds without recursion
 * from an explicit stack of frames, linking each new item after the last child of the innermost
 * open folder. Every element is read through TElements, which raises InvalidValue naming the
 * element and the kind of value. The top-level pointer owns everything linked so far, so a throw
 * midway frees the partial tree.
 */
#include "automation/ItemValueCodec.h"

#include <string>
#include <vector>

#include "automation/AutomationErrors.h"
#include "model/Clip.h"
#include "model/ClipFolder.h"

namespace velmora::automation {

namespace {

// Clip kind codes start at 1, so 0 in element 1 marks a folder.
constexpr int64_t kFolderMarker = 0;
// Kind codes on the interface are the model kinds counted from 1.
constexpr int64_t kRectangularCode = 2;
constexpr int64_t kBinaryCode = 3;
constexpr int64_t kBeforeAfterCode = 4;

// Every reading fault becomes InvalidValue with the shared prefix.
[[noreturn]] void Malformed(const std::string& what) {
  throw EAutomationError(TAutomationErrorKind::InvalidValue, kMalformedValuePrefix + what);
}

// Element 6 is always present; a before/after clip puts its before text in element 5 and its after
// text in 6, every other kind leaves 6 empty. Indent travels as 1 or 0.
TAutomationValue ClipToValue(const model::TClip& clip) {
  const bool beforeAfter = clip.Kind() == model::kBeforeAfterText;
  TAutomationArray value;
  value.reserve(kClipValueSize);
  value.push_back(TAutomationValue::UInt32(clip.ID()));
  value.push_back(TAutomationValue::Int32(clip.Kind() + 1));
  value.push_back(TAutomationValue::Int32(clip.Indent() ? 1 : 0));
  // Text chooses String or Bytes per text, so a caption with a NUL byte still travels.
  value.push_back(TAutomationValue::Text(clip.GetCaption()));
  value.push_back(TAutomationValue::Text(clip.Abbreviation()));
  value.push_back(TAutomationValue::Text(beforeAfter ? clip.BeforeText() : clip.Text()));
  value.push_back(TAutomationValue::Text(beforeAfter ? clip.AfterText() : std::string()));
  return TAutomationValue::Array(std::move(value));
}

// Reads the elements of one array value, naming the element and the kind of value in every complaint.
class TElements {
 public:
  TElements(const TAutomationArray& elements, const char* what) : FElements(elements), FWhat(what) {}

  // An index past the end raises, for example, "element 5 of a clip value is missing".
  const TAutomationValue& At(size_t index) const {
    if (index >= FElements.size())
      Malformed(Name(index) + " is missing");
    return FElements[index];
  }
  int64_t Number(size_t index) const {
    const TAutomationValue& element = At(index);
    // The description is cut to its first 40 characters so a large value cannot flood the message.
    if (!element.IsNumber())
      Malformed(Name(index) + " must be a number, not " + Describe(element).substr(0, 40));
    return element.AsNumber();
  }
  const std::string& Text(size_t index) const {
    const TAutomationValue& element = At(index);
    if (!element.IsText())
      Malformed(Name(index) + " must be a text, not " + Describe(element).substr(0, 40));
    return element.AsText();
  }

 private:
  std::string Name(size_t index) const { return "element " + std::to_string(index) + " of " + FWhat; }

  const TAutomationArray& FElements;
  const char* FWhat;
};

// The element count a value has to hold, checked before anything is built.
void CheckFolderCount(const TElements& elements, size_t present) {
  const int64_t count = elements.Number(3);
  // Number(3) already succeeded, so Present is at least 4 and the subtraction cannot wrap. A
  // negative count is refused before the unsigned comparison. An array of 6 elements must say 2;
  // saying 3 raises.
  if (count < 0 || static_cast<uint64_t>(count) != present - kFolderValueHeader) {
    Malformed("a folder value says it holds " + std::to_string(count) + " children but holds " +
              std::to_string(present - kFolderValueHeader));
  }
}

// Element 0, the ID, is never read: the new clip has its own. Elements 1 to 5 are all read and
// checked before the clip is filled.
std::unique_ptr<model::TClip> ClipFromValue(const TElements& elements) {
  auto clip = std::make_unique<model::TClip>();
  const int64_t code = elements.Number(1);
  // Only the low bit counts: 3 means indented, 2 does not.
  const bool indent = (elements.Number(2) & 1) == 1;
  const std::string& caption = elements.Text(3);
  const std::string& abbreviation = elements.Text(4);
  const std::string& text = elements.Text(5);
  // Kind and text are set before the caption is compared with Preview below, so the comparison
  // sees the finished clip. Element 6 is read only for code 4; code 1 and any unknown number give
  // a plain text clip.
  switch (code) {
    case kRectangularCode:
      clip->SetKind(model::kRectangularText);
      clip->SetText(text);
      break;
    case kBinaryCode:
      clip->SetKind(model::kBinaryData);
      clip->SetText(text);
      break;
    case kBeforeAfterCode:
      clip->SetKind(model::kBeforeAfterText);
      clip->SetBeforeText(text);
      clip->SetAfterText(elements.Text(6));
      break;
    default:
      clip->SetKind(model::kPlainText);
      clip->SetText(text);
      break;
  }
  clip->SetIndent(indent);
  // A caption that was only derived from the text must not become a fixed label.
  if (caption != clip->Preview())
    clip->SetLabel(caption);
  clip->SetAbbreviation(abbreviation);
  return clip;
}

}  // namespace

// For a kMaxFolderDepth of 3 this is 4: three nested folder arrays and one clip array inside the
// deepest.
size_t MaxItemValueDepth() {
  return model::kMaxFolderDepth + 1;  // the folders, and the clips inside the deepest
}

TAutomationValue ItemToValue(const model::TClipItem& item, int32_t clientVersion) {
  if (const model::TClip* clip = item.AsClip())
    return ClipToValue(*clip);
  // An item that is not a clip is taken as a folder.
  const model::TClipFolder& folder = *item.AsFolder();
  TAutomationArray value;
  value.reserve(kFolderValueHeader + folder.ChildCount());
  value.push_back(TAutomationValue::UInt32(folder.ID()));
  // The marker goes out as a Byte; the reader accepts it in any number kind through IsNumber.
  value.push_back(TAutomationValue::Byte(kFolderMarker));
  value.push_back(TAutomationValue::Text(folder.Name()));
  value.push_back(TAutomationValue::Int32(static_cast<int32_t>(folder.ChildCount())));
  for (const model::TClipItem* child = folder.FirstChild(); child; child = child->NextSibling())
    value.push_back(ItemToValue(*child, clientVersion));
  return TAutomationValue::Array(std::move(value));
}

std::unique_ptr<model::TClipItem> ItemFromValue(const TAutomationValue& value, int32_t /*clientVersion*/) {
  if (!value.IsArray())
    Malformed("a clip or folder value must be an array, not " + Describe(value).substr(0, 40));
  // The depth is checked first, without recursion, so the build below recurses a bounded number of levels.
  if (ArrayDepth(value, MaxItemValueDepth()) > MaxItemValueDepth())
    Malformed("folders nested more than " + std::to_string(model::kMaxFolderDepth) + " levels deep");

  // Folders whose children are still to be built, each with the array it comes from and the next child.
  struct TFrame {
    const TAutomationArray* Elements;
    size_t Next;
    model::TClipFolder* Folder;
    model::TClipItem* Last;
  };
  std::unique_ptr<model::TClipItem> top;  // frees everything built so far when a later element fails
  std::vector<TFrame> stack;
  const TAutomationValue* pending = &value;
  while (pending) {
    // Pending is always an array: the top value was checked above and each child is checked before
    // it becomes pending.
    const TAutomationArray& array = pending->AsArray();
    // Element 1 is peeked without throwing only to choose the label; a missing or non-number
    // element 1 is then reported through Number(1) as a clip value.
    const TElements elements(array,
                             array.size() > 1 && array[1].IsNumber() && array[1].AsNumber() == kFolderMarker
                                 ? "a folder value"
                                 : "a clip value");
    std::unique_ptr<model::TClipItem> built;
    model::TClipFolder* newFolder = nullptr;
    if (elements.Number(1) == kFolderMarker) {
      // The count is checked before the folder exists, so a mismatch builds nothing.
      CheckFolderCount(elements, array.size());
      auto folder = std::make_unique<model::TClipFolder>(elements.Text(2));
      newFolder = folder.get();
      built = std::move(folder);
    } else {
      built = ClipFromValue(elements);
    }
    // The first item built becomes the result; each later one is linked after the last child of
    // the innermost open folder, so children keep their array order.
    if (!top) {
      top = std::move(built);
    } else {
      TFrame& parent = stack.back();
      parent.Last = model::TClipItem::LinkAfter(std::move(built), parent.Last, parent.Folder);
    }
    // A folder is pushed only after it is linked, so its children go into it; Next starts at the
    // first child element.
    if (newFolder)
      stack.push_back({&array, kFolderValueHeader, newFolder, nullptr});

    // The next child value to build, closing the folders that are complete.
    pending = nullptr;
    // Either takes the next child of the innermost folder or closes finished folders. For a folder
    // holding one clip: pass one builds the folder and takes element 4; pass two links the clip,
    // finds Next equal to the size, pops, and the empty stack ends the outer loop.
    while (!stack.empty() && !pending) {
      TFrame& frame = stack.back();
      if (frame.Next < frame.Elements->size()) {
        const TAutomationValue& child = (*frame.Elements)[frame.Next++];
        // The index in the message counts among the children from 0, not among the array elements.
        if (!child.IsArray())
          Malformed("child " + std::to_string(frame.Next - 1 - kFolderValueHeader) + " of folder \"" +
                    frame.Folder->Name() + "\" must be an array, not " + Describe(child).substr(0, 40));
        pending = &child;
      } else {
        stack.pop_back();
      }
    }
  }
  return top;
}

}  // namespace velmora::automation
