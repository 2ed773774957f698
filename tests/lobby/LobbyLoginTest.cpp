// The main screen's login on the server's status reply: the saved keys, or a new
// guest keyed by the device.
#include <gmock/gmock.h>

#include <memory>

#include "LobbyFixture.h"
#include "RecordingSocket.h"
#include "lobby/LobbyHooks.h"
#include "lobby/MainScreen.h"
#include "model/codec/CodecUtil.h"
#include "model/response/ResponseServerStatus.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestGetRecentOpponents.h"
#include "net/GameSocket.h"
#include "net/LoginKeys.h"
#include "net/NetworkController.h"
#include "net/OuterGameOptions.h"
#include "platform/device/DeviceServices.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {
namespace {

// Plays the server's part: the tests look up what the client sent in sent_ and feed replies
// straight to the socket's listener.
class LobbyLoginTest : public RecordedLobbyFixture {
 protected:
  // Connects, answers the status request, and hands back the login that followed.
  const model::RequestLogin* LoginAfterStatus() {
    // 25 frames of 0.05 s make 1.25 s, which is past the one-second wait.
    Frames(25);  // the controller connects a second after it starts
    const SentRequest* status = Find("requestServerStatus");
    if (status == nullptr) return nullptr;
    auto reply = std::make_shared<model::ResponseServerStatus>();
    reply->responseStatus = "SUCCESS";
    if (socket_ == nullptr || socket_->listener() == nullptr) return nullptr;
    socket_->listener()->OnResponseMessage(nullptr, reply);
    Frames(2);
    const SentRequest* login = Find("requestLogin");
    // The login belongs to its entry in sent_, so the pointer is good while that entry lives. Null
    // can mean that no status request was sent, that there was no listener, that no login
    // followed, or that the request has another type.
    return login != nullptr ? dynamic_cast<const model::RequestLogin*>(login->request.get()) : nullptr;
  }
  // Gives the first request with this event name, or null. The pointer leads into sent_, so look
  // it up again after frames that may send more.
  const SentRequest* Find(const std::string& event) const {
    for (const SentRequest& s : sent_) {
      if (s.event == event) return &s;
    }
    return nullptr;
  }
  // A stored login has two parts: the user and token kept by the model under the vendor, and the
  // device key that says which vendor to use. The tests call this before LoadMenu, so both are in
  // place when the main screen starts.
  void StoreVendor(const std::string& vendor, const std::string& user, const std::string& token) {
    model().SaveLoginData(vendor, user, token, net::LoginKeys::kLoginType);
    device_->keyValueStore().SetString(std::string(net::LoginKeys::kLoginVendorKey), vendor);
  }

};

TEST_F(LobbyLoginTest, WithoutAStoredVendorLogsInAsANewGuestKeyedByTheDevice) {
  LoadMenu();
  const model::RequestLogin* login = LoginAfterStatus();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->requestLoginPlatform, "GUEST");
  EXPECT_EQ(login->requestLoginUserID, deviceId_);
  // The guest's token is the device id, hashed on its way out; the model keeps it unhashed, as the
  // last two checks show. The vendor is stored as "guest" and sent as "GUEST".
  EXPECT_EQ(login->requestLoginAccessToken, model::CodecUtil::Sha1(deviceId_));  // as the wire carries it
  EXPECT_EQ(login->requestDeviceID, deviceId_);
  EXPECT_EQ(model().GetUserIdByVendor("guest", net::LoginKeys::kLoginType), deviceId_);
  EXPECT_EQ(model().GetUserTokenByVendor("guest", net::LoginKeys::kLoginType), deviceId_);
}

TEST_F(LobbyLoginTest, AStoredVendorSendsItsStoredLoginKeys) {
  StoreVendor("fb", "fb-user-7", "fb-token-7");
  LoadMenu();
  const model::RequestLogin* login = LoginAfterStatus();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->requestLoginPlatform, "FB");
  EXPECT_EQ(login->requestLoginUserID, "fb-user-7");
  // A stored vendor's token goes out as it was saved, unlike the guest's, which is hashed.
  EXPECT_EQ(login->requestLoginAccessToken, "fb-token-7");
}

TEST_F(LobbyLoginTest, AStoredVendorWithoutItsTokenLogsInAsAGuestRatherThanFail) {
  // An empty token stands for a missing one. The fallback must replace the whole login: sending
  // "fb-user-7" with a guest platform would mix two accounts.
  StoreVendor("fb", "fb-user-7", "");
  LoadMenu();
  const model::RequestLogin* login = LoginAfterStatus();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->requestLoginPlatform, "GUEST");
  EXPECT_EQ(login->requestLoginUserID, deviceId_);
  EXPECT_EQ(login->requestLoginAccessToken, model::CodecUtil::Sha1(deviceId_));
}

