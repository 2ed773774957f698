'use strict';
// The game's replies for the peer: server status (normal or maintenance), logins
// (guest: the access token must be the SHA-1 hex of the user id; username: the SHA-1
// hex of the password given to the account), a login that carries a running table and
// match, authorisation per connection, and the reply fields of the catalogue's
// requests. peer.js asks fieldsFor() before answering and hands "game*" commands here.
//
// Commands:
//   {"cmd":"gameMaintenance","on":true}
//   {"cmd":"gameAccount","username":"u","password":"p"}
//   {"cmd":"gameRunningMatch","table":{...},"match":{...}}   (null to clear)
//   {"cmd":"gameReplyFields","requestClass":"...","fields":{...}}
//   {"cmd":"gameRequireLogin","on":false}
//   {"cmd":"gamePlayerExtra","fields":{...}}   merged into every player sent
//   {"cmd":"gameForget"}   forgets every authorised connection (a restarted server)

const crypto = require('crypto');

function createGame(codec, say) {
  const state = {
    maintenance: false,
    accounts: {},        // username -> SHA-1 hex of its password
    runningTable: null,
    runningMatch: null,
    replyFields: {},     // request _class -> reply fields
    requireLogin: true,
    authorized: new Set(),
    players: {},         // login key -> player id
    playerExtra: {},     // fields added to every player sent
  };
  const sha1 = (text) => crypto.createHash('sha1').update(text, 'utf8').digest('hex');
  const shortClass = (name) => String(name || '').split('.').pop();

  function playerFor(platform, userID) {
    const key = platform + ':' + userID;
    if (!state.players[key]) state.players[key] = 'player-' + (Object.keys(state.players).length + 1);
    return Object.assign({
      _id: state.players[key],
      loginPlayer: { lastLoginPlatform: platform },
      playerBaseName: 'Cat' + state.players[key].split('-')[1],
      playerCanClaimNewPlayerReward: true,
    }, state.playerExtra);
  }

  function login(message, socket) {
    const platform = message.requestLoginPlatform;
    const userID = message.requestLoginUserID || '';
    const token = message.requestLoginAccessToken || '';
    let ok = false;
    if (platform === 'GUEST') ok = userID.length > 0 && token === sha1(userID);
    else if (platform === 'USERNAME') ok = state.accounts[userID] !== undefined && state.accounts[userID] === token;
    say({ event: 'login', sid: socket.id, platform, ok });
    if (!ok) return { responseStatus: 'ERR_INVALID_LOGIN' };
    state.authorized.add(socket.id);
    const player = playerFor(platform, userID);
    const fields = {
      responsePlayerID: player._id,
      responsePlayerData: codec.compressText(JSON.stringify(player)),
      responseGameConfigData: codec.compressText(JSON.stringify({})),
    };
    if (state.runningTable) fields.responseReconnectTableData = codec.compressText(JSON.stringify(state.runningTable));
    if (state.runningMatch) fields.responseReconnectMatchData = codec.compressText(JSON.stringify(state.runningMatch));
    return fields;
  }

  // Fields merged into the reply of `message`, or null to leave the peer's default.
  function fieldsFor(eventName, message, socket) {
    const name = shortClass(message._class);
    if (name === 'RequestServerStatus') {
      if (state.maintenance) return { responseStatus: 'ERR_SERVER_MAINTENANCE', responseServerMaintenance: true };
      return Object.assign({ responseServerMaintenance: false, responseConfigServerStatus: { version: 1 } },
        state.replyFields[message._class] || {});
    }
    if (name === 'RequestLogin') return login(message, socket);
    if (eventName === 'requestMessage' && state.requireLogin && !state.authorized.has(socket.id)) {
      say({ event: 'unauthorized', sid: socket.id, class: message._class });
      return { _class: 'com.orvek.game.model.response.ResponseUnauthorized', responseStatus: 'ERR_UNAUTHORIZED' };
    }
    say({ event: 'gameRequest', sid: socket.id, class: message._class, message });
    return state.replyFields[message._class] || {};
  }

  function command(cmd) {
    switch (cmd.cmd) {
      case 'gameMaintenance': state.maintenance = !!cmd.on; break;
      case 'gameAccount': state.accounts[cmd.username] = sha1(cmd.password); break;
      case 'gameRunningMatch': state.runningTable = cmd.table || null; state.runningMatch = cmd.match || null; break;
      case 'gameReplyFields': state.replyFields[cmd.requestClass] = cmd.fields || {}; break;
      case 'gameRequireLogin': state.requireLogin = !!cmd.on; break;
      case 'gamePlayerExtra': state.playerExtra = cmd.fields || {}; break;
      case 'gameForget': state.authorized.clear(); break;
      default: return null;
    }
    return {};
  }

  return { fieldsFor, command, state };
}

module.exports = { createGame };
