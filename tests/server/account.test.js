'use strict';
// Binding an e-mail address to a guest on the stand-in server: the address checked
// as the client checks it, its domain compared in any case, the password kept only
// as a salted hash, the login taken over by a second device, and the binding reward.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { GameServer } = require('../../server/lib/server');
const { GameClient } = require('../peer/gameclient');
const codec = require('../../server/lib/codec');
const emailAddress = require('../../server/lib/emailAddress');

const LOGIN = 'com.orvek.game.model.request.RequestLogin';
const CHECK = 'com.orvek.game.model.request.RequestCheckLogin';
const BIND = 'com.orvek.game.model.request.RequestBindLogin';

async function withServer(body) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'server-account-'));
  const lines = [];
  const server = new GameServer({ dataDir, log: (line) => lines.push(line) });
  const address = await server.listen(0, '127.0.0.1');
  try {
    await body({ url: `http://127.0.0.1:${address.port}`, dataDir, lines });
  } finally {
    await server.close();
  }
}

async function guest(url, device) {
  const client = await GameClient.connect(url);
  const reply = await client.guestLogin(device);
  assert.strictEqual(reply.responseStatus, 'SUCCESS');
  client.device = device;
  client.player = codec.decodeJson(reply.responsePlayerData);
  return client;
}

const emailLogin = (address, password) => ({
  requestLoginPlatform: 'USERNAME', requestLoginUserID: address, requestLoginAccessToken: codec.sha1(password),
});

function bindEmail(client, address, password, unbind = false) {
  return client.request('requestLogin', BIND, Object.assign({
    requestExistingPlatform: 'GUEST', requestExistingUserID: client.device, requestUnbindPreviousPlayer: unbind,
  }, emailLogin(address, password)));
}

test('addresses are taken as the client takes them, the domain in its ASCII form and lower case', () => {
  const cases = [
    ['cat@example.com', 'cat@example.com'],
    ['Cat@Example.COM', 'Cat@example.com'],
    ['kitten@bücher.de', 'kitten@xn--bcher-kva.de'],
    ['a@b.c', 'a@b.c'],
    ['', null],
    ['@example.com', null],
    ['cat@example', null],
    ['cat@.com', null],
    ['cat@example.', null],
    ['cat @example.com', null],
    ['cat@exa mple.com', null],
    ['cat@b@example.com', null],
    ['cat@', null],
    ['c'.repeat(250) + '@b.cd', null],
    ['c'.repeat(100000) + '@b.cd', null],
  ];
  for (const [text, expected] of cases) assert.strictEqual(emailAddress.normalise(text), expected, JSON.stringify(text.slice(0, 40)));
});

test('an e-mail address bound to a guest logs in with its password, whatever the case of its domain', () => withServer(async ({ url, dataDir, lines }) => {
  const a = await guest(url, 'device-a');
  const check = await a.request('requestLogin', CHECK, emailLogin('Cat@Example.com', 'whiskers1'));
  assert.strictEqual(check.responseStatus, 'SUCCESS');
  assert.strictEqual(check.responsePlayerData, null, 'nobody owns the address yet');
  const bind = await bindEmail(a, 'Cat@Example.com', 'whiskers1');
  assert.strictEqual(bind.responseStatus, 'SUCCESS');
  const bound = codec.decodeJson(bind.responsePlayerData);
  assert.deepStrictEqual(bound.playerLoginPlatforms, ['GUEST', 'USERNAME']);
  a.close();

  const b = await GameClient.connect(url);
  assert.strictEqual((await b.request('requestLogin', LOGIN, emailLogin('Cat@example.COM', 'wrong-one'))).responseStatus, 'ERR_AUTHENTICATION_FAILED');
  const good = await b.request('requestLogin', LOGIN, emailLogin('Cat@example.COM', 'whiskers1'));
  assert.strictEqual(good.responseStatus, 'SUCCESS');
  assert.strictEqual(good.responsePlayerID, bound._id);
  const other = await b.request('requestLogin', LOGIN, emailLogin('cat@example.com', 'whiskers1'));
  assert.strictEqual(other.responseStatus, 'ERR_PLAYER_NOT_FOUND', 'the part before the "@" keeps its case');
  b.close();

  const stored = fs.readdirSync(dataDir).map((f) => fs.readFileSync(path.join(dataDir, f)).toString('latin1')).join('');
  assert.ok(!stored.includes(codec.sha1('whiskers1')), 'the password is kept only as a salted hash');
  assert.ok(!lines.some((l) => l.includes(codec.sha1('whiskers1')) || l.includes('Cat@Example.com')), 'no password or address in the log');
}));

