/*
 * The delimiter dialog: six radio buttons indexed by TDelimiterChoice, an editor for other text,
 * and a recent-delimiters menu opened from the editor's or the button's context menu or by
 * clicking the button. The recent list is loaded once a registry key is set. It grows only when OK
 * is pressed with Other checked, and is written back to the hive after that and after Clear List.
 * Putting focus in the editor checks Other, so typing there and pressing OK always uses the typed
 * text.
 */
#include "commands/qt/FormDelimiter.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/HistoryMenuItems.h"
#include "components/qt/HelpRequest.h"
#include "editor/qt/QvStringEditorControl.h"
#include "model/Errors.h"
#include "platform/Hive.h"

namespace velmora::commands::qt {

namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Both tables follow the order of TDelimiterChoice, since Radio() and Delimiter() turn a choice
// into a slot of FRadios and back by plain casts.
constexpr const char* kRadioNames[] = {"RadioNothing", "RadioLineBreak", "RadioComma",
                                       "RadioTab",     "RadioSemicolon", "RadioOther"};
constexpr const char* kRadioCaptions[] = {"&Nothing", "&Line break", "&Comma",
                                          "&Tab",     "&Semicolon",  "&Other characters:"};

// The longest caption, in characters, that ShortenHistoryCaption may give a recent entry.
constexpr int kRecentCaptionLength = 40;

}  // namespace

TFormDelimiter::TFormDelimiter(TDelimiterDialogKind kind, platform::THive* hive, QWidget* parent)
    : QDialog(parent), FHive(hive) {
  const TDelimiterDialogTexts& texts = DelimiterDialogTexts(kind);
  setObjectName(FromView(texts.Name));
  setWindowTitle(FromView(texts.Caption));
  // Delimiters that differ only in case stay separate entries.
  FRecent.SetCaseSensitive(true);
  FRecent.SetMaxSavedCount(kRecentDelimiterCount);

  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(FromView(texts.Label), this);
  label->setWordWrap(true);
  layout->addWidget(label);

  auto* choices = new QGridLayout;
  // The first five buttons fill a grid three rows high, column by column; for example index 4
  // (Semicolon) gives row 4 % 3 = 1 and column 4 / 3 = 1. Other, the last, is left out of the
  // grid.
  for (size_t index = 0; index < FRadios.size(); ++index) {
    auto* radio = new QRadioButton(tr(kRadioCaptions[index]), this);
    radio->setObjectName(kRadioNames[index]);
    FRadios[index] = radio;
    if (index + 1 < FRadios.size())
      choices->addWidget(radio, static_cast<int>(index % 3), static_cast<int>(index / 3));
  }
  layout->addLayout(choices);
  Radio(TDelimiterChoice::LineBreak)->setChecked(true);
  // Other gets a line of its own, directly above the editor it belongs to.
  layout->addWidget(Radio(TDelimiterChoice::Other));

  // One field for the typed delimiter: line breaks and tabs show as markers, so they can be seen and
  // counted.
  FEditOther = new editor::qt::TQvStringEditorControl(this);
  FEditOther->setObjectName("EditOther");
  FEditOther->SetUndo(&FUndo);
  FEditOther->SetShowParaMarkers(true);
  FEditOther->SetShowSpaces(true);
  FEditOther->SetWordWrap(-1);
  // Room for three lines, so a delimiter made of line breaks shows them.
  FEditOther->setMinimumHeight(fontMetrics().lineSpacing() * 3);
  // The dialog watches the editor's focus; see eventFilter.
  FEditOther->installEventFilter(this);
  layout->addWidget(FEditOther, 1);

  FPopupRecent = new QMenu(this);
  FPopupRecent->setObjectName("PopupRecent");
  // Rebuilt each time it opens, so the menu shows the list as it is now.
  connect(FPopupRecent, &QMenu::aboutToShow, this, &TFormDelimiter::RebuildRecentMenu);
  FEditOther->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FEditOther, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { FPopupRecent->popup(FEditOther->mapToGlobal(point)); });

  FBtnRecent = new QPushButton(tr("&Recently Used Delimiters"), this);
  FBtnRecent->setObjectName("BtnRecent");
  // Enter presses OK, even while this button has the focus.
  FBtnRecent->setAutoDefault(false);
  FBtnRecent->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FBtnRecent, &QPushButton::clicked, this,
          [this] { FPopupRecent->popup(FBtnRecent->mapToGlobal(FBtnRecent->rect().bottomLeft())); });
  connect(FBtnRecent, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { FPopupRecent->popup(FBtnRecent->mapToGlobal(point)); });

  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("BtnOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("BtnCancel");
  QPushButton* help = buttons->button(QDialogButtonBox::Help);
  help->setObjectName("BtnHelp");
  components::qt::SetHelpContext(this, texts.HelpContext);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [this, context = texts.HelpContext] { components::qt::RequestHelp(this, context); });
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormDelimiter::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TFormDelimiter::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(FBtnRecent);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  // The first build, before the recent list is loaded; the menu is built again each time it opens.
  RebuildRecentMenu();
}

