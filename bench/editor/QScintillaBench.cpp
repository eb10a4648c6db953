// The peer's rows: QScintilla driven through its raw Scintilla messages, as one text engine next to
// another. Change notifications are off (with them on, QsciScintilla's own handler makes every insert cost
// time in proportion to its position), the code page is UTF-8 and the text goes in as bytes.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <stdexcept>
#include <string>

#include "EditorRows.h"
#include "GeneratedText.h"

namespace velmora::bench {
namespace {

constexpr char kFontFamily[] = "DejaVu Sans Mono";
constexpr int kFontPoints = 10;
constexpr int kWrapColumns = 80;

// A QsciScintilla with a monospace font, no margins and no scroll bars, so that its text area is exactly
// as wide as the widget.
class TQScintillaView {
 public:
  TQScintillaView() {
    FWidget.setFrameShape(QFrame::NoFrame);
    Send(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    Send(QsciScintillaBase::SCI_SETMODEVENTMASK, 0);
    Send(QsciScintillaBase::SCI_SETWRAPMODE, QsciScintillaBase::SC_WRAP_NONE);
    FWidget.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT, kFontFamily);
    Send(QsciScintillaBase::SCI_STYLESETSIZE, QsciScintillaBase::STYLE_DEFAULT, kFontPoints);
    Send(QsciScintillaBase::SCI_STYLECLEARALL);
    const long margins = Send(QsciScintillaBase::SCI_GETMARGINS);
    for (long margin = 0; margin < margins; ++margin)
      Send(QsciScintillaBase::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), 0);
    Send(QsciScintillaBase::SCI_SETMARGINLEFT, 0, 0);
    Send(QsciScintillaBase::SCI_SETMARGINRIGHT, 0, 0);
    Send(QsciScintillaBase::SCI_SETVSCROLLBAR, 0);
    Send(QsciScintillaBase::SCI_SETHSCROLLBAR, 0);
    FWidget.resize(800, 600);
    FWidget.show();
    QApplication::processEvents();
  }
  TQScintillaView(const TQScintillaView&) = delete;  // owns a widget
  TQScintillaView& operator=(const TQScintillaView&) = delete;

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return FWidget.SendScintilla(message, wParam, lParam);
  }

  // Loading is not an edit: like an editor opening a file, it leaves no undo step behind.
  void SetTextWithoutUndo(const char* text) {
    Send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    FWidget.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, text);
    Send(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
  }

  size_t LineCount() const { return static_cast<size_t>(Send(QsciScintillaBase::SCI_GETLINECOUNT)); }

  QsciScintilla& Widget() { return FWidget; }

 private:
  QsciScintilla FWidget;
};

class TQScintillaEditor {
 public:
  void Clear() { FView.SetTextWithoutUndo(""); }
  void Load(const std::string& text) { FView.SetTextWithoutUndo(text.c_str()); }
  size_t LineCount() const { return FView.LineCount(); }
  void SetCaret(size_t position) { FView.Send(QsciScintillaBase::SCI_GOTOPOS, position); }
  void TypeCharacter(char c) { FView.Widget().SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, &c); }
  void Backspace() { FView.Send(QsciScintillaBase::SCI_DELETEBACK); }
  size_t LineFromPosition(size_t position) const {
    return static_cast<size_t>(FView.Send(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
  }
  size_t LineStart(size_t line) const {
    return static_cast<size_t>(FView.Send(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
  }

 private:
  TQScintillaView FView;
};

// Word wrap at 80 columns of the monospace font. Scintilla lays lines out lazily; SCI_ENSUREVISIBLE on the
// last line makes it wrap every line pending before it at once, after which SCI_VISIBLEFROMDOCLINE of the
// line count is the number of display lines.
template <int LayoutCache>
class TQScintillaWrapper {
 public:
  TQScintillaWrapper() {
    const QFontInfo font(QFont(kFontFamily, kFontPoints));
    if (font.family() != kFontFamily || !font.fixedPitch())
      throw std::runtime_error(std::string(kFontFamily) + " is not installed (fonts-dejavu-core)");
    FView.Send(QsciScintillaBase::SCI_SETLAYOUTCACHE, LayoutCache);
    const std::string columns(kWrapColumns, 'x');
    const long textWidth = FView.Widget().SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                        QsciScintillaBase::STYLE_DEFAULT, columns.c_str());
    QsciScintilla& widget = FView.Widget();
    widget.resize(static_cast<int>(textWidth) + 1 + widget.width() - widget.viewport()->width(), 600);
    QApplication::processEvents();
    // A line of 80 characters must stay whole and one of 81 must wrap once.
    FView.SetTextWithoutUndo((columns + "\n" + columns + "x").c_str());
    if (WrapAll() != 3)
      throw std::runtime_error("QScintilla does not wrap at 80 columns of " + std::string(kFontFamily) +
                               " (text width " + std::to_string(textWidth) + " px)");
    Unwrap();
  }

  void Load(const std::string& text) { FView.SetTextWithoutUndo(text.c_str()); }

  void Unwrap() {
    FView.Send(QsciScintillaBase::SCI_SETWRAPMODE, QsciScintillaBase::SC_WRAP_NONE);
    if (DisplayLines() != FView.LineCount())
      throw std::runtime_error("QScintilla kept wrapped lines after wrapping was switched off");
  }

  size_t WrapAll() {
    FView.Send(QsciScintillaBase::SCI_SETWRAPMODE, QsciScintillaBase::SC_WRAP_WORD);
    return DisplayLines();
  }

 private:
  size_t DisplayLines() {
    const size_t lines = FView.LineCount();
    FView.Send(QsciScintillaBase::SCI_ENSUREVISIBLE, lines - 1);
    return static_cast<size_t>(FView.Send(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, lines));
  }

  TQScintillaView FView;
};

[[maybe_unused]] const bool kRegistered = [] {
  RegisterEditorRows<TQScintillaEditor>("QScintilla");
  RegisterWrapRow<TQScintillaWrapper<QsciScintillaBase::SC_CACHE_CARET>>("QScintilla");
  RegisterWrapRow<TQScintillaWrapper<QsciScintillaBase::SC_CACHE_DOCUMENT>>("QScintilla/DocumentCache");
  return true;
}();

}  // namespace
}  // namespace velmora::bench
