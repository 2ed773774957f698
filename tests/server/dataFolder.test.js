'use strict';
// The data folder: one server at a time, an empty or damaged database refused at the
// start and left as it is, a full disk met with one line per failure and served again
// once there is room, and a write-ahead log that is checkpointed.

const test = require('node:test');
const assert = require('node:assert');
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const { GameServer } = require('../../server/lib/server');
const { withServer, guest } = require('./serverHarness');

const MAIN = path.join(__dirname, '../../server/main.js');
const newDir = () => fs.mkdtempSync(path.join(os.tmpdir(), 'server-data-'));

async function serve(dataDir) {
  const child = spawn(process.execPath, [MAIN, '--port', '0', '--data', dataDir, '--quiet'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const line = await new Promise((resolve) => readline.createInterface({ input: child.stdout }).once('line', resolve));
  assert.match(line, /^listening on /);
  return child;
}

const stop = (child) => new Promise((resolve) => {
  child.once('exit', resolve);
  child.kill('SIGTERM');
});

test('a second server on one data folder is refused with a clear line; a dead owner\'s lock is taken over', async () => {
  const dataDir = newDir();
  const first = await serve(dataDir);
  const second = spawnSync(process.execPath, [MAIN, '--port', '0', '--data', dataDir, '--quiet'], { encoding: 'utf8', timeout: 20000 });
  assert.strictEqual(second.status, 1);
  assert.match(second.stderr, new RegExp(`in use by another server \\(process ${first.pid}`));
  await stop(first);
  const gone = spawnSync(process.execPath, ['-e', 'process.stdout.write(String(process.pid))'], { encoding: 'utf8' });
  fs.writeFileSync(path.join(dataDir, 'server.lock'), gone.stdout);
  const again = await serve(dataDir);
  await stop(again);
  assert.throws(() => {
    const inProcess = new GameServer({ dataDir });
    try {
      new GameServer({ dataDir });
    } finally {
      inProcess.close();
    }
  }, /in use by another server/);
});

test('an empty or damaged database file stops the start and is left as it is', async () => {
  const empty = newDir();
  fs.writeFileSync(path.join(empty, 'server.sqlite'), '');
  assert.throws(() => new GameServer({ dataDir: empty }), /server\.sqlite is empty/);
  assert.strictEqual(fs.statSync(path.join(empty, 'server.sqlite')).size, 0);

  const damaged = newDir();
  await withServer({ dataDir: damaged }, async ({ url }) => {
    for (let i = 0; i < 20; i++) (await guest(url, `stored-${i}`)).close();
  });
  const file = path.join(damaged, 'server.sqlite');
  const bytes = fs.readFileSync(file);
  const pageSize = bytes.readUInt16BE(16);
  assert.ok(bytes.length >= 4 * pageSize, 'a few pages to damage');
  bytes.fill(0xa5, 2 * pageSize + 8, 3 * pageSize);
  fs.writeFileSync(file, bytes);
  assert.throws(() => new GameServer({ dataDir: damaged }), /server\.sqlite is damaged/);
  assert.ok(fs.readFileSync(file).equals(bytes), 'the file is not replaced');

  const garbage = newDir();
  fs.writeFileSync(path.join(garbage, 'server.sqlite'), Buffer.alloc(8192, 7));
  assert.throws(() => new GameServer({ dataDir: garbage }), /server\.sqlite is damaged/);
});

test('a full disk fails each request with one line, and the server serves again once there is room', () => withServer({}, async ({ server, url, lines }) => {
  const before = await guest(url, 'before-full');
  server.storage.db.pragma(`max_page_count = ${server.storage.db.pragma('page_count', { simple: true })}`);
  const failed = [];
  for (let i = 0; i < 40 && failed.length === 0; i++) {
    const client = await guest(url, `filler-${i}`).catch(() => null);
    if (client) client.close();
    else failed.push(i);
  }
  assert.strictEqual(failed.length, 1, 'the disk filled up');
  const failures = lines.filter((l) => l.includes('failed:'));
  assert.deepStrictEqual(failures.map((l) => l.replace(/^\S+ /, '')), ['RequestLogin failed: database or disk is full']);
  assert.ok(!lines.some((l) => /\n|\s+at /.test(l)), 'no stack traces');
  assert.strictEqual((await before.message('RequestGetFriends', {})).responseStatus, 'SUCCESS', 'reading goes on');
  server.storage.db.pragma('max_page_count = 1073741823');
  (await guest(url, 'after-room')).close();
  before.close();
}));

test('the write-ahead log is checkpointed and cut back while the server runs', () => withServer({ checkpointMs: 20 }, async ({ url, dataDir }) => {
  for (let i = 0; i < 60; i++) (await guest(url, `wal-${i}`)).close();
  const wal = path.join(dataDir, 'server.sqlite-wal');
  const deadline = Date.now() + 10000;
  while (fs.existsSync(wal) && fs.statSync(wal).size > 0 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 10));
  assert.strictEqual(fs.statSync(wal).size, 0);
}));
