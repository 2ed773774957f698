'use strict';
// Logins: guest (the device id, with the SHA-1 hex of it as token), user name or
// e-mail address (the SHA-1 hex of the password; an address's domain compared in
// any case), and the social platforms (the provider's user id and access token; the
// stand-in provider has no server to ask, so the first login of a user id registers
// its token and later ones must bring the same). Binding adds a
// login to the current account; a check tells which account a login belongs to.

const crypto = require('crypto');
const codec = require('./codec');
const emailAddress = require('./emailAddress');
const players = require('./players');
const { Failure } = require('./tables');

const SOCIAL = new Set(['FB', 'APPLE']);
const USER_NAME = /^[A-Za-z0-9_.-]{3,32}$/;
const CLIENT_VERSION_MAX = 64;

function credentials(message) {
  const platform = typeof message.requestLoginPlatform === 'string' ? message.requestLoginPlatform : '';
  const userID = typeof message.requestLoginUserID === 'string' ? message.requestLoginUserID : '';
  const token = typeof message.requestLoginAccessToken === 'string' ? message.requestLoginAccessToken : '';
  if (!userID || !token || userID.length > 256 || token.length > 4096) throw new Failure('ERR_INVALID_PARAMS');
  if (platform === 'GUEST') {
    if (token !== codec.sha1(userID)) throw new Failure('ERR_AUTHENTICATION_FAILED');
  } else if (platform === 'USERNAME') {
    const id = USER_NAME.test(userID) ? userID : emailAddress.normalise(userID);
    if (!id || !/^[0-9a-f]{40}$/.test(token)) throw new Failure('ERR_INVALID_PARAMS');
    return { platform, userID: id, token };
  } else if (!SOCIAL.has(platform)) {
    throw new Failure('ERR_INVALID_PARAMS');
  }
  return { platform, userID, token };
}

// A user-name login id as logins are keyed; other ids as they are.
function loginID(platform, userID) {
  if (platform !== 'USERNAME' || typeof userID !== 'string' || USER_NAME.test(userID)) return userID;
  return emailAddress.normalise(userID) || userID;
}

class Accounts {
  constructor(ctx) {
    this.ctx = ctx;
  }

  // The account of a login: { player, created }. Unknown guest and social logins open
  // a new account; an unknown user name does not.
  resolve(message, now) {
    const { platform, userID, token } = credentials(message);
    const storage = this.ctx.storage;
    const found = storage.checkLogin(platform, userID, token);
    if (found.refused) throw new Failure('ERR_AUTHENTICATION_FAILED');
    if (found.playerID) {
      const player = storage.player(found.playerID);
      if (!player) throw new Failure('ERR_PLAYER_NOT_FOUND');
      return { player, created: false };
    }
    if (platform === 'USERNAME') throw new Failure('ERR_PLAYER_NOT_FOUND');
    const player = players.newPlayer(this.ctx.config, platform, now);
    storage.savePlayer(player);
    storage.saveLogin(platform, userID, player._id, token);
    return { player, created: true };
  }

  // RequestLogin: the account, brought up to date for this login.
  login(message, now) {
    const { player } = this.resolve(message, now);
    const platform = message.requestLoginPlatform;
    player.loginPlayer = { lastLoginPlatform: platform };
    player.playerLastLoginDate = codec.dateValue(now);
    players.refreshNewPlayerReward(player, now);
    this.ctx.storage.savePlayer(player);
    return player;
  }

  // RequestCheckLogin: the account a login belongs to, or none.
  check(message) {
    const { platform, userID, token } = credentials(message);
    const found = this.ctx.storage.checkLogin(platform, userID, token);
    if (found.refused) throw new Failure('ERR_AUTHENTICATION_FAILED');
    return found.playerID ? this.ctx.storage.player(found.playerID) : null;
  }

  // RequestBindLogin on a logged-in connection: adds the new login to its account.
  bind(player, existingLogin, message, now) {
    if (!player) throw new Failure('ERR_UNAUTHORIZED');
    const existing = message.requestExistingPlatform;
    if (existing !== existingLogin.platform ||
        loginID(existing, message.requestExistingUserID) !== loginID(existing, existingLogin.userID)) {
      throw new Failure('ERR_AUTHENTICATION_FAILED');
    }
    const { platform, userID, token } = credentials(message);
    const loginData = this.loginData(message.requestLoginData);
    const email = loginData && typeof loginData.requestEmailAddress === 'string' ? loginData.requestEmailAddress : null;
    const version = loginData && typeof loginData.requestClientVersion === 'string' ? loginData.requestClientVersion : null;
    if ((email && email.length > emailAddress.MAX_LENGTH) || (version && version.length > CLIENT_VERSION_MAX)) throw new Failure('ERR_INVALID_PARAMS');
    const storage = this.ctx.storage;
    const owner = storage.loginOwner(platform, userID);
    if (owner && owner !== player._id) {
      if (!message.requestUnbindPreviousPlayer) throw new Failure('ERR_PLATFORM_ALREADY_BOUND');
      const found = storage.checkLogin(platform, userID, token);
      if (found.refused) throw new Failure('ERR_AUTHENTICATION_FAILED');
      const previous = storage.player(owner);
      if (previous) {
        previous.playerLoginPlatforms = (previous.playerLoginPlatforms || []).filter((p) => p !== platform);
        storage.savePlayer(previous);
      }
    }
    storage.saveLogin(platform, userID, player._id, token);
    if (!player.playerLoginPlatforms.includes(platform)) player.playerLoginPlatforms.push(platform);
    if (email) player.playerEmailAddress = email;
    if (version !== null) player.playerClientVersion = version;
    if (!player.playerBindAccountRewardClaimDate) {
      for (const reward of this.ctx.config.configMain.configBindAccountRewards) players.grant(player, reward);
      player.playerBindAccountRewardClaimDate = codec.dateValue(now);
    }
    player.loginPlayer = { lastLoginPlatform: platform };
    players.touch(player, now);
    storage.savePlayer(player);
    return { player, login: { platform, userID } };
  }

  loginData(text) {
    if (typeof text !== 'string') return null;
    try {
      return codec.decodeJson(text);
    } catch (e) {
      throw new Failure('ERR_INVALID_PARAMS');
    }
  }
}

// A stand-in for the platform store's receipt check: a sandbox receipt is the JSON
// {"store": "Sandbox", "transactionID": "...", "productID": "<exchange id>"}.
function sandboxReceipt(text, exchangeID) {
  let receipt;
  try {
    receipt = JSON.parse(text);
  } catch (e) {
    return null;
  }
  if (!receipt || receipt.store !== 'Sandbox' || receipt.productID !== exchangeID) return null;
  if (typeof receipt.transactionID !== 'string' || !receipt.transactionID || receipt.transactionID.length > 200) return null;
  return { transactionID: crypto.createHash('sha256').update(receipt.transactionID).digest('hex') };
}

module.exports = { Accounts, sandboxReceipt, loginID };
