'use strict';
// Tables and their matches: seating at an open table of a lobby (a match starts when a
// second player sits down), friend tables with invitations, leaving, move and resign
// actions judged by chessRules, each player's turn clock from the lobby, and the end
// of a match with its coins. Every table with its match is written to storage after
// each change, so a restarted server carries on with the same moves and clocks.

const crypto = require('crypto');
const codec = require('./codec');
const rules = require('./chessRules');
const players = require('./players');

class Failure extends Error {
  constructor(status, fields = {}) {
    super(status);
    this.status = status;
    this.fields = fields;
  }
}

const now = () => new Date();
const dateNow = () => codec.dateValue(now());
const COLOUR_WHITE = 1;
const COLOUR_BLACK = 2;

class Tables {
  // ctx: { storage, config, push(playerID, replyClass, fields), isOnline(playerID), log(line) }
  constructor(ctx) {
    this.ctx = ctx;
    this.states = new Map();   // table id -> { table, match, moves, wishes }
    this.timers = new Map();   // table id -> turn timer
    this.ended = new Map();    // table id -> table, for the leave that follows a match end
    this.touched = null;       // during a request: table id -> whether it was in `ended`
    for (const state of ctx.storage.tables()) {
      this.states.set(state.table._id, state);
      this.armClock(state);
    }
  }

  close() {
    for (const timer of this.timers.values()) clearTimeout(timer);
    this.timers.clear();
  }

  // A request changes only the tables it looks up here. When it fails, storage rolls its
  // writes back and `rollback` reads those tables back from there.
  begin() {
    this.touched = new Map();
  }

  look(state) {
    if (state && this.touched && !this.touched.has(state.table._id)) this.touched.set(state.table._id, this.ended.has(state.table._id));
    return state;
  }

  rollback() {
    const touched = this.touched || new Map();
    this.touched = null;
    for (const [id, wasEnded] of touched) {
      const stored = this.ctx.storage.table(id);
      if (stored) this.states.set(id, stored);
      else this.states.delete(id);
      if (!wasEnded) this.ended.delete(id);
      if (stored) {
        this.armClock(stored);
      } else {
        clearTimeout(this.timers.get(id));
        this.timers.delete(id);
      }
    }
  }

  lobby(type, num) {
    const map = this.ctx.config.configLobby.configLobbyMap;
    const kinds = typeof type === 'string' && Object.hasOwn(map, type) ? map[type] : null;
    return kinds && Object.hasOwn(kinds, String(num)) ? kinds[String(num)] : null;
  }

  stateOf(tableID) {
    return typeof tableID === 'string' ? this.look(this.states.get(tableID)) || null : null;
  }

  // The table (and running match) a player sits at.
  seatOf(player) {
    return this.stateOf(player.playerTableID);
  }

  save(state) {
    state.table.tableUpdatedDate = dateNow();
    this.ctx.storage.saveTable(state);
  }

  newTable(lobby) {
    const date = dateNow();
    return {
      _id: crypto.randomUUID(), tableLobby: lobby, tableMatchID: null, tablePlayerIDs: [], tablePlayerSeats: {},
      tablePlayers: {}, tablePlayerCount: 0, tableFriendInvites: [], tableOpen: true, tableEnded: false,
      tableCompletedMatches: 0, tablePreviousMatchWinnerSeat: -1, tableCreatedDate: date, tableLastMatchEndDate: null,
      tableUpdatedDate: date,
    };
  }

  seat(state, player, colour) {
    const table = state.table;
    let seat = 0;
    while (table.tablePlayers[String(seat)]) seat++;
    table.tablePlayerIDs.push(player._id);
    table.tablePlayerSeats[player._id] = seat;
    table.tablePlayers[String(seat)] = { player: players.publicPlayer(player), playerSeat: seat, playerReady: true, playerDisconnected: false };
    table.tablePlayerCount = table.tablePlayerIDs.length;
    table.tableFriendInvites = table.tableFriendInvites.filter((id) => id !== player._id);
    state.wishes[player._id] = colour;
    player.playerTableID = table._id;
  }

