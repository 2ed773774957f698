'use strict';
// The game server on Socket.IO 2 (websocket only): requests arrive on
// "requestServerStatus", "requestLogin" and "requestMessage" as signed packets
// (signature over the message text with the socket id as prefix); replies go out on
// "responseMessage", a login's on "responseLogin". A connection is authorised by its
// own login; every request's writes are one transaction, and pushes to other players
// are sent only once it has been written, and its reply is written inside it, so a
// reply that cannot be built undoes the request. The log names classes, statuses and
// ids (a client's text escaped and cut), never a token, password, e-mail or receipt.

const http = require('http');
const crypto = require('crypto');
const socketio = require('socket.io');
const codec = require('./codec');
const players = require('./players');
const { Storage } = require('./storage');
const { buildGameConfig } = require('./gameConfig');
const { Tables, Failure } = require('./tables');
const { Accounts, loginID } = require('./accounts');
const { PlayerRequests } = require('./playerRequests');
const { BotMatches } = require('./botMatches');
const { outsideText } = require('./outsideText');
const { LoginGuard } = require('./loginGuard');
const { InviteLimit } = require('./inviteLimit');

const GAME_REQUEST = 'com.orvek.game.model.request.';
const GAME_RESPONSE = 'com.orvek.game.model.response.';
const TABBY_REQUEST = 'com.orvek.tabby.game.model.request.';
const TABBY_RESPONSE = 'com.orvek.tabby.game.model.response.';
const BASE_KEYS = new Set(['_class', 'responseID', 'requestID', 'responseStatus', 'responseServerTime']);
const MAX_PACKET = 256 * 1024;
// Before its login a connection is sent nothing but a status and a login, both small.
const MAX_PACKET_BEFORE_LOGIN = 16 * 1024;
const MAX_INFLATED_BEFORE_LOGIN = 64 * 1024;
const CHECKPOINT_MS = 60000;
// The refusals of a login that count as a guess.
const GUESS_FAILURES = new Set(['ERR_AUTHENTICATION_FAILED', 'ERR_PLAYER_NOT_FOUND']);

function replyClass(shortName) {
  const game = ['ResponseServerStatus', 'ResponseCheckLogin', 'ResponseLogin', 'ResponseUnauthorized'];
  return (game.includes(shortName) ? GAME_RESPONSE : TABBY_RESPONSE) + shortName;
}

// A reply: "_class", its own fields in order, then the base fields.
function buildReply(shortName, fields, status, requestID) {
  const reply = { _class: replyClass(shortName) };
  for (const [key, value] of Object.entries(fields || {})) if (!BASE_KEYS.has(key)) reply[key] = value;
  reply.responseID = crypto.randomUUID();
  reply.requestID = requestID == null ? null : requestID;
  reply.responseStatus = status;
  reply.responseServerTime = codec.dateValue(new Date());
  return reply;
}

class GameServer {
  // options: { dataDir, countdownMs, adCooldownSeconds, maintenance, log(line), checkpointMs,
  //   clock() (milliseconds now, for the limits on guesses and invitations and the accounts'
  //   calendar), clockAheadMs (that calendar runs this far ahead) }
  constructor(options) {
    const clock = options.clock || Date.now;
    this.loginGuard = new LoginGuard(clock);
    this.log = options.log || (() => {});
    // The date requests are handled at: daily rewards and the accounts' dates follow it,
    // turn clocks and reply times keep to the real clock.
    const ahead = options.clockAheadMs || 0;
    this.now = () => new Date(clock() + ahead);
    this.maintenance = !!options.maintenance;
    this.config = buildGameConfig(options);
    this.storage = new Storage(options.dataDir);
    this.checkpoints = setInterval(() => this.checkpoint(), options.checkpointMs || CHECKPOINT_MS);
    this.checkpoints.unref();
    this.sessions = new Map();  // socket id -> { socket, playerID, login }
    this.online = new Map();    // player id -> socket id
    const ctx = {
      storage: this.storage,
      config: this.config,
      log: this.log,
      isOnline: (id) => this.online.has(id),
      inviteLimit: new InviteLimit(clock),
      push: (playerID, shortName, fields) => this.push(playerID, shortName, fields),
    };
    this.tables = new Tables(ctx);
    this.accounts = new Accounts(ctx);
    this.playerRequests = new PlayerRequests(ctx);
    this.botMatches = new BotMatches(ctx);
    this.http = http.createServer((req, res) => { res.writeHead(404); res.end(); });
    this.io = socketio(this.http, {
      transports: ['websocket'], serveClient: false, pingInterval: 10000, pingTimeout: 5000, maxHttpBufferSize: MAX_PACKET,
    });
    this.io.on('connection', (socket) => this.onConnection(socket));
  }

