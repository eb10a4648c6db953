// Opening double-clicked links from the editor view.
#include "editor/qt/LinkClicks.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "editor/LinkOpener.h"
#include "editor/QvViewableEditor.h"
#include "editor/SyntaxURL.h"

namespace velmora::editor::qt {

namespace {

// Builds a parser callback that posts the open to the event loop with a zero timeout, so Opener
// runs only after the current event has returned. The inner lambda copies Text because the
// reference passed in is not kept past the call.
TSyntaxParserURL::TSyntaxParserEvent Deferred(TLinkOpener& opener, bool mail) {
  return [&opener, mail](TQvViewableEditor& editor, const std::string& text) {
    // The view is the receiver: a view closed in the meantime drops the click.
    auto* view = dynamic_cast<QWidget*>(editor.View());
    // With no view, the application object receives the call instead, so the link still opens.
    QTimer::singleShot(0, view ? static_cast<QObject*>(view) : qApp,
                       [&opener, mail, text] { opener.Open(mail, text); });
  };
}

}  // namespace

void ConnectLinkClicks(TSyntaxParserURL& parser, TLinkOpener& opener) {
  parser.OnClickURL = Deferred(opener, false);
  parser.OnClickMail = Deferred(opener, true);
}

// Cancel is both the default and the escape button, so Enter, Esc or closing the box all decline;
// only clicking Open returns true.
std::function<bool(const std::string& question)> LinkConfirmBox() {
  return [](const std::string& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), QString::fromStdString(question),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* open = box.addButton(QStringLiteral("&Open"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == open;
  };
}

// A warning box with the title Velmora, parented to whatever window is active when it is shown.
std::function<void(const std::string& message)> LinkErrorBox() {
  return [](const std::string& message) {
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Velmora"),
                         QString::fromStdString(message));
  };
}

}  // namespace velmora::editor::qt
