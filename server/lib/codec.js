'use strict';
// The game server's wire format, written with Node's own zlib and crypto only, so
// that the server and the test peers speak it without any of the client's code.
//
// A compressed text is a JSON string literal: '"' + Base64(zlib level 6 stream) + '"'.
// A request packet is the compressed text of
//   {"requestID", "requestMessageData", "requestSignature", "requestSessionID", "requestAuthData"}
// where requestMessageData is the message's compressed text (quotes included) and
// requestSignature = sha1(s + md5(s)), s = prefix + requestMessageData, in lowercase hex.
// A response packet is the compressed text of {"responseMessageData": <compressed text>}.
//
// JSON numbers pass through JSON.parse, so 64-bit values beyond 2^53 lose digits here;
// decompressText gives the exact text when that matters. What is read is bounded as the
// client bounds it: at most MAX_INFLATED bytes once inflated, at most MAX_DEPTH levels
// of nesting (a deeper document would overflow the stack of whoever writes it again).
//
//   const codec = require('./codec');  // server/lib/codec.js
//   const { message, signatureValid } = codec.readRequestPacket(text, socket.id);
//   socket.emit('responseMessage', codec.buildResponsePacket({ _class: '...', ... }));

const zlib = require('zlib');
const crypto = require('crypto');

const MAX_INFLATED = 16 * 1024 * 1024;
const MAX_DEPTH = 128;
const BASE64 = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;

function md5(text) {
  return crypto.createHash('md5').update(text, 'utf8').digest('hex');
}

function sha1(text) {
  return crypto.createHash('sha1').update(text, 'utf8').digest('hex');
}

// The signature of a request packet over its message text, quotes included.
function signature(prefix, messageText) {
  const s = (prefix == null ? '' : String(prefix)) + messageText;
  return sha1(s + md5(s));
}

// JSON text -> '"<Base64 of the zlib stream>"'.
function compressText(text) {
  const bytes = zlib.deflateSync(Buffer.from(text, 'utf8'), { level: 6 });
  return '"' + bytes.toString('base64') + '"';
}

// Bytes of a compressed text; throws unless it is a quoted strict-Base64 zlib stream.
function compressedBytes(quoted) {
  if (typeof quoted !== 'string') throw new Error('compressed text must be a string');
  const literal = JSON.parse(quoted);
  if (typeof literal !== 'string') throw new Error('compressed text is not a JSON string literal');
  if (!BASE64.test(literal)) throw new Error('compressed text is not strict Base64');
  const bytes = Buffer.from(literal, 'base64');
  if (bytes.length < 2 || bytes[0] !== 0x78 || bytes[1] !== 0x9c) {
    throw new Error('not a zlib stream with header 78 9C');
  }
  return bytes;
}

// '"<Base64>"' -> the JSON text inside (exact, no number parsing); throws when it
// inflates beyond maxBytes.
function decompressText(quoted, maxBytes = MAX_INFLATED) {
  return zlib.inflateSync(compressedBytes(quoted), { maxOutputLength: maxBytes }).toString('utf8');
}

// Whether no array or object of the JSON text nests deeper than maxDepth.
function nestingWithin(text, maxDepth) {
  let depth = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (inString) {
      if (c === 0x5c) i++;
      else if (c === 0x22) inString = false;
    } else if (c === 0x22) {
      inString = true;
    } else if (c === 0x5b || c === 0x7b) {
      if (++depth > maxDepth) return false;
    } else if (c === 0x5d || c === 0x7d) {
      depth--;
    }
  }
  return true;
}

function parseJson(text) {
  if (!nestingWithin(text, MAX_DEPTH)) throw new Error(`JSON nested deeper than ${MAX_DEPTH} levels`);
  return JSON.parse(text);
}

function encodeJson(value) {
  return compressText(JSON.stringify(value));
}

function decodeJson(quoted, maxBytes = MAX_INFLATED) {
  return parseJson(decompressText(quoted, maxBytes));
}

// A request packet's text. `message` is an object (written with JSON.stringify, so put
// "_class" first yourself) or a JSON text.
function buildRequestPacket(prefix, message, options = {}) {
  const messageText = typeof message === 'string' ? message : JSON.stringify(message);
  const parsed = JSON.parse(messageText);
  const requestMessageData = compressText(messageText);
  return encodeJson({
    requestID: options.requestID !== undefined ? options.requestID : parsed.requestID,
    requestMessageData,
    requestSignature: signature(prefix, requestMessageData),
    requestSessionID: null,
    requestAuthData: options.authData !== undefined ? options.authData : null,
  });
}

// Decodes a request packet: the packet, its message, the message's JSON text and
// whether the signature holds for the prefix. Each of the two texts inflates to at
// most maxBytes.
function readRequestPacket(packetText, prefix, maxBytes = MAX_INFLATED) {
  const packetJson = decompressText(packetText, maxBytes);
  const packet = parseJson(packetJson);
  if (!packet || typeof packet !== 'object') throw new Error('the packet is not an object');
  const messageText = packet.requestMessageData == null ? null : decompressText(packet.requestMessageData, maxBytes);
  return {
    packet,
    packetJson,
    messageText,
    message: messageText == null ? null : parseJson(messageText),
    signatureValid:
      packet.requestSignature != null &&
      packet.requestMessageData != null &&
      packet.requestSignature === signature(prefix, packet.requestMessageData),
  };
}

// A response packet's text around a reply (an object with "_class" first, or a JSON text).
function buildResponsePacket(message) {
  const messageText = typeof message === 'string' ? message : JSON.stringify(message);
  return encodeJson({ responseMessageData: compressText(messageText) });
}

function readResponsePacket(packetText) {
  const packet = parseJson(decompressText(packetText));
  const messageText = packet.responseMessageData == null ? null : decompressText(packet.responseMessageData);
  return { packet, messageText, message: messageText == null ? null : parseJson(messageText) };
}

// {"$date": "yyyy-MM-ddTHH:mm:ss.fff+hhmm"} for a Date, written at the given offset
// from UTC in minutes (0 by default).
function dateValue(date, offsetMinutes = 0) {
  const shifted = new Date(date.getTime() + offsetMinutes * 60000);
  const pad = (n, width = 2) => String(n).padStart(width, '0');
  const sign = offsetMinutes < 0 ? '-' : '+';
  const abs = Math.abs(offsetMinutes);
  const text =
    `${pad(shifted.getUTCFullYear(), 4)}-${pad(shifted.getUTCMonth() + 1)}-${pad(shifted.getUTCDate())}` +
    `T${pad(shifted.getUTCHours())}:${pad(shifted.getUTCMinutes())}:${pad(shifted.getUTCSeconds())}` +
    `.${pad(shifted.getUTCMilliseconds(), 3)}${sign}${pad(Math.floor(abs / 60))}${pad(abs % 60)}`;
  return { $date: text };
}

module.exports = {
  MAX_INFLATED,
  MAX_DEPTH,
  md5,
  sha1,
  signature,
  compressText,
  decompressText,
  encodeJson,
  decodeJson,
  parseJson,
  buildRequestPacket,
  readRequestPacket,
  buildResponsePacket,
  readResponsePacket,
  dateValue,
};
