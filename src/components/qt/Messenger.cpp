/*
 * Shows one configurable message box per call: TMessenger keeps the settings, button glyphs,
 * picture and font, and Execute makes a new TMessengerForm for each showing. The form's
 * constructor first creates the widgets from those settings in Build, then measures them and
 * places them through LayOutMessenger in LayOut. As a friend, the form reads the messenger's
 * private state and calls the owner's handlers on show, hide, paint, button clicks and help. While
 * exec runs, FForm points at the innermost open dialog, so SetChoiceIndex, EditText and
 * SetEditText act on the visible controls. After exec, the edited text and checked choice are
 * copied back only for results that ResultKeepsInput accepts, and then the dialog is deleted.
 */
#include "components/qt/Messenger.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "components/qt/HelpRequest.h"
#include "components/qt/QtColorValue.h"
#include "model/Errors.h"

namespace velmora::components::qt {

namespace {

// The size is passed explicitly, so a string_view that has no terminating null still converts
// correctly.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps the three standard kinds to Qt's message box icons. Every other kind falls to the
// information icon; Build never passes None or Custom here.
QStyle::StandardPixmap IconOf(TMessengerBitmapType type) {
  switch (type) {
    case TMessengerBitmapType::Confirmation:
      return QStyle::SP_MessageBoxQuestion;
    case TMessengerBitmapType::Error:
      return QStyle::SP_MessageBoxCritical;
    case TMessengerBitmapType::Warning:
      return QStyle::SP_MessageBoxWarning;
    default:
      return QStyle::SP_MessageBoxInformation;
  }
}

// Falls back to the primary screen when the widget is null or has no screen. The result can still
// be null when the application has no screen at all, which LayOut checks.
QScreen* ScreenOf(const QWidget* widget) {
  QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Keeps an edit box's text in the case the messenger asks for, as the user types.
void FollowCharCase(QLineEdit* edit, TEditCharCase charCase) {
  // Normal case installs nothing. textEdited fires only for user edits and not for setText, so the
  // setText inside the handler does not trigger itself again.
  if (charCase == TEditCharCase::Normal)
    return;
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, charCase](const QString& text) {
    const QString cased = charCase == TEditCharCase::Upper ? text.toUpper() : text.toLower();
    // An unchanged text is left alone, so the cursor and selection are not reset on every
    // keystroke.
    if (cased == text)
      return;
    const int cursor = edit->cursorPosition();
    edit->setText(cased);
    // The cursor is clamped because changing case can change the length: upper-casing "ß" gives
    // "SS".
    edit->setCursorPosition(std::min(cursor, static_cast<int>(cased.size())));
  });
}

}  // namespace

// The window stays on top of others. Build must run before LayOut, because LayOut measures the
// widgets that Build creates.
TMessengerForm::TMessengerForm(TMessenger& messenger, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      FMessenger(messenger) {
  setObjectName(QStringLiteral("TMessengerForm"));
  Build();
  LayOut();
}

// A number outside 1 to kMessengerButtonCount gives nullptr instead of indexing past the array.
QPushButton* TMessengerForm::Button(int number) const {
  return number >= 1 && number <= kMessengerButtonCount ? FButtons[number - 1] : nullptr;
}

// Radio buttons with the same parent are auto-exclusive, so at most one is checked. If several
// were, the last one would win.
int TMessengerForm::CheckedChoice() const {
  int checked = -1;
  for (size_t i = 0; i < FChoices.size(); ++i)
    if (FChoices[i]->isChecked())
      checked = static_cast<int>(i);
  return checked;
}

void TMessengerForm::CheckChoice(int index) {
  if (index < 0 || index >= static_cast<int>(FChoices.size()))
    throw EVelmoraError("TMessengerForm.ChoiceIndex out of bounds");
  FChoices[index]->setChecked(true);
}

// Escape and the window's close button both end up here. The result comes from the button
// settings, not from QDialog's Rejected.
void TMessengerForm::reject() {
  done(EscapeResult(FMessenger.FSettings.Buttons));
}

void TMessengerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FMessenger.OnShow)
    FMessenger.OnShow(*this);
}

void TMessengerForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (FMessenger.OnHide)
    FMessenger.OnHide(*this);
}

void TMessengerForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (FMessenger.OnPaint)
    FMessenger.OnPaint(*this);
}

