'use strict';
// The stand-in server against bad input, driven by the Node game client on its own
// codec: every refusal carries the status the protocol names, the server goes on
// serving everyone else, and a refused request leaves the stored data as it was.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { GameClient } = require('../peer/gameclient');
const codec = require('../../server/lib/codec');
const { LOGIN, withServer, guest, nextPush, matchOf, moveIndex, playMoves } = require('./serverHarness');

test('malformed packets, bad signatures and unknown messages are refused and others go on being served', () => withServer({}, async ({ url, lines }) => {
  const bystander = await guest(url, 'bystander');
  const client = await GameClient.connect(url);
  for (const text of ['garbage-secret-token', '"!!!"', codec.encodeJson({ nothing: true }), 42]) client.socket.emit('requestMessage', text);
  const message = { _class: LOGIN, requestLoginPlatform: 'GUEST', requestLoginUserID: 'x', requestLoginAccessToken: codec.sha1('x'), requestID: 'bad-sig' };
  const wait = new Promise((resolve) => { client.onPush = resolve; });
  client.socket.emit('requestLogin', codec.buildRequestPacket('another-socket-id', message));
  const refused = await wait;
  assert.strictEqual(refused.responseStatus, 'ERR_AUTHENTICATION_FAILED');
  assert.strictEqual(refused.requestID, 'bad-sig');
  const unauthorised = await client.message('RequestGetFriends', {});
  assert.match(unauthorised._class, /ResponseUnauthorized$/);
  assert.strictEqual(unauthorised.responseStatus, 'ERR_UNAUTHORIZED');
  const unknown = await bystander.message('RequestNoSuchThing', {});
  assert.strictEqual(unknown.responseStatus, 'ERR_PROCESSOR_NOT_FOUND');
  const friends = await bystander.message('RequestGetFriends', {});
  assert.strictEqual(friends.responseStatus, 'SUCCESS');
  assert.ok(lines.some((l) => l.includes('malformed packet dropped')));
  assert.ok(!lines.some((l) => l.includes('secret-token')), 'nothing of a malformed text is logged');
  client.close();
  bystander.close();
}));

test('logins: wrong guest token, unknown user name, a second login of a live account', () => withServer({}, async ({ url, lines, dataDir }) => {
  const client = await GameClient.connect(url);
  const wrong = await client.request('requestLogin', LOGIN, { requestLoginPlatform: 'GUEST', requestLoginUserID: 'dev', requestLoginAccessToken: codec.sha1('other') });
  assert.strictEqual(wrong.responseStatus, 'ERR_AUTHENTICATION_FAILED');
  const unknown = await client.request('requestLogin', LOGIN, { requestLoginPlatform: 'USERNAME', requestLoginUserID: 'nobody', requestLoginAccessToken: codec.sha1('pw') });
  assert.strictEqual(unknown.responseStatus, 'ERR_PLAYER_NOT_FOUND');
  const first = await guest(url, 'twice');
  const second = await GameClient.connect(url);
  const firstGone = new Promise((resolve) => first.socket.once('disconnect', resolve));
  const again = await second.guestLogin('twice');
  assert.strictEqual(again.responseStatus, 'SUCCESS', 'a login with valid keys replaces the living connection');
  assert.strictEqual(again.responsePlayerID, first.player._id);
  await firstGone;
  assert.strictEqual((await second.message('RequestGetFriends', {})).responseStatus, 'SUCCESS');
  const tokens = fs.readdirSync(dataDir).map((f) => fs.readFileSync(path.join(dataDir, f)).toString('latin1')).join('');
  assert.ok(tokens.includes(first.player._id), 'the stored files were read');
  assert.ok(!tokens.includes(codec.sha1('twice')), 'tokens are stored only as salted hashes');
  assert.ok(!lines.some((l) => l.includes(codec.sha1('twice'))), 'no token in the log');
  client.close();
  second.close();
}));

test('a user name bound to a guest logs in with its password only', () => withServer({}, async ({ url }) => {
  const a = await guest(url, 'binder');
  const bind = await a.request('requestLogin', 'com.orvek.game.model.request.RequestBindLogin', {
    requestExistingPlatform: 'GUEST', requestExistingUserID: 'binder', requestUnbindPreviousPlayer: false,
    requestLoginPlatform: 'USERNAME', requestLoginUserID: 'kitty', requestLoginAccessToken: codec.sha1('secret'),
  });
  assert.strictEqual(bind.responseStatus, 'SUCCESS');
  const bound = codec.decodeJson(bind.responsePlayerData);
  assert.deepStrictEqual(bound.playerLoginPlatforms, ['GUEST', 'USERNAME']);
  a.close();
  const b = await GameClient.connect(url);
  const bad = await b.request('requestLogin', LOGIN, { requestLoginPlatform: 'USERNAME', requestLoginUserID: 'kitty', requestLoginAccessToken: codec.sha1('wrong') });
  assert.strictEqual(bad.responseStatus, 'ERR_AUTHENTICATION_FAILED');
  const good = await b.request('requestLogin', LOGIN, { requestLoginPlatform: 'USERNAME', requestLoginUserID: 'kitty', requestLoginAccessToken: codec.sha1('secret') });
  assert.strictEqual(good.responsePlayerID, bound._id);
  b.close();
}));

