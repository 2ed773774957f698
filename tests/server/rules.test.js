'use strict';
// The prompt the server builds from chess.js: the legal moves in the client's order,
// the move types, and the threatened moves with the squares that forbid them.

const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
// chess.js as the server has it installed.
const { Chess } = require(require.resolve('chess.js', { paths: [path.join(__dirname, '../../server')] }));
const rules = require('../../server/lib/chessRules');

const name = (p) => rules.squareName(p.x, p.y);
const listed = (moves) => moves.map((m) => name(m.from) + name(m.to));

test('the opening lists the 20 moves file by file, pawn pushes before knight jumps', () => {
  const p = rules.prompt(new Chess());
  assert.deepStrictEqual(listed(p.available), [
    'a2a3', 'a2a4', 'b1a3', 'b1c3', 'b2b3', 'b2b4', 'c2c3', 'c2c4', 'd2d3', 'd2d4',
    'e2e3', 'e2e4', 'f2f3', 'f2f4', 'g1f3', 'g1h3', 'g2g3', 'g2g4', 'h2h3', 'h2h4']);
  assert.deepStrictEqual(p.threatened, []);
  assert.strictEqual(p.check, 0);
});

test('move types: castling queen side first, en passant, one promotion per pawn move', () => {
  const castle = rules.prompt(new Chess('r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1'));
  const king = castle.available.filter((m) => name(m.from) === 'e1');
  assert.deepStrictEqual(listed(king), ['e1d1', 'e1d2', 'e1e2', 'e1f1', 'e1f2', 'e1c1', 'e1g1']);
  assert.deepStrictEqual(king[5].castleFrom, { x: 0, y: 0 });
  assert.deepStrictEqual(king[5].castleTo, { x: 3, y: 0 });
  const ep = castle.available.find((m) => m.moveType === 'ENPASSANT');
  assert.deepStrictEqual([name(ep.to), name(ep.captured)], ['d6', 'd5']);
  const promo = rules.prompt(new Chess('1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1'));
  assert.deepStrictEqual(promo.available.filter((m) => m.moveType === 'PROMOTION').map((m) => name(m.to)), ['a8', 'b8']);
  assert.strictEqual(rules.uciOf(promo.available[0], 'KNIGHT'), 'a7a8n');
  assert.strictEqual(rules.uciOf(promo.available[0], 'KING'), null);
});

test('in double check only the king moves; the rest are threatened by the checkers', () => {
  const p = rules.prompt(new Chess('4k3/8/8/8/8/5n2/3PPP2/r3K2R w K - 0 1'));
  assert.strictEqual(p.check, 2);
  assert.deepStrictEqual(p.available, []);
  const push = p.threatened.find((m) => name(m.from) + name(m.to) === 'd2d3');
  assert.deepStrictEqual(push.threateningPositions.map(name).sort(), ['a1', 'f3']);
  const step = p.threatened.find((m) => name(m.from) + name(m.to) === 'e1d1');
  assert.deepStrictEqual(step.threateningPositions.map(name), ['a1']);
});

test('a pinned bishop moves along the pin only; its other moves name the pinner', () => {
  const p = rules.prompt(new Chess('4k3/8/8/b7/8/8/3B4/4K3 w - - 0 1'));
  const bishop = p.available.filter((m) => name(m.from) === 'd2');
  assert.deepStrictEqual(listed(bishop), ['d2c3', 'd2b4', 'd2a5']);
  assert.ok(p.threatened.filter((m) => name(m.from) === 'd2').every((m) => m.threateningPositions.map(name).join() === 'a5'));
});

test('the board keeps each piece\'s move count across moves and castling', () => {
  const chess = rules.replay(['e2e4', 'e7e5', 'g1f3', 'b8c6', 'f1c4', 'g8f6']);
  const before = rules.boardOf(rules.replay(['e2e4']), rules.initialBoard(), [[{ x: 4, y: 1 }, { x: 4, y: 3 }]]);
  assert.strictEqual(before[4][3].pieceMovesMade, 1);
  rules.applyUci(chess, 'e1g1');
  const board = rules.boardOf(chess, rules.initialBoard(), [[{ x: 4, y: 0 }, { x: 6, y: 0 }], [{ x: 7, y: 0 }, { x: 5, y: 0 }]]);
  assert.deepStrictEqual([board[6][0].pieceType, board[6][0].pieceMovesMade], ['KING', 1]);
  assert.deepStrictEqual([board[5][0].pieceType, board[5][0].pieceMovesMade], ['ROOK', 1]);
  assert.strictEqual(board[0][0].pieceMovesMade, 0);
});

test('building a prompt leaves the position as it was', () => {
  // In check: most candidate moves are tried on a copy of the position and put back.
  const chess = new Chess('4k3/8/8/8/1b6/8/4PP2/R2QKB1R w KQ - 0 1');
  const fen = chess.fen();
  const first = rules.prompt(chess);
  assert.ok(first.threatened.length > 5, 'many threatened moves');
  assert.strictEqual(chess.fen(), fen);
  assert.deepStrictEqual(rules.prompt(chess), first);
});