// F1 is taken only without modifiers and only when help can actually be shown. Otherwise the key
// goes to the default handling, including Escape.
void TMessengerForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier &&
      (FMessenger.OnHelp || FMessenger.FSettings.HelpContext != 0)) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TMessengerForm::ShowHelp() {
  // The owner's handler when it has one; otherwise the program's help shows the box's context.
  if (FMessenger.OnHelp)
    FMessenger.OnHelp(FMessenger.FSettings.HelpContext);
  else if (FMessenger.FSettings.HelpContext != 0)
    RequestHelp(this, FMessenger.FSettings.HelpContext);
}

void TMessengerForm::Build() {
  const TMessengerSettings& settings = FMessenger.FSettings;
  setWindowTitle(FromUtf8(settings.Caption));
  if (settings.HelpContext != 0)
    SetHelpContext(this, settings.HelpContext);
  setFont(FMessenger.Font());

  if (settings.BitmapType != TMessengerBitmapType::None) {
    FImage = new QLabel(this);
    FImage->setObjectName(QStringLiteral("Image"));
    if (settings.BitmapType == TMessengerBitmapType::Custom) {
      // The owner's picture is used at its own size. Standard icons are sized from the style
      // metric and rendered at the device pixel ratio so they are sharp on high-DPI screens.
      FImage->setPixmap(FMessenger.FBitmap);
    } else {
      const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
      FImage->setPixmap(style()
                            ->standardIcon(IconOf(settings.BitmapType), nullptr, this)
                            .pixmap(QSize(size, size), devicePixelRatio()));
    }
  }
  FLabel = new QLabel(FromUtf8(JoinMessageLines(settings.Lines)), this);
  FLabel->setObjectName(QStringLiteral("Message"));
  // Plain-text format means angle brackets in the message are shown literally, not parsed as rich
  // text.
  FLabel->setTextFormat(Qt::PlainText);  // a file name with "<" is not markup
  FLabel->setWordWrap(true);
  FLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

  if (settings.Gauge.Visible) {
    FGauge = new QProgressBar(this);
    // The max guards an inverted range: MinValue 10 with MaxValue 5 gives the range 10 to 10
    // instead of an empty one.
    FGauge->setRange(settings.Gauge.MinValue, std::max(settings.Gauge.MinValue, settings.Gauge.MaxValue));
    FGauge->setValue(settings.Gauge.Progress);
    FGauge->setToolTip(FromUtf8(settings.Gauge.Hint));
    QPalette palette = FGauge->palette();
    // ToQColor resolves system colours against the gauge's own palette. For example, a system
    // highlight colour takes whatever Highlight is now.
    palette.setColor(QPalette::Base, ToQColor(settings.Gauge.BackColor, palette));
    palette.setColor(QPalette::Highlight, ToQColor(settings.Gauge.ForeColor, palette));
    FGauge->setPalette(palette);
  }
  if (settings.Edit.Visible) {
    FEdit = new QLineEdit(FromUtf8(settings.Edit.Text), this);
    FEdit->setToolTip(FromUtf8(settings.Edit.Hint));
    // A MaxLength of zero or less keeps Qt's default limit.
    if (settings.Edit.MaxLength > 0)
      FEdit->setMaxLength(settings.Edit.MaxLength);
    FollowCharCase(FEdit, settings.Edit.CharCase);
  }
  for (const std::string& choice : settings.Choices) {
    auto* radio = new QRadioButton(FromUtf8(choice), this);
    FChoices.push_back(radio);
  }
  // An out-of-range ChoiceIndex, such as -1, leaves all choices unchecked.
  if (settings.ChoiceIndex >= 0 && settings.ChoiceIndex < static_cast<int>(FChoices.size()))
    FChoices[settings.ChoiceIndex]->setChecked(true);

  const int defaultButton = DefaultButtonIndex(settings.Buttons);
  for (int i = 0; i < kMessengerButtonCount; ++i) {
    const TMessengerButton& button = settings.Buttons[i];
    if (!button.Visible)
      continue;
    auto* push = new QPushButton(FromUtf8(ButtonCaption(button)), this);
    push->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    push->setEnabled(button.Enabled);
    push->setToolTip(FromUtf8(button.Hint));
    push->setIcon(FMessenger.FGlyphs[i]);
    push->setDefault(i == defaultButton);
    // The lambda captures the 1-based number that ButtonClicked and OnButtonClick use.
    connect(push, &QPushButton::clicked, this, [this, i] { ButtonClicked(i + 1); });
    FButtons[i] = push;
  }
}