  unseat(state, player) {
    const table = state.table;
    const seat = table.tablePlayerSeats[player._id];
    delete table.tablePlayerSeats[player._id];
    delete table.tablePlayers[String(seat)];
    table.tablePlayerIDs = table.tablePlayerIDs.filter((id) => id !== player._id);
    table.tablePlayerCount = table.tablePlayerIDs.length;
    if (player.playerTableID === table._id) player.playerTableID = null;
  }

  // RequestJoinTable: returns the fields of the reply; the other player of a new match
  // gets the same table and match pushed.
  join(player, message) {
    const type = message.requestLobbyType;
    const lobby = this.lobby(type, message.requestLobbyNum);
    if (!lobby) throw new Failure('ERR_LOBBY_NOT_FOUND');
    if (type === 'BOT') throw new Failure('ERR_JOIN_TABLE_FAILED');
    const current = this.seatOf(player);
    if (current) {
      throw new Failure('ERR_PLAYER_ALREADY_IN_TABLE', { responsePlayer: player, responseTable: current.table, responseMatch: current.match });
    }
    const colour = Number(message.requestColour) || 0;
    let state = null;
    if (type === 'NORMAL') {
      for (const s of this.states.values()) {
        const t = s.table;
        // A waiting player who went away is not matched with anyone until back.
        if (t.tableLobby.lobbyID === lobby.lobbyID && t.tableOpen && !s.match && t.tablePlayerCount === 1 &&
            this.ctx.isOnline(t.tablePlayerIDs[0])) {
          state = this.look(s);
          break;
        }
      }
    }
    const opening = !state;
    if (opening) {
      state = this.look({ table: this.newTable(lobby), match: null, moves: [], wishes: {} });
      this.states.set(state.table._id, state);
    }
    this.seat(state, player, colour);
    if (!opening) this.startMatch(state, player);
    this.save(state);
    this.ctx.storage.savePlayer(player);
    return { responsePlayer: player, responseTable: state.table, responseMatch: state.match };
  }

  // RequestFriendTableInvite: pushes the invitation to every invited friend online.
  invite(player, message) {
    const state = this.stateOf(message.requestTableID);
    if (!state) throw new Failure('ERR_TABLE_NOT_FOUND');
    if (state.table.tablePlayerSeats[player._id] === undefined) throw new Failure('ERR_PLAYER_NOT_IN_TABLE');
    if (state.table.tableLobby.lobbyType !== 'FRIEND') throw new Failure('ERR_NOT_FRIEND_TABLE');
    const ids = Array.isArray(message.requestFriendIDs) ? message.requestFriendIDs : [];
    const fields = (invited) => ({
      responseSuccessfulInvites: invited, responseFriend: null, responseLobbyID: state.table.tableLobby.lobbyID, responseTableID: state.table._id,
    });
    // The client invites again with every join reply while it remembers the friend, also
    // the one that tells it the friend has sat down: that invitation has come true.
    if (ids.length > 0 && ids.every((id) => state.table.tablePlayerSeats[id] !== undefined)) return { fields: fields(ids), after: () => {} };
    if (state.match || state.table.tablePlayerCount >= state.table.tableLobby.lobbyPlayerCount) throw new Failure('ERR_TABLE_FULL');
    const invited = [];
    for (const id of ids) {
      if (typeof id !== 'string' || !(player.playerFriends || []).includes(id) || !this.ctx.isOnline(id)) continue;
      if (!this.ctx.inviteLimit.take(player._id, id)) continue;
      if (!state.table.tableFriendInvites.includes(id)) state.table.tableFriendInvites.push(id);
      invited.push(id);
    }
    if (invited.length === 0) throw new Failure('ERR_NO_INVITES_SENT');
    this.save(state);
    const push = {
      responseSuccessfulInvites: [], responseFriend: players.otherPlayer(player, true),
      responseLobbyID: state.table.tableLobby.lobbyID, responseTableID: state.table._id,
    };
    const after = () => invited.forEach((id) => this.ctx.push(id, 'ResponseFriendTableInvite', push));
    return { fields: fields(invited), after };
  }

