// The page's figures, measured in headless Chromium with SwiftShader at 540 x 960 on this
// machine: the size of everything the page loads (raw, gzip level 9, brotli quality 11), the time from
// navigation to the first frame drawn, and the frames per second mid-run on level 1.
//   node tests/web/figures.mjs    (scripts/web-figures sets what it needs)
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync, brotliCompressSync, constants } from 'node:zlib';

import { PAGE_VIEW, launch, launchBrowser, required, serve, waitForFrames } from './PageRig.mjs';

const pageDir = required('RAILVEX_PAGE_DIR');
const RUNS = 5;
const profiles = mkdtempSync(path.join(os.tmpdir(), 'railvex-figures-'));
const freshProfile = () => mkdtempSync(path.join(profiles, 'profile-'));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
const spread = (values) => `${Math.min(...values).toFixed(0)}..${Math.max(...values).toFixed(0)}`;

function sizes() {
  let raw = 0, gzip = 0, brotli = 0;
  const rows = [];
  for (const name of readdirSync(pageDir).sort()) {
    const bytes = readFileSync(path.join(pageDir, name));
    const g = gzipSync(bytes, { level: 9 }).length;
    const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    rows.push(`  ${name.padEnd(24)} ${String(bytes.length).padStart(8)} ${String(g).padStart(8)} ${String(b).padStart(8)}`);
    raw += bytes.length;
    gzip += g;
    brotli += b;
  }
  console.log(`everything the page loads (bytes: raw, gzip level 9, brotli quality 11, by node's zlib):\n${rows.join('\n')}`);
  console.log(`  ${'all'.padEnd(24)} ${String(raw).padStart(8)} ${String(gzip).padStart(8)} ${String(brotli).padStart(8)}`);
  console.log(`  = ${(raw / 1024).toFixed(0)} KB raw, ${(gzip / 1024).toFixed(0)} KB gzip, ${(brotli / 1024).toFixed(0)} KB brotli`);
}

async function firstFrameOf(context, origin) {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(origin + '/');
  await waitForFrames(page, 1);
  const ms = await page.evaluate(() => window.railvexPage.firstFrameMs);
  await context.close();
  return ms;
}

// A browser launched for the page alone pays for starting its drawing side (the GPU process with
// SwiftShader) in the page's first WebGL context; a running browser has it started already.
async function firstFrames(origin) {
  const launched = [];
  for (let run = 0; run < RUNS; ++run)
    launched.push(await firstFrameOf(await launch(freshProfile()), origin));
  const browser = await launchBrowser();
  const running = [];
  try {
    await firstFrameOf(await browser.newContext(PAGE_VIEW), origin); // the browser's own start
    for (let run = 0; run < RUNS; ++run) running.push(await firstFrameOf(await browser.newContext(PAGE_VIEW), origin));
  } finally {
    await browser.close();
  }
  for (const [what, times] of [['a browser launched for it', launched], ['a running browser, fresh profile', running]])
    console.log(`first frame drawn after navigation, ${what} (ms): median ${median(times).toFixed(0)}, ` +
      `${spread(times)} over ${RUNS} runs`);
}

// PLAY tapped at frame 1, the finger held from then on: frames 300 to 900 are the run's middle.
async function framesPerSecond(origin) {
  const rates = [];
  for (let run = 0; run < RUNS; ++run) {
    const context = await launch(freshProfile());
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`${origin}/?tap=1:StartButtonClick&hold=2-1199&frames=1200`);
    await waitForFrames(page, 300, 120000);
    const start = await page.evaluate(() => [window.railvexPage.framesDrawn, performance.now()]);
    await waitForFrames(page, 900, 120000);
    const end = await page.evaluate(() => [window.railvexPage.framesDrawn, performance.now()]);
    rates.push(((end[0] - start[0]) * 1000) / (end[1] - start[1]));
    await context.close();
  }
  console.log(`frames per second mid-run on level 1 at 540 x 960: median ${median(rates).toFixed(1)}, ` +
    `${Math.min(...rates).toFixed(1)}..${Math.max(...rates).toFixed(1)} over ${RUNS} runs ` +
    '(the browser draws at most one frame per animation frame, 60 a second here)');
}

sizes();
const served = await serve(pageDir);
try {
  await firstFrames(served.origin);
  await framesPerSecond(served.origin);
} finally {
  served.server.kill();
  rmSync(profiles, { recursive: true, force: true });
}
