'use strict';
// Limits on what one player can do to others and to the server: stored strings are
// bounded and other players see only a player's public fields, invitations to one
// friend are limited, and password guesses are slowed.

const test = require('node:test');
const assert = require('node:assert');
const codec = require('../../server/lib/codec');
const { GameClient } = require('../peer/gameclient');
const { LOGIN, withServer, guest, nextPush } = require('./serverHarness');
const { MAX_INVITES, WINDOW_MS } = require('../../server/lib/inviteLimit');
const { FREE_FAILURES, FIRST_DELAY_MS } = require('../../server/lib/loginGuard');

const BIND = 'com.orvek.game.model.request.RequestBindLogin';

function bind(client, device, userName, loginData) {
  return client.request('requestLogin', BIND, {
    requestExistingPlatform: 'GUEST', requestExistingUserID: device, requestUnbindPreviousPlayer: false,
    requestLoginPlatform: 'USERNAME', requestLoginUserID: userName, requestLoginAccessToken: codec.sha1('secret'),
    requestLoginData: codec.encodeJson(Object.assign({ _class: 'com.orvek.game.model.request.RequestLoginData' }, loginData)),
  });
}

test('an oversized client version or e-mail is refused, and an opponent sees only public fields', () => withServer({}, async ({ server, url }) => {
  const a = await guest(url, 'versioned');
  const before = server.storage.player(a.player._id);
  for (const data of [{ requestClientVersion: 'v'.repeat(1024 * 1024) }, { requestEmailAddress: 'e'.repeat(300) + '@example.net' }]) {
    assert.strictEqual((await bind(a, 'versioned', 'versioned', data)).responseStatus, 'ERR_INVALID_PARAMS');
  }
  assert.deepStrictEqual(server.storage.player(a.player._id), before);
  const bound = await bind(a, 'versioned', 'versioned', { requestClientVersion: '1.2.3', requestEmailAddress: 'cat@example.net' });
  assert.strictEqual(bound.responseStatus, 'SUCCESS');
  assert.strictEqual(codec.decodeJson(bound.responsePlayerData).playerClientVersion, '1.2.3');

  await a.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 0 });
  const b = await guest(url, 'opponent');
  const pushed = nextPush(a, 'ResponseJoinTable');
  const joined = await b.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 0 });
  await pushed;
  const seen = Object.values(joined.responseTable.tablePlayers).find((tp) => tp.player._id === a.player._id).player;
  assert.strictEqual(seen.playerName, a.player.playerName);
  for (const key of ['playerClientVersion', 'playerEmailAddress', 'playerLoginPlatforms', 'playerCoins', 'loginPlayer', 'playerFriends']) {
    assert.strictEqual(seen[key], undefined, key);
  }
  a.close();
  b.close();
}));

test('one friend gets a few invitations a minute from one inviter', async () => {
  let now = 1000000;
  await withServer({ clock: () => now }, async ({ url }) => {
    const host = await guest(url, 'host');
    const pal = await guest(url, 'pal');
    const other = await guest(url, 'other-pal');
    for (const friend of [pal, other]) await host.message('RequestAddFriend', { requestFriendID: friend.player._id });
    const table = (await host.message('RequestJoinTable', { requestLobbyType: 'FRIEND', requestLobbyNum: 1, requestColour: 0 })).responseTable;
    let pushes = 0;
    pal.onPush = (reply) => { if (reply._class.endsWith('.ResponseFriendTableInvite')) pushes += 1; };
    const invite = (ids) => host.message('RequestFriendTableInvite', { requestTableID: table._id, requestFriendIDs: ids });
    for (let i = 0; i < MAX_INVITES; i++) assert.strictEqual((await invite([pal.player._id])).responseStatus, 'SUCCESS', `invitation ${i + 1}`);
    assert.strictEqual((await invite([pal.player._id])).responseStatus, 'ERR_NO_INVITES_SENT');
    const both = await invite([pal.player._id, other.player._id]);
    assert.deepStrictEqual(both.responseSuccessfulInvites, [other.player._id], 'another friend is invited still');
    await pal.message('RequestGetFriends', {});
    assert.strictEqual(pushes, MAX_INVITES);
    now += WINDOW_MS;
    assert.strictEqual((await invite([pal.player._id])).responseStatus, 'SUCCESS', 'a minute later');
    for (const c of [host, pal, other]) c.close();
  });
});