  // RequestJoinFriendTable: accepting seats the invitee and starts the match; declining
  // drops the invitation, and the players waiting at the table get it pushed as a
  // table reply without that invitation. Answered as a join.
  joinFriend(player, message) {
    const state = this.stateOf(message.requestTableID);
    if (!state || state.table.tableEnded) throw new Failure('ERR_TABLE_NOT_FOUND');
    if (!state.table.tableFriendInvites.includes(player._id)) throw new Failure('ERR_NOT_INVITED');
    if (!message.requestAcceptInvitation) {
      const table = state.table;
      table.tableFriendInvites = table.tableFriendInvites.filter((id) => id !== player._id);
      this.save(state);
      const after = state.after || [];
      for (const id of table.tablePlayerIDs) {
        after.push(() => this.ctx.push(id, 'ResponseJoinTable', { responsePlayer: this.ctx.storage.player(id), responseTable: table, responseMatch: null }));
      }
      state.after = after;
      return { responsePlayer: player, responseTable: null, responseMatch: null };
    }
    if (this.seatOf(player)) throw new Failure('ERR_PLAYER_ALREADY_IN_TABLE');
    if (state.match || state.table.tablePlayerCount >= state.table.tableLobby.lobbyPlayerCount) throw new Failure('ERR_TABLE_FULL');
    this.seat(state, player, 0);
    this.startMatch(state, player);
    this.save(state);
    this.ctx.storage.savePlayer(player);
    return { responsePlayer: player, responseTable: state.table, responseMatch: state.match };
  }

  // RequestLeaveTable: only between matches (a running match is resigned first).
  leave(player, message) {
    const state = this.stateOf(message.requestTableID);
    const ended = state ? null : this.ended.get(message.requestTableID);
    if (ended) {
      if (ended.tablePlayerSeats[player._id] === undefined) throw new Failure('ERR_PLAYER_NOT_IN_TABLE');
      return { responsePlayer: player, responseTable: ended };
    }
    if (!state) throw new Failure('ERR_TABLE_NOT_FOUND');
    if (state.table.tablePlayerSeats[player._id] === undefined) throw new Failure('ERR_PLAYER_NOT_IN_TABLE');
    if (state.match && !state.match.matchEndDate) throw new Failure('ERR_MATCH_IS_RUNNING');
    this.unseat(state, player);
    if (state.table.tablePlayerCount === 0) {
      state.table.tableOpen = false;
      state.table.tableEnded = true;
      this.states.delete(state.table._id);
      this.ctx.storage.dropTable(state);
    } else {
      this.save(state);
    }
    this.ctx.storage.savePlayer(player);
    return { responsePlayer: player, responseTable: state.table };
  }

  whiteSeatFor(state) {
    const [first, second] = state.table.tablePlayerIDs;
    const wishOf = (id) => state.wishes[id] || 0;
    if (wishOf(first) === COLOUR_WHITE || wishOf(second) === COLOUR_BLACK) return 0;
    if (wishOf(first) === COLOUR_BLACK || wishOf(second) === COLOUR_WHITE) return 1;
    return crypto.randomInt(2);
  }

