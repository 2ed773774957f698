'use strict';
// Socket.IO 2 peer for the client's tests and benchmark.
//
//   node peer.js [--tls-cert FILE --tls-key FILE] [--ping-interval MS] [--ping-timeout MS]
//
// Listens on 127.0.0.1 at a free port and prints one line:
//   {"ready":true,"port":N,"silentPort":M}
// silentPort accepts TCP and never answers (a server that hangs before its open packet).
// Commands arrive as JSON lines on stdin, each answered by {"ack":<id>} on stdout;
// events are reported as JSON lines on stdout. The peer exits when stdin closes, so
// it never outlives the test that started it.
//
// Requests on "requestServerStatus", "requestLogin" and "requestMessage" are decoded
// with the server's codec (server/lib/codec.js), their signature checked with the
// socket id as prefix, and answered with a reply of the matching class (or the
// scripted one), unless a fault is queued.

const fs = require('fs');
const net = require('net');
const http = require('http');
const https = require('https');
const readline = require('readline');
const zlib = require('zlib');
const crypto = require('crypto');
const socketio = require('socket.io');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

function say(obj) {
  process.stdout.write(JSON.stringify(obj) + '\n');
}

const codec = require('../../server/lib/codec');
// The game's own replies (status, logins, authorisation): game.js.
const game = require('./game').createGame(codec, say);

const certFile = option('--tls-cert', null);
const keyFile = option('--tls-key', null);
const server = certFile
  ? https.createServer({ cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile) })
  : http.createServer();
const io = socketio(server, {
  transports: ['websocket'],
  pingInterval: Number(option('--ping-interval', 25000)),
  pingTimeout: Number(option('--ping-timeout', 20000)),
  serveClient: false,
});

// ---- state changed by commands ----
const faults = [];           // one per coming reply, first in first out
const scripts = {};          // request _class (or '*') -> how to answer it
let answerPings = true;
let holdNamespace = false;   // open the session, never let the client into the namespace

// ---- faults: texts the client must survive ----
function garbage(kind, replyJson) {
  switch (kind) {
    case 'noquotes': return codec.buildResponsePacket(replyJson).slice(1, -1);
    case 'badbase64': return '"!!!not*base64%%%"';
    case 'rawdeflate': return JSON.stringify(zlib.deflateRawSync(Buffer.from(replyJson, 'utf8')).toString('base64'));
    case 'notjson': return codec.compressText('{"responseMessageData": ');
    case 'unknownclass': {
      const reply = JSON.parse(replyJson);
      reply._class = 'com.orvek.nowhere.NoSuchResponse';
      return codec.buildResponsePacket(JSON.stringify(reply));
    }
    case 'empty': return '';
    default: return 'garbage';
  }
}

function replyClassFor(requestClass) {
  return requestClass.replace('.request.Request', '.response.Response');
}

function answer(socket, eventName, request) {
  const message = request.message;
  const script = scripts[message._class] || scripts['*'] || {};
  const reply = Object.assign({
    _class: replyClassFor(message._class),
    responseID: crypto.randomUUID(),
    requestID: message.requestID,
    responseStatus: 'SUCCESS',
    responseServerTime: codec.dateValue(new Date(Date.now() + (script.serverClockOffsetMs || 0))),
  }, game.fieldsFor(eventName, message, socket) || {}, script.fields || {});
  if (script.omitServerTime) delete reply.responseServerTime;
  const replyJson = JSON.stringify(reply);
  const replyEvent = eventName === 'requestLogin' && reply._class.endsWith('.ResponseLogin') ? 'responseLogin' : 'responseMessage';
  const fault = faults.shift() || { fault: 'none' };
  const send = (text) => socket.emit(script.replyEvent || replyEvent, text);
  const encoded = () => codec.buildResponsePacket(replyJson);
  switch (fault.fault) {
    case 'drop': break;
    case 'delay': setTimeout(() => send(encoded()), fault.ms || 0); break;
    case 'twice': send(encoded()); send(encoded()); break;
    case 'garbage': send(garbage(fault.kind, replyJson)); break;
    default: send(encoded());
  }
  say({ event: 'replied', requestID: message.requestID, fault: fault.fault });
}

io.use((socket, next) => {
  if (holdNamespace) {
    say({ event: 'held', sid: socket.id });
    return;
  }
  next();
});

