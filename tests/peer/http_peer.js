'use strict';
// HTTP peer for the HTTP transport's tests: the game server's three POST paths.
//
//   node http_peer.js [--tls-cert FILE --tls-key FILE]
//
// Listens (HTTPS when given a certificate) on 127.0.0.1 at a free port and prints one line: {"ready":true,"port":N}.
// Commands arrive as JSON lines on stdin ({"id":1,"cmd":"fault","fault":{...}}), each
// answered by {"ack":1}; the peer exits when stdin closes, so it never outlives its test.
//
// Every request is reported as {"event":"request","path","class","signatureValid",...}.
// Signatures are checked with the path as prefix for "/requestServerStatus" and
// "/requestLogin", and with the player id for "/requestMessage": the player is found
// from the login request carried in requestAuthData, and must have logged in here.
// A bad signature is answered with the status "ERR_AUTHENTICATION_FAILED".
//
// Faults, one per coming request, first in first out:
//   {"status": 404}        answer with that HTTP status and a short text body
//   {"hang": true}         never answer (the connection is dropped when the peer exits)
//   {"body": "..."}        answer 200 with exactly this body
//   {"reply": {...}}       merge these fields into the reply
//   {"omitServerTime": true, "serverClockOffsetMs": N}  shape the reply's server time

const crypto = require('crypto');
const codec = require('../../server/lib/codec');
const { say, serve } = require('./http_harness');

const faults = [];
const players = {};  // login user id -> player id issued at login
const hung = new Set();

const PATHS = ['/requestServerStatus', '/requestLogin', '/requestMessage'];

function playerIdFor(userId) {
  return 'player-' + codec.sha1(String(userId)).slice(0, 12);
}

function replyClassFor(requestClass) {
  return String(requestClass).replace('.request.Request', '.response.Response');
}

function baseReply(message, fault) {
  const reply = {
    _class: replyClassFor(message._class),
    responseID: crypto.randomUUID(),
    requestID: message.requestID,
    responseStatus: 'SUCCESS',
    responseServerTime: codec.dateValue(new Date(Date.now() + (fault.serverClockOffsetMs || 0))),
  };
  if (fault.omitServerTime) delete reply.responseServerTime;
  return reply;
}

function loginReply(message, reply) {
  const playerId = playerIdFor(message.requestLoginUserID);
  players[message.requestLoginUserID] = playerId;
  const player = {
    _id: playerId,
    playerName: 'Guest ' + playerId.slice(-4),
    playerSecret: 'peer-secret-' + playerId,
    playerEmailAddress: 'guest@mail.invalid',
    playerFCMToken: 'peer-fcm-token',
    playerCoins: 250,
  };
  const config = { configMain: null, configLobby: null };
  return Object.assign(reply, {
    responsePlayerID: playerId,
    responsePlayerData: codec.encodeJson(player),
    responseGameConfigData: codec.encodeJson(config),
    responseReconnectTableData: null,
    responseReconnectMatchData: null,
  });
}

function handle(path, body, res) {
  const fault = faults.length > 0 ? faults.shift() : {};
  const event = { event: 'request', path, bodyBytes: Buffer.byteLength(body) };
  if (fault.hang) {
    say(Object.assign(event, { hung: true }));
    hung.add(res);
    return;
  }
  let read;
  let prefix = path;
  try {
    read = codec.readRequestPacket(body, path);
    if (path === '/requestMessage') {
      const auth = read.packet.requestAuthData == null ? null : codec.decodeJson(read.packet.requestAuthData);
      event.authClass = auth ? auth._class : null;
      prefix = auth ? players[auth.requestLoginUserID] : undefined;
      event.playerID = prefix || null;
      read = codec.readRequestPacket(body, prefix || '');
      if (!prefix) read.signatureValid = false;
    }
  } catch (e) {
    say(Object.assign(event, { undecodable: String(e.message) }));
    res.writeHead(400, { 'Content-Type': 'text/plain' });
    res.end('bad packet');
    return;
  }
  const message = read.message || {};
  Object.assign(event, {
    class: message._class || null,
    requestID: message.requestID || null,
    packetRequestID: read.packet.requestID,
    signature: read.packet.requestSignature,
    signatureValid: read.signatureValid,
  });
  say(event);

  if (fault.status) {
    res.writeHead(fault.status, { 'Content-Type': 'text/plain' });
    res.end('peer fault ' + fault.status);
    return;
  }
  if (fault.body !== undefined) {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(fault.body);
    return;
  }
  let reply = baseReply(message, fault);
  if (!read.signatureValid) {
    reply.responseStatus = 'ERR_AUTHENTICATION_FAILED';
  } else if (path === '/requestServerStatus') {
    Object.assign(reply, { responseServerMaintenance: false, responseConfigServerStatus: null });
  } else if (path === '/requestLogin') {
    reply = loginReply(message, reply);
  }
  Object.assign(reply, fault.reply || {});
  res.writeHead(200, { 'Content-Type': 'application/json' });
  res.end(codec.buildResponsePacket(reply));
}


const listener = (req, res) => {
  const chunks = [];
  req.on('data', (chunk) => chunks.push(chunk));
  req.on('end', () => {
    const body = Buffer.concat(chunks).toString('latin1');
    if (req.method !== 'POST' || !PATHS.includes(req.url)) {
      say({ event: 'request', path: req.url, method: req.method, unknownPath: true });
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('no such path');
      return;
    }
    handle(req.url, body, res);
  });
};
serve(
  listener,
  (command) => {
    if (command.cmd === 'fault') faults.push(command.fault || {});
  },
  hung,
);
