// The main window's part in VelPaste and VelType: it makes the paste modes over the desktop's windows and
// keyboard, forwards the hotkeys, the active window's changes, double-clicks, Ctrl+Enter and Esc to them,
// and shows what they decide: the caption, the tray icon, the VelType panel and the messages.
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>
#include <utility>

#include "commands/ActionPictures.h"
#include "commands/ActionTable.h"
#include "commands/HelpTopics.h"
#include "commands/PasteModes.h"
#include "commands/SequencePaste.h"
#include "commands/WindowCommands.h"
#include "commands/qt/DMVelmora.h"
#include "components/qt/Messenger.h"
#include "components/qt/QvPageControl.h"
#include "components/qt/VelmoraStatusBar.h"
#include "platform/GlobalHotkeys.h"
#include "shell/qt/FormVelmora.h"
#include "shell/qt/FrameClip.h"
#include "shell/qt/FrameTree.h"
#include "shell/qt/SheetHistory.h"

namespace velmora::shell::qt {

using commands::TActionId;
using commands::TPasteIcon;

namespace {

QString Qs(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the tray icon shows: the picture of the command whose mode is on, as a resource path or a theme
// icon name.
std::string TrayIconName(TPasteIcon icon) {
  TActionId action = TActionId::TrayRestore;
  switch (icon) {
    case TPasteIcon::Program:
      return "edit-paste";
    case TPasteIcon::VelPaste:
      action = TActionId::TrayVelPaste;
      break;
    case TPasteIcon::VelType:
      action = TActionId::TrayVelType;
      break;
    case TPasteIcon::SequencePasteUp:
      action = TActionId::SequencePasteUp;
      break;
    case TPasteIcon::SequencePasteDown:
      action = TActionId::SequencePasteDown;
      break;
  }
  const commands::TPicture picture = commands::PictureOf(commands::ActionInfo(action).ImageIndex);
  if (!picture.OwnName.empty())
    return ":/velmora/pictures/" + std::string(picture.OwnName) + ".svg";
  return std::string(picture.ThemeName);
}

// A box of the paste modes: the text with OK, and Help opening the page on pasting.
void ShowPasteBox(QWidget* parent, const std::string& caption, const std::string& text, int helpContext) {
  components::TMessengerSettings box;
  box.Caption = caption;
  box.BitmapType = components::TMessengerBitmapType::Information;
  box.Lines = components::SplitMessageLines(text);
  box.Buttons = {};
  box.Buttons[0] = components::MessengerButton("OK", components::mrOk, true, true);
  box.Buttons[1] = components::MessengerButton("&Help", components::mrNone);
  box.Buttons[1].Kind = components::TButtonKind::Help;
  box.HelpContext = helpContext;
  components::qt::TMessenger messenger(parent, box);
  messenger.Execute();
}

}  // namespace

void TFormVelmora::MakePasteModes() {
  FPasteDelivery = std::make_unique<commands::TPasteDelivery>(
      FContext.Windows(), FContext.Keys(), FContext.Clipboard(), FContext.Prefs(), nullptr);
  FPasteModes = std::make_unique<commands::TPasteModes>(
      *this, FContext.Windows(), FContext.Hotkeys(), *FPasteDelivery, FContext.Prefs(),
      static_cast<uint32_t>(QCoreApplication::applicationPid()));
  FPasteModes->RegisterWith(*FDispatcher);
  // SequencePaste hands its deliveries to the paste modes, which know the target window; each VelPaste
  // hotkey press asks it for the next clip while it is armed.
  FSequence = std::make_unique<commands::TSequencePaste>(*FPasteModes);
  FSequence->RegisterWith(*FDispatcher);
  FPasteModes->SetSequence(FSequence.get());
  // The tray's VelPaste and VelType follow the last window of another application, by the window
  // manager's announcements rather than by polling.
  FContext.Windows().SetActiveWindowHandler([this](platform::TWindowId window) {
    FPasteModes->ActiveWindowChanged(window);
    FDM->QueueUpdate();
  });
  // The window the user works in when the program starts is the first one followed.
  if (const std::optional<platform::TWindowInfo> active = FContext.Windows().ActiveWindow())
    FPasteModes->ActiveWindowChanged(active->Id);
  connect(FDM, &commands::qt::TDMVelmora::updated, this, [this] {
    const QString velPaste = Qs(FPasteModes->TrayHint(false));
    const QString velType = Qs(FPasteModes->TrayHint(true));
    FDM->SetHint(TActionId::TrayVelPaste, velPaste, velPaste);
    FDM->SetHint(TActionId::TrayVelType, velType, velType);
  });
}

void TFormVelmora::ConnectPasteSignals(QWidget* sheet) {
  const auto chosen = [this](model::TClip* clip) { FPasteModes->DoubleClickClip(clip); };
  if (auto* history = qobject_cast<TSheetHistory*>(sheet)) {
    connect(history, &TSheetHistory::clipActivated, this, chosen);
  } else if (auto* tree = qobject_cast<TFrameTree*>(sheet)) {
    connect(tree, &TFrameTree::clipActivated, this, chosen);
    connect(tree, &TFrameTree::velTypeTyped, this,
            [this](const std::string& text) { FPasteModes->SetVelTypeText(text); });
  }
}

bool TFormVelmora::PasteKey(QObject* watched, const QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (key.type() == QEvent::KeyRelease) {
    if (!enter || key.isAutoRepeat() || !FPasteOnRelease)
      return false;
    RunPendingPaste();
    return true;
  }
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  // The clip goes out when Enter is released: keys typed into the target while the user still holds Enter
  // would meet a key that is down already, and a typed line break would be lost.
  const auto chooseOnRelease = [&](std::function<void()> choose) {
    if (key.type() == QEvent::KeyPress && !key.isAutoRepeat()) {
      FPasteOnRelease = std::move(choose);
      // A release that goes elsewhere (the focus moved) does not keep the choice waiting.
      QTimer::singleShot(1000, this, [this] { RunPendingPaste(); });
    }
    return true;
  };
  if (enter && modifiers == Qt::ControlModifier && qobject_cast<QAbstractItemView*>(watched) != nullptr &&
      ActivePageKind() != TPageKind::Clipboard)
    return chooseOnRelease([this] { FPasteModes->DoubleClickClip(ActiveClip()); });
  if (enter && modifiers == Qt::NoModifier && FPasteModes->VelTypeMode()) {
    for (const auto& [tab, sheet] : FSheets) {
      auto* tree = qobject_cast<TFrameTree*>(sheet);
      if (tree != nullptr && tree->EditVelType() == watched) {
        QPointer<TFrameTree> frame(tree);
        return chooseOnRelease([this, frame] {
          if (frame != nullptr)
            FPasteModes->DoubleClickClip(frame->Frame()->CurrentClip());
        });
      }
    }
  }
  if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier &&
      (FPasteModes->VelPasteMode() || FPasteModes->VelTypeMode())) {
    if (key.type() == QEvent::KeyPress)
      FPasteModes->Escape();
    return true;
  }
  return false;
}

void TFormVelmora::RunPendingPaste() {
  if (std::function<void()> choose = std::exchange(FPasteOnRelease, {}))
    choose();
}

void TFormVelmora::HotkeyPressed(int id) {
  if (FHotkeyReleaseWait != nullptr)
    return;  // a repeat of the press that is waiting for its key's release
  const auto press = [this, id] {
    FPasteModes->HotkeyPressed(id);
    FDM->QueueUpdate();
  };
  // A paste keystroke sent while the user still holds the hotkey's own key (V of Ctrl+Alt+V) does not
  // reach the target, so a press that delivers at once (SequencePaste) waits until that key is up.
  const std::optional<platform::THotkeyChord> chord =
      platform::HotkeyChordFromShortCut(FContext.Prefs().VelPasteHotkey);
  if (!FPasteModes->DeliversAtOnce(id) || !chord || !FContext.Keys().KeyHeld(chord->Keysym)) {
    press();
    return;
  }
  FHotkeyReleaseWait = new QTimer(this);
  FHotkeyReleaseWait->setInterval(10);
  // Given up after two seconds: a key the user keeps holding must not stop the paste for ever.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  connect(FHotkeyReleaseWait, &QTimer::timeout, this, [this, press, deadline, keysym = chord->Keysym] {
    if (FContext.Keys().KeyHeld(keysym) && std::chrono::steady_clock::now() < deadline)
      return;
    std::exchange(FHotkeyReleaseWait, nullptr)->deleteLater();
    press();
  });
  FHotkeyReleaseWait->start();
}

