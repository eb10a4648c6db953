// velmora-components-demo [--settings FILE]: the program's own controls together in one window, for trying
// them by hand: a reopen menu and a recent-delimiters menu, a search box with history, the kinds of message
// box, two colour buttons and the status bar. With --settings the menus' lists are read from and written to
// FILE (the settings file syntax); otherwise nothing is saved.
#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <memory>

#include "components/HistoryList.h"
#include "components/HistoryMenuItems.h"
#include "components/qt/ColorButton.h"
#include "components/qt/HistoryComboBox.h"
#include "components/qt/HistoryMenu.h"
#include "components/qt/Messenger.h"
#include "components/qt/QvPageControl.h"
#include "components/qt/VelmoraStatusBar.h"
#include "model/Errors.h"
#include "platform/FileHive.h"
#include "platform/fake/MemoryHive.h"

using namespace velmora;
using namespace velmora::components;
using namespace velmora::components::qt;

namespace {

// The lists are loaded from these keys before the window is shown and saved back under the same
// keys after the event loop ends. A later run with the same --settings file therefore sees the
// earlier lists.
constexpr char kReopenKey[] = "Software\\Morvex\\Velmora\\HistoryClipOpen";
constexpr char kDelimiterKey[] = "Software\\Morvex\\Velmora\\State\\ClipMerge";

// The place where the tab and page control goes: an empty frame at the top of the window.
// The page control with pages like the main window's: fixed pages, coloured collection pages, a long caption
// that is shortened, a disabled page; more than fit, so the scroll buttons and the tab list appear.
QWidget* MakePageControl(QWidget* parent, velmora::components::qt::TVelmoraStatusBar* statusBar) {
  using velmora::components::TTabColorRole;
  using velmora::components::qt::TQvPageControl;
  // Parented to the given widget, so Qt deletes it along with the window.
  auto* pages = new TQvPageControl(parent);
  pages->setMinimumHeight(120);
  for (const char* name : {"Clipboard", "ClipHistory", "All Collections", "Recycle Bin", "Snippets",
                           "Work notes", "Recipes and a collection with a very long name", "Letters", "Code"})
    pages->AddPage(QString::fromUtf8(name), new QPlainTextEdit(QStringLiteral("Page %1").arg(name)));
  // Page indices count from zero in the order of the list above: 3 is Recycle Bin, 4 is Snippets
  // and 5 is Work notes.
  pages->SetPageColor(pages->Page(4), TTabColorRole::Color, QColor(255, 230, 150));
  pages->SetPageColor(pages->Page(4), TTabColorRole::ColorActive, QColor(255, 210, 90));
  pages->SetPageColor(pages->Page(5), TTabColorRole::Color, QColor(190, 225, 190));
  pages->SetHint(pages->Page(5), QStringLiteral("/home/ann/Work notes.vmc|/home/ann/Work notes.vmc"));
  pages->Page(3)->SetEnabled(false);
  // Relays every hint change of the page control to the status bar. The QString is converted
  // because ShowHint takes a std::string.
  QObject::connect(pages, &TQvPageControl::StatusHintChanged, statusBar,
                   [statusBar](const QString& hint) { statusBar->ShowHint(hint.toStdString()); });
  // The first page is made active only after all pages, colours and the hint are in place.
  pages->SetActiveIndex(0);
  return pages;
}

// A tool button that drops down Menu.
QToolButton* MenuButton(const QString& text, QMenu* menu, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setMenu(menu);
  // InstantPopup opens the menu on any click of the button, not only on a separate arrow.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// The message boxes the program uses, one per button.
struct TMessageDemo {
  const char* Button;
  std::function<TMessengerSettings()> Settings;
};

std::vector<TMessageDemo> MessageDemos() {
  return {
      {"&Error",
       [] {
         // Starts from the error preset and replaces only its lines. The empty string gives a
         // blank line between the two sentences.
         TMessengerSettings settings = ErrorMessengerSettings();
         settings.Lines = {"Cannot print because there are no printers installed on your computer.", "",
                           "Please shut down Velmora, install a printer, and try again."};
         return settings;
       }},
      {"&Close collection",
       [] {
         TMessengerSettings settings;
         settings.Caption = "Close Velmora Collection";
         settings.BitmapType = TMessengerBitmapType::Confirmation;
         settings.Lines = {"Save the changes to \"Notes & Ideas.vmc\"?"};
         settings.Buttons[0] = MessengerButton("&Yes: Save", mrYes, true);
         settings.Buttons[1] = MessengerButton("&No: Don't Save", mrNo);
         settings.Buttons[2] = MessengerButton("&Cancel Close", mrCancel, false, true);
         return settings;
       }},
      {"C&hoices",
       [] {
         TMessengerSettings settings;
         settings.Caption = "ClipHistory";
         settings.BitmapType = TMessengerBitmapType::Information;
         settings.Lines = {"The text is already in the ClipHistory. What should happen?"};
         settings.Choices = {"&Keep both", "&Move the old clip to the top", "&Ignore the new text"};
         // Preselects one of the three choices. The status bar later reports the index the user
         // left selected.
         settings.ChoiceIndex = 1;
         settings.Buttons[1] = MessengerButton("Cancel", mrCancel, false, true);
         return settings;
       }},
      {"E&dit box",
       [] {
         TMessengerSettings settings;
         settings.Caption = "Rename";
         settings.Lines = {"New name of the collection:"};
         settings.Edit.Visible = true;
         settings.Edit.Text = "Snippets";
         // Keeps the first button from the default settings and only makes it the default button.
         settings.Buttons[0].Default = true;
         settings.Buttons[1] = MessengerButton("Cancel", mrCancel, false, true);
         return settings;
       }},
      {"&Gauge",
       [] {
         TMessengerSettings settings;
         settings.Caption = "Spell Check";
         settings.BitmapType = TMessengerBitmapType::Warning;
         settings.Lines = {"Downloading the dictionary..."};
         settings.Gauge.Visible = true;
         // A fixed value; nothing here advances the gauge while the box is open.
         settings.Gauge.Progress = 40;
         settings.Buttons[0] = MessengerButton("Cancel", mrCancel, true, true);
         return settings;
       }},
  };
}

// Maps 0 to 10 through the table and prints any other value as a number. For example, 3 gives
// "Abort", while -1 and 11 give "-1" and "11".
QString ResultName(int result) {
  static const char* const kNames[] = {"none", "OK", "Cancel", "Abort",     "Retry",     "Ignore",
                                       "Yes",  "No", "All",    "No to all", "Yes to all"};
  return result >= 0 && result <= 10 ? QString::fromLatin1(kNames[result]) : QString::number(result);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::unique_ptr<platform::THive> hive;
  platform::TFileHive* fileHive = nullptr;
  // Only exactly "--settings FILE" selects a file hive. No arguments selects an in-memory hive
  // whose contents are lost at exit. Anything else prints the usage and exits 2.
  if (argc == 3 && std::strcmp(argv[1], "--settings") == 0) {
    auto file = std::make_unique<platform::TFileHive>(argv[2]);
    // A load problem is reported but does not stop the demo, which goes on with whatever was
    // loaded.
    file->Load();
    if (!file->LoadProblem().empty())
      std::fprintf(stderr, "velmora-components-demo: %s\n", file->LoadProblem().c_str());
    // The raw pointer is taken before ownership moves into hive, so Flush can still be called at
    // the end. The object lives as long as hive does.
    fileHive = file.get();
    hive = std::move(file);
  } else if (argc == 1) {
    hive = std::make_unique<platform::TMemoryHive>();
  } else {
    std::fprintf(stderr,
                 "usage: velmora-components-demo [--settings FILE]\n"
                 "Shows Velmora's own controls; with --settings the menus' lists are kept in FILE.\n");
    return 2;
  }

  // The window lives on main's stack, and every widget below is parented to it. Several lambdas
  // capture main's locals by reference; those locals outlive the event loop.
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Velmora components demo"));
  auto* statusBar = new TVelmoraStatusBar(&window);
  window.setStatusBar(statusBar);
  auto* central = new QWidget(&window);
  auto* layout = new QVBoxLayout(central);
  window.setCentralWidget(central);

  // The page control of the other branch is added here.
  layout->addWidget(MakePageControl(central, statusBar), 1);

  // History menus: the reopen list of collections and the recently used delimiters.
  TFileHistoryList reopenList;
  reopenList.SetMaxSavedCount(100);
  THistoryList delimiterList;
  // Delimiter entries are compared case-sensitively.
  delimiterList.SetCaseSensitive(true);
  auto* reopenMenu = new QMenu(&window);
  QAction* openAction = reopenMenu->addAction(QStringLiteral("&Open..."));
  openAction->setStatusTip(QStringLiteral("Add a file to the reopen list"));
  THistoryMenu reopen(reopenList, ReopenCollectionMenuTexts());
  reopen.SetMaintainColumnCaption(QStringLiteral("Velmora Collection"));
  reopen.SetMinMenuCount(1);
  reopen.AddMenu(reopenMenu);
  // Receives the index of the chosen entry. The hint is built before Add runs, because Add may
  // reorder the list so that index no longer names the same entry.
  reopen.OnHistory = [&](int index) {
    statusBar->ShowHint("Reopen " + reopenList.Item(index));
    reopenList.Add(reopenList.Item(index));
  };
  // Only reports how many entries were chosen; nothing is actually opened.
  reopen.OnMaintainOpen = [&](const std::vector<THistoryEntry>& entries, QWidget*) {
    statusBar->ShowHint("Open " + std::to_string(entries.size()) + " collection(s)");
  };
  QObject::connect(openAction, &QAction::triggered, &window, [&] {
    const QString name =
        QFileDialog::getOpenFileName(&window, QStringLiteral("Open"), QString(),
                                     QStringLiteral("Velmora Collections (*.vmc);;All files (*)"));
    // A cancelled file dialog returns an empty name, so nothing is added.
    if (!name.isEmpty())
      reopenList.Add(name.toStdString());
  });
  THistoryMenuTexts delimiterTexts;
  delimiterTexts.SClear = "&Clear List";
  delimiterTexts.SClearHint = "Clear the list of recently used delimiters";
  delimiterTexts.SEmpty = "Empty";
  auto* delimiterMenu = new QMenu(&window);
  THistoryMenu delimiters(delimiterList, delimiterTexts);
  delimiters.AddMenu(delimiterMenu);
  // Both lists are filled only after their THistoryMenu objects exist and the menus are attached.
  reopenList.LoadFromHive(*hive, kReopenKey);
  delimiterList.LoadFromHive(*hive, kDelimiterKey);

  auto* menus = new QGroupBox(QStringLiteral("History menus"), central);
  auto* menuRow = new QHBoxLayout(menus);
  menuRow->addWidget(MenuButton(QStringLiteral("&Reopen"), reopenMenu, menus));
  auto* delimiterEdit = new QLineEdit(menus);
  delimiterEdit->setPlaceholderText(QStringLiteral("a delimiter, then Enter"));
  QObject::connect(delimiterEdit, &QLineEdit::returnPressed, &window, [&] {
    // Empty text is not added, but the field is cleared in either case.
    if (!delimiterEdit->text().isEmpty())
      delimiterList.Add(delimiterEdit->text().toStdString());
    delimiterEdit->clear();
  });
  menuRow->addWidget(delimiterEdit, 1);
  menuRow->addWidget(MenuButton(QStringLiteral("Recently &Used Delimiters"), delimiterMenu, menus));
  layout->addWidget(menus);

  // The search box: Enter puts the text into its history; the status bar shows where the cursor is.
  auto* search = new QGroupBox(QStringLiteral("History combo box"), central);
  auto* searchRow = new QFormLayout(search);
  auto* combo = new THistoryComboBox(search);
  combo->setStatusTip(QStringLiteral("Text to search for or filter with"));
  searchRow->addRow(QStringLiteral("&Search:"), combo);
  // cursorPosition counts UTF-16 units, so the text before the cursor is converted to UTF-8 to get
  // the byte offset that CharacterColumn expects. For example, in "äb" with the cursor after "ä",
  // the position is 1 but the offset is 2 bytes. The line is always 1 because the field has a
  // single line.
  const auto showEditState = [&] {
    const QLineEdit* edit = combo->lineEdit();
    const std::string text = edit->text().toStdString();
    const int cursorBytes = edit->text().left(edit->cursorPosition()).toUtf8().size();
    statusBar->ShowPosition(1, CharacterColumn(text, static_cast<size_t>(cursorBytes)));
    // The size is the UTF-8 byte count, so "ä" counts as 2.
    statusBar->ShowSize(static_cast<int64_t>(text.size()));
    statusBar->ShowClipCount(combo->count());
  };
  QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, &window, [&] {
    // The history count changes here, so the status bar is refreshed right after adding.
    combo->AddToHistory();
    showEditState();
  });
  QObject::connect(combo->lineEdit(), &QLineEdit::cursorPositionChanged, &window, showEditState);
  QObject::connect(combo->lineEdit(), &QLineEdit::textChanged, &window, showEditState);
  layout->addWidget(search);

  // Message boxes.
  auto* messages = new QGroupBox(QStringLiteral("Message boxes"), central);
  auto* messageRow = new QHBoxLayout(messages);
  // MessageDemos returns a temporary vector that is destroyed after the loop. That is why each
  // lambda stores its own copy of the Settings function instead of a reference to it.
  for (const TMessageDemo& demo : MessageDemos()) {
    auto* button = new QPushButton(QString::fromLatin1(demo.Button), messages);
    messageRow->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &window, [&window, statusBar, settings = demo.Settings] {
      // A new settings object is built for every click.
      TMessenger messenger(&window, settings());
      const int result = messenger.Execute();
      QString answer = QStringLiteral("Answer: ") + ResultName(result);
      // The choice index and the edit text are appended only when the dialog actually had them.
      if (!messenger.Settings().Choices.empty())
        answer += QStringLiteral(", choice %1").arg(messenger.ChoiceIndex());
      if (messenger.Settings().Edit.Visible)
        answer += QStringLiteral(", text \"%1\"").arg(QString::fromStdString(messenger.EditText()));
      statusBar->ShowHint(answer.toStdString());
    });
  }
  layout->addWidget(messages);

