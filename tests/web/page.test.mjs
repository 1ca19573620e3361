// The page in headless Chromium with SwiftShader and touch emulation, served from 127.0.0.1:
// a finger plays it, a scripted frame looks as the desktop game draws it, and the stored level
// outlives a reload, going offline and a browser restart.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { ConsoleLines, canvasShot, fromCanvas, launch, required, serve, waitForFrames, waitForStop } from './PageRig.mjs';
import { Picture } from './Picture.mjs';

const tmp = required('RAILVEX_TEST_TMP');
mkdirSync(tmp, { recursive: true });
const freshFolder = (name) => mkdtempSync(path.join(tmp, `${name}-`));

// Boxes of the picture around a point of the canvas, half their size in canvas units each way.
function around(centre, half) {
  const topLeft = fromCanvas(centre[0] - half[0], centre[1] + half[1]);
  const bottomRight = fromCanvas(centre[0] + half[0], centre[1] - half[1]);
  const clamp = (p) => ({ x: Math.round(p.x), y: Math.round(p.y) });
  return { min: clamp(topLeft), max: clamp(bottomRight) };
}
const PLAY = [540, 420];
const playBox = around(PLAY, [280, 80]);
const aheadBox = around([540, 1150], [500, 450]);
const buttonGreen = ([r, g, b]) => g > 160 && r < 120 && b < 140;

let served;
before(async () => {
  served = await serve(required('RAILVEX_PAGE_DIR'));
});
after(() => served.server.kill());

async function openPage(context, query = '') {
  const page = context.pages()[0] || (await context.newPage());
  const lines = new ConsoleLines(page);
  await page.goto(`${served.origin}/${query}`);
  return { page, lines };
}

async function tapPlayAndReadLevel(page, lines, viewport) {
  await waitForFrames(page, 30);
  const before = lines.events('analytics').length;
  const play = fromCanvas(...PLAY, viewport);
  await page.touchscreen.tap(play.x, play.y);
  const deadline = Date.now() + 20000;
  for (;;) {
    const start = lines.events('analytics').slice(before).find((e) => e.op === 'progression' && e.status === 'start');
    if (start) return Number(start.p[2]);
    assert.ok(Date.now() < deadline, 'tapping PLAY started no run');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('a finger on the canvas plays: PLAY is tapped, the finger holds and the train moves', { timeout: 120000 }, async () => {
  const context = await launch(freshFolder('play'));
  try {
    const { page, lines } = await openPage(context);
    await waitForFrames(page, 30);
    const menu = Picture.fromPng(await canvasShot(page));
    assert.equal(menu.width, 540);
    assert.equal(menu.height, 960);
    assert.ok(menu.brightnessSpread() > 20, 'a drawn game is far from one flat colour');
    assert.ok(menu.share(playBox, buttonGreen) > 0.6, 'the main menu shows its green PLAY button');

    assert.equal(await tapPlayAndReadLevel(page, lines), 1, 'a new player starts on level 1');
    // Two fingers down, then the first lifted: the second still holds the train going.
    const cdp = await context.newCDPSession(page);
    const finger = (id, x, y) => ({ id, x, y });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(1, 270, 480)] });
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart',
      touchPoints: [finger(1, 270, 480), finger(2, 400, 600)],
    });
    const held = await page.evaluate(() => window.railvexPage.framesDrawn);
    await waitForFrames(page, held + 60);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [finger(2, 400, 600)] });
    await waitForFrames(page, held + 120);
    const running = Picture.fromPng(await canvasShot(page));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

    assert.ok(running.share(playBox, buttonGreen) < 0.1, 'the PLAY button has gone');
    // The camera follows the train, so the city and the track ahead of it have moved on.
    assert.ok(Picture.shareDiffering(menu, running, aheadBox, 40) > 0.15, 'the train moved');
    assert.deepEqual(lines.errors(), []);
  } finally {
    await context.close();
  }
});

