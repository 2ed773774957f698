'use strict';
// A request that fails half-way is undone alone: storage rolls its writes back, the
// tables it touched are read back from storage, and every other table stays as it is.

const test = require('node:test');
const assert = require('node:assert');
const { withServer, guest, matchOf, moveIndex } = require('./serverHarness');

const move = (client, match, prompt, uci) => client.message('RequestMatchAction', {
  requestTimeoutAction: false, requestMatchID: match._id, requestPromptID: prompt.promptID,
  requestActionAction: 'MOVE', requestMoveIndex: moveIndex(prompt, uci), requestPromotion: null,
});

test('a move whose write fails is undone and can be made again; other tables are left alone', () => withServer({}, async ({ server, url, lines }) => {
  const first = await matchOf(url, 'first');
  const second = await matchOf(url, 'second');
  const white = first.match.matchWhiteSeat === 0 ? first.a : first.b;
  const other = server.tables.stateOf(second.match.matchTableID);
  const saveAction = server.storage.saveAction;
  server.storage.saveAction = () => { throw new Error('database or disk is full'); };
  const failed = await move(white, first.match, first.match.matchActionPrompt, 'e2e4');
  server.storage.saveAction = saveAction;
  assert.strictEqual(failed.responseStatus, 'ERR_PROCESSING_ERROR');
  assert.ok(lines.some((l) => l.endsWith('RequestMatchAction failed: database or disk is full')), lines.join('\n'));
  const state = server.tables.stateOf(first.match.matchTableID);
  assert.deepStrictEqual([state.moves, state.match.matchSequence, state.match.matchActions.length], [[], 0, 0]);
  assert.strictEqual(state.match.matchActionPrompt.promptID, first.match.matchActionPrompt.promptID);
  assert.strictEqual(server.tables.stateOf(second.match.matchTableID), other, 'the other table was not read again');
  const again = await move(white, first.match, first.match.matchActionPrompt, 'e2e4');
  assert.strictEqual(again.responseStatus, 'SUCCESS');
  assert.strictEqual(again.responseSequence, 1);
  assert.strictEqual(again.responseMatchBoard[4][3].pieceType, 'PAWN');
  for (const c of [first.a, first.b, second.a, second.b]) c.close();
}));

test('a report with an object for its id touches no table', () => withServer({}, async ({ server, url }) => {
  const { a, b, match } = await matchOf(url, 'bystanders');
  const state = server.tables.stateOf(match.matchTableID);
  const c = await guest(url, 'odd-id');
  const reply = await c.message('RequestBotMatchEnd', {
    requestMatchResult: 'LOSER',
    requestMatch: {
      _id: {}, isLocalMatch: true, matchLobbyType: 'BOT', matchActions: [],
      matchPlayers: { 0: { matchPlayerID: c.player._id, matchPlayerWhite: true }, 1: { matchPlayerID: 'BOT', matchPlayerWhite: false } },
    },
  });
  assert.strictEqual(reply.responseStatus, 'SUCCESS');
  assert.strictEqual(typeof reply.responseMatch._id, 'string');
  assert.strictEqual(server.tables.stateOf(match.matchTableID), state);
  for (const x of [a, b, c]) x.close();
}));