  startMatch(state, joiner) {
    const table = state.table;
    const lobby = table.tableLobby;
    const date = dateNow();
    const whiteSeat = this.whiteSeatFor(state);
    const match = {
      isLocalMatch: false, initialMatchBoardJson: null, boardStateCount: {}, _id: crypto.randomUUID(),
      matchLobbyType: lobby.lobbyType, matchLobbyID: lobby.lobbyID, matchTableID: table._id,
      matchCreatedDate: date, matchUpdatedDate: date, matchEndDate: null, matchSequence: 0,
      matchBoard: rules.initialBoard(), matchPlayerSeats: Object.assign({}, table.tablePlayerSeats), matchPlayers: {},
      matchActions: [], matchActionPrompt: null, matchTimeoutRequest: null, matchWhiteSeat: whiteSeat,
      matchSeed: 0, matchSeedModified: false, matchPreset: false,
    };
    for (const [seatText, tp] of Object.entries(table.tablePlayers)) {
      const seat = Number(seatText);
      match.matchPlayers[seatText] = {
        matchPlayerID: tp.player._id, matchPlayerSeat: seat, matchPlayerBot: false, matchPlayerWhite: seat === whiteSeat,
        matchPlayerName: tp.player.playerName, matchPlayerAvatar: tp.player.playerAvatar, matchPlayerLevel: tp.player.playerLevel,
        matchPlayerSelectedPieceSkin: tp.player.playerSelectedPieceSkin, matchPlayerCountdownRemaining: lobby.lobbyPlayerCountdownTime,
        matchPlayerScore: { matchPlayerResult: null, matchPlayerCoinGain: 0 },
      };
    }
    table.tableMatchID = match._id;
    table.tableOpen = false;
    state.match = match;
    state.moves = [];
    this.setPrompt(state, this.chessOf(state));
    const others = table.tablePlayerIDs.filter((id) => id !== joiner._id);
    const after = state.after || [];
    for (const id of others) {
      after.push(() => {
        const other = this.ctx.storage.player(id);
        this.ctx.push(id, 'ResponseJoinTable', { responsePlayer: other, responseTable: table, responseMatch: match });
      });
    }
    state.after = after;
    this.ctx.log(`match ${match._id} started at table ${table._id}`);
  }

  // Runs the pushes a change queued (after its transaction has been written).
  flush(state) {
    const after = state && state.after;
    if (!after) return;
    delete state.after;
    for (const fn of after) fn();
  }

  // The running game in chess.js, rebuilt from the moves once per server run (kept out
  // of the stored JSON).
  chessOf(state) {
    if (!state.chess) Object.defineProperty(state, 'chess', { value: rules.replay(state.moves), writable: true, enumerable: false });
    return state.chess;
  }

  seatToMove(state, chess) {
    const white = state.match.matchWhiteSeat;
    return chess.turn() === 'w' ? white : 1 - white;
  }

  setPrompt(state, chess, computed = rules.prompt(chess)) {
    const match = state.match;
    const seat = this.seatToMove(state, chess);
    const mp = match.matchPlayers[String(seat)];
    const { available, threatened, check } = computed;
    state.turnStart = Date.now();
    match.matchActionPrompt = {
      promptID: crypto.randomUUID(), promptPlayerID: mp.matchPlayerID, promptPlayerSeat: seat, promptPlayerBot: false,
      promptAvailableMoves: available, promptThreatenedMoves: threatened, promptCheck: check,
      promptTimeoutDate: codec.dateValue(new Date(state.turnStart + mp.matchPlayerCountdownRemaining)),
    };
    this.armClock(state);
  }

  armClock(state) {
    const id = state.table._id;
    clearTimeout(this.timers.get(id));
    this.timers.delete(id);
    const prompt = state.match && !state.match.matchEndDate ? state.match.matchActionPrompt : null;
    if (!prompt) return;
    const due = players.dateMillis(prompt.promptTimeoutDate);
    const timer = setTimeout(() => this.timeOut(id, prompt.promptID), Math.max(0, due - Date.now()));
    timer.unref();
    this.timers.set(id, timer);
  }

  timeOut(tableID, promptID) {
    this.timers.delete(tableID);
    const state = this.stateOf(tableID);
    if (!state || !state.match || state.match.matchEndDate || state.match.matchActionPrompt.promptID !== promptID) return;
    const seat = state.match.matchActionPrompt.promptPlayerSeat;
    this.begin();
    this.look(state);
    try {
      this.ctx.storage.transaction(() => {
        const action = this.action(state, seat, 'TIMEOUT', null, null, true);
        this.finish(state, action, { [seat]: 'TIMEOUTLOSER', [1 - seat]: 'TIMEOUTWINNER' }, null);
      });
    } catch (e) {
      this.rollback();
      this.ctx.log(`table ${tableID} time-out failed: ${e.message}`);
      return;
    }
    this.flush(state);
  }

