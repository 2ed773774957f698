'use strict';
// Coins for a finished match against the engine, which the client plays on its own: the
// report's moves are replayed here, a win or a draw is paid only when the moves end in
// one, one amount for any win (the engine lobby's), and one game (the same moves of the
// same player) is paid once, whatever else the report holds. The reply carries the
// server's own record of the match, built from the replayed moves under a new id, never
// the client's record.

const crypto = require('crypto');
const codec = require('./codec');
const rules = require('./chessRules');
const players = require('./players');
const { Failure } = require('./tables');
const { currency, BOT_DRAW_COINS } = require('./gameConfig');

const RESULTS = ['WINNER', 'LOSER', 'DRAW', 'STALEMATE'];
// Far beyond any game played to its end; bounds the replay's work.
const MAX_MOVES = 2000;
const BOT_ID = 'BOT';
const PROMOTION_NAMES = { q: 'QUEEN', r: 'ROOK', b: 'BISHOP', n: 'KNIGHT' };

// The game of the report's actions: chess.js at its end, each move made (coordinate
// form, chess.js's move, the protocol's record) and the board at the end; throws
// ERR_INVALID_MOVE on a move that does not apply.
function replay(actions) {
  const chess = rules.replay([]);
  const played = [];
  let board = rules.initialBoard();
  try {
    for (const a of actions) {
      const m = a && a.responseMove;
      if (!m || !validSquare(m.from) || !validSquare(m.to)) throw new Error('no move');
      const uci = rules.uciOf(m, m.moveType === 'PROMOTION' ? a.responsePromotion : null);
      const move = uci && rules.applyUci(chess, uci);
      if (!move) throw new Error('illegal');
      const record = moveRecord(move);
      const moved = [[record.from, record.to]];
      if (record.castleFrom) moved.push([record.castleFrom, record.castleTo]);
      board = rules.boardOf(chess, board, moved);
      played.push({ uci, move, record });
    }
  } catch (e) {
    throw new Failure('ERR_INVALID_MOVE');
  }
  return { chess, played, board };
}

function validSquare(p) {
  return p && Number.isInteger(p.x) && Number.isInteger(p.y) && p.x >= 0 && p.x < 8 && p.y >= 0 && p.y < 8;
}

// The protocol's move record of a move chess.js made.
function moveRecord(move) {
  const at = (name) => rules.fromName(name);
  const from = at(move.from);
  const to = at(move.to);
  const record = { moveType: 'NORMAL', from, to, captured: move.captured ? to : null, castleFrom: null, castleTo: null, threateningPositions: [] };
  if (move.isKingsideCastle() || move.isQueensideCastle()) {
    const kingside = move.isKingsideCastle();
    record.moveType = 'CASTLING';
    record.castleFrom = { x: kingside ? 7 : 0, y: from.y };
    record.castleTo = { x: kingside ? 5 : 3, y: from.y };
  } else if (move.isEnPassant()) {
    record.moveType = 'ENPASSANT';
    record.captured = { x: to.x, y: from.y };
  } else if (move.isPromotion()) {
    record.moveType = 'PROMOTION';
  }
  return record;
}

// What the moves allow of the claimed result: a win needs the engine mated, a draw a
// draw by the rules; anything else counts as lost.
function grantedResult(claimed, end, ownWhite) {
  if (claimed === 'WINNER') return end && end.kind === 'CHECKMATE' && end.loserWhite !== ownWhite ? 'WINNER' : 'LOSER';
  if (claimed === 'DRAW' || claimed === 'STALEMATE') return end && (end.kind === 'DRAW' || end.kind === 'STALEMATE') ? claimed : 'LOSER';
  return 'LOSER';
}

class BotMatches {
  // ctx: { storage, config }
  constructor(ctx) {
    this.ctx = ctx;
  }

  lobby() {
    return this.ctx.config.configLobby.configLobbyMap.BOT['1'];
  }

