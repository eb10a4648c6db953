// The editor control next to QPlainTextEdit on the same 10 MB of prose, on a real X server: opening and
// the first paint, and a keystroke (the insert and the repaint of what changed) at the end of the text and
// in its middle. Run by hand through bench/editor_qt/run.sh, never by ctest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedText.h"
#include "editor/QvEditorText.h"
#include "editor/Undo.h"
#include "editor/qt/QvStringEditorControl.h"

namespace {

using velmora::bench::ProseText;
using velmora::editor::TUndo;
using velmora::editor::qt::TQvStringEditorControl;

constexpr int kKeystrokes = 1000;

QFont BenchFont() {
  QFont font("DejaVu Sans");
  font.setPointSize(10);
  return font;
}

// The program's editor control as the clip editors use it: window-edge wrap or none, an undo manager.
class TVelmoraEditor {
 public:
  explicit TVelmoraEditor(bool wrap) {
    FControl = std::make_unique<TQvStringEditorControl>();
    FControl->setFont(BenchFont());
    FControl->SetUndo(&FUndo);
    FControl->SetWordWrap(wrap ? -1 : 0);
    FControl->resize(800, 600);
  }
  QWidget* Widget() const { return FControl.get(); }
  void Load(const std::string& text) { FControl->SetText(text); }
  void PutCaret(size_t position) {
    FControl->TextEngine()->SetCaretPos(static_cast<int32_t>(position));
    FControl->TextEngine()->ScrollToCaret();
  }

 private:
  TUndo FUndo;
  std::unique_ptr<TQvStringEditorControl> FControl;
};

// The peer: Qt's plain-text editor with its own layout and undo stack.
class TPlainEditor {
 public:
  explicit TPlainEditor(bool wrap) {
    FEdit = std::make_unique<QPlainTextEdit>();
    FEdit->setFont(BenchFont());
    FEdit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    FEdit->resize(800, 600);
  }
  QWidget* Widget() const { return FEdit.get(); }
  void Load(const std::string& text) {
    FEdit->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  void PutCaret(size_t position) {
    // The prose is ASCII: a byte offset is a character offset. The document counts a closing paragraph
    // separator that no cursor can pass.
    QTextCursor cursor = FEdit->textCursor();
    cursor.setPosition(std::min(static_cast<int>(position), FEdit->document()->characterCount() - 1));
    FEdit->setTextCursor(cursor);
    FEdit->ensureCursorVisible();
  }

 private:
  std::unique_ptr<QPlainTextEdit> FEdit;
};

// Shows the widget and waits until it has been painted on the server.
bool ShowAndPaint(QWidget* widget) {
  widget->show();
  if (!QTest::qWaitForWindowExposed(widget, 10000))
    return false;
  QApplication::processEvents();
  return true;
}

template <typename TEditor>
void BM_OpenAndFirstPaint(benchmark::State& state) {
  const std::string& text = ProseText();
  const bool wrap = state.range(0) != 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      TEditor editor(wrap);
      editor.Load(text);
      if (!ShowAndPaint(editor.Widget())) {
        state.SkipWithError("the window was not exposed");
        return;
      }
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    QApplication::processEvents();  // the window goes before the next round
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

// One keystroke: the key event typed into the editor, then the event loop pass that repaints what it
// marked dirty and hands it to the server. The median of kKeystrokes is the figure.
template <typename TEditor>
void BM_Keystroke(benchmark::State& state) {
  const std::string& text = ProseText();
  const bool middle = state.range(0) != 0;
  TEditor editor(true);
  editor.Load(text);
  if (!ShowAndPaint(editor.Widget())) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  editor.Widget()->activateWindow();
  editor.Widget()->setFocus();
  size_t position = middle ? text.size() / 2 : text.size();
  // In the middle, a word boundary, so that typing starts a word as a user would.
  if (middle)
    position = text.find(' ', position) + 1;
  editor.PutCaret(position);
  QApplication::processEvents();

  std::vector<double> times;
  times.reserve(kKeystrokes);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor.Widget(), &press);
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1e6;
}

BENCHMARK_TEMPLATE(BM_OpenAndFirstPaint, TVelmoraEditor)
    ->Name("BM_OpenAndFirstPaint/Velmora")
    ->ArgName("wrap")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_OpenAndFirstPaint, TPlainEditor)
    ->Name("BM_OpenAndFirstPaint/QPlainTextEdit")
    ->ArgName("wrap")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Keystroke, TVelmoraEditor)
    ->Name("BM_Keystroke/Velmora")
    ->ArgName("middle")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kKeystrokes)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Keystroke, TPlainEditor)
    ->Name("BM_Keystroke/QPlainTextEdit")
    ->ArgName("middle")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kKeystrokes)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  ProseText();  // generated once, outside every timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
