/*
 * Builds the detail panel for one clip: a stacked layout switches between a grid of label, kind
 * and text fields and a "no clip" note, with the search row kept below both. ShowClip fills the
 * controls inside a TUpdating scope, so the change handlers ignore the fill. After that, user
 * edits in LabelEdited, TextEdited and KindChosen write into the current clip, and ClipEdited
 * marks the clip changed and its collection modified. Every editor made by NewEditor shares one
 * undo list, which ShowClip clears. The preferences kept by ApplyPrefs are applied again whenever
 * an editor switches hex mode or insert mode.
 */
#include "shell/qt/FrameClipHistory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/qt/EditorPrefsApply.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "shell/ClipKindChange.h"
#include "shell/qt/SearchRow.h"

namespace velmora::shell::qt {

namespace {
// The grid row of the text editor: below every row a frame adds (empty rows take no space).
constexpr int kTextRow = 50;
}  // namespace

// Passes the byte count, so the whole string is converted, zero bytes included, instead of
// stopping at the first one.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies by the array's size for the same reason, so zero bytes in the converted text survive.
std::string ToUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

TFrameClipHistory::TFrameClipHistory(QWidget* parent) : QWidget(parent) {
  // The clip's fields (or the note that none is shown) above the page's search box row, which stays.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* stackHost = new QWidget(this);
  outer->addWidget(stackHost, 1);
  FSearchRow = new TSearchRow(this);
  outer->addWidget(FSearchRow);
  FStack = new QStackedLayout(stackHost);
  auto* fields = new QWidget(this);
  FFields = new QGridLayout(fields);
  FFields->setContentsMargins(4, 4, 4, 4);
  // Column 1 holds the fields; stretching it gives them all the width the labels in column 0
  // leave.
  FFields->setColumnStretch(1, 1);
  // Page 0 is the field grid and page 1 the note; ShowFields picks between them by these two
  // indexes, so this order must stay.
  FStack->addWidget(fields);
  FLabelNone = new QLabel(tr("No Clip has been selected"), this);
  FLabelNone->setAlignment(Qt::AlignCenter);
  FStack->addWidget(FLabelNone);

  FEditLabel = new QLineEdit(this);
  FEditLabel->setToolTip(tr("The label that appears in the list"));
  // AddRow puts this at row 0 and the kind at row 1, leaving FNextRow at 2 for a derived frame's
  // rows.
  AddRow(new QLabel(tr("&Label:"), this), FEditLabel);
  FComboKind = new QComboBox(this);
  FComboKind->setToolTip(tr("The kind of text the Clip holds"));
  FComboKind->addItems({tr("Plain text"), tr("Rectangular text block"), tr("Binary data")});
  FLabelKind = new QLabel(tr("&Kind:"), this);
  AddRow(FLabelKind, FComboKind);
  // The text takes the last row and all the height; rows added later go above it.
  FEditText = NewEditor(tr("The Clip's text"));
  FTextCell = new QStackedWidget(this);
  FTextCell->addWidget(FEditText);
  FLabelText = new QLabel(tr("&Text:"), this);
  FLabelText->setBuddy(FEditText);
  FFields->addWidget(FLabelText, kTextRow, 0, Qt::AlignTop);
  FFields->addWidget(FTextCell, kTextRow, 1);
  FFields->setRowStretch(kTextRow, 1);

  connect(FEditLabel, &QLineEdit::textEdited, this, &TFrameClipHistory::LabelEdited);
  // KindChosen is virtual, so a derived frame's override runs here as well.
  connect(FComboKind, &QComboBox::activated, this, [this](int index) {
    if (!FUpdating)
      KindChosen(index);
  });
  connect(FEditText, &editor::qt::TQvEditorBaseView::dataChanged, this, &TFrameClipHistory::TextEdited);
  // The note shows until a clip is given to ShowClip.
  ShowFields(false);
}

TFrameClipHistory::~TFrameClipHistory() = default;

editor::qt::TQvStringEditorControl* TFrameClipHistory::NewEditor(const QString& hint) {
  auto* editor = new editor::qt::TQvStringEditorControl(this);
  editor->setToolTip(hint);
  editor->SetUndo(&FUndo);
  // -1 is the value ApplyWordWrap uses for wrapping, so new editors start wrapped.
  editor->SetWordWrap(-1);
  connect(editor, &editor::qt::TQvEditorBaseView::caretMoved, this, &TFrameClipHistory::statusChanged);
  // The caret's shape follows the insert and overwrite mode.
  connect(editor, &editor::qt::TQvEditorBaseView::modeChanged, this, [this, editor] {
    // Before ApplyPrefs has run there are no preferences, and a mode change leaves the caret as it
    // is.
    if (FPrefs != nullptr)
      editor::qt::ApplyCaretPrefs(*editor, *FPrefs);
  });
  return editor;
}

void TFrameClipHistory::AddRow(QLabel* label, QWidget* field) {
  label->setBuddy(field);
  FFields->addWidget(label, FNextRow, 0);
  FFields->addWidget(field, FNextRow, 1);
  ++FNextRow;
}

void TFrameClipHistory::SetCollection(model::TClipFile* collection) {
  FCollection = collection;
  // A new collection drops the shown clip, which may belong to the old collection.
  ShowClip(nullptr);
}

void TFrameClipHistory::ShowFields(bool show) {
  FStack->setCurrentIndex(show ? 0 : 1);
}

void TFrameClipHistory::ShowClip(model::TClip* clip) {
  // The guard restores the previous flag on every return, the early one included, so a fill nested
  // in another keeps the flag set.
  TUpdating updating(*this);
  // Undo steps recorded on the previous clip must not be applied to this one.
  FUndo.Clear();
  FCurrentClip = clip;
  if (clip == nullptr) {
    ShowFields(false);
    emit statusChanged();
    return;
  }
  FEditLabel->setText(FromUtf8(clip->Label()));
  if (clip->Kind() == model::kBeforeAfterText) {
    // This panel has no before and after editors: it shows the pair joined, for reading only, since an
    // edit here would go to a text that a before-and-after clip never pastes or stores.
    FComboKind->setCurrentIndex(model::kPlainText);
    SetHexMode(*FEditText, false);
    FEditText->SetText(JoinBeforeAfter(clip->BeforeText(), clip->AfterText()));
    FEditText->SetReadOnly(true);
  } else {
    // The combo index equals the kind; a kind beyond kBinaryData, which has no combo entry, is
    // shown as plain text.
    const int kind = clip->Kind() <= model::kBinaryData ? clip->Kind() : model::kPlainText;
    FComboKind->setCurrentIndex(kind);
    SetHexMode(*FEditText, kind == model::kBinaryData);
    FEditText->SetReadOnly(false);
    FEditText->SetText(clip->Text());
  }
  ShowFields(true);
  emit statusChanged();
}

void TFrameClipHistory::ApplyWordWrap(bool wrap) {
  // -1 wraps at the window edge and 0 turns wrapping off; a derived frame overrides this to cover
  // its other editors.
  FEditText->SetWordWrap(wrap ? -1 : 0);
}

void TFrameClipHistory::ApplyPrefs(const TVelmoraPrefs& prefs) {
  FPrefs = &prefs;
  // Editors() is virtual, so a derived frame's extra editors get the preferences too.
  for (editor::qt::TQvStringEditorControl* editor : Editors())
    editor::qt::ApplyEditorPrefs(*editor, prefs);
  ApplyWordWrap(prefs.WordWrap);
}

void TFrameClipHistory::SetHexMode(editor::qt::TQvStringEditorControl& editor, bool hex) {
  // When the mode is unchanged, the font is not applied again.
  if (editor.HexEditor() == hex)
    return;
  editor.SetHexEditor(hex);
  if (FPrefs != nullptr)
    editor::qt::ApplyEditorFont(editor, *FPrefs);
}

void TFrameClipHistory::ClipEdited() {
  if (FCurrentClip != nullptr)
    FCurrentClip->Changed();
  if (FCollection != nullptr)
    FCollection->MarkModified();
}

void TFrameClipHistory::LabelEdited(const QString& text) {
  if (FUpdating || FCurrentClip == nullptr)
    return;
  FCurrentClip->SetLabel(ToUtf8(text));
  ClipEdited();
  // The signal carries GetCaption rather than the raw label, so the list shows whatever caption
  // the clip derives.
  emit labelChanged(FromUtf8(FCurrentClip->GetCaption()));
}

void TFrameClipHistory::TextEdited() {
  // For a before-and-after clip the editor holds a read-only join of both parts, which must never
  // be stored as the clip's text.
  if (FUpdating || FCurrentClip == nullptr || FCurrentClip->Kind() == model::kBeforeAfterText)
    return;
  FCurrentClip->SetText(FEditText->Text());
  ClipEdited();
  // Only with an empty label does a text edit send the caption again.
  if (FCurrentClip->Label().empty())
    emit labelChanged(FromUtf8(FCurrentClip->GetCaption()));
  emit statusChanged();
}

void TFrameClipHistory::KindChosen(int index) {
  if (FCurrentClip == nullptr || FCurrentClip->Kind() == model::kBeforeAfterText)
    return;
  // The editor changes mode before the kind is stored; the combo index, 0 to 2, becomes the stored
  // kind byte.
  SetHexMode(*FEditText, index == model::kBinaryData);
  FCurrentClip->SetKind(static_cast<uint8_t>(index));
  ClipEdited();
}

editor::qt::TQvStringEditorControl* TFrameClipHistory::FocusedEditor() const {
  return FEditText->hasFocus() ? FEditText : nullptr;
}

int TFrameClipHistory::CaretLine() const {
  const auto* editor = FocusedEditor();
  return editor != nullptr ? editor->CurrentLine() : 0;
}

int TFrameClipHistory::CaretColumn() const {
  const auto* editor = FocusedEditor();
  return editor != nullptr ? editor->CurrentColumn() : 0;
}

size_t TFrameClipHistory::ShownSize() const {
  // With no clip shown the size is 0, as the status bar expects.
  return FCurrentClip != nullptr ? ClipTextSize(*FCurrentClip) : 0;
}

}  // namespace velmora::shell::qt
