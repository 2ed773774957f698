'use strict';
// Slows password guessing: after a few failed logins of one account, or from one
// connection, each further attempt waits out a delay that doubles with every failure
// (up to a limit); an attempt during the delay is refused without being checked.

const FREE_FAILURES = 3;
const FIRST_DELAY_MS = 1000;
const MAX_DELAY_MS = 5 * 60 * 1000;
// Idle entries are forgotten, so the table stays small.
const FORGET_MS = 2 * MAX_DELAY_MS;

class LoginGuard {
  // clock(): milliseconds now
  constructor(clock = Date.now) {
    this.clock = clock;
    this.entries = new Map();  // key -> { failures, until, last }
  }

  // The keys of an attempt: its connection, then its account (the login id as logins
  // are keyed, so that spellings of one id share a key).
  static keys(connectionID, platform, loginID) {
    return ['connection:' + connectionID, 'account:' + platform + '\n' + loginID];
  }

  // Whether an attempt may be checked now.
  allowed(keys) {
    const now = this.clock();
    return keys.every((key) => {
      const entry = this.entries.get(key);
      return !entry || now >= entry.until;
    });
  }

  failed(keys) {
    const now = this.clock();
    for (const key of keys) {
      const entry = this.entries.get(key) || { failures: 0, until: 0, last: now };
      entry.failures += 1;
      entry.last = now;
      if (entry.failures >= FREE_FAILURES) entry.until = now + Math.min(MAX_DELAY_MS, FIRST_DELAY_MS * 2 ** (entry.failures - FREE_FAILURES));
      this.entries.set(key, entry);
    }
    if (this.entries.size > 10000) this.forget(now);
  }

  succeeded(keys) {
    for (const key of keys) this.entries.delete(key);
  }

  forget(now) {
    for (const [key, entry] of this.entries) if (now - entry.last > FORGET_MS && now >= entry.until) this.entries.delete(key);
  }
}

module.exports = { LoginGuard, FREE_FAILURES, FIRST_DELAY_MS };