// Members are destroyed before the QObject base deletes the children, so without this the editor
// would outlive FUndo.
TFormDelimiter::~TFormDelimiter() {
  // The editor goes before the undo manager it records into.
  delete FEditOther;
}

void TFormDelimiter::SetRegistryKey(std::string key) {
  // The key is kept even with no hive; StoreRecent then does nothing.
  FRegistryKey = std::move(key);
  if (FHive != nullptr)
    FRecent.LoadFromHive(*FHive, FRegistryKey);
}

std::string TFormDelimiter::Delimiter() const {
  for (size_t index = 0; index < FRadios.size(); ++index) {
    if (FRadios[index]->isChecked())
      return DelimiterOf(static_cast<TDelimiterChoice>(index), FEditOther->Text());
  }
  // Only when no radio button is checked: the delimiter is then empty.
  return {};
}

void TFormDelimiter::HistoryMenuHistory(int index) {
  // An index outside the current list does nothing.
  if (index < 0 || index >= FRecent.Count())
    return;
  FEditOther->SetText(FRecent.Item(index));
  Radio(TDelimiterChoice::Other)->setChecked(true);
}

void TFormDelimiter::accept() {
  // Only a typed delimiter joins the recent list, and it is written before the dialog closes.
  if (Radio(TDelimiterChoice::Other)->isChecked()) {
    FRecent.Add(FEditOther->Text());
    StoreRecent();
  }
  QDialog::accept();
}

void TFormDelimiter::StoreRecent() {
  if (FHive == nullptr || FRegistryKey.empty())
    return;
  // The delimiter is used whether or not the list can be kept.
  try {
    // The hive is flushed only when SaveToHive reports true.
    if (FRecent.SaveToHive(*FHive, FRegistryKey))
      FHive->Flush();
  } catch (const EVelmoraError&) {
  }
}

bool TFormDelimiter::eventFilter(QObject* watched, QEvent* event) {
  // Focus entering the editor checks Other; the event still goes on to the editor.
  if (watched == FEditOther && event->type() == QEvent::FocusIn)
    Radio(TDelimiterChoice::Other)->setChecked(true);
  return QDialog::eventFilter(watched, event);
}

void TFormDelimiter::RebuildRecentMenu() {
  FPopupRecent->clear();
  // Entries show their tabs, line breaks and blanks as visible signs; the menu would drop them.
  for (int index = 0; index < FRecent.Count(); ++index) {
    const std::string caption = components::ShortenHistoryCaption(VisibleDelimiter(FRecent.Item(index)),
                                                                  index, kRecentCaptionLength, false);
    QAction* item = FPopupRecent->addAction(QString::fromStdString(caption));
    // Each item captures its position, which refers to the list as it was when the menu was built.
    connect(item, &QAction::triggered, this, [this, index] { HistoryMenuHistory(index); });
  }
  if (FRecent.Count() == 0) {
    // An empty list shows one disabled line and no Clear List item.
    FPopupRecent->addAction(tr("Empty"))->setEnabled(false);
    return;
  }
  FPopupRecent->addSeparator();
  QAction* clear = FPopupRecent->addAction(tr("&Clear List"));
  clear->setStatusTip(tr("Clear the list of recently used delimiters"));
  connect(clear, &QAction::triggered, this, [this] {
    // The cleared list is written at once, so the entries do not come back in the next run.
    FRecent.Clear();
    StoreRecent();
  });
}

}  // namespace velmora::commands::qt
