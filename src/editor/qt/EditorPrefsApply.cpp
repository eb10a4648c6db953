// The three routines that configure an editor control from the preferences.
#include "editor/qt/EditorPrefsApply.h"

#include <QFontDatabase>

#include "editor/QvCaretAlternating.h"
#include "editor/QvCaretBlinking.h"
#include "editor/QvCaretShapes.h"
#include "editor/QvCaretWindows.h"
#include "editor/qt/CaretChoice.h"
#include "editor/qt/FontSubstitutes.h"
#include "editor/qt/QtCaretTimer.h"
#include "editor/qt/QtColors.h"
#include "editor/qt/QvCustomEditorControl.h"

namespace velmora::editor::qt {

namespace {

// The colour is resolved against the widget's own palette.
QColor QtColor(components::TColor color, const QWidget& widget) {
  return ToQColor(color, widget.palette());
}

// Every painted caret takes ColorCaret. Alternating carets also take ColorCaretAlternate. Blinking
// and alternating carets each own a new Qt timer. The system caret takes no colour. Null comes
// back only for a value outside the enum.
std::unique_ptr<TQvCaret> MakeCaret(TCaretClass kind, const shell::TVelmoraPrefs& prefs) {
  const TColor color = prefs.ColorCaret;
  const TColor alternate = prefs.ColorCaretAlternate;
  switch (kind) {
    case TCaretClass::Bar: {
      auto caret = std::make_unique<TQvCaretBar>();
      caret->SetColor(color);
      return caret;
    }
    case TCaretClass::Square: {
      auto caret = std::make_unique<TQvCaretSquare>();
      caret->SetColor(color);
      return caret;
    }
    case TCaretClass::BlinkingBar: {
      auto caret = std::make_unique<TQvCaretBlinkingBar>(std::make_unique<TQtCaretTimer>());
      caret->SetColor(color);
      return caret;
    }
    case TCaretClass::BlinkingSquare: {
      auto caret = std::make_unique<TQvCaretBlinkingSquare>(std::make_unique<TQtCaretTimer>());
      caret->SetColor(color);
      return caret;
    }
    case TCaretClass::AlternatingBar: {
      auto caret = std::make_unique<TQvCaretAlternatingBar>(std::make_unique<TQtCaretTimer>());
      caret->SetColor(color);
      caret->SetColorAlternate(alternate);
      return caret;
    }
    case TCaretClass::AlternatingSquare: {
      auto caret = std::make_unique<TQvCaretAlternatingSquare>(std::make_unique<TQtCaretTimer>());
      caret->SetColor(color);
      caret->SetColorAlternate(alternate);
      return caret;
    }
    case TCaretClass::System:
      return std::make_unique<TQvCaretWindows>();
  }
  return nullptr;
}

}  // namespace

QFont FontOfRecord(const components::TQvFontData& record, const shell::TVelmoraPrefs& prefs) {
  std::string name = record.Name;
  const std::optional<TFontFamilyKind> windowsKind = WindowsFontKind(name);
  // A stored name is replaced when it names a Windows family, is empty, or is not installed. The
  // kind comes from the Windows family if known, otherwise from the record's pitch: Fixed stays
  // fixed and anything else becomes sans-serif, so serif arises only from a Windows name.
  if (windowsKind || name.empty() || !QFontDatabase::hasFamily(QString::fromStdString(name))) {
    const TFontFamilyKind kind = windowsKind                                     ? *windowsKind
                                 : record.Pitch == components::TFontPitch::Fixed ? TFontFamilyKind::Fixed
                                                                                 : TFontFamilyKind::Sans;
    // A serif face falls back to the generic family when DejaVu Serif is missing. The other kinds
    // take the face the preferences name for fixed or proportional text.
    if (kind == TFontFamilyKind::Serif)
      name = QFontDatabase::hasFamily("DejaVu Serif") ? "DejaVu Serif" : "Serif";
    else
      name = prefs.DefaultFontName(kind == TFontFamilyKind::Fixed);
  }
  QFont font(QString::fromStdString(name));
  // Sizes below kMinFontSize are raised to it, so a stored size of 0 still gives a visible font.
  font.setPointSize(std::max(record.Size, components::kMinFontSize));
  font.setBold(record.Bold);
  font.setItalic(record.Italic);
  // Only a fixed-pitch record forces fixed pitch; any other pitch leaves the font's default.
  if (record.Pitch == components::TFontPitch::Fixed)
    font.setFixedPitch(true);
  return font;
}

void ApplyEditorFont(TQvCustomEditorControl& control, const shell::TVelmoraPrefs& prefs) {
  const bool hex = control.HexEditor();
  control.setFont(FontOfRecord(hex ? prefs.FontBinary : prefs.FontText, prefs));
  // Both the font and its colour follow the control's current mode, so switching between hex and
  // text needs this call again.
  control.SetFontColor(QtColor(hex ? prefs.ColorBinary : prefs.ColorText, control));
}

void ApplyCaretPrefs(TQvCustomEditorControl& control, const shell::TVelmoraPrefs& prefs) {
  const TCaretChoice choice =
      ChooseCarets(prefs.CaretWindows, prefs.CaretBlinking, prefs.CaretShape, control.Overwrite());
  // The system cursor is kept when it is already in place; every other choice gets a new caret.
  const bool keep = choice.Caret == TCaretClass::System && dynamic_cast<TQvCaretWindows*>(control.Caret());
  if (!keep)
    control.SetCaret(MakeCaret(choice.Caret, prefs));
  // The drop caret is replaced on every call, even when the main caret was kept, and always takes
  // ColorCaretGhost.
  std::unique_ptr<TQvCaretPainted> ghost;
  if (choice.GhostSquare)
    ghost = std::make_unique<TQvCaretSquare>();
  else
    ghost = std::make_unique<TQvCaretBar>();
  ghost->SetColor(prefs.ColorCaretGhost);
  control.SetCaretGhost(std::move(ghost));
}

void ApplyEditorPrefs(TQvCustomEditorControl& control, const shell::TVelmoraPrefs& prefs) {
  // Every change up to EndUpdate lands in one update of the control, so the two calls must stay
  // paired.
  control.BeginUpdate();
  ApplyCaretPrefs(control, prefs);
  ApplyEditorFont(control, prefs);
  control.SetColor(QtColor(prefs.ColorBackground, control));
  control.SetShowSpaces(prefs.ShowSpaces);
  control.SetShowParaMarkers(prefs.ShowParas);
  // The options are read, changed and written back so that only the persistent-selection bit
  // changes. The cast keeps the inverted mask to eight bits, so the other option bits survive.
  uint8_t options = control.Options();
  if (prefs.PersistentSelections)
    options |= editPersistentSelection;
  else
    options &= static_cast<uint8_t>(~editPersistentSelection);
  control.SetOptions(options);
  control.EndUpdate();
}

}  // namespace velmora::editor::qt
