'use strict';
// The rules of a server match. chess.js judges every move, check, mate and draw; this
// module only turns its view into the protocol's records: the board as matchBoard[x][y]
// of Piece records, and the turn prompt with the legal moves listed in the order the
// client's own referee lists them (pieces file a to h, rank 1 to 8 within a file; per
// piece the fixed order of pushes, captures, knight offsets, rays and castlings), so a
// move index means the same move on both sides. Moves a piece could make but may not,
// because it would leave its king attacked, are listed as threatened moves naming the
// attacking pieces' squares.

const { Chess } = require('chess.js');

const DIRECTIONS = [[-1, -1], [-1, 0], [-1, 1], [0, -1], [0, 1], [1, -1], [1, 0], [1, 1]];
const KNIGHT_OFFSETS = [[-2, -1], [-2, 1], [-1, -2], [-1, 2], [1, -2], [1, 2], [2, -1], [2, 1]];
const BISHOP_RAYS = [[-1, -1], [-1, 1], [1, -1], [1, 1]];
const ROOK_RAYS = [[-1, 0], [0, -1], [0, 1], [1, 0]];
const TYPE_OF = { p: 'PAWN', n: 'KNIGHT', b: 'BISHOP', r: 'ROOK', q: 'QUEEN', k: 'KING' };
const LETTER_OF = { PAWN: 'p', KNIGHT: 'n', BISHOP: 'b', ROOK: 'r', QUEEN: 'q', KING: 'k' };
const PROMOTIONS = new Set(['QUEEN', 'ROOK', 'BISHOP', 'KNIGHT']);
// chess.js's move flags (its BITS).
const EN_PASSANT = 8;
const KINGSIDE_CASTLE = 32;
const QUEENSIDE_CASTLE = 64;

const onBoard = (x, y) => x >= 0 && x < 8 && y >= 0 && y < 8;
const squareName = (x, y) => String.fromCharCode(97 + x) + String(y + 1);
const position = (x, y) => ({ x, y });
const fromName = (name) => ({ x: name.charCodeAt(0) - 97, y: Number(name[1]) - 1 });

// The opening board as the protocol's records.
function initialBoard() {
  return boardOf(new Chess(), null);
}

// The board of `chess` as matchBoard[x][y], carrying over each piece's move count from
// `previous` (the board before the last move) through `moved` (from -> to squares).
function boardOf(chess, previous, moved = []) {
  const board = [];
  for (let x = 0; x < 8; x++) {
    const column = [];
    for (let y = 0; y < 8; y++) {
      const piece = chess.get(squareName(x, y));
      column.push(piece ? { pieceWhite: piece.color === 'w', pieceType: TYPE_OF[piece.type], pieceMovesMade: 0, pieceX: x, pieceY: y } : null);
    }
    board.push(column);
  }
  if (previous) {
    const movedTo = new Map(moved.map(([from, to]) => [to.x * 8 + to.y, from]));
    for (let x = 0; x < 8; x++) {
      for (let y = 0; y < 8; y++) {
        const piece = board[x][y];
        if (!piece) continue;
        const from = movedTo.get(x * 8 + y);
        const before = from ? previous[from.x][from.y] : previous[x][y];
        piece.pieceMovesMade = before ? before.pieceMovesMade + (from ? 1 : 0) : 0;
      }
    }
  }
  return board;
}

// A chess.js game replayed from the opening through moves in coordinate form ("e2e4",
// "e7e8q"); throws on a move that does not apply.
function replay(moves) {
  const chess = new Chess();
  for (const uci of moves) applyUci(chess, uci);
  return chess;
}

function applyUci(chess, uci) {
  return chess.move({ from: uci.slice(0, 2), to: uci.slice(2, 4), promotion: uci.length > 4 ? uci[4] : undefined });
}

// The legal moves of the side to move: from square -> (to square -> chess.js's flags).
// They come from chess.js's own move list (its private one, of the pinned version): the
// public list writes each move's notation, which generates every legal move again for
// each move.
function legalMoves(chess) {
  const name = (square) => String.fromCharCode(97 + (square & 0xf)) + String(8 - (square >> 4));
  const byFrom = new Map();
  for (const m of chess._moves({ legal: true })) {
    const from = name(m.from);
    if (!byFrom.has(from)) byFrom.set(from, new Map());
    byFrom.get(from).set(name(m.to), m.flags);
  }
  return byFrom;
}

