'use strict';
// One server per data folder: two on one folder would seat one account at two tables.
// The lock is a file holding its owner's process id, created exclusively; one left
// behind by a process that is gone (a crash, a kill) is taken over.

const fs = require('fs');
const path = require('path');

function alive(pid) {
  if (!Number.isInteger(pid) || pid <= 0) return false;
  try {
    process.kill(pid, 0);
    return true;
  } catch (e) {
    return e.code === 'EPERM';
  }
}

// Takes the folder's lock or throws with the owner's process id; returns release().
function lockDataDir(dir) {
  const file = path.join(dir, 'server.lock');
  for (let attempt = 0; ; attempt++) {
    let fd;
    try {
      fd = fs.openSync(file, 'wx', 0o600);
    } catch (e) {
      if (e.code !== 'EEXIST' || attempt > 0) throw e;
      const owner = Number(fs.readFileSync(file, 'utf8').trim());
      if (alive(owner)) {
        throw new Error(`the data folder ${dir} is in use by another server (process ${owner}; remove ${file} if none runs)`);
      }
      fs.rmSync(file, { force: true });
      continue;
    }
    fs.writeSync(fd, String(process.pid));
    fs.closeSync(fd);
    let held = true;
    return () => {
      if (held) fs.rmSync(file, { force: true });
      held = false;
    };
  }
}

module.exports = { lockDataDir };
