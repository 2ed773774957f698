'use strict';
// A small game client in Node on the server's codec, for load runs against the
// stand-in server: requests are signed with the socket id and answered by request id;
// pushed replies (no pending request) go to onPush.
//
//   const client = await GameClient.connect('http://127.0.0.1:9004');
//   const login = await client.request('requestLogin', 'com.orvek.game.model.request.RequestLogin', {...});

const crypto = require('crypto');
const io = require('socket.io-client');
const codec = require('../../server/lib/codec');

const TABBY = 'com.orvek.tabby.game.model.request.';

class GameClient {
  static connect(url) {
    return new Promise((resolve, reject) => {
      const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true });
      socket.once('connect', () => resolve(new GameClient(socket)));
      socket.once('connect_error', reject);
    });
  }

  constructor(socket) {
    this.socket = socket;
    this.pending = new Map();
    this.onPush = () => {};
    const receive = (text) => {
      const reply = codec.readResponsePacket(text).message;
      const waiting = reply.requestID && this.pending.get(reply.requestID);
      if (waiting) {
        this.pending.delete(reply.requestID);
        clearTimeout(waiting.timer);
        waiting.resolve(reply);
      } else {
        this.onPush(reply);
      }
    };
    socket.on('responseMessage', receive);
    socket.on('responseLogin', receive);
  }

  // Sends one message (fields after "_class"); resolves with the reply, rejects after
  // timeoutMs without one.
  request(eventName, className, fields, timeoutMs = 10000) {
    const message = Object.assign({ _class: className.includes('.') ? className : TABBY + className }, fields, {
      requestID: crypto.randomUUID(), requestSchedule: false, requestScheduledDelay: 0,
      requestScheduledTime: codec.dateValue(new Date()),
    });
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(message.requestID);
        reject(new Error(`no reply to ${className} within ${timeoutMs} ms`));
      }, timeoutMs);
      this.pending.set(message.requestID, { resolve, timer });
      this.socket.emit(eventName, codec.buildRequestPacket(this.socket.id, message));
    });
  }

  message(className, fields) {
    return this.request('requestMessage', className, fields);
  }

  guestLogin(deviceID) {
    return this.request('requestLogin', 'com.orvek.game.model.request.RequestLogin', {
      requestDevicePlatform: 'Linux', requestDeviceID: deviceID, requestInstallerName: 'Unknown', requestLoginData: null,
      requestLoginPlatform: 'GUEST', requestLoginUserID: deviceID, requestLoginAccessToken: codec.sha1(deviceID),
    });
  }

  close() {
    for (const waiting of this.pending.values()) clearTimeout(waiting.timer);
    this.pending.clear();
    this.socket.close();
  }
}

module.exports = { GameClient };
