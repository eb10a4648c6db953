/*
 * Builds the technical-support dialog from top to bottom in its constructor: explanatory labels, a
 * link label showing the support address, a read-only memo filled with the caller's information
 * lines, and an OK button that accepts the dialog. Activating the link opens nothing by itself. It
 * passes FLinkUrl to the OpenUrl callback taken at construction, and nothing happens when that
 * callback is empty. The accessors hand out the link label, memo and button; Qt parents them to
 * the dialog, so they are destroyed with it.
 */
#include "commands/qt/FormTechSupport.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/ProductInfo.h"

namespace velmora::commands::qt {

namespace {

// "Courier New" where it is installed, else the desktop's fixed-pitch font.
QFont CourierNew() {
  QFont font("Courier New");
  // The hint travels only with the Courier New font; when that family is missing, the whole font
  // is replaced below and the hint goes with it.
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontDatabase::hasFamily("Courier New"))
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}

// Word wrap lets the long sentences break at the dialog's width instead of stretching the dialog.
QLabel* TextLabel(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TFormTechSupport::TFormTechSupport(const std::vector<std::string>& infoLines,
                                   std::function<void(const std::string&)> openUrl, QWidget* parent)
    : QDialog(parent), FOpenUrl(std::move(openUrl)), FLinkUrl(SupportMailUrl()) {
  setObjectName("FormTechSupport");
  setWindowTitle(tr("Velmora Technical Support"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TextLabel(
      "Please use the following email address for technical support and any other kind of feedback about "
      "Velmora:",
      this));

  FLinkLabel = new QLabel(this);
  FLinkLabel->setObjectName("LinkLabel");
  FLinkLabel->setFont(CourierNew());
  // Both the href and the visible address are HTML-escaped because the label renders rich text,
  // where a raw '&' or '"' would break the anchor.
  FLinkLabel->setText(QString("<a href=\"%1\" style=\"color: blue; text-decoration: underline;\">%2</a>")
                          .arg(QString::fromStdString(FLinkUrl).toHtmlEscaped(),
                               QString::fromUtf8(kSupportAddress).toHtmlEscaped()));
  // Without these flags the link is drawn but cannot be activated, so linkActivated would never be
  // emitted.
  FLinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  FLinkLabel->setToolTip(QString::fromStdString(FLinkUrl));
  // The href Qt passes is ignored; the stored FLinkUrl is sent instead.
  connect(FLinkLabel, &QLabel::linkActivated, this, [this] {
    if (FOpenUrl)
      FOpenUrl(FLinkUrl);
  });
  layout->addWidget(FLinkLabel, 0, Qt::AlignHCenter);

  layout->addWidget(TextLabel(
      "You are most welcome to ask us for assistance with any problems you may be experiencing with Velmora.",
      this));
  layout->addWidget(
      TextLabel("We also greatly appreciate any other feedback you may have.  Feel free to write us telling "
                "us how much "
                "you like Velmora.  If you have any ideas to make it even better, let us know.",
                this));
  layout->addWidget(TextLabel("Please mention the following information when writing:", this));

  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName("Memo");
  FMemo->setReadOnly(true);
  FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemo->setFont(CourierNew());
  QStringList lines;
  for (const std::string& line : infoLines)
    lines << QString::fromStdString(line);
  FMemo->setPlainText(lines.join('\n'));
  // The memo is made one line taller than the information, plus both frame borders and 8 pixels;
  // e.g. 4 lines at 15 px spacing with a 1 px frame give 15*5 + 2 + 8 = 85 px.
  FMemo->setFixedHeight(FMemo->fontMetrics().lineSpacing() * (static_cast<int>(infoLines.size()) + 1) +
                        2 * FMemo->frameWidth() + 8);
  layout->addWidget(FMemo);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // The button is looked up after the box creates it so that it can be named and given focus.
  FBtnOK = buttons->button(QDialogButtonBox::Ok);
  FBtnOK->setObjectName("BtnOK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  setMinimumWidth(480);
  // Focus on OK sends the first key press to the button rather than to the memo.
  FBtnOK->setFocus();
}

}  // namespace velmora::commands::qt