TEST_F(LobbyLoginTest, WithoutTheMenuSceneTheStatusReplyStartsNoLogin) {
  const model::RequestLogin* login = LoginAfterStatus();
  EXPECT_EQ(login, nullptr);
  // LoginAfterStatus also gives null when no status request went out, so this shows that the
  // client did ask and that the login is what is absent.
  EXPECT_NE(Find("requestServerStatus"), nullptr);
}

TEST_F(LobbyLoginTest, ARefusedLoginIsSaidOnTheMainScreenUntilAPlayerArrives) {
  LoadMenu();
  ASSERT_NE(LoginAfterStatus(), nullptr);
  auto refused = std::make_shared<model::ResponseLogin>();
  refused->responseStatus = "ERR_INVALID_LOGIN";
  // The refusal is delivered as a login response with an error status, and the main screen puts
  // that status into its text.
  socket_->listener()->OnResponseLogin(nullptr, refused);
  Frames(2);
  EXPECT_EQ(LabelText("MainScreen/Connection Status"), "Login failed (ERR_INVALID_LOGIN). The menu still works offline.");
  EXPECT_THAT(StackNames(), ::testing::ElementsAre("MainScreen")) << "the menu stays usable";
  GivePlayer("p-1", "Tabby");
  Frames(1);
  // rfind with position 0 gives 0 exactly when the text starts with the prefix, so this says that
  // the failure text has gone, whatever replaced it.
  EXPECT_NE(LabelText("MainScreen/Connection Status").rfind("Login failed", 0), 0u);
}

TEST_F(LobbyLoginTest, AMaintenanceReplyIsSaidOnTheMainScreenAndStartsNoLogin) {
  LoadMenu();
  // LoginAfterStatus would answer SUCCESS, so the wait for the connection is written out here and
  // the maintenance reply sent by hand.
  Frames(25);
  ASSERT_NE(socket_, nullptr);
  auto reply = std::make_shared<model::ResponseServerStatus>();
  reply->responseStatus = "ERR_SERVER_MAINTENANCE";
  socket_->listener()->OnResponseMessage(nullptr, reply);
  Frames(2);
  EXPECT_EQ(LabelText("MainScreen/Connection Status"), MainScreen::kMaintenance);
  EXPECT_EQ(Find("requestLogin"), nullptr);
}

TEST_F(LobbyLoginTest, AFailedConnectionStaysSaidWhileTheWatchdogRebuildsTheClient) {
  LoadMenu();
  Frames(25);
  ASSERT_NE(socket_, nullptr);
  // The label is empty before the error, so the text seen afterwards comes from the failed
  // connection.
  EXPECT_EQ(LabelText("MainScreen/Connection Status"), "");
  socket_->listener()->OnConnectError();
  Frames(2);
  EXPECT_EQ(LabelText("MainScreen/Connection Status"), MainScreen::kUnreachable);
  // A rebuild forgets the failure; nothing has connected since.
  net::NetworkController::Instance()->ResetNetworkObserverDates();
  Frames(2);
  EXPECT_EQ(LabelText("MainScreen/Connection Status"), MainScreen::kUnreachable);
  EXPECT_THAT(StackNames(), ::testing::ElementsAre("MainScreen")) << "the menu stays usable";
}

TEST_F(LobbyLoginTest, TheFriendsButtonsAskForTheFriendsThenTheRecentOpponents) {
  LoadMenu();
  ASSERT_NE(LoginAfterStatus(), nullptr);
  // Lists the class names of the requests sent from index `from` on. One without a request or a
  // class counts as an empty string, so an unexpected send still lengthens the list and fails the
  // comparison.
  auto classesAfter = [&](std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < sent_.size(); ++i) {
      out.push_back(sent_[i].request ? sent_[i].request->_class.value_or("") : "");
    }
    return out;
  };
  const std::vector<std::string> expected = {std::string(model::RequestGetFriends::kTypeName),
                                             std::string(model::RequestGetRecentOpponents::kTypeName)};
  std::size_t before = sent_.size();
  Click("MainScreen", "FriendsButton");
  // No frame runs between the click and this check: both requests must go out inside the click
  // handler, friends first.
  EXPECT_EQ(classesAfter(before), expected);
  EXPECT_EQ(CurrentName(), "FriendsListScreen");

  // The lobby shows its "Versus Player Container", which holds the invite button, when the game is
  // not against the engine.
  net::OuterGameOptions::VersusAI = false;
  toolkit::UIScreenManager::PushScreen("AIPlayerScreen");
  Frames(8);
  // Counted again after the push, so that whatever was sent while the screen opened stays out of
  // the comparison.
  before = sent_.size();
  Click("AIPlayerScreen", "Versus Player Container/Invite Friend Btn");
  EXPECT_EQ(classesAfter(before), expected);
}

}  // namespace
}  // namespace lobby::testing
