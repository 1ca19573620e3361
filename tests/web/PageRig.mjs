// What the page's test and its figures share: the page served from 127.0.0.1 by Python's
// static server, the system Chromium launched headless with SwiftShader and touch emulation,
// the page's console lines, and pictures decoded to pixels.
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';

export const VIEWPORT = { width: 540, height: 960 };

export function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run this through ctest (make test) or scripts/web-figures`);
  return value;
}

// A point of the game's 1080 x 1920 canvas (y up from the bottom) in the viewport's CSS pixels.
export function fromCanvas(x, y, viewport = VIEWPORT) {
  return { x: (x * viewport.width) / 1080, y: ((1920 - y) * viewport.height) / 1920 };
}

// Serves the folder on a free port of 127.0.0.1; resolves to the server and its origin.
export function serve(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, '0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({ server, origin: `http://127.0.0.1:${port[1]}` });
    });
    server.on('exit', (code) => reject(new Error(`the page's server ended (${code}) before it served: ${said}`)));
  });
}

const BROWSER = () => ({
  executablePath: required('RAILVEX_CHROMIUM'),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
export const PAGE_VIEW = { viewport: VIEWPORT, deviceScaleFactor: 1, hasTouch: true };

// A browser with its own profile folder, so that what the page stores lasts until the folder is
// launched again: a browser restart. A smaller viewport draws a long run faster.
export function launch(profileFolder, viewport = VIEWPORT) {
  return chromium.launchPersistentContext(profileFolder, { ...BROWSER(), ...PAGE_VIEW, viewport });
}

// A browser whose pages each get a fresh profile (browser.newContext(PAGE_VIEW)).
export function launchBrowser() {
  return chromium.launch(BROWSER());
}

// Every console line of a page, and the JSON lines of the game's services among them.
export class ConsoleLines {
  constructor(page) {
    this.lines = [];
    page.on('console', (message) => this.lines.push({ type: message.type(), text: message.text() }));
    page.on('pageerror', (error) => this.lines.push({ type: 'error', text: String(error) }));
  }
  events(service) {
    return this.lines
      .filter((line) => line.text.startsWith('{'))
      .map((line) => JSON.parse(line.text))
      .filter((event) => event.service === service);
  }
  errors() {
    return this.lines.filter((line) => line.type === 'error').map((line) => line.text);
  }
}

export async function waitForFrames(page, count, timeout = 60000) {
  await page.waitForFunction((n) => window.railvexPage && window.railvexPage.framesDrawn >= n, count, {
    timeout,
    polling: 100,
  });
}

// The last frame of a scripted run, kept on screen once the run has stopped.
export async function waitForStop(page, timeout) {
  await page.waitForFunction(() => window.railvexPage && window.railvexPage.stoppedAt !== null, null, {
    timeout,
    polling: 250,
  });
  return page.evaluate(() => window.railvexPage.stoppedAt);
}

// The canvas as the page shows it, without the full-screen button over its corner.
export function canvasShot(page) {
  return page.locator('#canvas').screenshot({ style: '#fullscreen { display: none !important; }' });
}
