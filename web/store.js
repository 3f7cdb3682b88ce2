// The save store in a browser. SDL's per-user folder (/libsdl, where the game keeps save.sqlite)
// lives in IndexedDB: it is read back before main() starts, and the game's loop calls
// Module.syncStore() after every frame, which writes it out when a file in it has changed.
(function () {
  const FOLDER = '/libsdl';
  let synced = '';   // what the folder looked like at the last write-out
  let busy = false;
  let waiting = [];

  // Path, size and change time of every file in the folder, as one string.
  function look() {
    const parts = [];
    (function walk(path) {
      for (const name of FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const child = path + '/' + name;
        const stat = FS.stat(child);
        if (FS.isDir(stat.mode)) walk(child);
        else parts.push(child + ':' + stat.size + ':' + stat.mtime.getTime());
      }
    })(FOLDER);
    return parts.join('|');
  }

  function report(what, error) {
    Module.printErr('crowdrig: cannot ' + what + ' the saved progress in IndexedDB: ' + error);
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency('store');
    FS.syncfs(true, function (error) {
      if (error) report('read', error);
      synced = look();
      removeRunDependency('store');
    });
  });

  Module.syncStore = function () {
    if (busy) return;
    const now = look();
    if (now === synced) {
      waiting.splice(0).forEach(function (resolve) { resolve(); });
      return;
    }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) report('write', error);
      synced = now;
      Module.syncStore(); // again if something changed meanwhile
    });
  };

  // Resolves once everything written so far is in IndexedDB.
  Module.storeSynced = function () {
    return new Promise(function (resolve) {
      waiting.push(resolve);
      Module.syncStore();
    });
  };
})();
