'use strict';
// At most a few invitations from one player to one friend within a window: one
// inviter cannot flood a friend with pushes.

const MAX_INVITES = 5;
const WINDOW_MS = 60 * 1000;

class InviteLimit {
  // clock(): milliseconds now
  constructor(clock = Date.now) {
    this.clock = clock;
    this.sent = new Map();  // inviter + friend -> times of the invitations in the window
  }

  // Takes one invitation of the pair when the window has room for it.
  take(inviterID, friendID) {
    const now = this.clock();
    const key = inviterID + '\n' + friendID;
    const times = (this.sent.get(key) || []).filter((t) => now - t < WINDOW_MS);
    if (times.length >= MAX_INVITES) {
      this.sent.set(key, times);
      return false;
    }
    times.push(now);
    this.sent.set(key, times);
    if (this.sent.size > 10000) this.forget(now);
    return true;
  }

  forget(now) {
    for (const [key, times] of this.sent) if (times.every((t) => now - t >= WINDOW_MS)) this.sent.delete(key);
  }
}

module.exports = { InviteLimit, MAX_INVITES, WINDOW_MS };
