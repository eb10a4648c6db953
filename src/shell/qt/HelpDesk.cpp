/*
 * Runs the Help menu's support dialog and About box, and answers F1 and help-request events
 * through a filter on the whole application that Install sets up. Every help page it opens goes
 * through Guarded. Guarded catches EVelmoraError and shows the message over the open modal dialog,
 * or else hands it to the ShowError callback. F1 picks a page in this order: an open menu's active
 * item, the help context of the focused widget, the editor or item view holding the focus in the
 * main window, else the table of contents. FCommands opens the pages, and it is built with this
 * object as its help window.
 */
#include "shell/qt/HelpDesk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include "commands/ProductInfo.h"
#include "commands/SystemDescription.h"
#include "commands/qt/AboutBox.h"
#include "commands/qt/FormTechSupport.h"
#include "components/qt/HelpRequest.h"
#include "editor/qt/QvCustomEditorControl.h"
#include "model/Errors.h"
#include "platform/Environment.h"
#include "platform/x11/XServerInfo.h"

namespace velmora::shell::qt {

using commands::TActionId;

// Parenting to the main window makes Qt delete this object with the window.
THelpDesk::THelpDesk(platform::TDesktopServices& desktop, QWidget& mainWindow,
                     std::optional<std::string> helpFolder, std::function<void(const std::string&)> showError)
    : QObject(&mainWindow),
      FDesktop(desktop),
      FMainWindow(mainWindow),
      FCommands(desktop, *this, std::move(helpFolder)),
      FShowError(std::move(showError)) {}

void THelpDesk::Install() {
  // The flag makes any later call a no-op, so the filter is installed only once.
  if (!FInstalled)
    qApp->installEventFilter(this);
  FInstalled = true;
}

void THelpDesk::Guarded(const std::function<void()>& action) {
  try {
    // Only EVelmoraError is caught here; any other exception still reaches the caller.
    action();
  } catch (const EVelmoraError& error) {
    // Over an open dialog (the About box, a message box) the message belongs to it: a window of the main
    // window's would wait behind the dialog for the user's answer.
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // The box is parented to the dialog and freed when it closes; open() does not block, so
      // Guarded returns at once.
      auto* box = new QMessageBox(QMessageBox::Warning, tr("Oops!"), QString::fromStdString(error.what()),
                                  QMessageBox::Ok, modal);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
    } else if (FShowError) {
      FShowError(error.what());
    }
  }
}

// The form is given the system description made from the process environment and the X server's
// vendor and release; its links open through the desktop services inside Guarded, so a failure
// shows over the form.
void THelpDesk::ShowTechSupport() {
  const commands::TSystemDescription system =
      commands::DescribeSystem(platform::ProcessEnvironment(),
                               commands::XServerText(platform::XServerVendor(), platform::XServerRelease()));
  // url is captured by reference inside the inner lambda, which Guarded runs before returning.
  commands::qt::TFormTechSupport form(
      commands::SupportInfoLines(system),
      [this](const std::string& url) { Guarded([this, &url] { FDesktop.OpenUrl(url); }); }, &FMainWindow);
  form.exec();
}

void THelpDesk::ShowAboutBox() {
  // While the box is open it is the active modal widget, so a failure to open the web site is
  // shown over it.
  commands::qt::TAboutBox box([this] { Guarded([this] { FCommands.OpenWebSite(); }); }, &FMainWindow);
  box.exec();
}

void THelpDesk::HelpForMenu(const QMenu& menu) {
  const QAction* item = menu.activeAction();
  // A menu item's own help context wins; 0 means it has none.
  if (const int context = components::qt::MenuItemHelpContext(&menu, item); context != 0) {
    Guarded([this, context] { FCommands.ShowHelp(context); });
    return;
  }
  const int action = components::qt::HelpActionOf(item);
  // The action number is checked to lie in 0 to kActionCount - 1 before the cast, so a negative
  // value or one past the table opens the table of contents.
  if (action >= 0 && static_cast<size_t>(action) < commands::kActionCount)
    Guarded([this, action] { FCommands.ShowActionHelp(static_cast<TActionId>(action)); });
  else
    Guarded([this] { FCommands.ShowHelp(commands::kHelpContents); });
}

void THelpDesk::HelpForWidget(const QWidget* widget) {
  if (const int context = components::qt::HelpContextOf(widget); context != 0) {
    Guarded([this, context] { FCommands.ShowHelp(context); });
    return;
  }
  // In the main window the focused control stands for the command that puts the focus there.
  std::optional<TActionId> action;
  if (widget != nullptr && widget->window() == &FMainWindow) {
    // Walks from the widget out through its parents and stops at the first match, so the innermost
    // editor control or item view decides the page.
    for (const QWidget* around = widget; around != nullptr && !action; around = around->parentWidget()) {
      if (qobject_cast<const editor::qt::TQvCustomEditorControl*>(around) != nullptr)
        action = TActionId::FocusEditor;
      else if (qobject_cast<const QAbstractItemView*>(around) != nullptr)
        action = TActionId::FocusTree;
    }
  }
  if (action)
    Guarded([this, id = *action] { FCommands.ShowActionHelp(id); });
  else
    Guarded([this] { FCommands.ShowHelp(commands::kHelpContents); });
}

bool THelpDesk::eventFilter(QObject* watched, QEvent* event) {
  // A help request carries its page's context number; the event is accepted and consumed, so
  // nothing else handles it.
  if (event->type() == components::qt::THelpRequestEvent::Type()) {
    const int context = static_cast<components::qt::THelpRequestEvent*>(event)->Context();
    Guarded([this, context] { FCommands.ShowHelp(context); });
    event->accept();
    return true;
  }
  // F1 reaches the widget with the focus first (or the open menu); the window's own event is let through.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      // A held key opens the page once, not a browser tab per repeat.
      if (key->isAutoRepeat())
        return true;
      // With a menu open, F1 arrives at the menu itself, whose active item decides the page.
      if (const auto* menu = qobject_cast<const QMenu*>(watched))
        HelpForMenu(*menu);
      else
        HelpForWidget(static_cast<QWidget*>(watched));
      // Consuming F1 keeps the watched widget and its parents from also acting on it.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::shell::qt
