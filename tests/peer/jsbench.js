'use strict';
// The JavaScript side of bench/net: the same signed request-to-reply round trips as
// the C++ client, made with socket.io-client@2 against the peer.
//
//   node jsbench.js <url> <warmup> <count>   ->   {"roundTrips":N,"totalMs":T,"meanUs":M}

const crypto = require('crypto');
const io = require('socket.io-client');
const codec = require('../../server/lib/codec');

const [url, warmupText, countText] = process.argv.slice(2);
const warmup = Number(warmupText);
const count = Number(countText);

const socket = io(url, { transports: ['websocket'], reconnection: false, timeout: 5000 });

function request() {
  const message = {
    _class: 'com.orvek.game.model.request.RequestServerStatus',
    requestID: crypto.randomUUID(),
    requestSchedule: false,
    requestScheduledDelay: 0,
    requestScheduledTime: codec.dateValue(new Date()),
  };
  socket.emit('requestServerStatus', codec.buildRequestPacket(socket.id, message));
  return message.requestID;
}

let done = 0;
let started = 0n;
let waiting = null;

socket.on('responseMessage', (text) => {
  const reply = codec.readResponsePacket(text).message;
  if (reply.requestID !== waiting) return;
  done += 1;
  if (done === warmup) started = process.hrtime.bigint();
  if (done === warmup + count) {
    const totalMs = Number(process.hrtime.bigint() - started) / 1e6;
    process.stdout.write(JSON.stringify({ roundTrips: count, totalMs, meanUs: (totalMs * 1000) / count }) + '\n');
    socket.close();
    process.exit(0);
  }
  waiting = request();
});

socket.on('connect', () => { waiting = request(); });
socket.on('connect_error', (e) => { process.stderr.write('connect_error ' + e + '\n'); process.exit(1); });
setTimeout(() => { process.stderr.write('timed out\n'); process.exit(1); }, 120000).unref();