test('invalid addresses are refused before anything is stored', () => withServer(async ({ url }) => {
  const a = await guest(url, 'device-bad');
  for (const address of ['cat@example', 'cat@b@example.com', 'c'.repeat(300) + '@b.cd']) {
    assert.strictEqual((await a.request('requestLogin', CHECK, emailLogin(address, 'whiskers1'))).responseStatus, 'ERR_INVALID_PARAMS', address.slice(0, 30));
    assert.strictEqual((await bindEmail(a, address, 'whiskers1')).responseStatus, 'ERR_INVALID_PARAMS', address.slice(0, 30));
  }
  const again = await a.guestLogin('device-bad');
  assert.deepStrictEqual(codec.decodeJson(again.responsePlayerData).playerLoginPlatforms, ['GUEST']);
  a.close();
}));

test('a second device finds the address taken, and takes it over only when it asks to', () => withServer(async ({ url }) => {
  const a = await guest(url, 'first-device');
  assert.strictEqual((await bindEmail(a, 'tabby@example.com', 'whiskers1')).responseStatus, 'SUCCESS');
  a.close();
  const b = await guest(url, 'second-device');
  const check = await b.request('requestLogin', CHECK, emailLogin('tabby@EXAMPLE.com', 'whiskers1'));
  assert.strictEqual(codec.decodeJson(check.responsePlayerData)._id, a.player._id, 'the check names the first account');
  assert.strictEqual((await b.request('requestLogin', CHECK, emailLogin('tabby@example.com', 'nope-nope'))).responseStatus, 'ERR_AUTHENTICATION_FAILED');
  assert.strictEqual((await bindEmail(b, 'tabby@example.com', 'whiskers1')).responseStatus, 'ERR_PLATFORM_ALREADY_BOUND');
  const taken = await bindEmail(b, 'tabby@example.com', 'whiskers1', true);
  assert.strictEqual(taken.responseStatus, 'SUCCESS');
  assert.deepStrictEqual(codec.decodeJson(taken.responsePlayerData).playerLoginPlatforms, ['GUEST', 'USERNAME']);
  b.close();
  const c = await GameClient.connect(url);
  const login = await c.request('requestLogin', LOGIN, emailLogin('tabby@example.com', 'whiskers1'));
  assert.strictEqual(login.responsePlayerID, b.player._id, 'the address now opens the second account');
  const first = await c.guestLogin('first-device');
  assert.deepStrictEqual(codec.decodeJson(first.responsePlayerData).playerLoginPlatforms, ['GUEST'], 'and the first keeps its guest login');
  c.close();
}));

test('the first binding gives the configured reward, a piece set among it, once', () => withServer(async ({ url }) => {
  const a = await guest(url, 'rewarded');
  const config = codec.decodeJson((await a.guestLogin('rewarded')).responseGameConfigData);
  const rewards = config.configMain.configBindAccountRewards;
  assert.strictEqual(rewards[0].currencyType, 'PIECE_SKIN', 'the binding screen shows the first reward\'s picture');
  const coins = a.player.playerCoins;
  const bound = codec.decodeJson((await bindEmail(a, 'reward@example.com', 'whiskers1')).responsePlayerData);
  assert.ok(bound.playerUnlockedPieceSkins.includes(rewards[0].currencyTypeDetail));
  assert.strictEqual(bound.playerCoins, coins + 50);
  assert.ok(bound.playerBindAccountRewardClaimDate);
  const again = await a.request('requestLogin', BIND, {
    requestExistingPlatform: 'USERNAME', requestExistingUserID: 'reward@EXAMPLE.com', requestUnbindPreviousPlayer: false,
    requestLoginPlatform: 'FB', requestLoginUserID: 'fb-rewarded', requestLoginAccessToken: 'fb-token',
  });
  assert.strictEqual(again.responseStatus, 'SUCCESS', 'the address names the session\'s login in any case of its domain');
  assert.strictEqual(codec.decodeJson(again.responsePlayerData).playerCoins, coins + 50, 'no second reward');
  a.close();
}));
