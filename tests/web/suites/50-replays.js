// Recordings in the browser: a game's recording reaches the page's storage,
// and the ones the game no longer keeps leave it, so that the next visit
// finds the newest twenty.
'use strict';

// Installed before the page's scripts: the keys of every put and delete that
// reach IndexedDB.
function recordStorage() {
  const storage = window.__replayStorage = {puts: [], deletes: []};
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    storage.puts.push(String(key));
    return put.apply(this, arguments);
  };
  const remove = IDBObjectStore.prototype.delete;
  IDBObjectStore.prototype.delete = function(key) {
    storage.deletes.push(String(key));
    return remove.apply(this, arguments);
  };
}

// The keys of the store under data/replays/.
async function storedRecordings(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/game/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String)
          .filter((key) => key.startsWith('/game/data/replays/')).sort());
      keys.onerror = () => resolve(null);
    };
  }));
}

module.exports = {
  name: 'replays',
  run: async (kit) => {
    const {check, sleep} = kit;
    const context = await kit.browser.createBrowserContext();
    try {
      // Twenty-one old recordings, kept from earlier visits.
      const first = await kit.openGame(context, kit.origin, kit.log);
      await sleep(1000);
      const old = {};
      for (let i = 0; i < 21; ++i) {
        old[`replays/1999-01-01_00-${String(i).padStart(2, '0')}-00_${i}.vxr`] = 'old';
      }
      await kit.storeFiles(first, old);
      await first.close();

      // A game, left at once through the pause menu's last item.
      const page = await kit.openGame(context, kit.origin, kit.log, [recordStorage]);
      await kit.skipToMainMenu(page);
      await sleep(500);
      await kit.tap(page, 'Enter');
      await sleep(2000);
      await kit.tap(page, 'Escape');
      await sleep(600);
      for (let i = 0; i < 4; ++i) await kit.tap(page, 'ArrowDown');
      await kit.tap(page, 'Enter');
      await kit.skipToMainMenu(page, false);
      await sleep(1500);
      const storage = await page.evaluate(() => window.__replayStorage);
      await page.close();

      const next = await kit.openGame(context, kit.origin, kit.log);
      await sleep(500);
      const kept = await storedRecordings(next);
      await next.close();

      const made = storage.puts.filter((key) => /\/replays\/2\d{3}-.*\.vxr$/.test(key));
      const removed = storage.deletes.map((key) => key.replace('/game/data/replays/', ''));
      const expectRemoved = ['1999-01-01_00-00-00_0.vxr', '1999-01-01_00-01-00_1.vxr'];
      check(made.length === 1 && JSON.stringify(removed.sort()) === JSON.stringify(expectRemoved) &&
                kept && kept.length === 20 && kept.includes(made[0]) &&
                !kept.some((key) => expectRemoved.some((name) => key.endsWith(name))),
            'a game\'s recording is stored, and the two oldest of 22 leave the storage',
            `stored ${JSON.stringify(made)}, removed ${JSON.stringify(removed)}, ` +
                `the next visit finds ${kept ? kept.length : 'no'} recordings`);
    } finally {
      await context.close();
    }
  },
};
