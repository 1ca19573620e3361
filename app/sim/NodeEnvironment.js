// The node build of railvex-sim sees the environment it was started with, as the native one does
// (RAILVEX_CONTENT_DIR, HOME, XDG_DATA_HOME, TMPDIR), instead of emscripten's made-up one.
Module['preRun'] = [function () {
  Object.assign(ENV, process.env);
}];
