// The host-facing settings of the editor control and the switch between engines.
#include "editor/qt/QvCustomEditorControl.h"

#include "editor/UndoBase.h"

namespace velmora::editor::qt {

namespace {

// Process-wide default that each new control copies once in its constructor. Changing it later
// leaves existing controls on the clipboard they already hold. It starts null, so a control built
// before SetDefaultClipboard has no clipboard until one is set on it.
TEditorClipboard* GDefaultClipboard = nullptr;

}  // namespace

// Builds a fresh set on every call. The control has no setter for wrap delimiters, so every text
// engine that ApplySettings configures gets this same set.
TByteSet ControlWrapDelimiters() {
  TByteSet delimiters;
  for (const unsigned char ch : {'\t', ' ', ',', '-', ';'})
    delimiters.set(ch);
  return delimiters;
}

TEditorClipboard* TQvCustomEditorControl::DefaultClipboard() {
  return GDefaultClipboard;
}

void TQvCustomEditorControl::SetDefaultClipboard(TEditorClipboard* clipboard) {
  GDefaultClipboard = clipboard;
}

// The default clipboard is read here and only here; a later SetDefaultClipboard does not reach
// this control.
TQvCustomEditorControl::TQvCustomEditorControl(QWidget* parent)
    : TQvEditorMsgView(parent), FClipboard(GDefaultClipboard) {}

TQvCustomEditorControl::~TQvCustomEditorControl() = default;

// Settings and data go in before the engine reaches the view, so SetEngine's font and size
// notification and its scroll-bar refresh see the final options. EngineReplaced runs last because
// it reads the caret rectangle from the installed engine.
void TQvCustomEditorControl::InstallEngine(std::unique_ptr<TQvViewableEditor> engine, TQvEditorData* data) {
  ApplySettings(*engine);
  engine->SetData(data);
  SetEngine(std::move(engine));
  EngineReplaced();
}

// TakeEngine moves ownership out of the view, so Engine() is null from here on and the engine is
// destroyed by the reset. The data it edited is not freed here.
void TQvCustomEditorControl::DestroyEngine() {
  std::unique_ptr<TQvViewableEditor> engine = TakeEngine();
  engine.reset();
}

// Common settings go to any engine. Text-only settings go only when AsTextEngine answers non-null,
// so a hex engine never sees them, while the stored values are given again to the next text
// engine.
void TQvCustomEditorControl::ApplySettings(TQvViewableEditor& engine) {
  engine.SetOptions(FOptions);
  engine.SetReadOnly(FReadOnly);
  engine.SetUndo(FUndo);
  engine.SetClipboard(FClipboard);
  engine.SetSyntaxParser(FSyntaxParser);
  if (TQvEditorText* text = engine.AsTextEngine()) {
    text->SetAllowPageBreak(FAllowPageBreak);
    text->SetNumberLines(FNumberLines);
    text->SetTabWidth(FTabWidth);
    text->SetWrapDelimiters(ControlWrapDelimiters());
    text->SetWordWrap(FWordWrap);
    text->SetShowParaMarkers(FShowParaMarkers);
    text->SetShowSpaces(FShowSpaces);
  }
}

// Like every setter below, this stores the value first and forwards it only to an engine of the
// matching kind, so the value survives an engine switch.
void TQvCustomEditorControl::SetAllowPageBreak(bool allow) {
  FAllowPageBreak = allow;
  if (TQvEditorText* text = TextEngine())
    text->SetAllowPageBreak(allow);
}

void TQvCustomEditorControl::SetNumberLines(TNumberLines mode) {
  FNumberLines = mode;
  if (TQvEditorText* text = TextEngine())
    text->SetNumberLines(mode);
  viewport()->update();
}

void TQvCustomEditorControl::SetOptions(uint8_t options) {
  FOptions = options;
  if (Engine())
    Engine()->SetOptions(options);
}

void TQvCustomEditorControl::SetReadOnly(bool readOnly) {
  FReadOnly = readOnly;
  if (Engine())
    Engine()->SetReadOnly(readOnly);
}

void TQvCustomEditorControl::SetShowParaMarkers(bool show) {
  FShowParaMarkers = show;
  if (TQvEditorText* text = TextEngine())
    text->SetShowParaMarkers(show);
}

void TQvCustomEditorControl::SetShowSpaces(bool show) {
  FShowSpaces = show;
  if (TQvEditorText* text = TextEngine())
    text->SetShowSpaces(show);
}

// The bars are pushed again only when a text engine took the new wrap, so they reflect its new
// scroll information.
void TQvCustomEditorControl::SetWordWrap(int wrap) {
  FWordWrap = wrap;
  if (TQvEditorText* text = TextEngine()) {
    text->SetWordWrap(wrap);
    UpdateScrollBars();
  }
}

void TQvCustomEditorControl::SetTabWidth(int width) {
  // A zero or negative width is ignored entirely: SetTabWidth(0) leaves the stored width (8 by
  // default) and the engine unchanged.
  if (width <= 0)
    return;
  FTabWidth = width;
  if (TQvEditorText* text = TextEngine())
    text->SetTabWidth(width);
}

void TQvCustomEditorControl::SetUndo(TUndoBase* undo) {
  FUndo = undo;
  if (Engine())
    Engine()->SetUndo(undo);
}

void TQvCustomEditorControl::SetClipboard(TEditorClipboard* clipboard) {
  FClipboard = clipboard;
  if (Engine())
    Engine()->SetClipboard(clipboard);
}

void TQvCustomEditorControl::SetSyntaxParser(TSyntaxParser* parser) {
  FSyntaxParser = parser;
  if (Engine())
    Engine()->SetSyntaxParser(parser);
}

void TQvCustomEditorControl::SetHexEditor(bool hex) {
  // Asking for the current mode does nothing. A failed creation also leaves everything as it is,
  // so with the default CreateHexEngine, SetHexEditor(true) keeps FHexEditor false.
  if (hex == FHexEditor)
    return;
  std::unique_ptr<TQvViewableEditor> engine;
  if (hex)
    engine = CreateHexEngine();
  else
    engine = CreateTextEngine();
  if (!engine)
    return;  // no engine of that kind: the control stays as it is
  SwitchEngine(std::move(engine), hex);
}

void TQvCustomEditorControl::SwitchEngine(std::unique_ptr<TQvViewableEditor> engine, bool hex) {
  TQvViewableEditor* old = Engine();
  // Undo items of one engine cannot be replayed on the other.
  if (FUndo)
    FUndo->Clear();
  // Data, caret, selection and update depth are read now, because the old engine is destroyed
  // before the new one is set up.
  TQvEditorData* data = old ? old->Data() : nullptr;
  const int32_t caret = old ? old->GetCaretPos() : 0;
  const int32_t selStart = old ? old->GetSelStart() : 0;
  const int32_t selEnd = old ? old->GetSelEnd() : 0;
  const bool column = old && old->ColumnMode();
  // This is the depth of the old engine's update bracket. It is reopened on the new engine, so
  // callers' pending EndUpdate calls still balance: two open BeginUpdate calls give two here.
  const int updates = old ? old->UpdateCount() : 0;
  // The old engine is detached from the shared undo manager, which has just been cleared.
  if (old)
    old->SetUndo(nullptr);
  ApplySettings(*engine);
  // ApplySettings has just attached FUndo, so it is removed again. SetData, SetCaretPos and
  // SetSelection below then run with no undo manager attached, and it is restored afterwards.
  engine->SetUndo(nullptr);
  for (int update = 0; update < updates; ++update)
    engine->BeginUpdate();
  // The old engine goes before the new one is handed the data, which outlives both engines.
  DestroyEngine();
  engine->SetData(data);
  engine->SetCaretPos(caret);
  engine->SetSelection(selStart, selEnd, column);
  engine->SetUndo(FUndo);
  // The mode flag changes only once a new engine exists and is about to be installed.
  FHexEditor = hex;
  SetEngine(std::move(engine));
  EngineReplaced();
  if (Engine()) {
    Engine()->ScrollToCaret();
    UpdateScrollBars();
  }
  // Hosts are told only after the new engine is installed, scrolled to the caret and reflected in
  // the scroll bars.
  emit modeChanged();
}

}  // namespace velmora::editor::qt