test('moves outside the prompt, stale prompts, the wrong turn and other players\' matches are refused', () => withServer({}, async ({ url }) => {
  const { a, b, match } = await matchOf(url, 'refusals');
  const prompt = match.matchActionPrompt;
  const act = (client, fields) => client.message('RequestMatchAction', Object.assign({
    requestTimeoutAction: false, requestMatchID: match._id, requestPromptID: prompt.promptID,
    requestActionAction: 'MOVE', requestMoveIndex: 0, requestPromotion: null,
  }, fields));
  assert.strictEqual((await act(a, { requestMoveIndex: 20 })).responseStatus, 'ERR_INVALID_MOVE');
  assert.strictEqual((await act(a, { requestMoveIndex: -1 })).responseStatus, 'ERR_INVALID_MOVE');
  assert.strictEqual((await act(a, { requestPromptID: 'stale' })).responseStatus, 'ERR_INVALID_PROMPT');
  assert.strictEqual((await act(b, {})).responseStatus, 'ERR_NOT_YOUR_TURN');
  assert.strictEqual((await act(a, { requestActionAction: 'UNDO' })).responseStatus, 'ERR_INVALID_ACTION');
  const refused = await act(a, { requestMoveIndex: 99 });
  assert.deepStrictEqual(refused.responseMatchActionPrompt, prompt, 'a refusal carries the match as it stands');
  const stranger = await guest(url, 'stranger');
  assert.strictEqual((await act(stranger, {})).responseStatus, 'ERR_MATCH_NOT_CONTAIN_PLAYER');
  const leave = await a.message('RequestLeaveTable', { requestTableID: match.matchTableID });
  assert.strictEqual(leave.responseStatus, 'ERR_MATCH_IS_RUNNING');
  const ok = await act(a, { requestMoveIndex: moveIndex(prompt, 'e2e4') });
  assert.strictEqual(ok.responseStatus, 'SUCCESS');
  assert.strictEqual(ok.responseSequence, 1);
  assert.strictEqual(ok.responseMatchBoard[4][3].pieceType, 'PAWN');
  assert.strictEqual(ok.responseMatchBoard[4][3].pieceMovesMade, 1);
  assert.strictEqual(ok.responseMatchActionPrompt.promptPlayerSeat, match.matchWhiteSeat === 0 ? 1 : 0);
  for (const c of [a, b, stranger]) c.close();
}));

test('the opponent is sent the mover\'s reply itself', () => withServer({}, async ({ url }) => {
  const { a, b, match } = await matchOf(url, 'shared');
  const pushed = nextPush(b, 'ResponseMatchAction');
  const { reply } = await playMoves(a, b, match, ['e2e4']);
  assert.deepStrictEqual(await pushed, reply);
  a.close();
  b.close();
}));

test('a turn that runs out ends the match with the time-out results', () => withServer({ countdownMs: 300 }, async ({ url }) => {
  const { a, b, match } = await matchOf(url, 'timeout');
  const endA = nextPush(a, 'ResponseMatchEnd');
  const endB = nextPush(b, 'ResponseMatchEnd');
  const [ea] = await Promise.all([endA, endB]);
  assert.strictEqual(ea.responseMatchAction.responseActionAction, 'TIMEOUT');
  assert.strictEqual(ea.responseMatchAction.responseTimeoutAction, true);
  const whiteSeat = String(match.matchWhiteSeat);
  const results = ea.responseMatch.matchPlayers;
  assert.strictEqual(results[whiteSeat].matchPlayerScore.matchPlayerResult, 'TIMEOUTLOSER');
  assert.strictEqual(results[String(1 - match.matchWhiteSeat)].matchPlayerScore.matchPlayerResult, 'TIMEOUTWINNER');
  a.close();
  b.close();
}));

