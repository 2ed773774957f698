'use strict';
// The requests about one's own account: renaming, friends and player search, the store's
// exchanges and their purchase, new-player rewards, and doubling a match's coins after
// an ad. Each returns the reply's own fields or throws a Failure with the status.

const codec = require('./codec');
const players = require('./players');
const { currency } = require('./gameConfig');
const { Failure } = require('./tables');
const { sandboxReceipt } = require('./accounts');

const NAME_MAX = 16;
const SEARCH_LIMIT = 20;
// A small stand-in list; a real server would use a maintained one.
const PROFANITY = ['damn', 'hell', 'crap', 'shit', 'fuck', 'bitch'];

class PlayerRequests {
  // ctx: { storage, config, isOnline(playerID) }
  constructor(ctx) {
    this.ctx = ctx;
  }

  setName(player, message, now) {
    const name = message.requestPlayerName;
    if (typeof name !== 'string' || name.length === 0) throw new Failure('ERR_INVALID_PARAMS');
    if (!player.playerCanRename) throw new Failure('ERR_CANNOT_RENAME');
    if (!/^[A-Za-z0-9]+$/.test(name)) throw new Failure('ERR_NAME_NOT_ALPHANUMERIC');
    if (name.length > NAME_MAX) throw new Failure('ERR_NAME_TOO_LONG');
    if (PROFANITY.some((word) => name.toLowerCase().includes(word))) throw new Failure('ERR_NAME_CONTAINS_PROFANITY');
    if (name === player.playerName) throw new Failure('ERR_NAME_UNCHANGED');
    if (!player.playerFreeRename) {
      const cost = this.ctx.config.configCurrency.configRenameCoinCost;
      if (player.playerCoins < cost) throw new Failure('ERR_NOT_ENOUGH_COINS');
      players.addCoins(player, -cost);
    }
    player.playerName = name;
    player.playerBaseName = name;
    player.playerDefaultName = false;
    player.playerFreeRename = false;
    players.touch(player, now);
    this.ctx.storage.savePlayer(player);
    return { responsePlayer: player };
  }

  others(ids) {
    return (ids || []).map((id) => this.ctx.storage.player(id)).filter(Boolean)
      .map((p) => players.otherPlayer(p, this.ctx.isOnline(p._id)));
  }

  friends(player) { return { responseFriends: this.others(player.playerFriends) }; }
  recentOpponents(player) { return { responseOpponents: this.others(player.playerRecentOpponents) }; }

  search(player, message) {
    const text = message.requestNameSearch;
    if (typeof text !== 'string' || text.trim().length === 0 || text.length > 64 || /[\u0000-\u001f\u007f]/.test(text)) {
      throw new Failure('ERR_INVALID_PARAMS');
    }
    const found = this.ctx.storage.searchPlayers(text.trim(), player._id, SEARCH_LIMIT);
    return { responsePlayers: found.map((p) => players.otherPlayer(p, this.ctx.isOnline(p._id))) };
  }

  // Friendship goes both ways, so either side can invite the other to a table.
  addFriend(player, message, now) {
    const id = message.requestFriendID;
    if (typeof id !== 'string' || id === player._id) throw new Failure('ERR_INVALID_PARAMS');
    const friend = this.ctx.storage.player(id);
    if (!friend) throw new Failure('ERR_FRIEND_ID_NOT_FOUND');
    if (player.playerFriends.includes(id)) throw new Failure('ERR_ALREADY_FRIENDS');
    player.playerFriends.push(id);
    if (!friend.playerFriends.includes(player._id)) friend.playerFriends.push(player._id);
    players.touch(player, now);
    this.ctx.storage.savePlayer(player);
    this.ctx.storage.savePlayer(friend);
    return { responsePlayer: player, responseFriend: players.otherPlayer(friend, this.ctx.isOnline(id)) };
  }

  exchanges() { return this.ctx.config.configCurrency.configCurrencyExchanges; }

  // How the player stands with one offer: purchases left (-1: no limit), owned (it gives
  // skins and the player has them all, as the client reads it), cooldown end.
  standing(player, exchange, now) {
    const bought = (player.playerTimeLimitedExchangePurchases || {})[exchange.exchangeID];
    const purchased = bought ? bought.purchased : 0;
    const limit = exchange.triggerPurchaseLimit;
    const remaining = limit > 0 ? Math.max(0, limit - purchased) : -1;
    const skins = exchange.currenciesObtained.filter((c) => c.currencyType === 'BOARD_SKIN' || c.currencyType === 'PIECE_SKIN');
    const owned = skins.length > 0 && skins.every((c) => (c.currencyType === 'BOARD_SKIN'
      ? players.ownsBoard(player, c.currencyTypeDetail) : players.ownsPieceSet(player, c.currencyTypeDetail)));
    let cooldownEnd = null;
    const cooldown = exchange.triggerCooldown;
    if (bought && cooldown && cooldown.countdownDurationType === 'SECONDS') {
      const end = players.dateMillis(bought.lastPurchase) + cooldown.countdownDuration * 1000;
      if (end > now.getTime()) cooldownEnd = end;
    }
    return { remaining, owned, cooldownEnd };
  }

