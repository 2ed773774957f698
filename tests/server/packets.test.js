'use strict';
// What one connection sends cannot stop or flood the server: nesting and inflated
// sizes are bounded (tighter before a login), replies are built inside the request's
// error handling, and a client's text reaches the log escaped and cut.

const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const codec = require('../../server/lib/codec');
const { GameClient } = require('../peer/gameclient');
const { LOGIN, withServer, guest } = require('./serverHarness');

const TABBY = 'com.orvek.tabby.game.model.request.';

// Emits one signed message (an object, or a JSON text) as the client would, under a
// request id no request waits for: its reply, if any, reaches onPush.
function emitRaw(client, eventName, message) {
  client.socket.emit(eventName, codec.buildRequestPacket(client.socket.id, message));
}

// Whether a reply to requestID came before the answer to a request sent after it (one
// connection's requests are answered in order).
async function answered(client, requestID) {
  const seen = [];
  const previous = client.onPush;
  client.onPush = (reply) => seen.push(reply.requestID);
  await client.message('RequestGetFriends', {});
  client.onPush = previous;
  return seen.includes(requestID);
}

test('the inflated size of a text is capped', () => {
  const bomb = codec.compressText('"' + 'a'.repeat(codec.MAX_INFLATED) + '"');
  assert.ok(bomb.length < 100 * 1024, 'a small text');
  assert.throws(() => codec.decompressText(bomb));
  assert.throws(() => codec.decompressText(codec.compressText('[1,2,3]'), 4));
  assert.strictEqual(codec.decompressText(codec.compressText('[1,2,3]')), '[1,2,3]');
});

test('an engine report nested 12,000 deep is dropped, pays nothing, and everyone goes on being served', () => withServer({}, async ({ url, server, lines }) => {
  const bystander = await guest(url, 'bystander');
  const a = await guest(url, 'deep-reporter');
  const match = JSON.stringify({
    isLocalMatch: true, matchLobbyType: 'BOT', matchActions: [],
    matchPlayers: { 0: { matchPlayerID: a.player._id, matchPlayerWhite: false }, 1: { matchPlayerID: 'BOT', matchPlayerWhite: true } },
  }).replace(/}$/, ',"deep":' + '['.repeat(12000) + ']'.repeat(12000) + '}');
  emitRaw(a, 'requestMessage', `{"_class":"${TABBY}RequestBotMatchEnd","requestMatch":${match},"requestMatchResult":"DRAW","requestID":"deep"}`);
  assert.strictEqual(await answered(a, 'deep'), false);
  assert.ok(lines.some((l) => l.includes('malformed packet dropped')));
  assert.deepStrictEqual(server.storage.player(a.player._id).playerMatchStats, a.player.playerMatchStats, 'nothing was counted');
  assert.strictEqual((await bystander.message('RequestGetFriends', {})).responseStatus, 'SUCCESS');
  a.close();
  bystander.close();
}));

test('a message that inflates beyond the cap is dropped', () => withServer({}, async ({ url }) => {
  const a = await guest(url, 'bomber');
  emitRaw(a, 'requestMessage', { _class: TABBY + 'RequestGetFriends', padding: 'a'.repeat(codec.MAX_INFLATED), requestID: 'bomb' });
  assert.strictEqual(await answered(a, 'bomb'), false);
  a.close();
}));

test('before its login a connection is read only as far as a login needs', () => withServer({}, async ({ url }) => {
  const client = await GameClient.connect(url);
  const padded = {
    _class: LOGIN, requestLoginPlatform: 'GUEST', requestLoginUserID: 'padded', requestLoginAccessToken: codec.sha1('padded'),
    padding: crypto.randomBytes(48 * 1024).toString('hex').slice(0, 100 * 1024), requestID: 'padded-login',
  };
  const replies = [];
  client.onPush = (reply) => replies.push(reply.requestID);
  emitRaw(client, 'requestLogin', padded);
  emitRaw(client, 'requestMessage', { _class: TABBY + 'RequestGetFriends', padding: 'a'.repeat(1024 * 1024), requestID: 'before-login' });
  const login = await client.guestLogin('padded');
  assert.strictEqual(login.responseStatus, 'SUCCESS', 'a plain login right after is served');
  assert.deepStrictEqual(replies, []);
  client.close();
}));

test('a class name with line breaks and 200 KiB of text is logged as one short line', () => withServer({}, async ({ url, lines }) => {
  const a = await guest(url, 'forger');
  const forged = TABBY + 'RequestX\n2027-01-01 forged line SUCCESS\u001b[31m' + 'y'.repeat(200 * 1024);
  const reply = await a.request('requestMessage', forged, {});
  assert.strictEqual(reply.responseStatus, 'ERR_PROCESSOR_NOT_FOUND');
  const line = lines.find((l) => l.includes('RequestX'));
  assert.ok(line, lines.join('\n'));
  assert.ok(!/[\n\u001b]/.test(line), line);
  assert.ok(line.includes('\\n2027') && line.includes('\\x1b'), line);
  assert.ok(line.length < 400, `${line.length} characters`);
  a.close();
}));
