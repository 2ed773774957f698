'use strict';
// A client that rebuilt its connection logs in again before the server sees the old one
// die: the new login takes the account over, with its running match.

const test = require('node:test');
const assert = require('node:assert');
const codec = require('../../server/lib/codec');
const { GameClient } = require('../peer/gameclient');
const { withServer, nextPush, matchOf, moveIndex } = require('./serverHarness');

test('a second login mid-match replaces the living connection and gets the match\'s pushes', () => withServer({}, async ({ url }) => {
  const { a: white, b: black, match } = await matchOf(url, 'relogin');
  const device = 'black-relogin';

  const intruder = await GameClient.connect(url);
  const wrong = await intruder.request('requestLogin', 'com.orvek.game.model.request.RequestLogin', {
    requestLoginPlatform: 'GUEST', requestLoginUserID: device, requestLoginAccessToken: codec.sha1('not-the-device'),
  });
  assert.strictEqual(wrong.responseStatus, 'ERR_AUTHENTICATION_FAILED');
  assert.strictEqual(black.socket.connected, true, 'wrong keys replace nothing');

  const rebuilt = await GameClient.connect(url);
  const oldGone = new Promise((resolve) => black.socket.once('disconnect', resolve));
  const login = await rebuilt.guestLogin(device);
  assert.strictEqual(login.responseStatus, 'SUCCESS');
  assert.strictEqual(codec.decodeJson(login.responseReconnectMatchData)._id, match._id);
  await oldGone;

  const pushed = nextPush(rebuilt, 'ResponseMatchAction');
  const prompt = match.matchActionPrompt;
  const moved = await white.message('RequestMatchAction', {
    requestTimeoutAction: false, requestMatchID: match._id, requestPromptID: prompt.promptID,
    requestActionAction: 'MOVE', requestMoveIndex: moveIndex(prompt, 'e2e4'), requestPromotion: null,
  });
  assert.strictEqual(moved.responseStatus, 'SUCCESS');
  assert.strictEqual((await pushed).responseSequence, 1, 'the opponent\'s move reaches the new connection');
  for (const c of [white, black, intruder, rebuilt]) c.close();
}));