test('repeated wrong passwords slow the account and the connection down', async () => {
  let now = 1000000;
  await withServer({ clock: () => now }, async ({ url }) => {
    const owner = await guest(url, 'owner');
    assert.strictEqual((await bind(owner, 'owner', 'kitty', {})).responseStatus, 'SUCCESS');
    owner.close();
    const password = (name, pw) => ({ requestLoginPlatform: 'USERNAME', requestLoginUserID: name, requestLoginAccessToken: codec.sha1(pw) });
    const attacker = await GameClient.connect(url);
    const tryLogin = (client, name, pw) => client.request('requestLogin', LOGIN, password(name, pw)).then((r) => r.responseStatus);
    for (let i = 0; i < FREE_FAILURES; i++) assert.strictEqual(await tryLogin(attacker, 'kitty', 'guess' + i), 'ERR_AUTHENTICATION_FAILED');

    const elsewhere = await GameClient.connect(url);
    assert.strictEqual(await tryLogin(elsewhere, 'kitty', 'secret'), 'ERR_AUTHENTICATION_FAILED', 'the account waits, whichever connection asks');
    now += FIRST_DELAY_MS;
    assert.strictEqual(await tryLogin(elsewhere, 'kitty', 'secret'), 'SUCCESS', 'the right password once the delay is over');
    elsewhere.close();

    assert.strictEqual(await tryLogin(attacker, 'nobody-' + now, 'x'), 'ERR_PLAYER_NOT_FOUND');
    assert.strictEqual(await tryLogin(attacker, 'kitty', 'secret'), 'ERR_AUTHENTICATION_FAILED', 'the guessing connection waits longer');
    now += 2 * FIRST_DELAY_MS;
    assert.strictEqual(await tryLogin(attacker, 'kitty', 'secret'), 'SUCCESS');
    attacker.close();

    // A bind that takes a user name over from its account checks the password too.
    const taker = await guest(url, 'taker');
    const takeOver = (pw) => taker.request('requestLogin', BIND, {
      requestExistingPlatform: 'GUEST', requestExistingUserID: 'taker', requestUnbindPreviousPlayer: true,
      requestLoginPlatform: 'USERNAME', requestLoginUserID: 'kitty', requestLoginAccessToken: codec.sha1(pw),
    }).then((r) => r.responseStatus);
    for (let i = 0; i < FREE_FAILURES; i++) assert.strictEqual(await takeOver('guess' + i), 'ERR_AUTHENTICATION_FAILED');
    assert.strictEqual(await takeOver('secret'), 'ERR_AUTHENTICATION_FAILED', 'binding waits as a login does');
    now += FIRST_DELAY_MS;
    assert.strictEqual(await takeOver('secret'), 'SUCCESS');
    taker.close();

    // Spellings of one e-mail address are one account.
    const mailer = await guest(url, 'mailer');
    assert.strictEqual((await bind(mailer, 'mailer', 'tom@example.net', {})).responseStatus, 'SUCCESS');
    mailer.close();
    const spellings = ['tom@EXAMPLE.net', 'tom@Example.NET', 'tom@example.NET'];
    for (const spelling of spellings) {
      const fresh = await GameClient.connect(url);
      assert.strictEqual(await tryLogin(fresh, spelling, 'guess'), 'ERR_AUTHENTICATION_FAILED');
      fresh.close();
    }
    const owner2 = await GameClient.connect(url);
    assert.strictEqual(await tryLogin(owner2, 'tom@example.net', 'secret'), 'ERR_AUTHENTICATION_FAILED');
    now += FIRST_DELAY_MS;
    assert.strictEqual(await tryLogin(owner2, 'tom@example.net', 'secret'), 'SUCCESS');
    owner2.close();
  });
});