  playerExchanges(player, message, now) {
    const available = [];
    const cooling = [];
    for (const exchange of Object.values(this.exchanges())) {
      const s = this.standing(player, exchange, now);
      // Offers of what the player owns stay listed, so that the store can mark them owned.
      if (s.remaining === 0 && !s.owned) continue;
      const entry = { exchange, purchaseRemaining: s.remaining, expiry: null, cooldown: s.cooldownEnd ? codec.dateValue(new Date(s.cooldownEnd)) : null };
      (s.cooldownEnd ? cooling : available).push(entry);
    }
    return { responsePlayerExchanges: available, responsePlayerExchangesOnCooldown: cooling };
  }

  exchange(player, message, now) {
    const id = message.requestExchangeID;
    const exchange = typeof id === 'string' && Object.hasOwn(this.exchanges(), id) ? this.exchanges()[id] : undefined;
    if (!exchange) throw new Failure('ERR_EXCHANGE_NOT_FOUND');
    const s = this.standing(player, exchange, now);
    if (s.owned) throw new Failure('ERR_SKIN_ALREADY_OWNED');
    if (s.remaining === 0) throw new Failure('ERR_EXCHANGE_SOLD_OUT');
    if (s.cooldownEnd) throw new Failure('ERR_EXCHANGE_NOT_QUALIFIED');
    const receiptText = message.requestIAPReceipt;
    const storage = this.ctx.storage;
    if (exchange.costType === 'USCENTS') {
      if (typeof receiptText !== 'string' || !receiptText) throw new Failure('ERR_EXCHANGE_INVALID_IAP_RECEIPT');
      const receipt = sandboxReceipt(receiptText, exchange.exchangeID);
      if (!receipt) throw new Failure('ERR_EXCHANGE_INVALID_IAP_RECEIPT');
      if (storage.receiptUsed(receipt.transactionID)) throw new Failure('ERR_EXCHANGE_DUPLICATE_IAP_RECEIPT');
      storage.useReceipt(receipt.transactionID, player._id, exchange.exchangeID);
      player.playerTotalTopupUSCents += exchange.costAmount;
      player.playerTotalTopupCount += 1;
      player.playerFirstTopupDate = player.playerFirstTopupDate || codec.dateValue(now);
      player.playerLastTopupDate = codec.dateValue(now);
    } else if (receiptText) {
      throw new Failure('ERR_EXCHANGE_NOT_IAP');
    } else if (exchange.costType === 'ADS_WATCHED') {
      player.playerAdsWatched += 1;
    } else {
      if (player.playerCoins < exchange.costAmount) throw new Failure('ERR_NOT_ENOUGH_COINS');
      players.addCoins(player, -exchange.costAmount);
    }
    const source = exchange.costType === 'USCENTS' ? 'TOPUP' : exchange.costType === 'ADS_WATCHED' ? 'WATCH_AD' : 'CURRENCY_EXCHANGE';
    const obtained = exchange.currenciesObtained.map((c) => currency(c.currencyType, c.currencyTypeDetail, c.currencyAmount, source));
    for (const c of obtained) players.grant(player, c);
    const purchases = player.playerTimeLimitedExchangePurchases;
    const bought = purchases[exchange.exchangeID] || { purchased: 0, lastPurchase: null };
    purchases[exchange.exchangeID] = { purchased: bought.purchased + 1, lastPurchase: codec.dateValue(now) };
    players.touch(player, now);
    storage.savePlayer(player);
    return { responsePlayer: player, responseObtainedCurrencies: obtained };
  }

  claimNewPlayerReward(player, message, now) {
    players.refreshNewPlayerReward(player, now);
    if (!player.playerCanClaimNewPlayerReward) throw new Failure('ERR_NO_REWARDS');
    const day = (player.playerNewPlayerRewardsClaimed || 0) + 1;
    const rewards = (this.ctx.config.configMain.configNewPlayerRewards[String(day)] || [])
      .map((c) => currency(c.currencyType, c.currencyTypeDetail, c.currencyAmount, 'NEW_PLAYER_REWARD'));
    for (const c of rewards) players.grant(player, c);
    player.playerNewPlayerRewardsClaimed = day;
    player.playerNewPlayerRewardClaimDate = codec.dateValue(now);
    players.refreshNewPlayerReward(player, now);
    players.touch(player, now);
    this.ctx.storage.savePlayer(player);
    return { responsePlayer: player, responseClaimedRewards: rewards };
  }

  // The coins of a finished match once more, after an ad; once per match.
  matchEndWatchAd(player, message, now) {
    const id = message.requestMatchID;
    const reward = typeof id === 'string' ? this.ctx.storage.matchReward(id, player._id) : null;
    if (!reward) throw new Failure('ERR_MATCH_NOT_FOUND');
    if (reward.ad_claimed || reward.coins <= 0) throw new Failure('ERR_NO_REWARDS');
    const gained = currency('COINS', null, reward.coins, 'WATCH_AD');
    players.grant(player, gained);
    player.playerAdsWatched += 1;
    players.touch(player, now);
    this.ctx.storage.saveMatchReward(id, player._id, reward.coins, true);
    this.ctx.storage.savePlayer(player);
    return { responsePlayer: player, responseReward: gained };
  }
}

module.exports = { PlayerRequests };