test('a scripted frame looks as the desktop game draws it', { timeout: 180000 }, async () => {
  const frame = 299;
  const script = (last) => ({ tap: '1:StartButtonClick', hold: `2-${last}`, frames: String(last + 1) });
  const nativeFile = path.join(freshFolder('native'), 'shot.png');
  const args = Object.entries(script(frame)).flatMap(([name, value]) => [`--${name}`, value]);
  const native = spawnSync(
    required('RAILVEX_XVFB_RUN'),
    ['-a', '-s', '-screen 0 1280x1024x24 -nolisten tcp', required('RAILVEX_DESKTOP'), ...args,
      '--profile', freshFolder('native-profile'), '--screenshot', nativeFile, '--at', String(frame)],
    { env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0', LIBGL_ALWAYS_SOFTWARE: '1' }, encoding: 'utf8' },
  );
  assert.equal(native.status, 0, native.stderr);
  const desktop = Picture.fromPng(readFileSync(nativeFile));

  // The page scripted the same way, and the same script stopped half a second earlier: the
  // comparison must tell those apart.
  const pageShot = async (last) => {
    const context = await launch(freshFolder('scripted'));
    try {
      const { page } = await openPage(context, `?${new URLSearchParams(script(last))}`);
      assert.equal(await waitForStop(page, 120000), last);
      return Picture.fromPng(await canvasShot(page));
    } finally {
      await context.close();
    }
  };
  const same = await pageShot(frame);
  const earlier = await pageShot(frame - 30);
  assert.equal(same.width, desktop.width);
  assert.equal(same.height, desktop.height);
  const whole = desktop.whole();
  const sameDiffers = Picture.shareDiffering(desktop, same, whole, 48);
  const earlierDiffers = Picture.shareDiffering(desktop, earlier, whole, 48);
  const figures = `differing pixels: same frame ${(100 * sameDiffers).toFixed(2)} %, ` +
    `half a second earlier ${(100 * earlierDiffers).toFixed(2)} %; mean difference ` +
    `${Picture.meanDifference(desktop, same).toFixed(2)} against ${Picture.meanDifference(desktop, earlier).toFixed(2)}`;
  console.log(figures);
  assert.ok(sameDiffers < 0.01, figures);
  assert.ok(Picture.meanDifference(desktop, same) < 1, figures);
  assert.ok(earlierDiffers > 0.1, figures);
});

test('the stored level outlives a reload, going offline and a browser restart', { timeout: 400000 }, async () => {
  const profile = freshFolder('stored');
  // A quarter of the pixels: the run is long, and only what it stores matters here.
  const small = { width: 270, height: 480 };
  // Level 1 driven to its finish line (frame 1720), which stores level 2.
  const drive = '?tap=30:NoThanks&tap=45:StartButtonClick&hold=46-519,550-1105,1136-3999&frames=1730';
  let context = await launch(profile, small);
  try {
    const { page, lines } = await openPage(context, drive);
    await waitForStop(page, 300000);
    await page.waitForFunction(() => window.railvexPage.profileCopies > 0, null, { timeout: 10000 });
    assert.ok(lines.events('analytics').some((e) => e.status === 'complete' && e.p[2] === '1'), 'level 1 was finished');
    await page.evaluate(() => navigator.serviceWorker.ready);

    const reloaded = await openPage(context);
    assert.equal(await tapPlayAndReadLevel(reloaded.page, reloaded.lines, small), 2, 'a reload keeps level 2');

    await context.setOffline(true);
    const offline = await openPage(context);
    assert.equal(await tapPlayAndReadLevel(offline.page, offline.lines, small), 2, 'offline, the page comes from its cache');
    assert.deepEqual(offline.lines.errors(), []);
  } finally {
    await context.close();
  }
  context = await launch(profile, small);
  try {
    const restarted = await openPage(context);
    assert.equal(await tapPlayAndReadLevel(restarted.page, restarted.lines, small), 2, 'a browser restart keeps level 2');
  } finally {
    await context.close();
  }
});