  // RequestBotMatchEnd: the reply's fields.
  end(player, message, now) {
    const report = message.requestMatch;
    const claimed = message.requestMatchResult;
    if (!report || typeof report !== 'object' || !RESULTS.includes(claimed)) throw new Failure('ERR_INVALID_PARAMS');
    if (report.matchLobbyType !== 'BOT' || report.isLocalMatch !== true) throw new Failure('ERR_MATCH_NOT_BOT_LOBBY');
    const seats = report.matchPlayers && typeof report.matchPlayers === 'object' ? report.matchPlayers : {};
    const seatOf = (wanted) => Object.keys(seats).find((k) => seats[k] && typeof seats[k] === 'object' && wanted(seats[k].matchPlayerID));
    const ownSeat = seatOf((id) => id === player._id);
    const botSeat = seatOf((id) => id !== player._id);
    if (ownSeat === undefined || botSeat === undefined) throw new Failure('ERR_MATCH_NOT_CONTAIN_PLAYER');
    if (![ownSeat, botSeat].every((k) => k === '0' || k === '1')) throw new Failure('ERR_INVALID_PARAMS');
    const actions = Array.isArray(report.matchActions) ? report.matchActions : [];
    if (actions.length > MAX_MOVES) throw new Failure('ERR_INVALID_PARAMS');
    const { chess, played, board } = replay(actions);
    const ownWhite = seats[ownSeat].matchPlayerWhite === true;
    const granted = grantedResult(claimed, rules.outcome(chess, rules.prompt(chess)), ownWhite);
    const lobby = this.lobby();
    const coins = granted === 'WINNER' ? lobby.lobbyWinnerCoinGain : granted === 'LOSER' ? 0 : BOT_DRAW_COINS;
    // Only a paid game is remembered: a lost one may be reported again at no gain.
    if (coins > 0) {
      const digest = crypto.createHash('sha256').update(player._id + '\n' + played.map((p) => p.uci).join(' ')).digest('hex');
      if (this.ctx.storage.botMatchSeen(digest)) throw new Failure('ERR_MATCH_ALREADY_EXISTS');
      this.ctx.storage.recordBotMatch(digest, player._id);
    }
    players.addCoins(player, coins);
    const stats = player.playerMatchStats;
    stats.matchesPlayed += 1;
    if (granted === 'WINNER') stats.matchesWon += 1;
    else if (granted === 'LOSER') stats.matchesLost += 1;
    else stats.matchesDrawn += 1;
    const match = this.record(player, { ownSeat: Number(ownSeat), ownWhite, played, board, granted, coins, now });
    this.ctx.storage.saveMatchReward(match._id, player._id, coins, false);
    return {
      responsePlayer: player, responseMatch: match,
      responseCurrenciesGained: coins > 0 ? [currency('COINS', null, coins, 'MATCH_WINNINGS')] : [],
      responseConfigVersion: this.ctx.config.configMain.configVersion,
    };
  }

  // The server's record of the finished match.
  record(player, { ownSeat, ownWhite, played, board, granted, coins, now }) {
    const lobby = this.lobby();
    const botSeat = 1 - ownSeat;
    const whiteSeat = ownWhite ? ownSeat : botSeat;
    const date = codec.dateValue(now);
    const actions = played.map(({ move, record }, i) => ({
      responseSequence: i + 1, responseActionPlayerSeat: i % 2 === 0 ? whiteSeat : 1 - whiteSeat, responseActionAction: 'MOVE',
      responseMove: record, responsePromotion: record.moveType === 'PROMOTION' ? PROMOTION_NAMES[move.promotion] : null,
    }));
    const score = (result, gain) => ({ matchPlayerResult: result, matchPlayerCoinGain: gain });
    const botResult = granted === 'WINNER' ? 'LOSER' : granted === 'LOSER' ? 'WINNER' : granted;
    const seat = (n, fields) => Object.assign({
      matchPlayerSeat: n, matchPlayerWhite: n === whiteSeat, matchPlayerCountdownRemaining: lobby.lobbyPlayerCountdownTime,
    }, fields);
    return {
      isLocalMatch: true, initialMatchBoardJson: null, boardStateCount: {}, _id: crypto.randomUUID(),
      matchLobbyType: 'BOT', matchLobbyID: lobby.lobbyID, matchTableID: null,
      matchCreatedDate: date, matchUpdatedDate: date, matchEndDate: date, matchSequence: played.length,
      matchBoard: board, matchPlayerSeats: { [player._id]: ownSeat, [BOT_ID]: botSeat },
      matchPlayers: {
        [ownSeat]: seat(ownSeat, {
          matchPlayerID: player._id, matchPlayerBot: false, matchPlayerName: player.playerName, matchPlayerAvatar: player.playerAvatar,
          matchPlayerLevel: player.playerLevel, matchPlayerSelectedPieceSkin: player.playerSelectedPieceSkin, matchPlayerScore: score(granted, coins),
        }),
        [botSeat]: seat(botSeat, { matchPlayerID: BOT_ID, matchPlayerBot: true, matchPlayerName: BOT_ID, matchPlayerScore: score(botResult, 0) }),
      },
      matchActions: actions, matchActionPrompt: null, matchTimeoutRequest: null, matchWhiteSeat: whiteSeat,
      matchSeed: 0, matchSeedModified: false, matchPreset: false,
    };
  }
}

module.exports = { BotMatches };
