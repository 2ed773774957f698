'use strict';
// Content peer for the content loader's tests: a static file server held in memory.
//
//   node content_peer.js [--tls-cert FILE --tls-key FILE]
//
// Listens (HTTPS when given a certificate) on 127.0.0.1 at a free port and prints one
// line: {"ready":true,"port":N}. Commands arrive as JSON lines on stdin, each answered
// by {"ack":id}; the peer exits when stdin closes.
//   {"id":1,"cmd":"file","path":"/a.json","body":"text"}          serve this text
//   {"id":2,"cmd":"file","path":"/a.png","base64":"..."}          serve these bytes
//   {"id":3,"cmd":"file","path":"/x","status":404}                answer with that status
//   {"id":4,"cmd":"file","path":"/x","hang":true}                 send headers, then nothing
//   {"id":5,"cmd":"file","path":"/x","bytes":N}                   N bytes of filler
// Every GET is reported as {"event":"request","path":"/a.json"}.

const { say, serve } = require('./http_harness');

const files = {};
const hung = new Set();

function listener(req, res) {
  say({ event: 'request', path: req.url, method: req.method });
  const file = files[req.url];
  if (req.method !== 'GET' || file === undefined) {
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    res.end('no such file');
    return;
  }
  if (file.status) {
    res.writeHead(file.status, { 'Content-Type': 'text/plain' });
    res.end('status ' + file.status);
    return;
  }
  if (file.hang) {
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': '1000' });
    res.write('x');
    hung.add(res);
    return;
  }
  if (file.bytes) {
    res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
    const chunk = Buffer.alloc(64 * 1024, 0x61);
    let left = file.bytes;
    const pump = () => {
      while (left > 0) {
        const part = left >= chunk.length ? chunk : chunk.subarray(0, left);
        left -= part.length;
        if (!res.write(part)) {
          res.once('drain', pump);
          return;
        }
      }
      res.end();
    };
    res.on('error', () => {});
    pump();
    return;
  }
  const body = file.base64 !== undefined ? Buffer.from(file.base64, 'base64') : Buffer.from(file.body || '', 'utf8');
  res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': String(body.length) });
  res.end(body);
}

serve(
  listener,
  (command) => {
    if (command.cmd === 'file') files[command.path] = command;
  },
  hung,
);
