// The fixture of the automation tests: the recording main window with a collection "Notes" holding a folder,
// clips in the ClipHistory, the Recycle Bin and the All Collections view, and a session; and builders of
// the values clients send.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "automation/AutomationServer.h"
#include "model/Clip.h"
#include "model/ClipFile.h"
#include "model/Errors.h"
#include "model/RecycledClip.h"
#include "shell/PageList.h"
#include "shell/PageLookup.h"

namespace velmora::automation {

// Values print as Describe shows them in test failures.
inline void PrintTo(const TAutomationValue& value, std::ostream* out) {
  *out << Describe(value);
}

}  // namespace velmora::automation

namespace velmora::automation::testing {

// ClipHistory {copied}, Notes {Work{inner}, loose}, Recycle Bin {binned}, All Collections {viewed}.
class AutomationFixture : public ::testing::Test {
 protected:
  AutomationFixture() {
    Notes = &Host.PageList.InsertCollection(4, std::make_unique<model::TClipFile>(), "Notes", "/n/Notes.vmc");
    Notes->SetName("Notes");
    Work = Notes->Add<model::TClipFolder>(nullptr, "Work");
    Inner = Work->Add<model::TClip>(nullptr, model::kPlainText, "inner");
    Loose = Notes->Add<model::TClip>(Work, model::kPlainText, "loose");
    Copied = Host.History.Add<model::TClip>(nullptr, model::kPlainText, "copied");
    Binned = Host.Recycle.Add<model::TRecycledClip>(nullptr);
    Binned->SetText("binned");
    Viewed = Host.All.Add<model::TClip>(nullptr, model::kPlainText, "viewed");
    Session = Server.CreateSession();
  }

  TRecordingHost Host;
  TAutomationServer Server{Host};
  std::shared_ptr<TVelmoraIntf> Session;
  model::TClipFile* Notes = nullptr;
  model::TClipFolder* Work = nullptr;
  model::TClip* Inner = nullptr;
  model::TClip* Loose = nullptr;
  model::TClip* Copied = nullptr;
  model::TRecycledClip* Binned = nullptr;
  model::TClip* Viewed = nullptr;
};

// A clip value as a client writes it.
inline TAutomationValue ClipValue(int32_t kindCode, const std::string& caption, const std::string& text,
                                  const std::string& after = "", int32_t indent = 0,
                                  const std::string& abbreviation = "") {
  return TAutomationValue::Array({TAutomationValue::UInt32(0), TAutomationValue::Int32(kindCode),
                                  TAutomationValue::Int32(indent), TAutomationValue::Text(caption),
                                  TAutomationValue::Text(abbreviation), TAutomationValue::Text(text),
                                  TAutomationValue::Text(after)});
}

inline TAutomationValue FolderValue(const std::string& name, TAutomationArray children = {}) {
  TAutomationArray value{TAutomationValue::UInt32(0), TAutomationValue::Byte(0), TAutomationValue::Text(name),
                         TAutomationValue::Int32(static_cast<int32_t>(children.size()))};
  for (TAutomationValue& child : children)
    value.push_back(std::move(child));
  return TAutomationValue::Array(std::move(value));
}

}  // namespace velmora::automation::testing
