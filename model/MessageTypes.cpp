// The request and reply classes of the message catalogue, and the players they list,
// so that an outermost "_class" resolves to them. One line per class.
// (RequestMatchAction and ResponseMatchAction are listed in RecordTypes.cpp.)
#include "model/OtherPlayer.h"
#include "model/RequestAddFriend.h"
#include "model/RequestBindLogin.h"
#include "model/RequestBotMatchEnd.h"
#include "model/RequestCheckLogin.h"
#include "model/RequestClaimMail.h"
#include "model/RequestClaimNewPlayerReward.h"
#include "model/RequestExchangeCurrency.h"
#include "model/RequestFriendTableInvite.h"
#include "model/RequestGameConfig.h"
#include "model/RequestGetFriends.h"
#include "model/RequestGetRecentOpponents.h"
#include "model/RequestJoinFriendTable.h"
#include "model/RequestJoinTable.h"
#include "model/RequestLeaderboard.h"
#include "model/RequestLeaveTable.h"
#include "model/RequestLogin.h"
#include "model/RequestLoginData.h"
#include "model/RequestMatchEndWatchAd.h"
#include "model/RequestPlayerCurrencyExchanges.h"
#include "model/RequestPlayerGameData.h"
#include "model/RequestSearchPlayers.h"
#include "model/RequestSelectBoardSkin.h"
#include "model/RequestSelectPieceSkin.h"
#include "model/RequestServerStatus.h"
#include "model/RequestSetFCMToken.h"
#include "model/RequestSetName.h"
#include "model/ResponseAddFriend.h"
#include "model/ResponseBotMatchEnd.h"
#include "model/ResponseCheckLogin.h"
#include "model/ResponseClaimMail.h"
#include "model/ResponseClaimNewPlayerReward.h"
#include "model/ResponseExchangeCurrency.h"
#include "model/ResponseFriendTableInvite.h"
#include "model/ResponseGameConfig.h"
#include "model/ResponseGetFriends.h"
#include "model/ResponseGetRecentOpponents.h"
#include "model/ResponseJoinTable.h"
#include "model/ResponseLeaderboard.h"
#include "model/ResponseLeaveTable.h"
#include "model/ResponseLogin.h"
#include "model/ResponseMatchEnd.h"
#include "model/ResponseMatchEndWatchAd.h"
#include "model/ResponsePlayerCurrencyExchanges.h"
#include "model/ResponsePlayerGameData.h"
#include "model/ResponseSearchPlayers.h"
#include "model/ResponseSelectBoardSkin.h"
#include "model/ResponseSelectPieceSkin.h"
#include "model/ResponseServerStatus.h"
#include "model/ResponseSetFCMToken.h"
#include "model/ResponseSetName.h"
#include "model/ResponseUnauthorized.h"
#include "model/TypeRegistry.h"

namespace model {

void RegisterMessageTypes(TypeRegistry& registry) {
  registry.Register<OtherPlayer>();
  registry.Register<RequestAddFriend>();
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
  registry.Register<ResponseMatchEnd>();
  registry.Register<ResponseMatchEndWatchAd>();
  registry.Register<ResponsePlayerCurrencyExchanges>();
  registry.Register<ResponsePlayerGameData>();
  registry.Register<ResponseSearchPlayers>();
  registry.Register<ResponseSelectBoardSkin>();
  registry.Register<ResponseSelectPieceSkin>();
  registry.Register<ResponseServerStatus>();
  registry.Register<ResponseSetFCMToken>();
  registry.Register<ResponseSetName>();
  registry.Register<ResponseUnauthorized>();
}

}  // namespace model
