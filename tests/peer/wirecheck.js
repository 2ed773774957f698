'use strict';
// Wire check for the client's codec: reads {requestPacket, prefix, responsePacket} as
// JSON on stdin (texts the client encoded), decodes them with ./codec (Node's zlib and
// crypto only) and prints what it found, together with texts it built itself for the
// client to decode. A decoding error is printed as {"error": "..."} with exit code 1.
const codec = require('../../server/lib/codec');

function main(input) {
  const request = codec.readRequestPacket(input.requestPacket, input.prefix);
  const response = codec.readResponsePacket(input.responsePacket);
  const reply = {
    _class: 'com.orvek.tabby.game.model.response.ResponseMatchAction',
    responseSequence: 12,
    responseActionPlayerSeat: 1,
    responseActionAction: 'MOVE',
    responseMove: { moveType: 'NORMAL', from: { x: 4, y: 1 }, to: { x: 4, y: 3 } },
    responsePlayerCountdownRemaining: 299500,
    responseID: 'node-reply',
    requestID: request.message ? request.message.requestID : null,
    responseStatus: 'SUCCESS',
    responseServerTime: codec.dateValue(new Date(Date.UTC(2024, 4, 1, 10, 0, 0, 250)), 480),
  };
  const nodeRequest = {
    _class: 'com.orvek.tabby.game.model.request.RequestMatchAction',
    requestTimeoutAction: false,
    requestMatchID: 'node-match',
    requestPromptID: 'node-prompt',
    requestActionAction: 'RESIGN',
    requestMoveIndex: -1,
    requestPromotion: null,
    requestID: 'node-request',
    requestSchedule: false,
    requestScheduledDelay: 0,
    requestScheduledTime: codec.dateValue(new Date(Date.UTC(2024, 0, 2, 3, 4, 5, 6)), -330),
  };
  return {
    request: {
      packetKeys: Object.keys(request.packet),
      requestID: request.packet.requestID,
      signatureValid: request.signatureValid,
      signatureWithoutPrefixValid: codec.readRequestPacket(input.requestPacket, 'other-prefix').signatureValid,
      messageFirstKey: Object.keys(request.message)[0],
      message: request.message,
      messageText: request.messageText,
    },
    response: { messageFirstKey: Object.keys(response.message)[0], message: response.message, messageText: response.messageText },
    produced: {
      responsePacket: codec.buildResponsePacket(reply),
      requestPacket: codec.buildRequestPacket(input.prefix, nodeRequest),
      nullText: codec.compressText('null'),
    },
  };
}

let text = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => (text += chunk));
process.stdin.on('end', () => {
  try {
    process.stdout.write(JSON.stringify(main(JSON.parse(text))) + '\n');
  } catch (error) {
    process.stdout.write(JSON.stringify({ error: String(error && error.message) }) + '\n');
    process.exitCode = 1;
  }
});