  listen(port, host) {
    return new Promise((resolve, reject) => {
      this.http.once('error', reject);
      this.http.listen(port, host, () => resolve(this.http.address()));
    });
  }

  checkpoint() {
    try {
      this.storage.checkpoint();
    } catch (e) {
      this.log(`checkpoint failed: ${e.message}`);
    }
  }

  close() {
    return new Promise((resolve) => {
      clearInterval(this.checkpoints);
      this.tables.close();
      this.io.close();
      this.http.close(() => {
        this.storage.close();
        resolve();
      });
    });
  }

  push(playerID, shortName, fields) {
    const socket = this.socketOf(playerID);
    if (socket) socket.emit('responseMessage', codec.buildResponsePacket(buildReply(shortName, fields, 'SUCCESS', null)));
  }

  socketOf(playerID) {
    const socketID = this.online.get(playerID);
    const session = socketID && this.sessions.get(socketID);
    return session ? session.socket : null;
  }

  onConnection(socket) {
    const session = { socket, playerID: null, login: null };
    this.sessions.set(socket.id, session);
    socket.on('disconnect', () => {
      this.sessions.delete(socket.id);
      if (session.playerID && this.online.get(session.playerID) === socket.id) this.online.delete(session.playerID);
    });
    for (const eventName of ['requestServerStatus', 'requestLogin', 'requestMessage']) {
      socket.on(eventName, (text) => {
        try {
          this.onRequest(session, eventName, text);
        } catch (e) {
          this.log(`${socket.id} ${eventName} failed: ${outsideText(e.message)}`);
        }
      });
    }
  }

  onRequest(session, eventName, text) {
    const socket = session.socket;
    const loggedIn = !!session.playerID;
    let request;
    try {
      if (typeof text !== 'string' || text.length > (loggedIn ? MAX_PACKET : MAX_PACKET_BEFORE_LOGIN)) throw new Error('not a packet text');
      request = codec.readRequestPacket(text, socket.id, loggedIn ? codec.MAX_INFLATED : MAX_INFLATED_BEFORE_LOGIN);
      if (!request.message || typeof request.message !== 'object' || typeof request.message._class !== 'string') {
        throw new Error('no message');
      }
    } catch (e) {
      // The parser's message may quote the text, and the text may hold a token.
      this.log(`${socket.id} ${eventName} malformed packet dropped`);
      return;
    }
    const message = request.message;
    const requestID = typeof message.requestID === 'string' ? message.requestID : null;
    const shortName = outsideText(message._class.split('.').pop(), 80);
    const logReply = (replyShort, status) => this.log(`${socket.id} ${session.playerID || '-'} ${shortName} -> ${replyShort} ${status}`);
    const send = (event, replyShort, status, fields) => {
      let packet;
      try {
        packet = codec.buildResponsePacket(buildReply(replyShort, fields, status, requestID));
      } catch (e) {
        this.log(`${socket.id} ${shortName} reply ${replyShort} ${status} not built: ${outsideText(e.message)}`);
        status = 'ERR_PROCESSING_ERROR';
        packet = codec.buildResponsePacket(buildReply(replyShort, {}, status, requestID));
      }
      socket.emit(event, packet);
      logReply(replyShort, status);
    };
    if (!request.signatureValid || request.packet.requestID !== requestID) {
      send('responseMessage', 'ResponseUnauthorized', 'ERR_AUTHENTICATION_FAILED', {});
      return;
    }
    if (this.maintenance) {
      send('responseMessage', shortName === 'RequestServerStatus' ? 'ResponseServerStatus' : 'ResponseUnauthorized', 'ERR_SERVER_MAINTENANCE',
        shortName === 'RequestServerStatus' ? { responseServerMaintenance: true, responseConfigServerStatus: this.serverStatus() } : {});
      return;
    }
    const route = this.route(eventName, message._class);
    if (!route) {
      const known = /^Request[A-Za-z0-9]{1,64}$/.test(shortName);
      send('responseMessage', known ? shortName.replace(/^Request/, 'Response') : 'ResponseUnauthorized', 'ERR_PROCESSOR_NOT_FOUND', {});
      return;
    }
    if (route.authorised && !session.playerID) {
      send('responseMessage', 'ResponseUnauthorized', 'ERR_UNAUTHORIZED', {});
      return;
    }
    const event = route.event || 'responseMessage';
    let reply;
    this.tables.begin();
    try {
      reply = this.storage.transaction(() => {
        const outcome = route.run(session, message, requestID, this.now());
        const replyShort = outcome.cls || route.reply;
        const packet = codec.buildResponsePacket(buildReply(replyShort, outcome.fields, 'SUCCESS', requestID));
        return { replyShort, after: outcome.after, shareWith: outcome.shareWith || [], packet };
      });
    } catch (e) {
      // Refusals are decided before anything changes; an unexpected error may have left
      // the tables this request looked at half-changed in memory, while storage was
      // rolled back: those are read back from there.
      if (e instanceof Failure) {
        send(event, route.reply, e.status, e.fields);
        return;
      }
      this.tables.rollback();
      this.log(`${socket.id} ${shortName} failed: ${outsideText(e.message)}`);
      send(event, route.reply, 'ERR_PROCESSING_ERROR', {});
      return;
    }
    socket.emit(event, reply.packet);
    logReply(reply.replyShort, 'SUCCESS');
    for (const id of reply.shareWith) {
      const other = this.socketOf(id);
      if (other) other.emit('responseMessage', reply.packet);
    }
    if (reply.after) reply.after();
  }