test('a refused purchase or rename changes nothing that is stored', () => withServer({}, async ({ server, url }) => {
  const a = await guest(url, 'thrifty');
  const before = server.storage.player(a.player._id);
  for (const [cls, fields, status] of [
    ['RequestExchangeCurrency', { requestExchangeID: 'BOARD_SKIN_CRIMSON' }, 'ERR_NOT_ENOUGH_COINS'],
    ['RequestExchangeCurrency', { requestExchangeID: 'NO_SUCH_OFFER' }, 'ERR_EXCHANGE_NOT_FOUND'],
    ['RequestExchangeCurrency', { requestExchangeID: 'constructor' }, 'ERR_EXCHANGE_NOT_FOUND'],
    ['RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 'constructor' }, 'ERR_LOBBY_NOT_FOUND'],
    ['RequestJoinTable', { requestLobbyType: '__proto__', requestLobbyNum: 1 }, 'ERR_LOBBY_NOT_FOUND'],
    ['RequestExchangeCurrency', { requestExchangeID: 'iap_wk_64_coins', requestIAPReceipt: '{"store":"Sandbox","transactionID":"t","productID":"iap_wk_640_coins"}' }, 'ERR_EXCHANGE_INVALID_IAP_RECEIPT'],
    ['RequestExchangeCurrency', { requestExchangeID: 'BOARD_SKIN_FOREST' }, 'ERR_SKIN_ALREADY_OWNED'],
    ['RequestSetName', { requestPlayerName: 'x'.repeat(17) }, 'ERR_NAME_TOO_LONG'],
    ['RequestSetName', { requestPlayerName: 'Hellcat' }, 'ERR_NAME_CONTAINS_PROFANITY'],
    ['RequestAddFriend', { requestFriendID: 'nobody' }, 'ERR_FRIEND_ID_NOT_FOUND'],
    ['RequestSearchPlayers', { requestNameSearch: '' }, 'ERR_INVALID_PARAMS'],
    ['RequestMatchEndWatchAd', { requestMatchID: 'nothing' }, 'ERR_MATCH_NOT_FOUND'],
  ]) {
    assert.strictEqual((await a.message(cls, fields)).responseStatus, status, cls);
  }
  assert.deepStrictEqual(server.storage.player(a.player._id), before);
  a.close();
}));

test('player search treats LIKE wildcards as text', () => withServer({}, async ({ url }) => {
  const a = await guest(url, 'searcher');
  assert.strictEqual((await a.message('RequestSetName', { requestPlayerName: 'Tiger' })).responseStatus, 'SUCCESS');
  const b = await guest(url, 'finder');
  assert.deepStrictEqual((await b.message('RequestSearchPlayers', { requestNameSearch: '%' })).responsePlayers, []);
  const found = await b.message('RequestSearchPlayers', { requestNameSearch: 'tig' });
  assert.deepStrictEqual(found.responsePlayers.map((p) => [p.playerName, p.online]), [['Tiger', true]]);
  a.close();
  b.close();
}));

test('a social login fixes its token on first use; maintenance refuses everything', async () => {
  await withServer({}, async ({ url }) => {
    const fb = (token) => ({ requestLoginPlatform: 'FB', requestLoginUserID: 'fb-user-1', requestLoginAccessToken: token });
    const a = await GameClient.connect(url);
    const first = await a.request('requestLogin', LOGIN, fb('token-one'));
    assert.strictEqual(first.responseStatus, 'SUCCESS');
    a.close();
    const b = await GameClient.connect(url);
    assert.strictEqual((await b.request('requestLogin', LOGIN, fb('token-two'))).responseStatus, 'ERR_AUTHENTICATION_FAILED');
    assert.strictEqual((await b.request('requestLogin', LOGIN, fb('token-one'))).responsePlayerID, first.responsePlayerID);
    b.close();
  });
  await withServer({ maintenance: true }, async ({ url }) => {
    const c = await GameClient.connect(url);
    const status = await c.request('requestServerStatus', 'com.orvek.game.model.request.RequestServerStatus', {});
    assert.strictEqual(status.responseStatus, 'ERR_SERVER_MAINTENANCE');
    assert.strictEqual(status.responseServerMaintenance, true);
    assert.strictEqual((await c.guestLogin('anyone')).responseStatus, 'ERR_SERVER_MAINTENANCE');
    c.close();
  });
});

test('after a match: recent opponents, the ad doubles the coins once, the table can be left', async () => {
  await withServer({}, async ({ url }) => {
    const { a, b, match } = await matchOf(url, 'after');
    const { reply: last, white, black } = await playMoves(a, b, match, ['f2f3', 'e7e5', 'g2g4', 'd8h4']);
    assert.match(last._class, /ResponseMatchEnd$/);
    const coins = last.responsePlayer.playerCoins;
    const ad = await black.message('RequestMatchEndWatchAd', { requestMatchID: match._id });
    assert.strictEqual(ad.responseReward.currencyAmount, 20);
    assert.strictEqual(ad.responsePlayer.playerCoins, coins + 20);
    assert.strictEqual((await black.message('RequestMatchEndWatchAd', { requestMatchID: match._id })).responseStatus, 'ERR_NO_REWARDS');
    const opponents = await black.message('RequestGetRecentOpponents', {});
    assert.deepStrictEqual(opponents.responseOpponents.map((o) => o._id), [white.player._id]);
    const left = await black.message('RequestLeaveTable', { requestTableID: match.matchTableID });
    assert.strictEqual(left.responseStatus, 'SUCCESS');
    assert.strictEqual(left.responsePlayer.playerTableID, null);
    a.close();
    b.close();
  });
});

test('the third repetition of a position is a draw', async () => {
  await withServer({}, async ({ url }) => {
    const { a, b, match } = await matchOf(url, 'draw');
    const shuffle = ['g1f3', 'g8f6', 'f3g1', 'f6g8', 'g1f3', 'g8f6', 'f3g1', 'f6g8'];
    const { reply } = await playMoves(a, b, match, shuffle);
    assert.match(reply._class, /ResponseMatchEnd$/);
    assert.deepStrictEqual(Object.values(reply.responseMatch.matchPlayers).map((p) => p.matchPlayerScore.matchPlayerResult), ['DRAW', 'DRAW']);
    a.close();
    b.close();
  });
});

test('a player who went away while waiting is not matched', async () => {
  await withServer({}, async ({ url }) => {
    const gone = await guest(url, 'gone');
    await gone.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 0 });
    gone.close();
    await new Promise((r) => setTimeout(r, 100));
    const c = await guest(url, 'newcomer');
    const joined = await c.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 0 });
    assert.strictEqual(joined.responseMatch, null);
    assert.deepStrictEqual(joined.responseTable.tablePlayerIDs, [c.player._id]);
    c.close();
  });
});

