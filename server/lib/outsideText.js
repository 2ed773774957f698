'use strict';
// Text that came from a client on its way into a log line: cut to a bounded length
// (in UTF-8 bytes, never half a character), with control characters escaped, so it
// can neither flood the log nor forge lines.

const LIMIT = 200;

function escaped(ch) {
  const code = ch.codePointAt(0);
  if (ch === '\n') return '\\n';
  if (ch === '\r') return '\\r';
  if (ch === '\t') return '\\t';
  if (ch === '\\') return '\\\\';
  if (code < 0x20 || code === 0x7f) return '\\x' + code.toString(16).padStart(2, '0');
  if ((code >= 0x80 && code <= 0x9f) || code === 0x2028 || code === 0x2029) return '\\u' + code.toString(16).padStart(4, '0');
  return ch;
}

function outsideText(value, limit = LIMIT) {
  const text = String(value);
  let out = '';
  let bytes = 0;
  let used = 0;
  for (const ch of text) {
    const size = Buffer.byteLength(ch);
    if (bytes + size > limit) break;
    bytes += size;
    used += ch.length;
    out += escaped(ch);
  }
  return used < text.length ? `${out}...(${Buffer.byteLength(text)} bytes)` : out;
}

module.exports = { outsideText };
