'use strict';
// Friends, table invitations and the new-player calendar on the stand-in server.

const test = require('node:test');
const assert = require('node:assert');
const { withServer, guest, nextPush } = require('./serverHarness');

const DAY_MS = 86400000;
const join = (tableID, accept) => ({ requestTableID: tableID, requestAcceptInvitation: accept });

// A host at a FRIEND table who has invited `pal`; resolves once the invitation is pushed.
async function invited(url, tag) {
  const host = await guest(url, 'host-' + tag);
  const pal = await guest(url, 'pal-' + tag);
  assert.strictEqual((await host.message('RequestAddFriend', { requestFriendID: pal.player._id })).responseStatus, 'SUCCESS');
  const table = (await host.message('RequestJoinTable', { requestLobbyType: 'FRIEND', requestLobbyNum: 1, requestColour: 0 })).responseTable;
  const invitation = nextPush(pal, 'ResponseFriendTableInvite');
  const sent = await host.message('RequestFriendTableInvite', { requestTableID: table._id, requestFriendIDs: [pal.player._id] });
  assert.strictEqual(sent.responseStatus, 'SUCCESS');
  await invitation;
  return { host, pal, table };
}

test('a declined invitation reaches the inviter as a table without invitations', () => withServer({}, async ({ url }) => {
  const { host, pal, table } = await invited(url, 'decline');
  const told = nextPush(host, 'ResponseJoinTable');
  const declined = await pal.message('RequestJoinFriendTable', join(table._id, false));
  assert.strictEqual(declined.responseStatus, 'SUCCESS');
  assert.strictEqual(declined.responseTable, null);
  const pushed = await told;
  assert.strictEqual(pushed.responseStatus, 'SUCCESS');
  assert.strictEqual(pushed.responseTable._id, table._id);
  assert.deepStrictEqual(pushed.responseTable.tableFriendInvites, []);
  assert.strictEqual(pushed.responseMatch, null);
  assert.strictEqual(pushed.responsePlayer._id, host.player._id);
  // The invitation is spent: neither a second answer nor a late accept seats anyone.
  assert.strictEqual((await pal.message('RequestJoinFriendTable', join(table._id, false))).responseStatus, 'ERR_NOT_INVITED');
  assert.strictEqual((await pal.message('RequestJoinFriendTable', join(table._id, true))).responseStatus, 'ERR_NOT_INVITED');
  host.close();
  pal.close();
}));

test('invitations refused: a stranger, a table that is gone', () => withServer({}, async ({ url }) => {
  const { host, pal, table } = await invited(url, 'refusals');
  const stranger = await guest(url, 'stranger');
  const inviteTo = (id) => host.message('RequestFriendTableInvite', { requestTableID: table._id, requestFriendIDs: [id] });
  assert.strictEqual((await inviteTo(stranger.player._id)).responseStatus, 'ERR_NO_INVITES_SENT');
  // Nobody may answer in another's name, and only the invited one is let in.
  assert.strictEqual((await stranger.message('RequestJoinFriendTable', join(table._id, true))).responseStatus, 'ERR_NOT_INVITED');
  stranger.close();
  assert.strictEqual((await host.message('RequestLeaveTable', { requestTableID: table._id })).responseStatus, 'SUCCESS');
  assert.strictEqual((await pal.message('RequestJoinFriendTable', join(table._id, true))).responseStatus, 'ERR_TABLE_NOT_FOUND');
  assert.strictEqual((await inviteTo(pal.player._id)).responseStatus, 'ERR_TABLE_NOT_FOUND');
  host.close();
  pal.close();
}));

