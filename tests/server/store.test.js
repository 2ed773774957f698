'use strict';
// The store's offers as the client reads them: the coin shop's packs are the exchanges
// listing the category "coins", each a product of the platform store.

const test = require('node:test');
const assert = require('node:assert');
const { buildGameConfig } = require('../../server/lib/gameConfig');

test('the coin packs are the six store products and the watch-an-ad offer is not one of them', () => {
  const exchanges = Object.values(buildGameConfig().configCurrency.configCurrencyExchanges);
  const packs = exchanges.filter((x) => x.categories.includes('coins'));
  assert.deepStrictEqual(packs.map((x) => x.exchangeID), ['iap_wk_64_coins', 'iap_wk_320_coins', 'iap_wk_640_coins',
    'iap_wk_1280_coins', 'iap_wk_1920_coins', 'iap_wk_3200_coins']);
  for (const pack of packs) assert.strictEqual(pack.costType, 'USCENTS', pack.exchangeID);
  const ad = exchanges.find((x) => x.exchangeID === 'WATCH_AD_FOR_COINS');
  assert.strictEqual(ad.costType, 'ADS_WATCHED');
  assert.ok(!ad.categories.includes('coins'));
});
