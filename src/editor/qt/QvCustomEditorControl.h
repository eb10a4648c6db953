// The editor control as forms use it: the settings a host gives an editor, the engine's kind (text or hex),
// and the creation of engine and data by the concrete control.
#pragma once

#include <memory>

#include "editor/CharacterTables.h"
#include "editor/QvEditorData.h"
#include "editor/QvEditorText.h"
#include "editor/qt/QvEditorMsgView.h"

namespace velmora::editor {
class TUndoBase;
}

namespace velmora::editor::qt {

// The wrap delimiters a control hands to its text engines: TAB, space, ",", "-" and ";".
TByteSet ControlWrapDelimiters();

// Settings are kept by the control and passed to the engine when it is of the matching kind (text settings
// to a text engine), so a new engine takes them all.
class TQvCustomEditorControl : public TQvEditorMsgView {
  Q_OBJECT

 public:
  explicit TQvCustomEditorControl(QWidget* parent = nullptr);
  ~TQvCustomEditorControl() override;

  TQvEditorData* Data() const { return Engine() ? Engine()->Data() : nullptr; }

  bool AllowPageBreak() const { return FAllowPageBreak; }
  void SetAllowPageBreak(bool allow);
  TNumberLines NumberLines() const { return FNumberLines; }
  void SetNumberLines(TNumberLines mode);
  uint8_t Options() const { return FOptions; }
  void SetOptions(uint8_t options);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool readOnly);
  bool ShowParaMarkers() const { return FShowParaMarkers; }
  void SetShowParaMarkers(bool show);
  bool ShowSpaces() const { return FShowSpaces; }
  void SetShowSpaces(bool show);
  int WordWrap() const { return FWordWrap; }
  void SetWordWrap(int wrap);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int width);
  // Shared by several controls; not owned.
  TUndoBase* Undo() const { return FUndo; }
  void SetUndo(TUndoBase* undo);

  // The clipboard the engines copy to and paste from; not owned. A new control takes the default, which the
  // program sets once to its one clipboard object.
  TEditorClipboard* Clipboard() const { return FClipboard; }
  void SetClipboard(TEditorClipboard* clipboard);
  static TEditorClipboard* DefaultClipboard();
  static void SetDefaultClipboard(TEditorClipboard* clipboard);

  // The parser that colours the text (links, for instance); not owned, null for none. Several controls may
  // share one.
  TSyntaxParser* SyntaxParser() const { return FSyntaxParser; }
  void SetSyntaxParser(TSyntaxParser* parser);

  // True while the engine is a hex engine. Switching clears the shared undo history (items of one engine
  // cannot be replayed on the other) and keeps caret and selection. Without a hex engine to switch to,
  // HexEditor stays false.
  bool HexEditor() const { return FHexEditor; }
  void SetHexEditor(bool hex);

 protected:
  // The concrete control's engines; each is made with this view's ports and edits Data.
  virtual std::unique_ptr<TQvEditorText> CreateTextEngine() = 0;
  // None for a control that edits only text.
  virtual std::unique_ptr<TQvViewableEditor> CreateHexEngine() { return nullptr; }
  // Installs the first engine over Data and gives it the control's settings.
  void InstallEngine(std::unique_ptr<TQvViewableEditor> engine, TQvEditorData* data);
  // Destroys the engine; the concrete control frees its data after it.
  void DestroyEngine();

 private:
  void ApplySettings(TQvViewableEditor& engine);
  void SwitchEngine(std::unique_ptr<TQvViewableEditor> engine, bool hex);

  bool FAllowPageBreak = true;
  TNumberLines FNumberLines = TNumberLines::numNone;
  uint8_t FOptions = editUseTabChars;
  bool FReadOnly = false;
  bool FShowParaMarkers = false;
  bool FShowSpaces = false;
  int FWordWrap = 0;
  int FTabWidth = 8;
  TUndoBase* FUndo = nullptr;
  TEditorClipboard* FClipboard;
  TSyntaxParser* FSyntaxParser = nullptr;
  bool FHexEditor = false;
};

}  // namespace velmora::editor::qt
