// TFormTechSupport ("Velmora Technical Support"): the address for support and feedback as a link that
// starts a mail with the subject filled in, and the versions of the program and the system to mention.
// Made for one showing and destroyed afterwards.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora::commands::qt {

class TFormTechSupport final : public QDialog {
  Q_OBJECT

 public:
  // InfoLines fill the memo; OpenUrl hands the link's mailto: address to the desktop (its errors are the
  // caller's to show).
  TFormTechSupport(const std::vector<std::string>& infoLines, std::function<void(const std::string&)> openUrl,
                   QWidget* parent = nullptr);

  QLabel* LinkLabel() const { return FLinkLabel; }
  QPlainTextEdit* Memo() const { return FMemo; }
  QPushButton* BtnOK() const { return FBtnOK; }
  // The address the link opens.
  const std::string& LinkUrl() const { return FLinkUrl; }

 private:
  std::function<void(const std::string&)> FOpenUrl;
  std::string FLinkUrl;
  QLabel* FLinkLabel = nullptr;
  QPlainTextEdit* FMemo = nullptr;
  QPushButton* FBtnOK = nullptr;
};

}  // namespace velmora::commands::qt
