'use strict';
// The game configuration the server sends with every login: lobbies NORMAL, FRIEND and
// BOT, the store's exchanges (every board and piece set of the game's content, six coin
// packs, the watch-an-ad offer, the lessons' reward), the daily window with seven days
// of new-player rewards, and a two-level season tree.

const codec = require('./codec');

const CONFIG_NS = 'com.orvek.tabby.game.model.config.';
// The boards and piece sets of the game's content and how the store sells them: on its
// own (price), also among the featured offers, on sale. Desert is sold only in a bundle
// and Bengal not at all, so a new player's gallery shows owned, locked and hidden items.
// The new-player calendar gives boards and piece sets of its own (below).
const BOARDS = [
  { name: 'Forest', price: 120 }, { name: 'Crimson', price: 150, featured: true }, { name: 'Desert' },
];
const PIECE_SETS = [
  { name: 'Persian', price: 100 }, { name: 'Siamese', price: 80, featured: true, onSale: true }, { name: 'Bengal' },
];
// Featured bundles of one board and one piece set, for less than the two apart.
const BUNDLES = [{ id: 'BUNDLE_DESERT_SIAMESE', board: 'Desert', pieceSet: 'Siamese', price: 200 }];
const STARTING_BOARD = 'Forest';
const STARTING_PIECE_SET = 'Persian';
// The new-player calendar: coins, and on three days boards and piece sets that only it
// gives (neither a new player's own nor the lessons' reward).
const NEW_PLAYER_REWARD_DAYS = [
  [['COINS', null, 10]], [['COINS', null, 20]], [['PIECE_SKIN', 'Sphynx', 1]], [['COINS', null, 40]],
  [['BOARD_SKIN', 'Moonlit', 1]], [['COINS', null, 60]], [['BOARD_SKIN', 'Meadow', 1], ['PIECE_SKIN', 'Ragdoll', 1]],
];
// The platform store's product ids of the coin packs, their price in US cents, coins.
const COIN_PACKS = [
  ['iap_wk_64_coins', 99, 64], ['iap_wk_320_coins', 499, 320], ['iap_wk_640_coins', 999, 640],
  ['iap_wk_1280_coins', 1999, 1280], ['iap_wk_1920_coins', 2999, 1920], ['iap_wk_3200_coins', 4999, 3200],
];
// Coins for a finished match against the engine: what it sends names no difficulty, so
// one amount for any win (the engine lobby's winner coins) and one for a draw.
const BOT_WIN_COINS = 20;
const BOT_DRAW_COINS = 2;
const EPOCH = new Date(Date.UTC(2024, 0, 1));

const currency = (type, detail, amount, source = null) => ({
  currencyType: type, currencyTypeDetail: detail, currencySource: source, currencySourceDetail: null,
  currencyAmount: amount, capped: false, expiry: null,
});

function countdown(durationType, duration, recurType = 'NONE', recurPeriod = 1, recurCount = 1) {
  return {
    countdownStartDate: codec.dateValue(EPOCH), countdownDurationType: durationType, countdownDuration: duration,
    countdownRecurType: recurType, countdownRecurPeriod: recurPeriod, countdownRecurCount: recurCount,
  };
}

function exchange(id, categories, costType, costAmount, obtained, options = {}) {
  return {
    exchangeID: id, categories, eventType: null, triggerCountdown: null,
    triggerCooldown: options.cooldownSeconds ? countdown('SECONDS', options.cooldownSeconds) : null,
    triggerPurchaseLimit: options.limit || 0, costType, costAmount, currenciesObtained: obtained,
    adUnitPriorities: [], displayJson: options.displayJson || null,
  };
}

function lobby(type, countdownMs, winner, loser) {
  return {
    lobbyPlayerCount: 2, lobbyBoardSize: 8, lobbyID: type + '_1', lobbyType: type, lobbyNum: 1,
    lobbyDisplayID: 'lobby_' + type.toLowerCase() + '_1', lobbyRewardMinDuration: 0, lobbyRewardMinMoves: 2,
    lobbyWinnerCoinGain: winner, lobbyLoserCoinGain: loser, lobbyExpGain: 10,
    lobbyPlayerCountdownTime: countdownMs, lobbyEventType: null, lobbyMasked: false, lobbyAllowUndo: type === 'BOT',
  };
}

function season(startDate, subseasons = null) {
  return { seasonStartDate: codec.dateValue(startDate), seasonData: null, subseasons };
}

