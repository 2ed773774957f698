'use strict';
// The server's SQLite file: accounts and their logins, players as JSON documents, the
// tables with their running matches, used store receipts, finished matches' rewards.
// Login tokens and passwords are kept only as salted hashes. Callers group the writes
// of one request in one transaction (`transaction`), so a refused request or a crash
// half-way leaves nothing behind. The file is never replaced: an empty or damaged one
// stops the start with a line naming it.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const Database = require('better-sqlite3');
const { lockDataDir } = require('./dataLock');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, name_key TEXT NOT NULL, data TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS players_name ON players(name_key);
CREATE TABLE IF NOT EXISTS logins (
  platform TEXT NOT NULL, user_id TEXT NOT NULL, player_id TEXT NOT NULL,
  salt TEXT NOT NULL, token_hash TEXT NOT NULL, PRIMARY KEY (platform, user_id));
CREATE TABLE IF NOT EXISTS tables (id TEXT PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS match_actions (match_id TEXT NOT NULL, seq INTEGER NOT NULL, data TEXT NOT NULL, PRIMARY KEY (match_id, seq));
CREATE TABLE IF NOT EXISTS receipts (transaction_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, exchange_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS match_rewards (
  match_id TEXT NOT NULL, player_id TEXT NOT NULL, coins INTEGER NOT NULL, ad_claimed INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (match_id, player_id));
CREATE TABLE IF NOT EXISTS bot_matches (digest TEXT PRIMARY KEY, player_id TEXT NOT NULL);
`;

// Passwords (user-name logins) are slow to test against; the other tokens are long
// random values, for which a salted HMAC is enough.
function hashToken(platform, salt, token) {
  if (platform === 'USERNAME') return crypto.scryptSync(token, salt, 32, { N: 16384 }).toString('hex');
  return crypto.createHmac('sha256', salt).update(token, 'utf8').digest('hex');
}

function sameHash(a, b) {
  const x = Buffer.from(a, 'hex');
  const y = Buffer.from(b, 'hex');
  return x.length === y.length && crypto.timingSafeEqual(x, y);
}

// An existing file that is empty, not a database, or fails its quick check.
function refuseDamaged(file, db) {
  const size = fs.statSync(file).size;
  const wal = file + '-wal';
  if (size === 0 && !(fs.existsSync(wal) && fs.statSync(wal).size > 0)) {
    throw new Error(`the database ${file} is empty; not starting on it (move it away to start with a new one)`);
  }
  let problem;
  try {
    const rows = db.pragma('quick_check');
    problem = rows.length === 1 && rows[0].quick_check === 'ok' ? null : String(rows[0] && rows[0].quick_check);
  } catch (e) {
    problem = e.message;
  }
  if (problem) throw new Error(`the database ${file} is damaged (${problem}); not starting on it`);
}

class Storage {
  constructor(dataDir) {
    fs.mkdirSync(dataDir, { recursive: true, mode: 0o700 });
    this.release = lockDataDir(dataDir);
    const file = path.join(dataDir, 'server.sqlite');
    try {
      const existed = fs.existsSync(file);
      this.db = new Database(file);
      if (existed) refuseDamaged(file, this.db);
      this.db.pragma('journal_mode = WAL');
      this.db.pragma('synchronous = NORMAL');
      // The write-ahead log is cut back to this size whenever it is checkpointed.
      this.db.pragma('journal_size_limit = 1048576');
      this.db.exec(SCHEMA);
    } catch (e) {
      if (this.db) this.db.close();
      this.release();
      throw e;
    }
    const q = (sql) => this.db.prepare(sql);
    this.sql = {
      player: q('SELECT data FROM players WHERE id = ?'),
      putPlayer: q('INSERT INTO players (id, name_key, data) VALUES (?, ?, ?) ON CONFLICT(id) DO UPDATE SET name_key = excluded.name_key, data = excluded.data'),
      search: q("SELECT data FROM players WHERE name_key LIKE ? ESCAPE '\\' AND id <> ? ORDER BY name_key LIMIT ?"),
      login: q('SELECT player_id, salt, token_hash FROM logins WHERE platform = ? AND user_id = ?'),
      putLogin: q('INSERT INTO logins (platform, user_id, player_id, salt, token_hash) VALUES (?, ?, ?, ?, ?) ON CONFLICT(platform, user_id) DO UPDATE SET player_id = excluded.player_id, salt = excluded.salt, token_hash = excluded.token_hash'),
      tables: q('SELECT data FROM tables'),
      table: q('SELECT data FROM tables WHERE id = ?'),
      putTable: q('INSERT INTO tables (id, data) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET data = excluded.data'),
      dropTable: q('DELETE FROM tables WHERE id = ?'),
      actions: q('SELECT data FROM match_actions WHERE match_id = ? ORDER BY seq'),
      putAction: q('INSERT OR REPLACE INTO match_actions (match_id, seq, data) VALUES (?, ?, ?)'),
      dropActions: q('DELETE FROM match_actions WHERE match_id = ?'),
      receipt: q('SELECT player_id FROM receipts WHERE transaction_id = ?'),
      putReceipt: q('INSERT INTO receipts (transaction_id, player_id, exchange_id) VALUES (?, ?, ?)'),
      reward: q('SELECT coins, ad_claimed FROM match_rewards WHERE match_id = ? AND player_id = ?'),
      putReward: q('INSERT OR REPLACE INTO match_rewards (match_id, player_id, coins, ad_claimed) VALUES (?, ?, ?, ?)'),
      botMatch: q('SELECT player_id FROM bot_matches WHERE digest = ?'),
      putBotMatch: q('INSERT INTO bot_matches (digest, player_id) VALUES (?, ?)'),
    };
  }

  close() {
    this.db.close();
    this.release();
  }

  // Writes the write-ahead log into the file and truncates it.
  checkpoint() { this.db.pragma('wal_checkpoint(TRUNCATE)'); }

  // Runs fn inside one transaction; a throw rolls every write of it back.
  transaction(fn) { return this.db.transaction(fn)(); }

  player(id) {
    const row = this.sql.player.get(id);
    return row ? JSON.parse(row.data) : null;
  }

  savePlayer(player) {
    this.sql.putPlayer.run(player._id, String(player.playerName || '').toLowerCase(), JSON.stringify(player));
  }

  // Players whose name contains `text` (any case), not `exceptID`; at most `limit`.
  searchPlayers(text, exceptID, limit) {
    const pattern = '%' + String(text).toLowerCase().replace(/[\\%_]/g, (c) => '\\' + c) + '%';
    return this.sql.search.all(pattern, exceptID, limit).map((row) => JSON.parse(row.data));
  }

  // The player id of a login, or { unknown } / { refused } when it does not hold.
  checkLogin(platform, userID, token) {
    const row = this.sql.login.get(platform, userID);
    if (!row) return { unknown: true };
    if (!sameHash(row.token_hash, hashToken(platform, row.salt, token))) return { refused: true, playerID: row.player_id };
    return { playerID: row.player_id };
  }

  loginOwner(platform, userID) {
    const row = this.sql.login.get(platform, userID);
    return row ? row.player_id : null;
  }

  saveLogin(platform, userID, playerID, token) {
    const salt = crypto.randomBytes(16).toString('hex');
    this.sql.putLogin.run(platform, userID, playerID, salt, hashToken(platform, salt, token));
  }

  // A table's state with its match; the match's actions are kept one row each, so a
  // move writes its own action and not the whole history again.
  tables() {
    return this.sql.tables.all().map((row) => this.readTable(row));
  }

  // One table's stored state, or null.
  table(id) {
    const row = this.sql.table.get(id);
    return row ? this.readTable(row) : null;
  }

  readTable(row) {
    const state = JSON.parse(row.data);
    if (state.match) state.match.matchActions = this.sql.actions.all(state.match._id).map((a) => JSON.parse(a.data));
    return state;
  }

  // The pushes a change queues (state.after) run once and are not stored.
  saveTable(state) {
    const stored = Object.assign({}, state, { after: undefined });
    if (state.match) stored.match = Object.assign({}, state.match, { matchActions: [] });
    this.sql.putTable.run(state.table._id, JSON.stringify(stored));
  }

  saveAction(matchID, action) { this.sql.putAction.run(matchID, action.responseSequence, JSON.stringify(action)); }

  dropTable(state) {
    this.sql.dropTable.run(state.table._id);
    if (state.match) this.sql.dropActions.run(state.match._id);
  }

  receiptUsed(transactionID) { return this.sql.receipt.get(transactionID) !== undefined; }
  useReceipt(transactionID, playerID, exchangeID) { this.sql.putReceipt.run(transactionID, playerID, exchangeID); }

  matchReward(matchID, playerID) { return this.sql.reward.get(matchID, playerID) || null; }
  saveMatchReward(matchID, playerID, coins, adClaimed) { this.sql.putReward.run(matchID, playerID, coins, adClaimed ? 1 : 0); }

  botMatchSeen(digest) { return this.sql.botMatch.get(digest) !== undefined; }
  recordBotMatch(digest, playerID) { this.sql.putBotMatch.run(digest, playerID); }
}

module.exports = { Storage };
