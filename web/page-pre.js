// Runs inside the game's module, before the game starts: the save's folder is mounted in the
// browser's own storage (IndexedDB) and loaded, and after the game's commits it is copied back.
// A browser that refuses the storage (private browsing, no room left) leaves the save in memory:
// the game says so and keeps trying.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  var mounted = false;
  try {
    if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('this browser keeps no IndexedDB');
    FS.mount(IDBFS, {}, '/save');
    mounted = true;
  } catch (e) {
    Module.skyhangarStorageRefused = String(e && e.message || e);
  }
  if (!mounted) return;
  Module.addRunDependency('save');
  var loaded = false;
  function done(err) {
    if (loaded) return;
    loaded = true;
    if (err) Module.skyhangarStorageRefused = String(err && err.message || err);
    Module.removeRunDependency('save');
  }
  try {
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
});

// One copy at a time; a commit during a copy asks for one more after it.
(function () {
  var copying = false, again = false;
  function copy() {
    copying = true;
    again = false;
    var finished = false;
    function done(err) {
      if (finished) return;
      finished = true;
      copying = false;
      if (err) console.warn('skyhangar: the browser did not keep the save: ' + (err && err.message || err));
      Module.skyhangarSavesCopied = (Module.skyhangarSavesCopied || 0) + (err ? 0 : 1);
      if (Module._skyhangar_storage_result) Module._skyhangar_storage_result(err ? 0 : 1);
      if (again) copy();
    }
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  }
  Module.skyhangarSyncSave = function () {
    if (Module.skyhangarStorageRefused && !mountedStorage()) {
      if (Module._skyhangar_storage_result) Module._skyhangar_storage_result(0);
      return;
    }
    if (copying) again = true;
    else copy();
  };
  function mountedStorage() {
    try {
      return FS.lookupPath('/save').node.mount.type === IDBFS;
    } catch (e) {
      return false;
    }
  }
})();
