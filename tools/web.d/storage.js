// The page's persistent storage: the player's home folder (record, preferences, paintings)
// lives in IndexedDB. It is read back before main() runs and written back after each save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);
  addRunDependency('railbury-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Storage: saved files could not be read back: ' + error);
    removeRunDependency('railbury-storage');
  });
});

// One write-back at a time; a save during one asks for another after it.
(function () {
  var busy = false, again = false;
  function write() {
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.warn('Storage: saved files could not be written back: ' + error);
      else if (Module.onPersisted) Module.onPersisted();
      if (again) { again = false; write(); }
    });
  }
  Module.persistFolders = function () {
    if (busy) again = true; else write();
  };
})();
