// Sessions, the windows they register and their event receivers: which session a window belongs to, the
// order receivers hear an event in, receivers that fail or do not answer, clients that call back while an
// event is under way, the shutdown notice and the last release.
#include "automation/AutomationServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "AutomationFixture.h"
#include "TreeSnapshot.h"
#include "automation/AutomationErrors.h"
#include "automation/AutomationPasteClients.h"
#include "automation/ItemValueCodec.h"

namespace velmora::automation {
namespace {

using model::testing::Snapshot;

// A receiver that writes what it hears into a shared log under its name and answers as told; a failing one
// raises as a bus adaptor does when the client answers with an error or not at all.
class TRecordingSink : public TAutomationEventSink {
 public:
  TRecordingSink(std::string name, std::vector<std::string>& log) : FName(std::move(name)), FLog(log) {}

  void VelPaste(TWindowId window, const TAutomationValue& clip) override {
    FLog.push_back(FName + " paste " + std::to_string(window) + " " + clip.AsArray().at(5).AsText());
    Hear();
  }
  void ShutdownNotification() override {
    FLog.push_back(FName + " shutdown");
    Hear();
  }
  std::string QueryVelType(TWindowId window) override {
    FLog.push_back(FName + " veltype " + std::to_string(window));
    Hear();
    return VelTypeAnswer;
  }
  int32_t QuerySupportedVersion() override {
    FLog.push_back(FName + " version");
    Hear();
    return Version;
  }

  std::string VelTypeAnswer;
  int32_t Version = 1;
  bool Fails = false;
  std::function<void()> OnEvent;  // what the client does while it handles any event

 private:
  void Hear() {
    if (OnEvent)
      OnEvent();
    if (Fails)
      throw std::runtime_error(FName + " did not answer");
  }

  std::string FName;
  std::vector<std::string>& FLog;
};

class AutomationServerTest : public testing::AutomationFixture {
 protected:
  std::shared_ptr<TRecordingSink> AdviseSink(TVelmoraIntf& session, const std::string& name) {
    auto sink = std::make_shared<TRecordingSink>(name, Events);
    session.Advise(sink);
    return sink;
  }

