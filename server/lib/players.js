'use strict';
// Player records: a new account's defaults, the daily-reward flag, and the views sent
// to the owner and to others (another player sees only id, name, update time, online).

const crypto = require('crypto');
const codec = require('./codec');
const { dailyWindow, STARTING_BOARD, STARTING_PIECE_SET } = require('./gameConfig');

const DAYS_OF_NEW_PLAYER_REWARDS = 7;

function newPlayer(config, platform, now) {
  const id = crypto.randomUUID();
  const name = 'Cat' + String(crypto.randomInt(10000)).padStart(4, '0');
  const date = codec.dateValue(now);
  const coins = config.configCurrency.configStartingCoins;
  return {
    _id: id, playerStaff: false, loginPlayer: { lastLoginPlatform: platform }, playerLoginPlatforms: [platform],
    playerCohort: 0, playerRetentionDay: 0, playerCreatedDate: date, playerLastLoginDate: date, playerUpdatedDate: date,
    playerTableID: null, playerFCMToken: null, playerClientVersion: null, playerLanguage: null, playerEmailAddress: null,
    playerSecret: null, playerCanRename: true, playerFreeRename: true, playerDefaultName: true,
    playerName: name, playerBaseName: name, playerAvatar: 'default', playerFBPicture: null, playerUnlockedAvatars: ['default'],
    playerLocalTimeOffset: 0, playerLocalTimeOffsetUpdated: null, playerFirstTopupDate: null, playerLastTopupDate: null,
    playerTotalTopupUSCents: 0, playerTotalTopupCount: 0, playerAdsWatched: 0,
    playerShowInterstitialAds: false, playerShowBannerAds: false,
    playerCoins: coins, playerHighestCoins: coins, playerGems: 0, playerHighestGems: 0, playerCashGems: 0,
    playerExp: 0, playerExpToLevel: 100, playerLevel: 1, playerMails: {},
    playerMatchStats: { matchesPlayed: 0, matchesWon: 0, matchesLost: 0, matchesDrawn: 0 },
    playerUnlockedBoardSkins: [STARTING_BOARD], playerSelectedBoardSkin: STARTING_BOARD,
    playerUnlockedPieceSkins: [STARTING_PIECE_SET], playerSelectedPieceSkin: STARTING_PIECE_SET,
    playerTimeLimitedExchangePurchases: {}, playerCanClaimNewPlayerReward: true,
    playerNewPlayerRewardsClaimed: 0, playerNewPlayerRewardClaimDate: null, playerBindAccountRewardClaimDate: null,
    playerFriends: [], playerRecentOpponents: [],
  };
}

function touch(player, now) {
  player.playerUpdatedDate = codec.dateValue(now);
}

function addCoins(player, amount) {
  player.playerCoins = Math.max(0, (player.playerCoins || 0) + amount);
  player.playerHighestCoins = Math.max(player.playerHighestCoins || 0, player.playerCoins);
}

const owns = (list, name) => (list || []).some((n) => String(n).toLowerCase() === String(name).toLowerCase());
const ownsBoard = (player, name) => owns(player.playerUnlockedBoardSkins, name);
const ownsPieceSet = (player, name) => owns(player.playerUnlockedPieceSkins, name);

// Adds what a GameCurrency gives: coins, or a board or piece set.
function grant(player, c) {
  if (c.currencyType === 'COINS') addCoins(player, c.currencyAmount);
  else if (c.currencyType === 'BOARD_SKIN' && !ownsBoard(player, c.currencyTypeDetail)) player.playerUnlockedBoardSkins.push(c.currencyTypeDetail);
  else if (c.currencyType === 'PIECE_SKIN' && !ownsPieceSet(player, c.currencyTypeDetail)) player.playerUnlockedPieceSkins.push(c.currencyTypeDetail);
}

function dateMillis(value) {
  return value && value.$date ? Date.parse(value.$date.replace(/([+-]\d\d)(\d\d)$/, '$1:$2')) : NaN;
}

// Whether a new-player reward can be claimed now: days are left and none was claimed
// in the current daily window.
function refreshNewPlayerReward(player, now) {
  const claimed = player.playerNewPlayerRewardsClaimed || 0;
  const last = dateMillis(player.playerNewPlayerRewardClaimDate);
  player.playerCanClaimNewPlayerReward = claimed < DAYS_OF_NEW_PLAYER_REWARDS && (Number.isNaN(last) || last < dailyWindow(now).start);
}

// The record as others see it at a shared table: only what a table shows of a player.
const PUBLIC_FIELDS = [
  '_id', 'playerName', 'playerAvatar', 'playerFBPicture', 'playerLevel', 'playerSelectedBoardSkin', 'playerSelectedPieceSkin',
  'playerMatchStats', 'playerUpdatedDate',
];
function publicPlayer(player) {
  return Object.fromEntries(PUBLIC_FIELDS.map((key) => [key, player[key] === undefined ? null : player[key]]));
}

function otherPlayer(player, online) {
  return { _id: player._id, playerName: player.playerName, playerUpdatedDate: player.playerUpdatedDate, online: !!online };
}

module.exports = {
  newPlayer, touch, addCoins, grant, ownsBoard, ownsPieceSet, refreshNewPlayerReward, publicPlayer, otherPlayer, dateMillis,
};