// options: { countdownMs (each player's clock), adCooldownSeconds }
function buildGameConfig(options = {}) {
  const countdownMs = options.countdownMs || 300000;
  const exchanges = {};
  const put = (x) => { exchanges[x.exchangeID] = x; };
  for (const [id, cents, coins] of COIN_PACKS) {
    put(exchange(id, ['coins', 'iap'], 'USCENTS', cents, [currency('COINS', null, coins)], { displayJson: String(coins) }));
  }
  // Not in "coins": the coin shop's packs are the exchanges of that category, and this one
  // has its own slot, found by its id.
  put(exchange('WATCH_AD_FOR_COINS', ['ads'], 'ADS_WATCHED', 1, [currency('COINS', null, 20)],
    { cooldownSeconds: options.adCooldownSeconds || 300, displayJson: '20' }));
  const skinOffer = (kind, category, item) => put(exchange(kind + '_' + item.name.toUpperCase(),
    item.featured ? [category, 'featured'] : [category], 'COINS', item.price, [currency(kind, item.name, 1)],
    { limit: 1, displayJson: JSON.stringify({ onSale: !!item.onSale }) }));
  for (const b of BOARDS.filter((x) => x.price)) skinOffer('BOARD_SKIN', 'board_skin', b);
  for (const p of PIECE_SETS.filter((x) => x.price)) skinOffer('PIECE_SKIN', 'piece_skin', p);
  for (const x of BUNDLES) {
    put(exchange(x.id, ['featured', 'bundle'], 'COINS', x.price,
      [currency('BOARD_SKIN', x.board, 1), currency('PIECE_SKIN', x.pieceSet, 1)], { limit: 1, displayJson: '{"onSale": true}' }));
  }
  put(exchange('TUTORIAL_REWARD', ['reward'], 'COINS', 0,
    [currency('BOARD_SKIN', 'Crimson', 1), currency('PIECE_SKIN', 'Siamese', 1)], { limit: 1 }));

  const newPlayerRewards = {};
  NEW_PLAYER_REWARD_DAYS.forEach((rewards, i) => {
    newPlayerRewards[String(i + 1)] = rewards.map(([type, detail, amount]) => currency(type, detail, amount, 'NEW_PLAYER_REWARD'));
  });

  const lobbies = { NORMAL: lobby('NORMAL', countdownMs, 20, 5), FRIEND: lobby('FRIEND', countdownMs, 10, 2), BOT: lobby('BOT', countdownMs, BOT_WIN_COINS, 0) };
  const lobbyMap = {};
  const lobbyByID = {};
  for (const [type, l] of Object.entries(lobbies)) {
    lobbyMap[type] = { 1: l };
    lobbyByID[l.lobbyID] = { item1: type, item2: 1 };
  }
  const day = 86400000;
  return {
    configMain: {
      _id: CONFIG_NS + 'ConfigMain', configVersion: 1, configCohort: 0,
      configDailyCountdown: countdown('DAYS', 1, 'DAILY', 1, 0),
      configNewPlayerRewards: newPlayerRewards,
      configBindAccountRewards: [currency('PIECE_SKIN', 'Siamese', 1, 'FREE_GIFT'), currency('COINS', null, 50, 'FREE_GIFT')],
    },
    configLobby: { _id: CONFIG_NS + 'ConfigLobby', configTournamentMinLevel: 10, configLobbyMap: lobbyMap, configLobbyByID: lobbyByID },
    configCurrency: {
      _id: CONFIG_NS + 'ConfigCurrency', configStartingCoins: 100, configRenameCoinCost: 4,
      configDisplayShop: true, configDisplayIAP: true, configCurrencyExchanges: exchanges,
    },
    configLevel: {
      _id: CONFIG_NS + 'ConfigLevel',
      configLevelProperties: { 1: { level: 1, expToLevel: 100 }, 2: { level: 2, expToLevel: 250 }, 3: { level: 3, expToLevel: 500 } },
    },
    configEvent: { _id: CONFIG_NS + 'ConfigEvent', configEvents: {} },
    configLeaderboard: { _id: CONFIG_NS + 'ConfigLeaderboard', configLeaderboardRankRewards: {}, configLeaderboardScoreRewards: {} },
    seasonCounter: {
      _id: 'com.orvek.common.model.config.SeasonCounter',
      seasons: {
        MONTHLY: {
          1: season(EPOCH, { WEEKLY: { 1: season(EPOCH), 2: season(new Date(EPOCH.getTime() + 7 * day)) } }),
          2: null,
        },
      },
    },
  };
}

// The daily window (start, end) that holds `now`, by the configuration's countdown.
function dailyWindow(now) {
  const day = 86400000;
  const start = EPOCH.getTime() + Math.floor((now.getTime() - EPOCH.getTime()) / day) * day;
  return { start, end: start + day };
}

module.exports = {
  buildGameConfig, dailyWindow, currency, BOT_DRAW_COINS, STARTING_BOARD, STARTING_PIECE_SET,
};
