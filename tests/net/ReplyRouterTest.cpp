// The reply router: each class to the one feature that owns it, as its own class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseMatchAction.h"
#include "model/response/ResponseSetName.h"
#include "net/ReplyRouter.h"
#include "platform/core/Log.h"

namespace net {
namespace {

// The reply is made by hand, so the test covers the dispatch alone and needs no socket.
TEST(ReplyRouterTest, EachClassReachesItsOwnerAsItsOwnClass) {
  ReplyRouter router;
  std::vector<std::string> seen;
  // The handler gets the reply as ResponseSetName itself, which lets it read responseStatus
  // without a cast.
  router.Register<model::ResponseSetName>("account", [&](const model::Ref<model::ResponseSetName>& reply, bool ok) {
    seen.push_back("name " + reply->responseStatus.value_or("") + (ok ? " ok" : " failed"));
  });
  router.Register<model::ResponseGetFriends>("friends", [&](const auto&, bool) { seen.push_back("friends"); });

  auto name = std::make_shared<model::ResponseSetName>();
  name->responseStatus = "ERR_X";
  EXPECT_TRUE(router.Route(name, false));
  EXPECT_TRUE(router.Route(std::make_shared<model::ResponseGetFriends>(), true));
  // Comparing the whole vector checks the order and the number of calls too; "name ERR_X failed"
  // shows that the status and the false flag both reach the handler.
  EXPECT_EQ(seen, (std::vector<std::string>{"name ERR_X failed", "friends"}));
  EXPECT_EQ(router.OwnerOf<model::ResponseSetName>(), "account");
}

TEST(ReplyRouterTest, AClassWithoutOwnerOrANullReplyIsNotRouted) {
  ReplyRouter router;
  // FAIL in the handler turns a wrongly delivered reply into a test failure, even if Route
  // returned the expected false.
  router.Register<model::ResponseSetName>("account", [](const auto&, bool) { FAIL() << "not this class"; });
  EXPECT_FALSE(router.Route(std::make_shared<model::ResponseMatchAction>(), true));
  EXPECT_FALSE(router.Route(nullptr, true));
  EXPECT_EQ(router.OwnerOf<model::ResponseMatchAction>(), "");
}

TEST(ReplyRouterTest, ASecondOwnerIsRefusedAndTheFirstKeepsTheClass) {
  // The capture has to exist before the refused Register call, whose message is checked at the
  // end.
  platform::LogCapture log;
  ReplyRouter router;
  int first = 0;
  EXPECT_TRUE(router.Register<model::ResponseSetName>("account", [&](const auto&, bool) { ++first; }));
  EXPECT_FALSE(router.Register<model::ResponseSetName>("store", [](const auto&, bool) { FAIL() << "refused owner"; }));
  EXPECT_TRUE(router.Route(std::make_shared<model::ResponseSetName>(), true));
  // A count of 1 shows that the refusal neither replaced the first handler nor registered it
  // twice.
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(log.ContainsSubstring("store cannot handle"));
  EXPECT_TRUE(log.ContainsSubstring("account already does"));
}

}  // namespace
}  // namespace net