test('an oversized packet ends only its own connection', () => withServer({}, async ({ url }) => {
  const big = await GameClient.connect(url);
  const gone = new Promise((resolve) => big.socket.once('disconnect', resolve));
  big.socket.emit('requestMessage', 'x'.repeat(2 * 1024 * 1024));
  await gone;
  const other = await guest(url, 'still-served');
  assert.strictEqual((await other.message('RequestGetFriends', {})).responseStatus, 'SUCCESS');
  big.close();
  other.close();
}));

test('a friend is invited, joins, and a repeated invitation of the seated friend succeeds', () => withServer({}, async ({ url }) => {
  const host = await guest(url, 'host');
  const pal = await guest(url, 'pal');
  assert.strictEqual((await host.message('RequestAddFriend', { requestFriendID: pal.player._id })).responseStatus, 'SUCCESS');
  const table = (await host.message('RequestJoinTable', { requestLobbyType: 'FRIEND', requestLobbyNum: 1, requestColour: 0 })).responseTable;
  const invitation = nextPush(pal, 'ResponseFriendTableInvite');
  const sent = await host.message('RequestFriendTableInvite', { requestTableID: table._id, requestFriendIDs: [pal.player._id] });
  assert.deepStrictEqual(sent.responseSuccessfulInvites, [pal.player._id]);
  const pushed = await invitation;
  assert.deepStrictEqual([pushed.responseFriend._id, pushed.responseTableID], [host.player._id, table._id]);
  const stranger = await guest(url, 'uninvited');
  assert.strictEqual((await stranger.message('RequestJoinFriendTable', { requestTableID: table._id, requestAcceptInvitation: true })).responseStatus, 'ERR_NOT_INVITED');
  const started = nextPush(host, 'ResponseJoinTable');
  const joined = await pal.message('RequestJoinFriendTable', { requestTableID: table._id, requestAcceptInvitation: true });
  assert.strictEqual(joined.responseMatch.matchLobbyType, 'FRIEND');
  assert.strictEqual((await started).responseMatch._id, joined.responseMatch._id);
  const again = await host.message('RequestFriendTableInvite', { requestTableID: table._id, requestFriendIDs: [pal.player._id] });
  assert.strictEqual(again.responseStatus, 'SUCCESS');
  const other = await host.message('RequestFriendTableInvite', { requestTableID: table._id, requestFriendIDs: [stranger.player._id] });
  assert.strictEqual(other.responseStatus, 'ERR_TABLE_FULL');
  for (const c of [host, pal, stranger]) c.close();
}));