  serverStatus() {
    return {
      _id: 'com.orvek.game.model.config.ConfigServerStatus', configServerTimezoneOffset: 0,
      configMinClientVersions: {}, configMaintenanceMessage: this.maintenance ? 'The server is under maintenance.' : null,
      configLocMaintenanceMessage: {}, configMaintenanceEndDate: codec.dateValue(new Date()),
    };
  }

  // The handler of a request class on its event.
  route(eventName, className) {
    const tabby = (name) => className === TABBY_REQUEST + name;
    const game = (name) => className === GAME_REQUEST + name;
    const withPlayer = (reply, fn) => ({
      authorised: true, reply,
      run: (session, message, requestID, now) => {
        const player = this.storage.player(session.playerID);
        if (!player) throw new Failure('ERR_PLAYER_NOT_FOUND');
        return { fields: fn(player, message, now, requestID) };
      },
    });
    if (eventName === 'requestServerStatus') {
      return game('RequestServerStatus') ? { reply: 'ResponseServerStatus', run: () => ({ fields: { responseServerMaintenance: false, responseConfigServerStatus: this.serverStatus() } }) } : null;
    }
    if (eventName === 'requestLogin') {
      if (game('RequestLogin')) return { reply: 'ResponseLogin', event: 'responseLogin', run: (s, m, id, now) => this.guarded(s, m, () => this.login(s, m, now)) };
      if (game('RequestBindLogin')) return { reply: 'ResponseLogin', event: 'responseLogin', run: (s, m, id, now) => this.guarded(s, m, () => this.bind(s, m, now)) };
      if (game('RequestCheckLogin')) {
        return {
          reply: 'ResponseCheckLogin',
          run: (s, m) => this.guarded(s, m, () => {
            const p = this.accounts.check(m);
            return { fields: { responsePlayerData: p ? codec.encodeJson(p) : null } };
          }),
        };
      }
      return null;
    }
    const pr = this.playerRequests;
    const t = this.tables;
    const table = (reply, fn) => ({
      authorised: true, reply,
      run: (session, message, requestID) => {
        const player = this.storage.player(session.playerID);
        if (!player) throw new Failure('ERR_PLAYER_NOT_FOUND');
        return fn(player, message, requestID);
      },
    });
    const withTableState = (result) => {
      const state = result.state;
      return { cls: result.cls, fields: result.fields, shareWith: result.shareWith, after: () => this.tables.flush(state) };
    };
    const byClass = {
      RequestSetName: () => withPlayer('ResponseSetName', (p, m, now) => pr.setName(p, m, now)),
      RequestGetFriends: () => withPlayer('ResponseGetFriends', (p) => pr.friends(p)),
      RequestGetRecentOpponents: () => withPlayer('ResponseGetRecentOpponents', (p) => pr.recentOpponents(p)),
      RequestSearchPlayers: () => withPlayer('ResponseSearchPlayers', (p, m) => pr.search(p, m)),
      RequestAddFriend: () => withPlayer('ResponseAddFriend', (p, m, now) => pr.addFriend(p, m, now)),
      RequestPlayerGameData: () => withPlayer('ResponsePlayerGameData', (p) => {
        const state = t.seatOf(p);
        return { responsePlayer: p, responseTable: state ? state.table : null, responseMatch: state ? state.match : null };
      }),
      RequestPlayerCurrencyExchanges: () => withPlayer('ResponsePlayerCurrencyExchanges', (p, m, now) => pr.playerExchanges(p, m, now)),
      RequestExchangeCurrency: () => withPlayer('ResponseExchangeCurrency', (p, m, now) => pr.exchange(p, m, now)),
      RequestClaimNewPlayerReward: () => withPlayer('ResponseClaimNewPlayerReward', (p, m, now) => pr.claimNewPlayerReward(p, m, now)),
      RequestMatchEndWatchAd: () => withPlayer('ResponseMatchEndWatchAd', (p, m, now) => pr.matchEndWatchAd(p, m, now)),
      RequestBotMatchEnd: () => withPlayer('ResponseBotMatchEnd', (p, m, now) => {
        const fields = this.botMatches.end(p, m, now);
        players.touch(p, now);
        this.storage.savePlayer(p);
        return fields;
      }),
      RequestJoinTable: () => table('ResponseJoinTable', (p, m) => {
        const fields = t.join(p, m);
        return withTableState({ fields, state: t.seatOf(p) });
      }),
      RequestJoinFriendTable: () => table('ResponseJoinTable', (p, m) => {
        const fields = t.joinFriend(p, m);
        return withTableState({ fields, state: t.stateOf(m.requestTableID) });
      }),
      RequestLeaveTable: () => table('ResponseLeaveTable', (p, m) => ({ fields: t.leave(p, m) })),
      RequestFriendTableInvite: () => table('ResponseFriendTableInvite', (p, m) => {
        const result = t.invite(p, m);
        return { fields: result.fields, after: result.after };
      }),
      RequestMatchAction: () => table('ResponseMatchAction', (p, m, requestID) => withTableState(t.act(p, m, requestID))),
    };
    const name = className.startsWith(TABBY_REQUEST) ? className.slice(TABBY_REQUEST.length) : null;
    return name && byClass[name] ? byClass[name]() : null;
  }

