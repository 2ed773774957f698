'use strict';
// Load run: CLIENTS simulated players (default 200) log in as guests, pair up in the
// NORMAL lobby and play random legal moves at once against the stand-in server in its
// own process; a match that runs past MAX_ACTIONS is resigned. Prints replies per
// second and the 99th-percentile reply time; fails when a reply is lost (a request
// unanswered within its time-out), a match ends differently for its two players or
// skips an action, or the whole run exceeds its time limit.
//   node tests/server/load.js [clients] [time-limit-seconds]

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const { GameClient } = require('../peer/gameclient');

const CLIENTS = Number(process.argv[2] || 200);
const LIMIT_SECONDS = Number(process.argv[3] || 150);
const MAX_ACTIONS = 80;

function startServer(dataDir) {
  const child = spawn(process.execPath, [path.join(__dirname, '../../server/main.js'), '--port', '0', '--data', dataDir, '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      const m = /^listening on 127\.0\.0\.1:(\d+)$/.exec(line);
      if (m) resolve({ child, url: `http://127.0.0.1:${m[1]}` });
      else reject(new Error('server said: ' + line));
    });
    child.once('exit', (code) => reject(new Error('server exited with ' + code)));
  });
}

const times = [];
let lost = 0;
async function timed(promise) {
  const start = process.hrtime.bigint();
  try {
    return await promise;
  } catch (e) {
    lost += 1;
    throw e;
  } finally {
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
}

// One player: joins, moves whenever the prompt names it, resolves with what it saw.
function play(client, playerID) {
  return new Promise((resolve, reject) => {
    const seen = { sequences: [], result: null, matchID: null };
    let done = false;
    const finish = (end) => {
      if (done) return;
      done = true;
      const mine = Object.values(end.responseMatch.matchPlayers).find((p) => p.matchPlayerID === playerID);
      seen.result = mine.matchPlayerScore.matchPlayerResult;
      seen.finalSequence = end.responseMatch.matchSequence;
      seen.actions = end.responseMatch.matchActions.length;
      seen.matchID = end.responseMatch._id;
      resolve(seen);
    };
    const record = (action) => { if (action) seen.sequences.push(action.responseSequence); };
    const turn = async (match, prompt) => {
      if (done || !prompt || prompt.promptPlayerID !== playerID) return;
      const resign = seen.sequences.length >= MAX_ACTIONS;
      const reply = await timed(client.message('RequestMatchAction', {
        requestTimeoutAction: false, requestMatchID: match._id, requestPromptID: prompt.promptID,
        requestActionAction: resign ? 'RESIGN' : 'MOVE',
        requestMoveIndex: resign ? -1 : Math.floor(Math.random() * prompt.promptAvailableMoves.length), requestPromotion: 'QUEEN',
      }));
      if (reply.responseStatus !== 'SUCCESS') throw new Error('move refused: ' + reply.responseStatus);
      if (reply._class.endsWith('.ResponseMatchEnd')) {
        record(reply.responseMatchAction);
        finish(reply);
      } else {
        record(reply);
      }
    };
    let match = null;
    client.onPush = (reply) => {
      const kind = reply._class.split('.').pop();
      if (kind === 'ResponseJoinTable' && reply.responseMatch) {
        match = reply.responseMatch;
        turn(match, match.matchActionPrompt).catch(reject);
      } else if (kind === 'ResponseMatchAction') {
        record(reply);
        turn(match, reply.responseMatchActionPrompt).catch(reject);
      } else if (kind === 'ResponseMatchEnd') {
        record(reply.responseMatchAction);
        finish(reply);
      }
    };
    timed(client.message('RequestJoinTable', { requestLobbyType: 'NORMAL', requestLobbyNum: 1, requestColour: 0 }))
      .then((reply) => {
        if (reply.responseStatus !== 'SUCCESS') throw new Error('join refused: ' + reply.responseStatus);
        if (reply.responseMatch) {
          match = reply.responseMatch;
          turn(match, match.matchActionPrompt).catch(reject);
        }
      })
      .catch(reject);
  });
}

async function main() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'server-load-'));
  const { child, url } = await startServer(dataDir);
  const deadline = setTimeout(() => {
    console.error(`FAIL: not done within ${LIMIT_SECONDS} s`);
    child.kill('SIGKILL');
    process.exit(1);
  }, LIMIT_SECONDS * 1000);
  const started = Date.now();
  try {
    const clients = [];
    for (let i = 0; i < CLIENTS; i++) clients.push(GameClient.connect(url));
    const connected = await Promise.all(clients);
    const ids = await Promise.all(connected.map(async (c, i) => {
      const reply = await timed(c.guestLogin(`load-${i}`));
      if (reply.responseStatus !== 'SUCCESS') throw new Error('login refused: ' + reply.responseStatus);
      return reply.responsePlayerID;
    }));
    const outcomes = await Promise.all(connected.map((c, i) => play(c, ids[i])));
    const seconds = (Date.now() - started) / 1000;
    const byMatch = new Map();
    for (const o of outcomes) byMatch.set(o.matchID, (byMatch.get(o.matchID) || []).concat([o]));
    const problems = [];
    for (const [id, pair] of byMatch) {
      if (pair.length !== 2) { problems.push(`${id}: ${pair.length} players`); continue; }
      const results = pair.map((o) => o.result).sort().join('/');
      if (!['LOSER/WINNER', 'DRAW/DRAW', 'STALEMATE/STALEMATE'].includes(results)) problems.push(`${id}: results ${results}`);
      for (const o of pair) {
        const expected = Array.from({ length: o.finalSequence }, (_, k) => k + 1).join(',');
        if (o.sequences.join(',') !== expected || o.actions !== o.finalSequence) problems.push(`${id}: actions ${o.sequences.length} of ${o.finalSequence}`);
      }
    }
    times.sort((a, b) => a - b);
    const p99 = times[Math.min(times.length - 1, Math.floor(times.length * 0.99))];
    console.log(`${CLIENTS} clients, ${byMatch.size} matches, ${times.length} replies in ${seconds.toFixed(1)} s: ` +
      `${(times.length / seconds).toFixed(0)} replies/s, p99 ${p99.toFixed(1)} ms, lost ${lost}`);
    connected.forEach((c) => c.close());
    if (lost > 0 || problems.length > 0) {
      console.error('FAIL:\n' + problems.slice(0, 20).join('\n'));
      process.exitCode = 1;
    }
  } finally {
    clearTimeout(deadline);
    child.kill('SIGTERM');
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('FAIL: ' + (e.stack || e));
  process.exit(1);
});
