// The page's side of the game, run before the game's module starts: what the game is told
// (its options, where its content and its profile are), its profile kept in IndexedDB, its
// sound started by the first touch, and what it shows a test about the frames it drew.
var railvexPage = (function () {
  var profileDir = '/profile';
  var contentDir = '/content';

  // The desktop's scripting options, taken from the page's query: ?tap=1:StartButtonClick&hold=2-150.
  // Only these names are passed on, each value as one argument; the game checks them.
  var valueOptions = ['hold', 'tap', 'frames', 'seed'];
  var flagOptions = ['log', 'browse'];
  function argumentsFromQuery(query) {
    var params = new URLSearchParams(query);
    var args = [];
    valueOptions.forEach(function (name) {
      params.getAll(name).forEach(function (value) { args.push('--' + name, value); });
    });
    flagOptions.forEach(function (name) { if (params.has(name)) args.push('--' + name); });
    return args.concat(['--profile', profileDir]);
  }

  // Browsers start sound only from a touch, a click or a key. Every audio context the game
  // makes is resumed by the first of them, and paused while the page is hidden.
  var audioContexts = [];
  var BrowserAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BrowserAudioContext) {
    var TrackedAudioContext = function (options) {
      var context = new BrowserAudioContext(options);
      audioContexts.push(context);
      return context;
    };
    TrackedAudioContext.prototype = BrowserAudioContext.prototype;
    window.AudioContext = window.webkitAudioContext = TrackedAudioContext;
  }
  function resumeSound() {
    if (document.hidden) return;
    audioContexts.forEach(function (context) { if (context.state === 'suspended') context.resume(); });
  }
  ['pointerup', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) audioContexts.forEach(function (context) { context.suspend(); });
    else resumeSound();
  });

  // One copy to IndexedDB at a time; a save made during one is copied right after it.
  var copying = false, copyAgain = false;
  function copyProfile() {
    if (copying) { copyAgain = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('railvex: the progress could not be kept in the browser storage: ' + error);
      copying = false;
      if (copyAgain) { copyAgain = false; copyProfile(); }
      page.profileCopies++;
    });
  }

  var page = {
    firstFrameMs: null,   // after navigation started
    framesDrawn: 0,
    stoppedAt: null,      // the last frame of a script, kept on screen
    profileCopies: 0,
    copyProfile: copyProfile,
    frameDrawn: function (frame) {
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
      page.framesDrawn = frame + 1;
    },
    stopped: function (frame) { page.stoppedAt = frame; },
  };

  Module['arguments'] = argumentsFromQuery(window.location.search);
  // Added to, not replaced: the packed content is loaded by a run step of its own.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['RAILVEX_CONTENT_DIR'] = contentDir;
    // The stored profile is read from IndexedDB before the game starts.
    FS.mkdir(profileDir);
    FS.mount(IDBFS, {}, profileDir);
    addRunDependency('profile');
    FS.syncfs(true, function (error) {
      if (error) console.error('railvex: the stored progress could not be read, play starts afresh: ' + error);
      removeRunDependency('profile');
    });
  });
  Module['canvas'] = document.getElementById('canvas');
  Module['print'] = function (text) { console.log(text); };
  Module['printErr'] = function (text) { console.error(text); };
  return window.railvexPage = page;
})();