  loginReply(player) {
    const state = this.tables.seatOf(player);
    return {
      responsePlayerID: player._id,
      responsePlayerData: codec.encodeJson(player),
      responseGameConfigData: codec.encodeJson(this.config),
      responseReconnectTableData: state ? codec.encodeJson(state.table) : null,
      responseReconnectMatchData: state && state.match ? codec.encodeJson(state.match) : null,
    };
  }

  // One account is logged in on one connection at a time: a login with valid keys takes
  // the account over from an earlier connection, which is closed (a client that rebuilt
  // its connection logs in again before the old one is seen to be dead).
  authorise(session, player, login) {
    const otherID = this.online.get(player._id);
    const other = otherID && otherID !== session.socket.id ? this.sessions.get(otherID) : null;
    if (other) {
      other.playerID = null;
      other.login = null;
      other.socket.disconnect(true);
      this.log(`${otherID} ${player._id} replaced by ${session.socket.id}`);
    }
    if (session.playerID && session.playerID !== player._id && this.online.get(session.playerID) === session.socket.id) {
      this.online.delete(session.playerID);
    }
    session.playerID = player._id;
    session.login = login;
    this.online.set(player._id, session.socket.id);
  }

  // A login, a bind (which checks the bound login's token when it takes it over) or a
  // login check: refused unchecked while its account or connection waits out a delay
  // after repeated failures.
  guarded(session, message, fn) {
    const platform = typeof message.requestLoginPlatform === 'string' ? message.requestLoginPlatform : '';
    const userID = typeof message.requestLoginUserID === 'string' ? message.requestLoginUserID : '';
    const keys = LoginGuard.keys(session.socket.id, platform, loginID(platform, userID));
    if (!this.loginGuard.allowed(keys)) throw new Failure('ERR_AUTHENTICATION_FAILED');
    try {
      const result = fn();
      this.loginGuard.succeeded(keys.slice(1));
      return result;
    } catch (e) {
      if (e instanceof Failure && GUESS_FAILURES.has(e.status)) this.loginGuard.failed(keys);
      throw e;
    }
  }

  // The connection is authorised once the login is written and answered.
  login(session, message, now) {
    const player = this.accounts.login(message, now);
    const login = { platform: message.requestLoginPlatform, userID: message.requestLoginUserID };
    return { fields: this.loginReply(player), after: () => this.authorise(session, player, login) };
  }

  bind(session, message, now) {
    const player = session.playerID ? this.storage.player(session.playerID) : null;
    const bound = this.accounts.bind(player, session.login || {}, message, now);
    return { fields: this.loginReply(bound.player), after: () => { session.login = bound.login; } };
  }
}

module.exports = { GameServer, buildReply };