  // Colour buttons, as the Preferences dialog has them.
  auto* colours = new QGroupBox(QStringLiteral("Colour buttons"), central);
  auto* colourRow = new QHBoxLayout(colours);
  auto* background = new TColorButton(colours);
  background->setText(QStringLiteral("&Background"));
  background->SetDefaultColor(clWindow);
  auto* urls = new TColorButton(colours);
  urls->setText(QStringLiteral("U&RLs"));
  urls->SetDefaultColor(clBlue);
  auto* sample = new QLabel(QStringLiteral("  Sample text  "), colours);
  sample->setAutoFillBackground(true);
  // Shows both buttons' colours on one label: the background button sets the window colour and the
  // URL button sets the text colour.
  const auto showSample = [=] {
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, background->ResolvedColor(background->EffectiveColor()));
    palette.setColor(QPalette::WindowText, urls->ResolvedColor(urls->EffectiveColor()));
    sample->setPalette(palette);
  };
  QObject::connect(background, &TColorButton::Changed, &window, showSample);
  QObject::connect(urls, &TColorButton::Changed, &window, showSample);
  // Called once so the sample shows the default colours before any Changed signal arrives.
  showSample();
  colourRow->addWidget(background);
  colourRow->addWidget(urls);
  colourRow->addWidget(sample, 1);
  layout->addWidget(colours);
  // The stretch keeps the groups packed at the top when the window is taller than they need.
  layout->addStretch();

  // The platform's standard Quit key closes the window, which ends the event loop started below.
  auto* quit = new QShortcut(QKeySequence::Quit, &window);
  QObject::connect(quit, &QShortcut::activated, &window, &QWidget::close);

  // Initial status values, shown until showEditState first runs.
  statusBar->ShowPosition(-1, -1);
  statusBar->ShowSize(0);
  statusBar->ShowClipCount(-1);
  window.resize(720, 560);
  window.show();
  combo->setFocus();
  const int result = QApplication::exec();

  // The lists are saved only after the event loop returns. With the in-memory hive they are
  // written and then discarded.
  reopenList.SaveToHive(*hive, kReopenKey);
  delimiterList.SaveToHive(*hive, kDelimiterKey);
  // Only the file hive is flushed. A flush failure exits with 1 even when the event loop returned
  // 0.
  if (fileHive != nullptr) {
    try {
      fileHive->Flush();
    } catch (const EVelmoraError& error) {
      std::fprintf(stderr, "velmora-components-demo: %s\n", error.what());
      return 1;
    }
  }
  return result;
}
