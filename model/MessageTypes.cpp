// The request and reply classes of the message catalogue, and the players they list,
// so that an outermost "_class" resolves to them. One line per class.
// (RequestMatchAction and ResponseMatchAction are listed in RecordTypes.cpp.)
#include "model/codec/TypeRegistry.h"
#include "model/request/RequestAddFriend.h"
#include "model/request/RequestBindLogin.h"
#include "model/request/RequestBotMatchEnd.h"
#include "model/request/RequestCheckLogin.h"
#include "model/request/RequestClaimMail.h"
#include "model/request/RequestClaimNewPlayerReward.h"
#include "model/request/RequestExchangeCurrency.h"
#include "model/request/RequestFriendTableInvite.h"
#include "model/request/RequestGameConfig.h"
#include "model/request/RequestGetFriends.h"
#include "model/request/RequestGetRecentOpponents.h"
#include "model/request/RequestJoinFriendTable.h"
#include "model/request/RequestJoinTable.h"
#include "model/request/RequestLeaderboard.h"
#include "model/request/RequestLeaveTable.h"
#include "model/request/RequestLogin.h"
#include "model/request/RequestLoginData.h"
#include "model/request/RequestMatchEndWatchAd.h"
#include "model/request/RequestPlayerCurrencyExchanges.h"
#include "model/request/RequestPlayerGameData.h"
#include "model/request/RequestSearchPlayers.h"
#include "model/request/RequestSelectBoardSkin.h"
#include "model/request/RequestSelectPieceSkin.h"
#include "model/request/RequestServerStatus.h"
#include "model/request/RequestSetFCMToken.h"
#include "model/request/RequestSetName.h"
#include "model/response/OtherPlayer.h"
#include "model/response/ResponseAddFriend.h"
#include "model/response/ResponseBotMatchEnd.h"
#include "model/response/ResponseCheckLogin.h"
#include "model/response/ResponseClaimMail.h"
#include "model/response/ResponseClaimNewPlayerReward.h"
#include "model/response/ResponseExchangeCurrency.h"
#include "model/response/ResponseFriendTableInvite.h"
#include "model/response/ResponseGameConfig.h"
#include "model/response/ResponseGetFriends.h"
#include "model/response/ResponseGetRecentOpponents.h"
#include "model/response/ResponseJoinTable.h"
#include "model/response/ResponseLeaderboard.h"
#include "model/response/ResponseLeaveTable.h"
#include "model/response/ResponseLogin.h"
#include "model/response/ResponseMatchEnd.h"
#include "model/response/ResponseMatchEndWatchAd.h"
#include "model/response/ResponsePlayerCurrencyExchanges.h"
#include "model/response/ResponsePlayerGameData.h"
#include "model/response/ResponseSearchPlayers.h"
#include "model/response/ResponseSelectBoardSkin.h"
#include "model/response/ResponseSelectPieceSkin.h"
#include "model/response/ResponseServerStatus.h"
#include "model/response/ResponseSetFCMToken.h"
#include "model/response/ResponseSetName.h"
#include "model/response/ResponseUnauthorized.h"

namespace model {

// Fills the registry it is given, so these classes resolve only in a registry that has been
// through this call, and the call has to come before the first lookup that needs them. Register
// takes the class as a template argument, which is why a new message needs its header included
// above as well as a line here. The requests come first and then the replies, each group sorted by
// name; keeping that order makes a missing line easy to spot.
void RegisterMessageTypes(TypeRegistry& registry) {
  // The one entry that is neither a request nor a reply: a data record that replies carry, as
  // ResponseAddFriend does in responseFriend.
  registry.Register<OtherPlayer>();
  registry.Register<RequestAddFriend>();
  // No reply in this list shares this request's name, and the same goes for RequestJoinFriendTable
  // and RequestLoginData. A reply's class therefore cannot be found by swapping the prefix of the
  // request's name.
  registry.Register<RequestBindLogin>();
  registry.Register<RequestBotMatchEnd>();
  registry.Register<RequestCheckLogin>();
  registry.Register<RequestClaimMail>();
  registry.Register<RequestClaimNewPlayerReward>();
  registry.Register<RequestExchangeCurrency>();
  registry.Register<RequestFriendTableInvite>();
  registry.Register<RequestGameConfig>();
  registry.Register<RequestGetFriends>();
  registry.Register<RequestGetRecentOpponents>();
  // A class apart from RequestJoinTable with an entry of its own, although the replies below have
  // only ResponseJoinTable.
  registry.Register<RequestJoinFriendTable>();
  registry.Register<RequestJoinTable>();
  registry.Register<RequestLeaderboard>();
  registry.Register<RequestLeaveTable>();
  registry.Register<RequestLogin>();
  registry.Register<RequestLoginData>();
  registry.Register<RequestMatchEndWatchAd>();
  registry.Register<RequestPlayerCurrencyExchanges>();
  registry.Register<RequestPlayerGameData>();
  registry.Register<RequestSearchPlayers>();
  registry.Register<RequestSelectBoardSkin>();
  registry.Register<RequestSelectPieceSkin>();
  registry.Register<RequestServerStatus>();
  registry.Register<RequestSetFCMToken>();
  registry.Register<RequestSetName>();
  // The replies start here. ResponsePacket::GetMessage hands back a Ref to the base
  // ResponseMessage, so the caller's code does not say which of these classes is inside.
  registry.Register<ResponseAddFriend>();
  registry.Register<ResponseBotMatchEnd>();
  registry.Register<ResponseCheckLogin>();
  registry.Register<ResponseClaimMail>();
  registry.Register<ResponseClaimNewPlayerReward>();
  registry.Register<ResponseExchangeCurrency>();
  registry.Register<ResponseFriendTableInvite>();
  registry.Register<ResponseGameConfig>();
  registry.Register<ResponseGetFriends>();
  registry.Register<ResponseGetRecentOpponents>();
  registry.Register<ResponseJoinTable>();
  registry.Register<ResponseLeaderboard>();
  registry.Register<ResponseLeaveTable>();
  registry.Register<ResponseLogin>();
  // Has no request of the same name; RequestMatchEndWatchAd pairs by name with the next line.
  registry.Register<ResponseMatchEnd>();
  registry.Register<ResponseMatchEndWatchAd>();
  registry.Register<ResponsePlayerCurrencyExchanges>();
  registry.Register<ResponsePlayerGameData>();
  registry.Register<ResponseSearchPlayers>();
  registry.Register<ResponseSelectBoardSkin>();
  registry.Register<ResponseSelectPieceSkin>();
  // This class declares its record name under "com.orvek.game", without the "tabby" part found in
  // ResponseAddFriend's. Record names are literal text in each class and cannot be worked out from
  // a neighbour's.
  registry.Register<ResponseServerStatus>();
  registry.Register<ResponseSetFCMToken>();
  registry.Register<ResponseSetName>();
  // Like ResponseMatchEnd, this has no request of the same name, so code that pairs messages by
  // name has to treat it separately.
  registry.Register<ResponseUnauthorized>();
}

}  // namespace model
