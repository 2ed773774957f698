'use strict';
// The harness the HTTP peers share: an HTTP (or, given --tls-cert and --tls-key,
// HTTPS) server on 127.0.0.1 at a free port that prints {"ready":true,"port":N} once
// listening, and JSON command lines on stdin, each answered by {"ack":id}. The peer
// exits when stdin closes, dropping the connections it holds, so it never outlives
// its test.

const fs = require('fs');
const http = require('http');
const https = require('https');
const readline = require('readline');

function say(obj) {
  process.stdout.write(JSON.stringify(obj) + '\n');
}

function option(name) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : null;
}

// `listener` answers requests; `onCommand` takes each parsed command line; responses
// added to `hung` are destroyed at exit.
function serve(listener, onCommand, hung) {
  const certFile = option('--tls-cert');
  const keyFile = option('--tls-key');
  const server = certFile
    ? https.createServer({ cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile) }, listener)
    : http.createServer(listener);

  const input = readline.createInterface({ input: process.stdin });
  input.on('line', (line) => {
    let command;
    try {
      command = JSON.parse(line);
    } catch (e) {
      say({ error: 'bad command line' });
      return;
    }
    onCommand(command);
    say({ ack: command.id });
  });
  input.on('close', () => {
    for (const res of hung) res.destroy();
    server.close();
    process.exit(0);
  });

  server.listen(0, '127.0.0.1', () => {
    say({ ready: true, port: server.address().port });
  });
}

module.exports = { say, serve };
