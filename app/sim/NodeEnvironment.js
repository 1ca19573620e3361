// The node build of railvex-sim sees the environment it was started with, as the native one does
// (RAILVEX_CONTENT_DIR, HOME, XDG_DATA_HOME, TMPDIR), instead of emscripten's made-up one. Its
// program is this script, not node (which /proc/self/exe names), so unless told otherwise it
// reads the content beside the script, where the native one finds it beside itself.
Module['preRun'] = [function () {
  Object.assign(ENV, process.env);
  if (!ENV['RAILVEX_CONTENT_DIR'])
    ENV['RAILVEX_CONTENT_DIR'] = require('path').join(__dirname, '..', 'share', 'railvex', 'content');
}];