  // Milliseconds left on the clock of the seat to move, charged for the turn so far.
  charge(state, seat) {
    const mp = state.match.matchPlayers[String(seat)];
    const spent = Math.max(0, Date.now() - (state.turnStart || Date.now()));
    mp.matchPlayerCountdownRemaining = Math.max(0, mp.matchPlayerCountdownRemaining - spent);
    return mp.matchPlayerCountdownRemaining;
  }

  action(state, seat, actionName, move, promotion, timeout) {
    const match = state.match;
    match.matchSequence += 1;
    return {
      _class: 'com.orvek.tabby.game.model.response.ResponseMatchAction',
      matchBoardJson: null, responseSequence: match.matchSequence, responseTimeoutAction: !!timeout,
      responseActionPlayerSeat: seat, responseActionAction: actionName, responseMove: move, responsePromotion: promotion,
      responsePlayerCountdownRemaining: this.charge(state, seat), responseMatchBoard: match.matchBoard,
      responseMatchActionPrompt: null, responseMatchActionsCount: match.matchActions.length + 1,
      responseID: crypto.randomUUID(), requestID: null, responseStatus: 'SUCCESS', responseServerTime: dateNow(),
    };
  }

  matchFor(player, matchID) {
    const state = this.seatOf(player);
    if (!state || !state.match || state.match._id !== matchID) {
      for (const s of this.states.values()) {
        if (s.match && s.match._id === matchID) throw new Failure('ERR_MATCH_NOT_CONTAIN_PLAYER');
      }
      throw new Failure('ERR_MATCH_NOT_FOUND');
    }
    return state;
  }

  // RequestMatchAction: the mover's reply { cls, fields } and the changed table state.
  // A refused action is answered with the match as it stands (board, prompt), so the
  // client's copy, which takes every action reply, stays whole.
  act(player, message, requestID) {
    const state = this.matchFor(player, message.requestMatchID);
    try {
      return this.actOn(state, player, message, requestID);
    } catch (e) {
      const match = state.match;
      if (e instanceof Failure && !match.matchEndDate) {
        e.fields = {
          responseMatchBoard: match.matchBoard, responseMatchActionPrompt: match.matchActionPrompt,
          responseMatchActionsCount: match.matchActions.length,
        };
      }
      throw e;
    }
  }

  actOn(state, player, message, requestID) {
    const match = state.match;
    if (match.matchEndDate) throw new Failure('ERR_MATCH_NOT_FOUND');
    const seat = match.matchPlayerSeats[player._id];
    if (message.requestTimeoutAction) throw new Failure('ERR_INVALID_ACTION');
    const actionName = message.requestActionAction;
    if (actionName === 'RESIGN') {
      const action = this.action(state, seat, 'RESIGN', null, null, false);
      action.requestID = requestID;
      return this.finish(state, action, { [seat]: 'LOSER', [1 - seat]: 'WINNER' }, player._id);
    }
    if (actionName !== 'MOVE') throw new Failure('ERR_INVALID_ACTION');
    const prompt = match.matchActionPrompt;
    if (prompt.promptPlayerSeat !== seat) throw new Failure('ERR_NOT_YOUR_TURN');
    if (message.requestPromptID !== prompt.promptID) throw new Failure('ERR_INVALID_PROMPT');
    const index = message.requestMoveIndex;
    const move = Number.isInteger(index) && index >= 0 ? prompt.promptAvailableMoves[index] : undefined;
    if (!move) throw new Failure('ERR_INVALID_MOVE');
    const promotion = move.moveType === 'PROMOTION' ? message.requestPromotion : null;
    const uci = rules.uciOf(move, promotion);
    if (!uci) throw new Failure('ERR_INVALID_PROMOTION');
    const chess = this.chessOf(state);
    rules.applyUci(chess, uci);
    state.moves.push(uci);
    const moved = [[move.from, move.to]];
    if (move.castleFrom && move.castleTo) moved.push([move.castleFrom, move.castleTo]);
    match.matchBoard = rules.boardOf(chess, match.matchBoard, moved);
    match.matchUpdatedDate = dateNow();
    const action = this.action(state, seat, 'MOVE', move, promotion, false);
    action.requestID = requestID;
    const next = rules.prompt(chess);
    const end = rules.outcome(chess, next);
    if (end) {
      let results;
      if (end.kind === 'CHECKMATE') {
        const loserSeat = end.loserWhite ? match.matchWhiteSeat : 1 - match.matchWhiteSeat;
        results = { [loserSeat]: 'LOSER', [1 - loserSeat]: 'WINNER' };
      } else {
        results = { 0: end.kind, 1: end.kind };
      }
      return this.finish(state, action, results, player._id);
    }
    this.setPrompt(state, chess, next);
    action.responseMatchActionPrompt = match.matchActionPrompt;
    match.matchActions.push(action);
    this.ctx.storage.saveAction(match._id, action);
    this.save(state);
    // The opponent is sent the mover's reply itself, compressed once for both (its
    // request id matches no request of the opponent's, as a push's may).
    const opponent = match.matchPlayers[String(1 - seat)].matchPlayerID;
    return { cls: 'ResponseMatchAction', fields: action, state, shareWith: [opponent] };
  }