test('search names: empty, too long and control characters are refused; adding oneself or a friend twice too', () => withServer({}, async ({ url }) => {
  const a = await guest(url, 'lonely');
  const b = await guest(url, 'other');
  for (const name of ['', '   ', 'x'.repeat(10000), 'Cat\u0000', 'Ca\nt', 'Cat\u007f']) {
    assert.strictEqual((await a.message('RequestSearchPlayers', { requestNameSearch: name })).responseStatus, 'ERR_INVALID_PARAMS', JSON.stringify(name.slice(0, 8)));
  }
  assert.strictEqual((await a.message('RequestAddFriend', { requestFriendID: a.player._id })).responseStatus, 'ERR_INVALID_PARAMS');
  assert.strictEqual((await a.message('RequestAddFriend', { requestFriendID: b.player._id })).responseStatus, 'SUCCESS');
  const twice = await a.message('RequestAddFriend', { requestFriendID: b.player._id });
  assert.strictEqual(twice.responseStatus, 'ERR_ALREADY_FRIENDS');
  const friends = await a.message('RequestGetFriends', {});
  assert.deepStrictEqual(friends.responseFriends.map((f) => f._id), [b.player._id]);
  a.close();
  b.close();
}));

test('the calendar gives coins, boards and piece sets of its own, one day a day', async () => {
  let shift = 0;
  await withServer({ clock: () => Date.now() + shift }, async ({ server, url }) => {
    const a = await guest(url, 'newcomer');
    const days = a.config.configMain.configNewPlayerRewards;
    assert.deepStrictEqual(Object.keys(days), ['1', '2', '3', '4', '5', '6', '7']);
    const types = (day) => days[day].map((c) => c.currencyType).sort();
    assert.deepStrictEqual(types('3'), ['PIECE_SKIN']);
    assert.deepStrictEqual(types('5'), ['BOARD_SKIN']);
    assert.deepStrictEqual(types('7'), ['BOARD_SKIN', 'PIECE_SKIN']);
    assert.deepStrictEqual(types('1'), ['COINS']);
    // Neither a new player's own items nor the lessons' reward.
    const items = Object.values(days).flat().filter((c) => c.currencyType !== 'COINS').map((c) => c.currencyTypeDetail);
    const tutorial = a.config.configCurrency.configCurrencyExchanges.TUTORIAL_REWARD.currenciesObtained.map((c) => c.currencyTypeDetail);
    const own = [...a.player.playerUnlockedBoardSkins, ...a.player.playerUnlockedPieceSkins];
    for (const item of items) assert.ok(!tutorial.includes(item) && !own.includes(item), item);

    const claim = () => a.message('RequestClaimNewPlayerReward', {});
    const first = await claim();
    assert.strictEqual(first.responseStatus, 'SUCCESS');
    assert.strictEqual(first.responsePlayer.playerCoins, a.player.playerCoins + 10);
    assert.strictEqual(first.responsePlayer.playerNewPlayerRewardsClaimed, 1);
    assert.strictEqual(first.responsePlayer.playerCanClaimNewPlayerReward, false);
    const again = await claim();
    assert.strictEqual(again.responseStatus, 'ERR_NO_REWARDS');
    assert.deepStrictEqual(server.storage.player(a.player._id), first.responsePlayer, 'nothing credited twice');

    let last = first;
    for (let day = 2; day <= 7; day++) {
      shift += DAY_MS;
      last = await claim();
      assert.strictEqual(last.responseStatus, 'SUCCESS', `day ${day}`);
      assert.strictEqual(last.responsePlayer.playerNewPlayerRewardsClaimed, day);
      assert.deepStrictEqual(last.responseClaimedRewards.map((c) => c.currencyTypeDetail), days[day].map((c) => c.currencyTypeDetail));
    }
    const p = last.responsePlayer;
    for (const c of Object.values(days).flat()) {
      if (c.currencyType === 'BOARD_SKIN') assert.ok(p.playerUnlockedBoardSkins.includes(c.currencyTypeDetail), c.currencyTypeDetail);
      if (c.currencyType === 'PIECE_SKIN') assert.ok(p.playerUnlockedPieceSkins.includes(c.currencyTypeDetail), c.currencyTypeDetail);
    }
    assert.strictEqual(p.playerCoins, a.player.playerCoins + 10 + 20 + 40 + 60);
    shift += DAY_MS;
    assert.strictEqual((await claim()).responseStatus, 'ERR_NO_REWARDS', 'the calendar has seven days');
    a.close();
  });
});