  std::vector<std::string> Events;
};

TEST_F(AutomationServerTest, WindowBelongsToTheNewestSessionThatConnectedIt) {
  const std::shared_ptr<TVelmoraIntf> second = Server.CreateSession();
  Session->ConnectWindow(10);
  Session->ConnectWindow(11);
  second->ConnectWindow(11);
  EXPECT_EQ(Server.FindAutomationObject(10), Session);
  EXPECT_EQ(Server.FindAutomationObject(11), second);
  EXPECT_EQ(Server.FindAutomationObject(12), nullptr);
  second->DisconnectWindow(11);
  EXPECT_EQ(Server.FindAutomationObject(11), Session);
  Server.Release(*Session);
  EXPECT_EQ(Server.FindAutomationObject(10), nullptr);
}

TEST_F(AutomationServerTest, ConnectWindowAsksTheVersionOnceAndKeepsTheFirstReceiversAnswer) {
  AdviseSink(*Session, "first")->Version = 3;
  AdviseSink(*Session, "second")->Version = 7;
  Session->ConnectWindow(10);
  Session->ConnectWindow(10);
  EXPECT_EQ(Session->ConnectedWindows(), std::vector<TWindowId>{10});
  EXPECT_EQ(Events, (std::vector<std::string>{"second version", "first version"}));
  EXPECT_EQ(Session->ClientVersion(), 3);
  // Disconnecting keeps the order of the rest.
  Session->ConnectWindow(11);
  Session->ConnectWindow(12);
  Session->DisconnectWindow(11);
  Session->DisconnectWindow(99);
  EXPECT_EQ(Session->ConnectedWindows(), (std::vector<TWindowId>{10, 12}));
}

// The paste modes ask through TAutomationPasteClients: only a connected window takes the clip as an event
// and answers the VelType query; a window let go of meanwhile is a failure, not a silent success.
TEST_F(AutomationServerTest, PasteModesReachConnectedWindowsOnly) {
  TAutomationPasteClients clients(Server);
  const std::shared_ptr<TRecordingSink> sink = AdviseSink(*Session, "client");
  sink->VelTypeAnswer = "sig";
  Session->ConnectWindow(10);
  Events.clear();
  EXPECT_TRUE(clients.IsConnected(10));
  EXPECT_FALSE(clients.IsConnected(11));
  clients.FireVelPaste(10, *Inner);
  EXPECT_EQ(clients.QueryVelType(10), "sig");
  EXPECT_EQ(clients.QueryVelType(11), "");
  EXPECT_EQ(Events, (std::vector<std::string>{"client paste 10 inner", "client veltype 10"}));
  Session->DisconnectWindow(10);
  EXPECT_THROW(clients.FireVelPaste(10, *Inner), EVelmoraError);
}

// A window whose client has no receiver (it never advised one, or its receiver was dropped) cannot take the
// clip as an event: the paste modes deliver it as to any other window instead of losing it, and an event
// that reached nobody is a failure.
TEST_F(AutomationServerTest, AWindowWithoutAReceiverIsPastedIntoAsAnyOther) {
  TAutomationPasteClients clients(Server);
  Session->ConnectWindow(10);
  EXPECT_FALSE(clients.IsConnected(10));
  EXPECT_THROW(clients.FireVelPaste(10, *Inner), EVelmoraError);
  const std::shared_ptr<TRecordingSink> sink = AdviseSink(*Session, "client");
  EXPECT_TRUE(clients.IsConnected(10));
  sink->Fails = true;
  EXPECT_THROW(clients.FireVelPaste(10, *Inner), EVelmoraError);
  EXPECT_EQ(Session->SinkCount(), 0u);  // dropped
  EXPECT_FALSE(clients.IsConnected(10));
}

TEST_F(AutomationServerTest, VelPasteReachesEveryReceiverNewestFirst) {
  AdviseSink(*Session, "first");
  AdviseSink(*Session, "second");
  Session->ConnectWindow(10);
  Events.clear();
  EXPECT_EQ(Server.FireVelPaste(*Session, 10, *Inner), 2u);
  EXPECT_EQ(Events, (std::vector<std::string>{"second paste 10 inner", "first paste 10 inner"}));
}

TEST_F(AutomationServerTest, FailingReceiverIsDroppedAndTheOthersStillHear) {
  AdviseSink(*Session, "quiet");
  AdviseSink(*Session, "dead")->Fails = true;
  EXPECT_EQ(Server.FireVelPaste(*Session, 10, *Inner), 1u);
  EXPECT_EQ(Events, (std::vector<std::string>{"dead paste 10 inner", "quiet paste 10 inner"}));
  EXPECT_EQ(Session->SinkCount(), 1u);
  Events.clear();
  Server.FireVelPaste(*Session, 10, *Inner);
  EXPECT_EQ(Events, std::vector<std::string>{"quiet paste 10 inner"});
}

TEST_F(AutomationServerTest, VelPasteThatReachedNoReceiverFailsWithTheClientsMessage) {
  AdviseSink(*Session, "dead")->Fails = true;
  try {
    Server.FireVelPaste(*Session, 10, *Inner);
    ADD_FAILURE() << "reported as delivered";
  } catch (const EAutomationError& error) {
    EXPECT_STREQ(error.what(), "dead did not answer");
  }
  // Without receivers nothing fails: the caller sees 0 and can paste another way.
  EXPECT_EQ(Server.FireVelPaste(*Session, 10, *Inner), 0u);
}

TEST_F(AutomationServerTest, ReceiverDeletingThePastedClipMeanwhileIsHarmless) {
  AdviseSink(*Session, "first");
  // The newest receiver hears first and deletes the clip through the interface; the value was built
  // before, so the other receiver still gets the clip.
  const uint32_t innerId = Inner->ID();
  AdviseSink(*Session, "deleter")->OnEvent = [&] { Session->DeleteClip(innerId); };
  EXPECT_EQ(Server.FireVelPaste(*Session, 10, *Inner), 2u);
  EXPECT_EQ(Events, (std::vector<std::string>{"deleter paste 10 inner", "first paste 10 inner"}));
  EXPECT_EQ(model::FindItemByID(innerId), nullptr);
}

TEST_F(AutomationServerTest, ReceiverUnadvisingAnotherMeanwhileIsRespected) {
  AdviseSink(*Session, "first");
  const uint32_t secondCookie = Session->Advise(std::make_shared<TRecordingSink>("second", Events));
  const std::shared_ptr<TRecordingSink> third = AdviseSink(*Session, "third");
  third->OnEvent = [&] { Session->Unadvise(secondCookie); };
  Server.FireVelPaste(*Session, 10, *Inner);
  EXPECT_EQ(Events, (std::vector<std::string>{"third paste 10 inner", "first paste 10 inner"}));
  EXPECT_THROW(Session->Unadvise(secondCookie), EAutomationError);
}

TEST_F(AutomationServerTest, QueryVelTypeStopsAtTheFirstAnswer) {
  AdviseSink(*Session, "first")->VelTypeAnswer = "sig";
  AdviseSink(*Session, "second")->VelTypeAnswer = "addr";
  AdviseSink(*Session, "third");
  EXPECT_EQ(Server.QueryVelType(*Session, 10), "addr");
  EXPECT_EQ(Events, (std::vector<std::string>{"third veltype 10", "second veltype 10"}));
  // A receiver that fails is skipped (and dropped); none answering gives the empty text.
  const std::shared_ptr<TVelmoraIntf> other = Server.CreateSession();
  AdviseSink(*other, "broken")->Fails = true;
  AdviseSink(*other, "silent");
  Events.clear();
  EXPECT_EQ(Server.QueryVelType(*other, 20), "");
  EXPECT_EQ(Events, (std::vector<std::string>{"silent veltype 20", "broken veltype 20"}));
  EXPECT_EQ(other->SinkCount(), 1u);
}

TEST_F(AutomationServerTest, ShutdownWithAClientThatLetsGoEndsTheProgram) {
  AdviseSink(*Session, "client")->OnEvent = [&] { Server.Release(*Session); };
  Host.ForAutomation = true;  // the last-release rule waits while the shutdown is under way
  EXPECT_TRUE(Server.NotifyShutdown());
  EXPECT_EQ(Events, std::vector<std::string>{"client shutdown"});
  EXPECT_EQ(Server.SessionCount(), 0u);
  EXPECT_TRUE(Host.Log.empty());
}

TEST_F(AutomationServerTest, ShutdownWithAClientThatKeepsItsSessionKeepsTheProgram) {
  AdviseSink(*Session, "stubborn");
  EXPECT_FALSE(Server.NotifyShutdown());
  EXPECT_EQ(Server.SessionCount(), 1u);
}

// Over the bus a client answers the notification first and lets go with a call of its own a moment later
// (or it lets go later still): the Shut Down the user asked for then completes, unless the user brought the
// program back meanwhile.
TEST_F(AutomationServerTest, AShutDownHeldUpByClientsCompletesWhenTheLastLetsGo) {
  for (const bool shownMeanwhile : {false, true}) {
    SCOPED_TRACE(shownMeanwhile ? "the program was shown meanwhile" : "the program stayed hidden");
    testing::TRecordingHost host;
    TAutomationServer server(host);
    const std::shared_ptr<TVelmoraIntf> first = server.CreateSession();
    const std::shared_ptr<TVelmoraIntf> second = server.CreateSession();
    AdviseSink(*first, "late");
    EXPECT_FALSE(server.NotifyShutdown());
    server.Release(*first);
    EXPECT_TRUE(host.Log.empty());
    host.WindowsVisible = shownMeanwhile;
    server.Release(*second);
    EXPECT_EQ(host.Log == std::vector<std::string>{"shut down"}, !shownMeanwhile);
    // The Shut Down is not remembered beyond that: a later client's release changes nothing.
    host.Log.clear();
    host.WindowsVisible = false;
    server.Release(*server.CreateSession());
    EXPECT_TRUE(host.Log.empty());
  }
}

TEST_F(AutomationServerTest, ShutdownGoesNewestSessionFirstAndStopsAClientsTurnWhenItLetsGo) {
  const std::shared_ptr<TVelmoraIntf> second = Server.CreateSession();
  const std::shared_ptr<TVelmoraIntf> silent = Server.CreateSession();  // no receivers: skipped
  AdviseSink(*Session, "old");
  AdviseSink(*second, "second-a");
  AdviseSink(*second, "second-b")->OnEvent = [&] { Server.Release(*second); };
  const std::shared_ptr<TRecordingSink> dead = AdviseSink(*Session, "dead");
  dead->Fails = true;
  EXPECT_FALSE(Server.NotifyShutdown());
  // second-a is not asked: its client let go when second-b heard. A receiver that fails does not stop the
  // rest.
  EXPECT_EQ(Events, (std::vector<std::string>{"second-b shutdown", "dead shutdown", "old shutdown"}));
  EXPECT_EQ(Server.SessionCount(), 2u);
}

TEST_F(AutomationServerTest, LastReleaseShutsDownOnlyAProgramStartedForItsClients) {
  struct TCase {
    const char* Name;
    bool ForAutomation;
    bool WindowsVisible;
    bool AutoSave;
    bool ShutsDown;
  };
  const TCase cases[] = {
      {"started for automation, hidden, auto-save", true, false, true, true},
      {"started by the user", false, false, true, false},
      {"a window is visible", true, true, true, false},
      {"collections are not saved automatically", true, false, false, false},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    testing::TRecordingHost host;
    TAutomationServer server(host);
    host.ForAutomation = test.ForAutomation;
    host.WindowsVisible = test.WindowsVisible;
    host.AutoSave = test.AutoSave;
    const std::shared_ptr<TVelmoraIntf> first = server.CreateSession();
    const std::shared_ptr<TVelmoraIntf> second = server.CreateSession();
    server.Release(*first);
    server.Release(*first);  // twice changes nothing
    EXPECT_TRUE(host.Log.empty());
    server.Release(*second);
    EXPECT_EQ(host.Log == std::vector<std::string>{"shut down"}, test.ShutsDown);
  }
}

TEST_F(AutomationServerTest, AStartForAClientThatNeverMadeASessionEndsAfterTheGrace) {
  for (const bool sessionMade : {false, true}) {
    SCOPED_TRACE(sessionMade ? "a client made a session" : "no session was made");
    testing::TRecordingHost host;
    TAutomationServer server(host);
    host.ForAutomation = true;
    if (sessionMade)
      server.CreateSession();  // kept: the client still works
    server.CheckUnusedStart();
    EXPECT_EQ(host.Log == std::vector<std::string>{"shut down"}, !sessionMade);
  }
  // Started by the user, the program never ends by itself.
  testing::TRecordingHost host;
  TAutomationServer server(host);
  server.CheckUnusedStart();
  EXPECT_TRUE(host.Log.empty());
}

TEST_F(AutomationServerTest, ReleaseDuringConnectWindowLeavesAReleasedSession) {
  AdviseSink(*Session, "leaver")->OnEvent = [&] { Server.Release(*Session); };
  Session->ConnectWindow(10);
  EXPECT_TRUE(Session->Released());
  EXPECT_EQ(Server.FindAutomationObject(10), nullptr);
  EXPECT_EQ(Server.Session(Session->SessionId()), nullptr);
}

TEST_F(AutomationServerTest, ItemChangedCallingBackCannotLeaveAStalePointer) {
  // While the first collection is told of a move, the client deletes the old one's page.
  model::TClipFile& other = Host.OpenCollection("/n/Other.vmc");
  const uint32_t notesId = Notes->ID();
  bool closed = false;
  Host.OnItemChanged = [&](model::TClipItem& item) {
    if (item.Root() == &other && !closed) {
      closed = true;
      Host.CloseCollectionPage(*Host.PageLookup.FindPageIndex(notesId));
    }
  };
  Session->MoveClip(Loose->ID(), other.ID(), 0);
  EXPECT_EQ(Snapshot(other), "Other{loose}");
  EXPECT_EQ(Host.PageLookup.FindCollection(notesId), nullptr);
}

}  // namespace
}  // namespace velmora::automation
