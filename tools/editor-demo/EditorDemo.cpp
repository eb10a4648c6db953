// velmora-editor-demo FILE: the editor control on a text file, for trying it by hand. Nothing is saved.
#include <QApplication>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <cstdio>
#include <memory>

#include "WrappingKeys.h"
#include "editor/EditorClipboardExt.h"
#include "editor/LinkOpener.h"
#include "editor/QvEditorFile.h"
#include "editor/SyntaxURL.h"
#include "editor/Undo.h"
#include "editor/qt/EditorPrefsApply.h"
#include "editor/qt/EditorProgressDisplay.h"
#include "editor/qt/LinkClicks.h"
#include "editor/qt/QvStringEditorControl.h"
#include "exchange/ClipboardExt.h"
#include "model/Errors.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/qt/QtDesktopServices.h"
#include "platform/x11/QtClipboard.h"
#include "shell/PrefsEnvironment.h"
#include "shell/VelmoraPrefs.h"

using namespace velmora;

namespace {

// The desktop's clipboard on X11; elsewhere (Wayland, offscreen) one inside this process.
std::unique_ptr<platform::TClipboard> MakeClipboard() {
  // "xcb" is Qt's platform plugin name for X11.
  if (QGuiApplication::platformName() == "xcb")
    return std::make_unique<platform::TQtClipboard>();
  return std::make_unique<platform::TFakeClipboard>();
}

QString StatusText(const editor::qt::TQvStringEditorControl& control) {
  // The last field is empty while the text is unmodified, leaving only trailing spaces.
  return QString("Line %1, Col %2   %3   %4")
      .arg(control.CurrentLine())
      .arg(control.CurrentColumn())
      .arg(control.Overwrite() ? "Overwrite" : "Insert")
      .arg(control.Modified() ? "Modified" : "");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The check comes after QApplication is constructed, which removes Qt's own options from argv
  // and lowers argc first. A call such as "velmora-editor-demo -style fusion FILE" therefore still
  // counts as 2.
  if (argc != 2) {
    std::fprintf(
        stderr,
        "usage: velmora-editor-demo FILE\n"
        "Opens a text file in Velmora's editor control; changes are not saved.\n"
        "F2 switches word wrap, F3 visible spaces and paragraph marks; F4 turns the soft wrap into\n"
        "line breaks, F5 limits the line length, F6 reflows paragraphs, F7 justifies at 72 columns\n"
        "(Shift+F4 and Shift+F5 also justify), each on the selection or the whole text. F8 switches\n"
        "link highlighting; a double click on a link opens it, a file: link asks first. F9 switches\n"
        "between the text and the hex view of the same bytes.\n");
    return 2;
  }

  editor::TQvEditorFile file;
  try {
    // The file is loaded before any window exists. A load error exits with 1 without showing one.
    file.LoadFromFile(argv[1]);
  } catch (const EVelmoraError& error) {
    std::fprintf(stderr, "velmora-editor-demo: %s\n", error.what());
    return 1;
  }

  const std::unique_ptr<platform::TClipboard> systemClipboard = MakeClipboard();
  // The file's address serves as the owner value for this clipboard object.
  exchange::TClipboardExt clipboardObject(*systemClipboard,
                                          reinterpret_cast<platform::TClipboardOwner>(&file));
  editor::TEditorClipboardExt editorClipboard(clipboardObject);
  // A process-wide default. It is cleared again after the event loop, before editorClipboard and
  // the clipboard below it are destroyed at the end of main.
  editor::qt::TQvCustomEditorControl::SetDefaultClipboard(&editorClipboard);
  editor::TUndo undo;

  shell::TXdgPrefsEnvironment environment;
  // Lets the preferences test whether a font family is installed.
  environment.SetFontCheck(
      [](const std::string& family) { return QFontDatabase::hasFamily(QString::fromStdString(family)); });
  shell::TVelmoraPrefs prefs(environment);
  // Only the defaults are loaded; no user preferences are read.
  prefs.LoadDefaults();

  // Links are coloured and open through the desktop (xdg-open) on a double click.
  editor::TSyntaxParserURL links;
  platform::TQtDesktopServices desktop;
  editor::TLinkOpener linkOpener(desktop, editor::qt::LinkConfirmBox(), editor::qt::LinkErrorBox());
  editor::qt::ConnectLinkClicks(links, linkOpener);

  QMainWindow window;
  auto* control = new editor::qt::TQvStringEditorControl(&window);
  control->SetUndo(&undo);
  // The preference maps to -1 when wrap is on and 0 when it is off. F2 toggles between these same
  // two values.
  control->SetWordWrap(prefs.WordWrap ? -1 : 0);
  editor::qt::ApplyEditorPrefs(*control, prefs);
  control->SetSyntaxParser(&links);
  control->SetText(file.ContiguousView());
  window.setCentralWidget(control);
  window.setWindowTitle(QString::fromStdString(std::string(argv[1])) + " - Velmora editor demo");

  auto* status = new QLabel(&window);
  window.statusBar()->addWidget(status);
  const auto showStatus = [control, status] { status->setText(StatusText(*control)); };
  // The caret, edit and mode signals all refresh the status line; a mode change also reshapes the
  // caret.
  QObject::connect(control, &editor::qt::TQvEditorBaseView::caretMoved, &window, showStatus);
  QObject::connect(control, &editor::qt::TQvEditorBaseView::dataChanged, &window, showStatus);
  QObject::connect(control, &editor::qt::TQvEditorBaseView::modeChanged, &window, [&] {
    // The caret's shape follows the insert and overwrite mode.
    editor::qt::ApplyCaretPrefs(*control, prefs);
    showStatus();
  });
  showStatus();

  auto* wrap = new QShortcut(QKeySequence(Qt::Key_F2), &window);
  QObject::connect(wrap, &QShortcut::activated, control, [control] {
    // The engine's setting, which the conversions to line breaks turn off behind the control's back.
    const int shown = control->TextEngine() ? control->TextEngine()->WordWrap() : control->WordWrap();
    control->SetWordWrap(shown == 0 ? -1 : 0);
  });
  auto* marks = new QShortcut(QKeySequence(Qt::Key_F3), &window);
  QObject::connect(marks, &QShortcut::activated, control, [control] {
    // Both marks follow the current visible-spaces state, so one key switches them on or off
    // together.
    const bool show = !control->ShowSpaces();
    control->SetShowSpaces(show);
    control->SetShowParaMarkers(show);
  });

  tools::AddWrappingKeys(window, *control);
  // Stays alive on main's stack for the whole event loop.
  editor::qt::TEditorProgressDisplay progress(*control);
  auto* linkSwitch = new QShortcut(QKeySequence(Qt::Key_F8), &window);
  QObject::connect(linkSwitch, &QShortcut::activated, control, [control, &links] {
    // Switches between highlighting links and having no syntax parser.
    control->SetSyntaxParser(control->SyntaxParser() ? nullptr : &links);
  });

  // The hex view of the same bytes, in the binary font; the text view back in the text font.
  auto* hexSwitch = new QShortcut(QKeySequence(Qt::Key_F9), &window);
  QObject::connect(hexSwitch, &QShortcut::activated, control, [control, &prefs] {
    control->SetHexEditor(!control->HexEditor());
    // The font is applied again after every switch, so each view gets its own font.
    editor::qt::ApplyEditorFont(*control, prefs);
  });

  window.resize(800, 600);
  window.show();
  control->setFocus();
  const int result = QApplication::exec();
  // Cleared before the clipboard objects it refers to go out of scope.
  editor::qt::TQvCustomEditorControl::SetDefaultClipboard(nullptr);
  return result;
}
