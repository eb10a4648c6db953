// The main window's part in the case and reformatting commands: which editor they act on, and the Limit
// Line Length dialog.
#include <QApplication>
#include <QComboBox>

#include "commands/qt/FormFormatLimitLine.h"
#include "components/qt/QvPageControl.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

// Picks the editor the case and reformatting commands change. A string editor that has focus
// inside this window comes first, so the After editor counts while the user types in it. Otherwise
// the active page's main editor is used: the Clipboard editor, the History text editor, or on a
// tree page the Before editor for before-and-after clips and the text editor for other kinds.
editor::qt::TQvStringEditorControl* TFormVelmora::ActiveEditorControl() const {
  auto* focused = qobject_cast<editor::qt::TQvStringEditorControl*>(QApplication::focusWidget());
  // isAncestorOf makes an editor focused in another top-level window fall through to the page
  // rules.
  if (focused != nullptr && isAncestorOf(focused))
    return focused;
  const TPage& page = FShell->Pages().ActivePage();
  if (page.Kind == TPageKind::Clipboard)
    return FEditClipboard;
  if (page.Kind == TPageKind::History)
    return FSheetHistory->Frame()->EditText();
  auto sheet = FSheets.find(FPages->ActivePage());
  auto* tree = sheet != FSheets.end() ? qobject_cast<TFrameTree*>(sheet->second) : nullptr;
  // A tree page with no current clip, such as one showing a folder, gives no editor.
  if (tree == nullptr || tree->Frame()->CurrentClip() == nullptr)
    return nullptr;
  TFrameClip* frame = tree->Frame();
  return frame->ComboKind()->currentIndex() == model::kBeforeAfterText ? frame->EditBefore()
                                                                       : frame->EditText();
}

// Gives the engine behind that control, or nullptr when no editor applies.
editor::TQvViewableEditor* TFormVelmora::GetActiveEditor() {
  editor::qt::TQvStringEditorControl* control = ActiveEditorControl();
  return control != nullptr ? control->Engine() : nullptr;
}

// The dialog is made once and reused; each call loads initial, so values from a cancelled run do
// not carry over.
std::optional<commands::TLineLimit> TFormVelmora::AskLineLimit(const commands::TLineLimit& initial) {
  if (FFormLimitLine == nullptr)
    FFormLimitLine = new commands::qt::TFormFormatLimitLine(this);
  FFormLimitLine->SetLimit(initial);
  if (FFormLimitLine->exec() != QDialog::Accepted)
    return std::nullopt;
  return FFormLimitLine->Limit();
}

}  // namespace velmora::shell::qt