io.on('connection', (socket) => {
  say({ event: 'connection', sid: socket.id });
  // Pongs are dropped here (not pings), so the server keeps its own view of the client alive.
  const conn = socket.conn;
  const sendPacket = conn.sendPacket.bind(conn);
  conn.sendPacket = (type, data, options, callback) => {
    if (type === 'pong' && !answerPings) return;
    sendPacket(type, data, options, callback);
  };
  conn.on('packet', (packet) => {
    if (packet.type === 'ping') say({ event: 'ping', sid: socket.id });
  });
  socket.on('disconnect', (reason) => say({ event: 'disconnect', sid: socket.id, reason }));
  socket.on('echo', (arg) => socket.emit('echo', arg));
  for (const name of ['requestServerStatus', 'requestLogin', 'requestMessage']) {
    socket.on(name, (text) => {
      let request;
      try {
        request = codec.readRequestPacket(text, socket.id);
      } catch (e) {
        say({ event: 'request', name, decoded: false, error: String(e.message) });
        return;
      }
      const packet = request.packet;
      const signatureOk = request.signatureValid;
      say({
        event: 'request', name, decoded: true, signatureOk,
        requestID: packet.requestID, class: request.message._class,
        idsMatch: packet.requestID === request.message.requestID,
      });
      if (!signatureOk) return;
      answer(socket, name, request);
    });
  }
});

function rawSockets() {
  return Object.values(io.sockets.sockets);
}

function wsOf(socket) {
  return socket.conn.transport && socket.conn.transport.socket;
}

function run(cmd) {
  switch (cmd.cmd) {
    case 'fault': faults.push(cmd); break;
    case 'clearFaults': faults.length = 0; break;
    case 'script': scripts[cmd.requestClass || '*'] = cmd; break;
    case 'pings': answerPings = !!cmd.answer; break;
    case 'emit': rawSockets().forEach((s) => s.emit(cmd.event, cmd.arg)); break;
    case 'push': rawSockets().forEach((s) => s.emit(cmd.event || 'responseMessage', codec.buildResponsePacket(cmd.reply))); break;
    case 'pushMany': {
      const text = codec.buildResponsePacket(cmd.reply);
      rawSockets().forEach((s) => { for (let i = 0; i < cmd.count; ++i) s.emit(cmd.event || 'responseMessage', text); });
      break;
    }
    case 'raw': rawSockets().forEach((s) => wsOf(s).send(cmd.binary ? Buffer.from(cmd.text) : cmd.text)); break;
    case 'rawRepeat': rawSockets().forEach((s) => wsOf(s).send(cmd.text.repeat(cmd.count))); break;
    case 'disconnect': rawSockets().forEach((s) => s.disconnect(true)); break;
    case 'kill': rawSockets().forEach((s) => wsOf(s)._socket.destroy()); break;
    case 'holdNamespace': holdNamespace = !!cmd.on; break;
    // A frame with a reserved opcode, then deaf: the TCP connection stays open and the
    // client's closing handshake is never answered.
    case 'badFrame': rawSockets().forEach((s) => {
      const raw = wsOf(s)._socket;
      raw.removeAllListeners('data');
      raw.pause();
      raw.write(Buffer.from([0x8f, 0x00]));
    }); break;
    case 'count': return { sockets: rawSockets().length };
    default: {
      const done = game.command(cmd);
      if (done) return done;
      throw new Error('unknown command ' + cmd.cmd);
    }
  }
  return {};
}

const silentSockets = new Set();
const silent = net.createServer((s) => { silentSockets.add(s); s.on('close', () => silentSockets.delete(s)); s.on('error', () => {}); });

server.listen(0, '127.0.0.1', () => {
  silent.listen(0, '127.0.0.1', () => {
    say({ ready: true, port: server.address().port, silentPort: silent.address().port });
  });
});

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  if (!line.trim()) return;
  let cmd;
  try {
    cmd = JSON.parse(line);
  } catch (e) {
    say({ error: 'bad command line' });
    return;
  }
  try {
    say(Object.assign({ ack: cmd.id }, run(cmd)));
  } catch (e) {
    say({ ack: cmd.id, error: String(e.message) });
  }
});
input.on('close', () => process.exit(0));
process.on('uncaughtException', (e) => { say({ event: 'peerError', error: String(e && e.stack) }); });