void TMessengerForm::LayOut() {
  const TMessengerSettings& settings = FMessenger.FSettings;
  const QFontMetrics metrics(font());
  QScreen* screen = ScreenOf(parentWidget());

  TMessengerMetrics m;
  m.Spacing = settings.Spacing;
  // 1280 pixels is assumed as the screen width when no screen is available.
  m.ScreenWidth = screen != nullptr ? screen->availableGeometry().width() : 1280;
  if (FImage != nullptr) {
    const QSize size = FImage->sizeHint();
    m.HasImage = true;
    m.ImageWidth = size.width();
    m.ImageHeight = size.height();
  }
  m.HasLines = !FLabel->text().isEmpty();
  for (const QString& line : FLabel->text().split(QLatin1Char('\n')))
    m.WidestLineWidth = std::max(m.WidestLineWidth, metrics.horizontalAdvance(line));
  // A little room so that a line exactly as wide as measured is not wrapped by the label's own layout.
  if (m.HasLines)
    m.WidestLineWidth += 4;
  // The layout calls this to get the wrapped label height for a width it tries. FLabel lives as
  // long as the form, so the captured this stays valid during LayOutMessenger.
  m.LabelHeight = [this](int width) { return FLabel->heightForWidth(width); };
  m.ButtonWidth = settings.ButtonWidth;
  m.ButtonHeight = settings.ButtonHeight;
  for (QPushButton* button : FButtons) {
    if (button == nullptr)
      continue;
    ++m.VisibleButtons;
    // A caption in a large desktop font widens every button alike.
    m.ButtonWidth = std::max(m.ButtonWidth, button->sizeHint().width());
    m.ButtonHeight = std::max(m.ButtonHeight, button->sizeHint().height());
  }
  for (QRadioButton* radio : FChoices) {
    m.ChoiceTextWidths.push_back(metrics.horizontalAdvance(radio->text()));
    m.ChoiceHeights.push_back(radio->sizeHint().height());
  }
  m.GaugeVisible = FGauge != nullptr;
  m.GaugeHeight = settings.Gauge.Height;
  m.EditVisible = FEdit != nullptr;
  m.EditHeight = FEdit != nullptr ? FEdit->sizeHint().height() : 0;

  // LayOutMessenger turns the gathered metrics into rectangles; each control is then placed in its
  // rectangle, and controls that were not created are skipped.
  const TMessengerLayout layout = LayOutMessenger(m);
  const auto place = [](QWidget* widget, const TRect& box) {
    if (widget != nullptr)
      widget->setGeometry(box.Left, box.Top, static_cast<int>(box.Width()), static_cast<int>(box.Height()));
  };
  place(FImage, layout.Image);
  place(FLabel, layout.Label);
  place(FGauge, layout.Gauge);
  place(FEdit, layout.Edit);
  for (size_t i = 0; i < FChoices.size(); ++i)
    place(FChoices[i], layout.Choices[i]);
  // layout.Buttons is indexed by visible order. If only Button1 and Button3 are shown, they take
  // layout.Buttons[0] and [1].
  size_t shown = 0;
  for (QPushButton* button : FButtons)
    if (button != nullptr)
      place(button, layout.Buttons[shown++]);
  // A fixed size means the user cannot resize the dialog.
  setFixedSize(layout.ClientWidth, layout.ClientHeight);

  // Only a non-negative Left and Top together set the position. Otherwise the dialog is centred in
  // the available area: a 1920-wide area and a 400-wide dialog give a left edge 760 pixels from
  // the area's left.
  if (settings.Left >= 0 && settings.Top >= 0) {
    move(settings.Left, settings.Top);
  } else if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - layout.ClientWidth) / 2,
         area.top() + (area.height() - layout.ClientHeight) / 2);
  }

  // The edit box gets focus with its text selected, so typing replaces the text. Without an edit
  // box, the default button gets focus.
  if (FEdit != nullptr) {
    FEdit->setFocus();
    FEdit->selectAll();
  } else if (const int index = DefaultButtonIndex(settings.Buttons); index >= 0) {
    FButtons[index]->setFocus();
  }
}

