/*
 * The clip panel of the collection pages adds to the History panel a VelType abbreviation, an
 * Indent check box and a Before/After editor pair that takes the text editor's place in the same
 * stacked cell. ShowClip and ShowFolder load an item inside a TUpdating scope, which the edit
 * handlers check so that loading is not written back. User edits then go into the current clip and
 * end in ClipEdited. Changing the kind converts the clip's texts through ChangeClipKind and swaps
 * the editors shown. The three editors keep the same overwrite mode and auto-indent option.
 */
#include "shell/qt/FrameClip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/ClipKindChange.h"

namespace velmora::shell::qt {

namespace {
// These indexes must follow the order of pages in TextCell; FBeforeAfter is added to it in the
// constructor.
constexpr int kTextPage = 0;
constexpr int kBeforeAfterPage = 1;
}  // namespace

TFrameClip::TFrameClip(QWidget* parent) : TFrameClipHistory(parent) {
  // This entry's combo index must equal model::kBeforeAfterText, because ShowClip sets the combo
  // index straight from the clip's kind.
  ComboKind()->addItem(tr("Before & after text"));
  FEditVelType = new QLineEdit(this);
  FEditVelType->setToolTip(tr("Abbreviation to paste this Clip using VelType"));
  FLabelVelType = new QLabel(tr("VelTyp&e:"), this);
  AddRow(FLabelVelType, FEditVelType);
  FCheckIndent = new QCheckBox(tr("&Indent"), this);
  FCheckIndent->setToolTip(
      tr("If the text consists of multiple lines, indent the second and following lines to line them up "
         "with the first line"));
  AddRow(new QLabel(this), FCheckIndent);

  // Before and after share the text editor's place, half of its height each.
  FBeforeAfter = new QWidget(this);
  auto* layout = new QGridLayout(FBeforeAfter);
  layout->setContentsMargins(0, 0, 0, 0);
  FEditBefore = NewEditor(tr("Text to be pasted before the selected text in the target application"));
  FEditAfter = NewEditor(tr("Text to be pasted after the selected text in the target application"));
  auto* labelBefore = new QLabel(tr("&Before:"), FBeforeAfter);
  labelBefore->setBuddy(FEditBefore);
  auto* labelAfter = new QLabel(tr("&After:"), FBeforeAfter);
  labelAfter->setBuddy(FEditAfter);
  layout->addWidget(labelBefore, 0, 0, Qt::AlignTop);
  layout->addWidget(FEditBefore, 0, 1);
  layout->addWidget(labelAfter, 1, 0, Qt::AlignTop);
  layout->addWidget(FEditAfter, 1, 1);
  TextCell()->addWidget(FBeforeAfter);

  // textEdited fires only for typing, and the Updating check also covers edits made while a clip
  // is loading.
  connect(FEditVelType, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (Updating() || CurrentClip() == nullptr)
      return;
    CurrentClip()->SetAbbreviation(ToUtf8(text));
    ClipEdited();
  });
  connect(FCheckIndent, &QCheckBox::toggled, this, &TFrameClip::IndentToggled);
  connect(FEditBefore, &editor::qt::TQvEditorBaseView::dataChanged, this, &TFrameClip::BeforeAfterEdited);
  connect(FEditAfter, &editor::qt::TQvEditorBaseView::dataChanged, this, &TFrameClip::BeforeAfterEdited);
  // Toggling overwrite in any editor copies the mode to the other two.
  for (auto* editor : {EditText(), FEditBefore, FEditAfter})
    connect(editor, &editor::qt::TQvEditorBaseView::modeChanged, this,
            [this, editor] { SyncOverwrite(editor); });
}

// A folder hides the clip-only rows and keeps its label. The text caption shows only on the plain
// text page, since the Before and After editors have labels of their own.
void TFrameClip::ShowClipRows(bool show) {
  for (QWidget* widget : {static_cast<QWidget*>(FLabelVelType), static_cast<QWidget*>(FEditVelType),
                          static_cast<QWidget*>(FCheckIndent), static_cast<QWidget*>(ComboKind()),
                          static_cast<QWidget*>(LabelKind()), static_cast<QWidget*>(TextCell())}) {
    widget->setVisible(show);
  }
  LabelText()->setVisible(show && TextCell()->currentIndex() == kTextPage);
}

// Focus is noted before the page switch, because the hidden editor loses it. Focus then passes
// from the text editor to Before, or from Before or After back to the text editor. Binary data
// turns on hex mode.
void TFrameClip::ShowEditorsFor(int kind) {
  const bool pair = kind == model::kBeforeAfterText;
  const bool hadFocus = FEditBefore->hasFocus() || FEditAfter->hasFocus();
  const bool textHadFocus = EditText()->hasFocus();
  TextCell()->setCurrentIndex(pair ? kBeforeAfterPage : kTextPage);
  LabelText()->setVisible(!pair);
  if (pair) {
    if (textHadFocus)
      FEditBefore->setFocus();
  } else {
    SetHexMode(*EditText(), kind == model::kBinaryData);
    if (hadFocus)
      EditText()->setFocus();
  }
}

