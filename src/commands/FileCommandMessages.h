// The message boxes of the collection file commands: captions, texts, icons and buttons with the result
// each button returns.
#pragma once

#include <string>

#include "components/MessengerSettings.h"

namespace velmora::commands {

// "Close Velmora Collection": save the modified collection Caption? Yes, No, Cancel.
components::TMessengerSettings MsgCanClose(const std::string& caption);
// "Close Velmora Collection": saving Caption into FileName failed with Reason. Retry (mrRetry), Save As
// (mrOk), Don't Save (mrNo), Cancel Close (mrCancel).
components::TMessengerSettings MsgErrClose(const std::string& caption, const std::string& fileName,
                                           const std::string& reason);
// "Delete Velmora Collection": Yes, No. FileName empty for an untitled collection.
components::TMessengerSettings MsgDelete(const std::string& fileName);
// "Reopen Velmora Collection": FileName is gone. Cancel, Retry.
components::TMessengerSettings MsgReopen(const std::string& fileName);
// "Tip": the collections are saved automatically. Thanks.
components::TMessengerSettings MsgTip();
// "Oops!": Text with the single button "Bummer".
components::TMessengerSettings MsgError(const std::string& text);
// "Save Velmora Collection": another program changed FileName since Velmora read or wrote it. Overwrite
// (mrYes), Save As (mrOk), Don't Save (mrNo), and while closing Cancel Close (mrCancel).
components::TMessengerSettings MsgChangedOnDisk(const std::string& caption, const std::string& fileName,
                                                bool closing);

}  // namespace velmora::commands