void TFormVelmora::SetPasteClients(commands::TVelPasteClients* clients) {
  FPasteModes->SetClients(clients);
}

void TFormVelmora::BeginPasteModeFor(platform::TWindowId window, bool velType) {
  if (velType)
    FPasteModes->BeginVelType(window);
  else
    FPasteModes->BeginVelPaste(window);
  FDM->QueueUpdate();
}

std::vector<std::string> TFormVelmora::UpdateHotkeys() {
  return FPasteModes->UpdateHotkeys();
}

void TFormVelmora::ShowProgram() {
  FWindowCommands->Restore();
}

bool TFormVelmora::MainWindowShown() const {
  return isVisible() && !isMinimized();
}

void TFormVelmora::HideAfterPaste() {
  // Closing only hides a window; the Tower goes when the user worked in it.
  if (TowerIsActiveForm())
    CloseTower();
  else
    close();
}

bool TFormVelmora::AlwaysVisible() const {
  return FWindowCommands->AlwaysVisible();
}

void TFormVelmora::SetCaption(const std::string& caption) {
  setWindowTitle(Qs(caption));
  // The armed SequencePaste direction and the modes are checked in the menus.
  FDM->QueueUpdate();
}

void TFormVelmora::SetTrayState(TPasteIcon icon, const std::string& toolTip) {
  FTray.SetIcon(TrayIconName(icon));
  FTray.SetToolTip(toolTip);
}

