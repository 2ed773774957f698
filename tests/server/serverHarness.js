'use strict';
// A stand-in server on loopback for the server's tests, and the Node game client's
// steps they share: guests, pushes, a running match, moves by their coordinates.

const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { GameServer } = require('../../server/lib/server');
const { GameClient } = require('../peer/gameclient');
const codec = require('../../server/lib/codec');
const rules = require('../../server/lib/chessRules');

const LOGIN = 'com.orvek.game.model.request.RequestLogin';

async function startServer(options = {}) {
  const dataDir = options.dataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'server-test-'));
  const lines = [];
  const server = new GameServer(Object.assign({ dataDir, log: (line) => lines.push(line) }, options));
  const address = await server.listen(0, '127.0.0.1');
  return { server, dataDir, lines, url: `http://127.0.0.1:${address.port}` };
}

// Runs body({ server, url, lines, dataDir }) against a fresh server, closed after it.
async function withServer(options, body) {
  const started = await startServer(options);
  try {
    await body(started);
  } finally {
    await started.server.close();
  }
}

async function guest(url, device) {
  const client = await GameClient.connect(url);
  const reply = await client.guestLogin(device);
  assert.strictEqual(reply.responseStatus, 'SUCCESS');
  client.player = codec.decodeJson(reply.responsePlayerData);
  client.config = codec.decodeJson(reply.responseGameConfigData);
  return client;
}

function nextPush(client, shortName) {
  return new Promise((resolve) => {
    const previous = client.onPush;
    client.onPush = (reply) => {
      if (reply._class.endsWith('.' + shortName)) {
        client.onPush = previous;
        resolve(reply);
      } else {
        previous(reply);
      }
    };
  });
}

// Two players at a NORMAL table with a running match; white is `a`.
async function matchOf(url, tag) {
  const a = await guest(url, 'white-' + tag);
  const b = await guest(url, 'black-' + tag);
  await a.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 1 });
  const pushed = nextPush(a, 'ResponseJoinTable');
  const joined = await b.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 0 });
  await pushed;
  return { a, b, match: joined.responseMatch };
}

function moveIndex(prompt, uci) {
  const name = (p) => rules.squareName(p.x, p.y);
  return prompt.promptAvailableMoves.findIndex((m) => name(m.from) + name(m.to) === uci);
}

// Plays moves in coordinate form, white first; every one must be accepted. The last reply.
async function playMoves(a, b, match, moves) {
  const white = match.matchWhiteSeat === 0 ? a : b;
  const black = white === a ? b : a;
  let prompt = match.matchActionPrompt;
  let reply = null;
  for (let i = 0; i < moves.length; i++) {
    reply = await (i % 2 === 0 ? white : black).message('RequestMatchAction', {
      requestTimeoutAction: false, requestMatchID: match._id, requestPromptID: prompt.promptID,
      requestActionAction: 'MOVE', requestMoveIndex: moveIndex(prompt, moves[i]), requestPromotion: null,
    });
    assert.strictEqual(reply.responseStatus, 'SUCCESS', moves[i]);
    prompt = reply.responseMatchActionPrompt;
  }
  return { reply, white, black };
}

module.exports = { LOGIN, startServer, withServer, guest, nextPush, matchOf, moveIndex, playMoves };
