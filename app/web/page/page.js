// The page around the game: full screen from a button or F11, and the service worker that keeps
// every file of the game for playing offline.
(function () {
  'use strict';
  var root = document.documentElement;
  var button = document.getElementById('fullscreen');

  function fullScreen() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function toggleFullScreen() {
    if (fullScreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var asked = request.call(root, { navigationUI: 'hide' });
    // A phone's game is upright; where the browser can lock the screen so, it does.
    if (asked && asked.then && screen.orientation && screen.orientation.lock) {
      asked.then(function () { return screen.orientation.lock('portrait'); }).catch(function () {});
    }
  }

  if (root.requestFullscreen || root.webkitRequestFullscreen) {
    var showButton = function () { button.hidden = !!fullScreen(); };
    button.addEventListener('click', toggleFullScreen);
    document.addEventListener('fullscreenchange', showButton);
    document.addEventListener('webkitfullscreenchange', showButton);
    window.addEventListener('keydown', function (event) {
      if (event.code !== 'F11') return;
      event.preventDefault();
      toggleFullScreen();
    }, true);
    showButton();
  }

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.error('railvex: the game cannot be kept for offline play: ' + error);
      });
    });
  }
})();