void TFormVelmora::ShowChooseClipMessage(const std::string& text) {
  ShowPasteBox(this, "VelPaste", text, commands::kHelpVelPasteTip);
}

void TFormVelmora::ShowTip(const std::string& text, int helpContext) {
  ShowPasteBox(isVisible() ? this : nullptr, "Tip", text, helpContext);
}

void TFormVelmora::ShowProblem(const std::string& text) {
  FStatusBar->ShowHint(text);
  ShowMessages({text});
}

model::TClip* TFormVelmora::ActiveClip() {
  switch (ActivePageKind()) {
    case TPageKind::Clipboard:
      return nullptr;
    case TPageKind::History:
      return FSheetHistory->Frame()->CurrentClip();
    default:
      if (TFrameTree* tree = ActiveTreeFrame())
        return tree->Frame()->CurrentClip();
      return nullptr;
  }
}

TPageKind TFormVelmora::ActivePageKind() const {
  return FShell->Pages().ActivePage().Kind;
}

void TFormVelmora::ShowAllCollectionsPage() {
  if (const std::optional<size_t> index = FShell->Pages().FindKind(TPageKind::AllCollections))
    FShell->Pages().Activate(*index);
}

void TFormVelmora::EnterVelTypeOnActivePage(const std::string& text) {
  TFrameTree* tree = ActiveTreeFrame();
  if (tree == nullptr)
    return;
  tree->EnterVelTypeMode(text);
  tree->EditVelType()->setFocus(Qt::OtherFocusReason);
  tree->EditVelType()->selectAll();
}

void TFormVelmora::LeaveVelTypeOnPages() {
  for (const auto& [tab, sheet] : FSheets)
    if (auto* tree = qobject_cast<TFrameTree*>(sheet); tree != nullptr && tree->VelTypeMode())
      tree->LeaveVelTypeMode();
}

std::set<platform::TWindowId> TFormVelmora::OwnWindows() const {
  std::set<platform::TWindowId> windows;
  for (const QWidget* widget : QApplication::topLevelWidgets())
    if (const WId id = widget->internalWinId())
      windows.insert(static_cast<platform::TWindowId>(id));
  return windows;
}

}  // namespace velmora::shell::qt