// A Help button first shows help and then is treated like any other button. An mrNone result keeps
// the dialog open. OnButtonClick runs after done, so for a closing button the dialog is already
// hidden, but exec has not returned yet.
void TMessengerForm::ButtonClicked(int number) {
  const TMessengerButton& button = FMessenger.FSettings.Buttons[number - 1];
  if (button.Kind == TButtonKind::Help)
    ShowHelp();
  const int result = ButtonResult(button);
  if (result != mrNone)
    done(result);
  if (FMessenger.OnButtonClick)
    FMessenger.OnButtonClick(*this, number);
}

TMessenger::TMessenger(QWidget* parent, TMessengerSettings settings)
    : QObject(parent), FSettings(std::move(settings)), FParent(parent) {}

// Out-of-range numbers are clamped instead of rejected: 0 gives Button1, and 9 gives the last
// button. SetButtonGlyph and ButtonGlyph clamp the same way.
TMessengerButton& TMessenger::Button(int number) {
  return FSettings.Buttons[std::clamp(number, 1, kMessengerButtonCount) - 1];
}

void TMessenger::SetButtonGlyph(int number, const QIcon& glyph) {
  FGlyphs[std::clamp(number, 1, kMessengerButtonCount) - 1] = glyph;
}

QIcon TMessenger::ButtonGlyph(int number) const {
  return FGlyphs[std::clamp(number, 1, kMessengerButtonCount) - 1];
}

void TMessenger::SetBitmap(const QPixmap& bitmap) {
  FBitmap = bitmap;
  FSettings.BitmapType = bitmap.isNull() ? TMessengerBitmapType::None : TMessengerBitmapType::Custom;
}

// Without SetFont, the font comes from QApplication::font for the QMessageBox class name, which
// follows the desktop's message box font.
QFont TMessenger::Font() const {
  return FFont ? *FFont : QApplication::font("QMessageBox");
}

int TMessenger::Execute() {
  // A dialog of its own for every showing: a box opened while this one is on screen (from a timer, an
  // automation call, or this messenger again) gets another dialog and cannot take this one away.
  auto* form = new TMessengerForm(*this, FParent);
  // The QPointer notices if the form is deleted during exec, for example along with its parent
  // window.
  const QPointer<TMessengerForm> alive(form);
  // The outer form is saved and restored, so a nested Execute leaves FForm pointing at the outer
  // dialog again once it returns.
  TMessengerForm* outer = FForm;
  FForm = form;
  const int result = form->exec();
  FForm = outer;
  // When the form is already gone, nothing is copied back and it must not be deleted a second
  // time.
  if (!alive)
    return result;
  if (ResultKeepsInput(result)) {
    if (form->Edit() != nullptr)
      FSettings.Edit.Text = form->Edit()->text().toStdString();
    if (!form->ChoiceButtons().empty())
      FSettings.ChoiceIndex = form->CheckedChoice();
  }
  delete form;
  return result;
}

// This replaces all lines with one line and does not split the text on line breaks, unlike
// SetText.
int TMessenger::ShowMessage(std::string_view text) {
  FSettings.Lines = {std::string(text)};
  return Execute();
}

// The help context stays in the settings, so it also applies to later showings.
int TMessenger::ShowMessageHelp(std::string_view text, int helpContext) {
  FSettings.HelpContext = helpContext;
  return ShowMessage(text);
}

// The form is updated first, so an out-of-range index throws before the settings change. With no
// dialog open, any index is just stored.
void TMessenger::SetChoiceIndex(int index) {
  if (FForm != nullptr)
    FForm->CheckChoice(index);
  FSettings.ChoiceIndex = index;
}

std::string TMessenger::EditText() const {
  if (FForm != nullptr && FForm->Edit() != nullptr)
    return FForm->Edit()->text().toStdString();
  return FSettings.Edit.Text;
}

// setText does not emit textEdited, so the character-case rule is not applied to text set this
// way.
void TMessenger::SetEditText(std::string_view text) {
  if (FForm != nullptr && FForm->Edit() != nullptr)
    FForm->Edit()->setText(FromUtf8(text));
  FSettings.Edit.Text = text;
}

}  // namespace velmora::components::qt
