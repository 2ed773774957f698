'use strict';
// E-mail addresses as user-name login ids: checked as the client checks them (one
// "@", nothing blank, a dot inside the domain, at most 254 characters), with the
// domain in its IDN ASCII form and lower case, so that "Cat@Example.COM" and
// "Cat@example.com" are one login. The part before the "@" is kept as typed.

const url = require('url');

const MAX_LENGTH = 254;
const ADDRESS = /^[^@\s]+@[^@\s]+\.[^@\s]+$/u;

// The address as logins are keyed, or null when it is not a valid address.
function normalise(text) {
  if (typeof text !== 'string' || text.length === 0 || text.length > MAX_LENGTH) return null;
  const at = text.indexOf('@');
  if (at <= 0) return null;
  const local = text.slice(0, at);
  const domain = url.domainToASCII(text.slice(at + 1));
  if (!domain) return null;
  const address = local + '@' + domain.toLowerCase();
  return address.length <= MAX_LENGTH && ADDRESS.test(address) ? address : null;
}

module.exports = { normalise, MAX_LENGTH };
