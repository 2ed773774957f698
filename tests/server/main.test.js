'use strict';
// server/main.js as a program: its options, the "listening on" line, a clean stop.

const test = require('node:test');
const assert = require('node:assert');
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { GameClient } = require('../peer/gameclient');

const MAIN = path.join(__dirname, '../../server/main.js');

test('--help lists the options and a wrong option is an error', () => {
  const help = spawnSync(process.execPath, [MAIN, '--help'], { encoding: 'utf8' });
  assert.strictEqual(help.status, 0);
  for (const option of ['--port', '--host', '--data', '--clock-ahead-s']) assert.ok(help.stdout.includes(option), option);
  const wrong = spawnSync(process.execPath, [MAIN, '--port', 'many'], { encoding: 'utf8' });
  assert.strictEqual(wrong.status, 2);
  assert.match(wrong.stderr, /--port needs a whole number/);
});

test('it reports its loopback port and stops cleanly on SIGTERM and SIGINT', async () => {
  for (const signal of ['SIGTERM', 'SIGINT']) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'server-main-'));
    const child = spawn(process.execPath, [MAIN, '--port', '0', '--data', data, '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const line = await new Promise((resolve) => child.stdout.once('data', (d) => resolve(String(d).trim())));
    assert.match(line, /^listening on 127\.0\.0\.1:\d+$/);
    const code = await new Promise((resolve) => {
      child.once('exit', (c) => resolve(c));
      child.kill(signal);
    });
    assert.strictEqual(code, 0, signal);
    assert.ok(fs.existsSync(path.join(data, 'server.sqlite')));
  }
});

test('--clock-ahead-s moves the calendar: a claim of today is open again a day ahead', async () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'server-clock-'));
  const withProgram = async (extra, body) => {
    const child = spawn(process.execPath, [MAIN, '--port', '0', '--data', data, '--quiet', ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
    const line = await new Promise((resolve) => child.stdout.once('data', (d) => resolve(String(d).trim())));
    const client = await GameClient.connect('http://' + line.replace('listening on ', ''));
    try {
      await body(client);
    } finally {
      client.close();
      await new Promise((resolve) => {
        child.once('exit', resolve);
        child.kill('SIGTERM');
      });
    }
  };
  const claimed = async (client) => {
    assert.strictEqual((await client.guestLogin('calendar-device')).responseStatus, 'SUCCESS');
    return (await client.message('RequestClaimNewPlayerReward', {})).responseStatus;
  };
  await withProgram([], async (client) => assert.strictEqual(await claimed(client), 'SUCCESS'));
  await withProgram([], async (client) => assert.strictEqual(await claimed(client), 'ERR_NO_REWARDS'));
  await withProgram(['--clock-ahead-s', '86400'], async (client) => assert.strictEqual(await claimed(client), 'SUCCESS'));
});