// The squares a piece of `chess` at (x, y) could reach by its kind's geometry, in the
// client's order, each with the move's type; castlings and en passant only when chess.js
// allows them (the client offers them under the same conditions).
function candidates(chess, x, y, piece, legalByTarget) {
  const own = piece.color;
  // undefined off the board, null on an empty square
  const at = (cx, cy) => (onBoard(cx, cy) ? chess.get(squareName(cx, cy)) || null : undefined);
  const list = [];
  const add = (tx, ty, extra = {}) => list.push(Object.assign({ to: position(tx, ty) }, extra));
  const walk = (rays) => {
    for (const [dx, dy] of rays) {
      for (let k = 1; k < 8; k++) {
        const tx = x + dx * k;
        const ty = y + dy * k;
        if (!onBoard(tx, ty)) break;
        const other = at(tx, ty);
        if (other && other.color === own) break;
        add(tx, ty, other ? { captured: position(tx, ty) } : {});
        if (other) break;
      }
    }
  };
  switch (piece.type) {
    case 'p': {
      const f = own === 'w' ? 1 : -1;
      const last = own === 'w' ? 7 : 0;
      const steps = y === (own === 'w' ? 1 : 6) ? 2 : 1;
      for (let k = 1; k <= steps; k++) {
        if (!onBoard(x, y + f * k) || at(x, y + f * k)) break;
        add(x, y + f * k, y + f * k === last ? { moveType: 'PROMOTION' } : {});
      }
      for (const dx of [-1, 1]) {
        const tx = x + dx;
        const ty = y + f;
        if (!onBoard(tx, ty)) continue;
        const other = at(tx, ty);
        if (other && other.color !== own) {
          add(tx, ty, Object.assign({ captured: position(tx, ty) }, ty === last ? { moveType: 'PROMOTION' } : {}));
        } else if (!other) {
          const flags = legalByTarget.get(squareName(tx, ty));
          if (flags & EN_PASSANT) add(tx, ty, { moveType: 'ENPASSANT', captured: position(tx, y) });
        }
      }
      break;
    }
    case 'n':
      for (const [dx, dy] of KNIGHT_OFFSETS) {
        const other = at(x + dx, y + dy);
        if (other === undefined || (other && other.color === own)) continue;
        add(x + dx, y + dy, other ? { captured: position(x + dx, y + dy) } : {});
      }
      break;
    case 'b': walk(BISHOP_RAYS); break;
    case 'r': walk(ROOK_RAYS); break;
    case 'q': walk(DIRECTIONS); break;
    case 'k': {
      for (const [dx, dy] of DIRECTIONS) {
        const other = at(x + dx, y + dy);
        if (other === undefined || (other && other.color === own)) continue;
        add(x + dx, y + dy, other ? { captured: position(x + dx, y + dy) } : {});
      }
      for (const f of [-1, 1]) {
        const flags = legalByTarget.get(squareName(x + 2 * f, y));
        if (flags & (f < 0 ? QUEENSIDE_CASTLE : KINGSIDE_CASTLE)) {
          add(x + 2 * f, y, { moveType: 'CASTLING', castleFrom: position(f < 0 ? 0 : 7, y), castleTo: position(x + f, y) });
        }
      }
      break;
    }
    default: break;
  }
  return list;
}

// Squares of the enemy pieces that would attack the mover's king after the candidate,
// tried on `probe` (a copy of the position), which is put back as it was.
function attackersAfter(probe, from, candidate) {
  const fromSquare = squareName(from.x, from.y);
  const toSquare = squareName(candidate.to.x, candidate.to.y);
  const capturedSquare = candidate.captured ? squareName(candidate.captured.x, candidate.captured.y) : null;
  const mover = probe.get(fromSquare);
  const captured = capturedSquare ? probe.get(capturedSquare) : null;
  if (capturedSquare) probe.remove(capturedSquare);
  probe.remove(fromSquare);
  probe.put(mover, toSquare);
  const kingSquare = mover.type === 'k' ? toSquare : probe.findPiece({ type: 'k', color: mover.color })[0];
  const attackers = kingSquare ? probe.attackers(kingSquare, mover.color === 'w' ? 'b' : 'w').map(fromName) : [];
  probe.remove(toSquare);
  probe.put(mover, fromSquare);
  if (captured) probe.put(captured, capturedSquare);
  return attackers;
}

// The moves of the side to move: { available, threatened, check }.
function prompt(chess) {
  const turn = chess.turn();
  const legal = legalMoves(chess);
  const available = [];
  const threatened = [];
  let probe = null;
  for (let x = 0; x < 8; x++) {
    for (let y = 0; y < 8; y++) {
      const piece = chess.get(squareName(x, y));
      if (!piece || piece.color !== turn) continue;
      const legalByTarget = legal.get(squareName(x, y)) || new Map();
      for (const c of candidates(chess, x, y, piece, legalByTarget)) {
        if (legalByTarget.has(squareName(c.to.x, c.to.y))) {
          available.push({
            moveType: c.moveType || 'NORMAL',
            from: position(x, y),
            to: c.to,
            captured: c.captured || null,
            castleFrom: c.castleFrom || null,
            castleTo: c.castleTo || null,
            threateningPositions: [],
          });
          continue;
        }
        probe = probe || new Chess(chess.fen(), { skipValidation: true });
        const attackers = attackersAfter(probe, position(x, y), c);
        if (attackers.length === 0) continue;
        threatened.push({
          moveType: 'NORMAL', from: position(x, y), to: c.to, captured: null,
          castleFrom: null, castleTo: null, threateningPositions: attackers,
        });
      }
    }
  }
  const king = chess.findPiece({ type: 'k', color: turn })[0];
  const check = king ? chess.attackers(king, turn === 'w' ? 'b' : 'w').length : 0;
  return { available, threatened, check };
}

// The coordinate form of a prompt move with its promotion piece; null when the
// promotion is missing or not one a pawn may become.
function uciOf(move, promotion) {
  const base = squareName(move.from.x, move.from.y) + squareName(move.to.x, move.to.y);
  if (move.moveType !== 'PROMOTION') return base;
  if (!PROMOTIONS.has(promotion)) return null;
  return base + LETTER_OF[promotion];
}

// How the game stands after the last move, from chess.js's legal moves (the prompt of
// the side to move) and its draw rules: null while it goes on.
function outcome(chess, next) {
  if (next.available.length === 0) return next.check > 0 ? { kind: 'CHECKMATE', loserWhite: chess.turn() === 'w' } : { kind: 'STALEMATE' };
  if (chess.isInsufficientMaterial() || chess.isThreefoldRepetition() || chess.isDrawByFiftyMoves()) return { kind: 'DRAW' };
  return null;
}

module.exports = { initialBoard, boardOf, replay, applyUci, prompt, uciOf, outcome, squareName, fromName };