  // Ends the match: results by seat, coins and statistics, the table closed; each
  // player gets a match end (the actor's as the reply to their request).
  finish(state, action, results, actorID) {
    const match = state.match;
    const table = state.table;
    const lobby = table.tableLobby;
    clearTimeout(this.timers.get(table._id));
    this.timers.delete(table._id);
    match.matchEndDate = dateNow();
    match.matchActionPrompt = null;
    match.matchActions.push(action);
    const movesMade = state.moves.length;
    const ends = {};
    for (const [seatText, mp] of Object.entries(match.matchPlayers)) {
      const result = results[seatText];
      const won = result === 'WINNER' || result === 'TIMEOUTWINNER';
      const lost = result === 'LOSER' || result === 'TIMEOUTLOSER';
      const coins = movesMade >= lobby.lobbyRewardMinMoves ? (won ? lobby.lobbyWinnerCoinGain : lobby.lobbyLoserCoinGain) : 0;
      mp.matchPlayerScore = { matchPlayerResult: result, matchPlayerCoinGain: coins };
      const p = this.ctx.storage.player(mp.matchPlayerID);
      players.addCoins(p, coins);
      const stats = p.playerMatchStats;
      stats.matchesPlayed += 1;
      if (won) stats.matchesWon += 1;
      else if (lost) stats.matchesLost += 1;
      else stats.matchesDrawn += 1;
      const opponent = match.matchPlayers[String(1 - Number(seatText))].matchPlayerID;
      p.playerRecentOpponents = [opponent].concat((p.playerRecentOpponents || []).filter((id) => id !== opponent)).slice(0, 20);
      p.playerTableID = null;
      players.touch(p, now());
      this.ctx.storage.savePlayer(p);
      this.ctx.storage.saveMatchReward(match._id, p._id, coins, false);
      ends[p._id] = p;
    }
    table.tableCompletedMatches += 1;
    table.tableLastMatchEndDate = match.matchEndDate;
    table.tableEnded = true;
    table.tableOpen = false;
    const winner = Object.keys(results).find((s) => results[s] === 'WINNER' || results[s] === 'TIMEOUTWINNER');
    table.tablePreviousMatchWinnerSeat = winner === undefined ? -1 : Number(winner);
    this.states.delete(table._id);
    this.ctx.storage.dropTable(state);
    this.ended.set(table._id, table);
    if (this.ended.size > 1000) this.ended.delete(this.ended.keys().next().value);
    const endFor = (p) => ({
      responseMatchAction: action, responsePlayer: p, responseTable: table, responseMatch: match,
      responseConfigVersion: this.ctx.config.configMain.configVersion,
    });
    state.after = Object.values(ends).filter((p) => p._id !== actorID).map((p) => () => this.ctx.push(p._id, 'ResponseMatchEnd', endFor(p)));
    this.ctx.log(`match ${match._id} ended: ${Object.values(results).join('/')}`);
    return { cls: 'ResponseMatchEnd', fields: actorID ? endFor(ends[actorID]) : null, state };
  }
}

module.exports = { Tables, Failure };
