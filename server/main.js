#!/usr/bin/env node
'use strict';
// The stand-in game server: `node server/main.js --port PORT --data DIR`.
const path = require('path');
const os = require('os');
const { GameServer } = require('./lib/server');

const HELP = `usage: node server/main.js [options]
  --port N              port to listen on (0 picks a free one; default 9004)
  --host ADDRESS        address to listen on (default 127.0.0.1, loopback only)
  --data DIR            folder of the SQLite file (default: the user's data folder)
  --countdown-ms N      each player's turn clock in online matches (default 300000)
  --ad-cooldown-s N     wait between two watch-an-ad rewards (default 300)
  --clock-ahead-s N     run the accounts' calendar N seconds ahead (daily rewards; default 0)
  --maintenance         answer every request with the maintenance status
  --quiet               no request log lines
  --help                this text
Prints "listening on HOST:PORT" once it accepts connections; stops on SIGINT and SIGTERM.`;

function parse(argv) {
  const options = { port: 9004, host: '127.0.0.1', data: null, countdownMs: 300000, adCooldownSeconds: 300, clockAheadSeconds: 0, maintenance: false, quiet: false };
  const number = (value, name) => {
    const n = Number(value);
    if (!Number.isInteger(n) || n < 0) throw new Error(`${name} needs a whole number, not "${value}"`);
    return n;
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      return argv[++i];
    };
    switch (arg) {
      case '--help': case '-h': options.help = true; break;
      case '--port': options.port = number(value(), arg); break;
      case '--host': options.host = value(); break;
      case '--data': options.data = value(); break;
      case '--countdown-ms': options.countdownMs = number(value(), arg); break;
      case '--ad-cooldown-s': options.adCooldownSeconds = number(value(), arg); break;
      case '--clock-ahead-s': options.clockAheadSeconds = number(value(), arg); break;
      case '--maintenance': options.maintenance = true; break;
      case '--quiet': options.quiet = true; break;
      default: throw new Error(`unknown option ${arg}`);
    }
  }
  if (options.port > 65535) throw new Error('--port must be below 65536');
  return options;
}

function defaultDataDir() {
  const base = process.env.XDG_DATA_HOME || path.join(os.homedir(), '.local', 'share');
  return path.join(base, 'tabbychess', 'server');
}

async function main() {
  let options;
  try {
    options = parse(process.argv.slice(2));
  } catch (e) {
    process.stderr.write(`${e.message}\n${HELP}\n`);
    process.exit(2);
  }
  if (options.help) {
    process.stdout.write(HELP + '\n');
    return;
  }
  const log = options.quiet ? () => {} : (line) => process.stderr.write(`${new Date().toISOString()} ${line}\n`);
  const server = new GameServer({
    dataDir: options.data || defaultDataDir(), countdownMs: options.countdownMs,
    adCooldownSeconds: options.adCooldownSeconds, clockAheadMs: options.clockAheadSeconds * 1000, maintenance: options.maintenance, log,
  });
  // Handlers first: a signal right after the "listening" line must still stop cleanly.
  let stopping = false;
  const stop = (signal) => {
    if (stopping) return;
    stopping = true;
    log(`${signal}: stopping`);
    server.close().then(() => process.exit(0));
    setTimeout(() => process.exit(0), 3000).unref();
  };
  process.on('SIGINT', () => stop('SIGINT'));
  process.on('SIGTERM', () => stop('SIGTERM'));
  const address = await server.listen(options.port, options.host);
  process.stdout.write(`listening on ${address.address}:${address.port}\n`);
}

main().catch((e) => {
  process.stderr.write(`server failed: ${e.message}\n`);
  process.exit(1);
});
