'use strict';
// Reports of a finished match against the engine: what is paid, once, and the record
// the reply carries.

const test = require('node:test');
const assert = require('node:assert');
const codec = require('../../server/lib/codec');
const { withServer, guest, matchOf, playMoves } = require('./serverHarness');

const FOOLS_MATE = ['f2f3', 'e7e5', 'g2g4', 'd8h4'];
const STALEMATE = 'e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 b8c8 f7g6 c8e6'.split(' ');

// The record the client's local referee builds: the player and the engine's seat "BOT".
function engineMatch(ownID, moves, { ownWhite = false, created = '2027-01-01T10:00:00.000+0000', extra = {} } = {}) {
  const square = (text) => ({ x: text.charCodeAt(0) - 97, y: Number(text[1]) - 1 });
  const seat = (n, id, name, white) => ({
    matchPlayerID: id, matchPlayerSeat: n, matchPlayerBot: id === 'BOT', matchPlayerWhite: white, matchPlayerName: name,
    matchPlayerScore: { matchPlayerResult: null, matchPlayerCoinGain: 0 },
  });
  return Object.assign({
    isLocalMatch: true, _id: null, matchLobbyType: 'BOT', matchLobbyID: 'BOT_1', matchCreatedDate: { $date: created },
    matchWhiteSeat: ownWhite ? 0 : 1, matchPlayers: { 0: seat(0, ownID, 'me', ownWhite), 1: seat(1, 'BOT', 'BOT', !ownWhite) },
    matchActions: moves.map((uci, i) => ({
      responseSequence: i + 1, responseActionAction: 'MOVE', responseActionPlayerSeat: (i % 2 === 0) === ownWhite ? 0 : 1,
      responseMove: { moveType: 'NORMAL', from: square(uci.slice(0, 2)), to: square(uci.slice(2, 4)), threateningPositions: [] },
    })),
  }, extra);
}

const report = (client, match, result) => client.message('RequestBotMatchEnd', { requestMatch: match, requestMatchResult: result });

async function engineLobby(url, device) {
  const client = await guest(url, device);
  const login = await client.guestLogin(device + '-again');
  const config = codec.decodeJson(login.responseGameConfigData);
  client.close();
  return config.configLobby.configLobbyMap.BOT['1'];
}

test('a won engine match pays the configured amount once, whatever the engine seat is called', () => withServer({}, async ({ url }) => {
  const lobby = await engineLobby(url, 'config-reader');
  assert.ok(lobby.lobbyWinnerCoinGain > 0, 'the engine lobby names its winner coins');
  const a = await guest(url, 'winner');
  const coins = a.player.playerCoins;
  const won = await report(a, engineMatch(a.player._id, FOOLS_MATE), 'WINNER');
  assert.strictEqual(won.responseStatus, 'SUCCESS');
  assert.strictEqual(won.responsePlayer.playerCoins, coins + lobby.lobbyWinnerCoinGain);
  assert.deepStrictEqual(won.responseCurrenciesGained.map((c) => c.currencyAmount), [lobby.lobbyWinnerCoinGain]);
  for (const again of [
    engineMatch(a.player._id, FOOLS_MATE, { created: '2027-01-02T10:00:00.000+0000' }),
    engineMatch(a.player._id, FOOLS_MATE, { extra: { ignoredKey: 1 } }),
    engineMatch(a.player._id, FOOLS_MATE, { extra: { _id: 'another-id' } }),
  ]) {
    assert.strictEqual((await report(a, again, 'WINNER')).responseStatus, 'ERR_MATCH_ALREADY_EXISTS');
  }
  const other = await guest(url, 'other-winner');
  const theirs = await report(other, engineMatch(other.player._id, FOOLS_MATE), 'WINNER');
  assert.strictEqual(theirs.responseStatus, 'SUCCESS', 'the same moves are another player\'s own game');
  const refreshed = await a.message('RequestPlayerGameData', {});
  assert.strictEqual(refreshed.responsePlayer.playerCoins, coins + lobby.lobbyWinnerCoinGain);
  a.close();
  other.close();
}));

test('a draw is paid only when the moves end in one, and a claimed win that is not is a loss', () => withServer({}, async ({ url }) => {
  const a = await guest(url, 'drawer');
  const coins = a.player.playerCoins;
  for (const [moves, claimed, granted, gain] of [
    [[], 'DRAW', 'LOSER', 0],
    [['e2e4', 'e7e5'], 'STALEMATE', 'LOSER', 0],
    [FOOLS_MATE, 'WINNER', 'LOSER', 0],
    [STALEMATE, 'DRAW', 'DRAW', 2],
  ]) {
    const reply = await report(a, engineMatch(a.player._id, moves, { ownWhite: true }), claimed);
    assert.strictEqual(reply.responseStatus, 'SUCCESS', claimed);
    const own = Object.values(reply.responseMatch.matchPlayers).find((p) => p.matchPlayerID === a.player._id);
    assert.deepStrictEqual(own.matchPlayerScore, { matchPlayerResult: granted, matchPlayerCoinGain: gain }, `${claimed} after ${moves.length} moves`);
  }
  const zero = await report(a, engineMatch(a.player._id, [], { ownWhite: true }), 'DRAW');
  assert.strictEqual(zero.responsePlayer.playerCoins, coins + 2, 'an empty game pays nothing however often it is reported');
  assert.strictEqual((await report(a, engineMatch(a.player._id, STALEMATE, { ownWhite: true }), 'DRAW')).responseStatus, 'ERR_MATCH_ALREADY_EXISTS');
  a.close();
}));

test('the reply carries the server\'s own record of the match, under its own id', () => withServer({}, async ({ url, server }) => {
  const { a, b, match } = await matchOf(url, 'online');
  const { white, black } = await playMoves(a, b, match, FOOLS_MATE);
  assert.strictEqual((await black.message('RequestMatchEndWatchAd', { requestMatchID: match._id })).responseStatus, 'SUCCESS');
  let deep = {};
  for (let i = 0; i < 100; i++) deep = { deep };
  const planted = engineMatch(white.player._id, FOOLS_MATE, { extra: { _id: match._id, planted: deep } });
  planted.matchPlayers['0'].matchPlayerName = 'x'.repeat(10000);
  const reply = await report(white, planted, 'WINNER');
  assert.strictEqual(reply.responseStatus, 'SUCCESS');
  const record = reply.responseMatch;
  assert.notStrictEqual(record._id, match._id);
  assert.strictEqual(record.planted, undefined);
  assert.strictEqual(record.matchPlayers['0'].matchPlayerName, white.player.playerName);
  assert.strictEqual(record.matchPlayers['1'].matchPlayerID, 'BOT');
  assert.deepStrictEqual(record.matchActions.map((x) => [x.responseSequence, x.responseActionPlayerSeat]), [[1, 1], [2, 0], [3, 1], [4, 0]]);
  assert.strictEqual(record.matchBoard[7][3].pieceType, 'QUEEN', 'black\'s queen on h4');
  assert.strictEqual(record.matchBoard[7][3].pieceMovesMade, 1);
  assert.strictEqual(server.storage.matchReward(match._id, black.player._id).ad_claimed, 1, 'the online match\'s reward row is untouched');
  assert.strictEqual((await black.message('RequestMatchEndWatchAd', { requestMatchID: match._id })).responseStatus, 'ERR_NO_REWARDS');
  const doubled = await white.message('RequestMatchEndWatchAd', { requestMatchID: record._id });
  assert.strictEqual(doubled.responseReward.currencyAmount, record.matchPlayers['0'].matchPlayerScore.matchPlayerCoinGain);
  a.close();
  b.close();
}));
