'use strict';
// The store's offers as a new guest meets them, and the generated pictures the client
// shows for them: every offer the server makes has its art.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { GameServer } = require('../../server/lib/server');
const { GameClient } = require('../peer/gameclient');
const { buildGameConfig } = require('../../server/lib/gameConfig');
const codec = require('../../server/lib/codec');

const GENERATED = path.join(__dirname, '..', '..', 'content', 'generated');
const SCENES = path.join(__dirname, '..', '..', 'content', 'scenes');

async function withGuest(device, body) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'offers-test-'));
  const server = new GameServer({ dataDir, log: () => {} });
  const address = await server.listen(0, '127.0.0.1');
  const client = await GameClient.connect(`http://127.0.0.1:${address.port}`);
  try {
    const login = await client.guestLogin(device);
    assert.strictEqual(login.responseStatus, 'SUCCESS');
    client.player = codec.decodeJson(login.responsePlayerData);
    await body(client);
  } finally {
    client.close();
    await server.close();
  }
}

const offers = async (client) => {
  const reply = await client.message('RequestPlayerCurrencyExchanges', {});
  assert.strictEqual(reply.responseStatus, 'SUCCESS');
  return reply.responsePlayerExchanges.map((entry) => entry.exchange);
};
const ids = (list, category) => list.filter((x) => x.categories.includes(category)).map((x) => x.exchangeID);
const onSale = (x) => { try { return JSON.parse(x.displayJson).onSale === true; } catch { return false; } };

test('a new guest sees owned, locked and on-sale offers, a featured bundle, and nothing of the hidden items', () =>
  withGuest('store-guest', async (client) => {
    assert.deepStrictEqual(client.player.playerUnlockedBoardSkins, ['Forest']);
    assert.deepStrictEqual(client.player.playerUnlockedPieceSkins, ['Persian']);
    const list = await offers(client);
    assert.deepStrictEqual(ids(list, 'board_skin'), ['BOARD_SKIN_FOREST', 'BOARD_SKIN_CRIMSON'], 'the owned board stays listed');
    assert.deepStrictEqual(ids(list, 'piece_skin'), ['PIECE_SKIN_PERSIAN', 'PIECE_SKIN_SIAMESE']);
    assert.deepStrictEqual(ids(list, 'featured'), ['BOARD_SKIN_CRIMSON', 'PIECE_SKIN_SIAMESE', 'BUNDLE_DESERT_SIAMESE']);
    assert.deepStrictEqual(list.filter(onSale).map((x) => x.exchangeID), ['PIECE_SKIN_SIAMESE', 'BUNDLE_DESERT_SIAMESE']);
    const named = list.flatMap((x) => x.currenciesObtained.map((c) => c.currencyTypeDetail));
    assert.ok(!named.includes('Bengal'), 'Bengal is offered nowhere');
    assert.ok(!ids(list, 'board_skin').includes('BOARD_SKIN_DESERT'), 'Desert comes only in the bundle');
  }));

test('a bundle gives what it holds, the coins go once, and it stays listed as owned', () =>
  withGuest('bundle-buyer', async (client) => {
    const siamese = await client.message('RequestExchangeCurrency', { requestExchangeID: 'PIECE_SKIN_SIAMESE' });
    assert.strictEqual(siamese.responseStatus, 'SUCCESS');
    assert.strictEqual(siamese.responsePlayer.playerCoins, 20);
    assert.strictEqual((await client.message('RequestExchangeCurrency', { requestExchangeID: 'BUNDLE_DESERT_SIAMESE' })).responseStatus,
      'ERR_NOT_ENOUGH_COINS', 'owning one of its two items does not make the bundle owned');
    const after = await offers(client);
    assert.ok(ids(after, 'piece_skin').includes('PIECE_SKIN_SIAMESE'), 'a bought offer stays listed');
    assert.strictEqual((await client.message('RequestExchangeCurrency', { requestExchangeID: 'PIECE_SKIN_SIAMESE' })).responseStatus,
      'ERR_SKIN_ALREADY_OWNED');
  }));

// What the client's lists hold after its trims: "board_btn_", "board_", "skin_", none.
function generatedList(key, prefix) {
  const file = path.join(GENERATED, 'gallery', key + '.json');
  assert.ok(fs.existsSync(file), `${file} is missing: build the generated_content target`);
  const names = JSON.parse(fs.readFileSync(file, 'utf8')).assets.map((asset) => path.basename(asset, '.png'));
  for (const name of names) assert.ok(fs.existsSync(path.join(GENERATED, 'gallery', name + '.png')), name);
  return names.filter((name) => name.startsWith(prefix)).map((name) => name.slice(prefix.length));
}

test('every offer of the server and every day of its calendar has its pictures, its piece set and its board scene', () => {
  const config = buildGameConfig();
  const exchanges = Object.values(config.configCurrency.configCurrencyExchanges);
  const calendar = Object.values(config.configMain.configNewPlayerRewards).flat();
  const thumbnails = generatedList('BoardThumbnails', 'board_btn_');
  const renders = generatedList('BoardRenders', 'board_');
  const skins = generatedList('SkinThumbnails', 'skin_');
  const featured = generatedList('FeaturedSets', '');
  const catalogue = JSON.parse(fs.readFileSync(path.join(GENERATED, 'catalog.json'), 'utf8')).entries.map((e) => e.key);
  for (const x of exchanges) {
    if (x.categories.includes('featured')) assert.ok(featured.includes(x.exchangeID), 'featured picture of ' + x.exchangeID);
  }
  for (const c of [...exchanges.flatMap((x) => x.currenciesObtained), ...calendar]) {
    if (c.currencyType === 'BOARD_SKIN') {
      assert.ok(thumbnails.includes(c.currencyTypeDetail) && renders.includes(c.currencyTypeDetail), 'board ' + c.currencyTypeDetail);
      assert.ok(fs.existsSync(path.join(SCENES, c.currencyTypeDetail + '.json')), 'board scene ' + c.currencyTypeDetail);
    } else if (c.currencyType === 'PIECE_SKIN') {
      assert.ok(skins.includes(c.currencyTypeDetail), 'piece set ' + c.currencyTypeDetail);
      assert.ok(catalogue.includes('ChessPieceSet_' + c.currencyTypeDetail), 'models of ' + c.currencyTypeDetail);
    }
  }
  assert.deepStrictEqual(thumbnails, ['Forest', 'Crimson', 'Desert', 'Moonlit', 'Meadow']);
  assert.deepStrictEqual(skins, ['Persian', 'Siamese', 'Bengal', 'Sphynx', 'Ragdoll']);
  for (const mark of ['StoreLock', 'StoreOwned', 'StoreSale']) assert.ok(catalogue.includes(mark), mark);
});