void TFrameClip::ShowClip(model::TClip* clip) {
  TUpdating updating(*this);
  // Undo is cleared so that undoing cannot reach back into the previously shown clip.
  Undo().Clear();
  SetCurrentClip(clip);
  FCurrentFolder = nullptr;
  if (clip == nullptr) {
    ShowFields(false);
    emit statusChanged();
    return;
  }
  EditLabel()->setText(FromUtf8(clip->Label()));
  FEditVelType->setText(FromUtf8(clip->Abbreviation()));
  EditText()->SetReadOnly(false);
  // All three editors are emptied first, so the pair the new kind does not use keeps no text from
  // the last clip.
  EditText()->SetText("");
  FEditBefore->SetText("");
  FEditAfter->SetText("");
  // A kind beyond the combo's last entry is shown as plain text; the clip keeps its own kind.
  const int kind = clip->Kind() <= model::kBeforeAfterText ? clip->Kind() : model::kPlainText;
  ComboKind()->setCurrentIndex(kind);
  ShowEditorsFor(kind);
  FCheckIndent->setChecked(clip->Indent());
  if (kind == model::kBeforeAfterText) {
    FEditBefore->SetText(clip->BeforeText());
    FEditAfter->SetText(clip->AfterText());
  } else {
    EditText()->SetText(clip->Text());
  }
  ShowClipRows(true);
  ShowFields(true);
  emit statusChanged();
}

void TFrameClip::ShowFolder(model::TClipFolder* folder) {
  TUpdating updating(*this);
  Undo().Clear();
  // With no current clip, the clip handlers ignore edits, and LabelEdited renames the folder
  // instead.
  SetCurrentClip(nullptr);
  FCurrentFolder = folder;
  if (folder == nullptr) {
    ShowFields(false);
    emit statusChanged();
    return;
  }
  EditLabel()->setText(FromUtf8(folder->Name()));
  ShowClipRows(false);
  ShowFields(true);
  emit statusChanged();
}

void TFrameClip::ApplyWordWrap(bool wrap) {
  for (auto* editor : {EditText(), FEditBefore, FEditAfter})
    editor->SetWordWrap(wrap ? -1 : 0);
}

// Renaming a folder marks the collection modified and emits the name as the folder stores it after
// SetName. Clip labels are left to the History panel.
void TFrameClip::LabelEdited(const QString& text) {
  if (Updating())
    return;
  if (FCurrentFolder != nullptr) {
    FCurrentFolder->SetName(ToUtf8(text));
    if (Collection() != nullptr)
      Collection()->MarkModified();
    emit labelChanged(FromUtf8(FCurrentFolder->Name()));
    return;
  }
  TFrameClipHistory::LabelEdited(text);
}

void TFrameClip::KindChosen(int index) {
  model::TClip* clip = CurrentClip();
  if (clip == nullptr)
    return;
  const auto kind = static_cast<uint8_t>(index);
  const bool toPair = kind == model::kBeforeAfterText && clip->Kind() != model::kBeforeAfterText;
  const bool fromPair = kind != model::kBeforeAfterText && clip->Kind() == model::kBeforeAfterText;
  // The caret of the plain text editor is handed to ChangeClipKind along with the new kind.
  const auto caret =
      static_cast<size_t>(EditText()->Engine() != nullptr ? EditText()->Engine()->GetCaretPos() : 0);
  {
    TUpdating updating(*this);
    // Undo is cleared only when the editor layout changes, since the undo steps belong to an
    // editor whose text is replaced.
    if (toPair || fromPair)
      Undo().Clear();
    // The clip's texts move first; the editors then show them.
    ChangeClipKind(*clip, kind, caret);
    if (toPair) {
      EditText()->SetText("");
      FEditBefore->SetText(clip->BeforeText());
      FEditAfter->SetText(clip->AfterText());
    } else if (fromPair) {
      FEditBefore->SetText("");
      FEditAfter->SetText("");
      EditText()->SetText(clip->Text());
    }
    ShowEditorsFor(kind);
  }
  // The collection is marked modified even when the chosen kind equals the clip's kind.
  if (Collection() != nullptr)
    Collection()->MarkModified();
  emit statusChanged();
}

// Acts only on before-and-after clips and writes both texts on each change. A clip without a label
// of its own has its caption sent again, because that caption follows the texts.
void TFrameClip::BeforeAfterEdited() {
  model::TClip* clip = CurrentClip();
  if (Updating() || clip == nullptr || clip->Kind() != model::kBeforeAfterText)
    return;
  clip->SetBeforeText(FEditBefore->Text());
  clip->SetAfterText(FEditAfter->Text());
  ClipEdited();
  if (clip->Label().empty())
    emit labelChanged(FromUtf8(clip->GetCaption()));
  emit statusChanged();
}

void TFrameClip::IndentToggled(bool checked) {
  // The option is set even while a clip is loading, so the editors match the clip shown; only the
  // write into the clip is guarded.
  for (auto* editor : {EditText(), FEditBefore, FEditAfter}) {
    const uint8_t options = editor->Options();
    editor->SetOptions(checked ? (options | editor::editAutoIndent) : (options & ~editor::editAutoIndent));
  }
  if (Updating() || CurrentClip() == nullptr)
    return;
  CurrentClip()->SetIndent(checked);
  ClipEdited();
}

void TFrameClip::SyncOverwrite(editor::qt::TQvStringEditorControl* source) {
  // SetOverwrite on another editor emits modeChanged, which calls back here; the flag ends that
  // loop after one pass.
  if (FModeSyncing)
    return;
  FModeSyncing = true;
  for (auto* editor : {EditText(), FEditBefore, FEditAfter}) {
    if (editor != source)
      editor->SetOverwrite(source->Overwrite());
  }
  FModeSyncing = false;
}

std::vector<editor::qt::TQvStringEditorControl*> TFrameClip::Editors() const {
  return {EditText(), FEditBefore, FEditAfter};
}

// Gives nullptr when focus is outside the three editors, for example in the label field.
editor::qt::TQvStringEditorControl* TFrameClip::FocusedEditor() const {
  for (auto* editor : {EditText(), FEditBefore, FEditAfter}) {
    if (editor->hasFocus())
      return editor;
  }
  return nullptr;
}

}  // namespace velmora::shell::qt
