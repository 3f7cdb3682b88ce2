// The browser build, played for real: serves build/web on 127.0.0.1, opens it in headless
// Chromium, lets the player program play level 1, saves a screenshot, then reloads the page and
// checks that the store still holds the coins it won. Exit 0 only when all of that held.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const SITE = path.resolve(process.argv[2] || 'build/web');
const SHOT = path.resolve(SITE, '..', 'web-test', 'level1.png');
const LEVEL_TIMEOUT_MS = 15 * 60 * 1000;
// A phone held upright: 360 x 640 points at two pixels per point.
const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function fail(message) {
  console.error('web test: FAILED: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Resolves with the game's exit code once the page says it ended; prints every line as it comes.
function watch(page) {
  const lines = [];
  let ended;
  const exit = new Promise(resolve => { ended = resolve; });
  const onConsole = message => {
    const text = message.text();
    lines.push(text);
    console.log('  ' + text);
    const match = /^crowdrig: exit (\d+)$/.exec(text);
    if (match) ended(Number(match[1]));
  };
  const onError = error => console.log('  page error: ' + error.message);
  page.on('console', onConsole);
  page.on('pageerror', onError);
  const stop = () => {
    page.off('console', onConsole);
    page.off('pageerror', onError);
  };
  return { lines, exit, stop };
}

async function play(page, url, what) {
  const { lines, exit, stop } = watch(page);
  await page.goto(url);
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(what + ': no end within ' + LEVEL_TIMEOUT_MS / 60000 + ' minutes')),
                       LEVEL_TIMEOUT_MS);
  });
  const code = await Promise.race([exit, timeout]).finally(() => {
    clearTimeout(timer);
    stop();
  });
  if (code !== 0) fail(what + ': the game ended with code ' + code);
  return lines;
}

function coinsOf(lines, what) {
  const won = lines.map(l => /^level=1 outcome=won .*coins=(\d+)( attempt=\d+)?$/.exec(l)).find(Boolean);
  if (!won) fail(what + ': no "level=1 outcome=won" line');
  return Number(won[1]);
}

async function main() {
  const server = await serve(SITE);
  const base = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crowdrig-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--no-first-run'];
  // Chromium will not start as root without it; it turns off Chromium's own protection.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, headless: true, args,
                                           userDataDir: profile, defaultViewport: PHONE });
  try {
    const page = await browser.newPage();

    console.log('web test: playing level 1 (' + base + '?autoplay=1&seed=1&strategy=best)');
    const first = await play(page, base + '?autoplay=1&seed=1&strategy=best', 'first run');
    const coins = coinsOf(first, 'first run');

    const canvas = await page.$eval('#canvas', c => [c.width, c.height, c.clientWidth, c.clientHeight]);
    if (canvas[0] !== canvas[2] * PHONE.deviceScaleFactor || canvas[1] !== canvas[3] * PHONE.deviceScaleFactor ||
        canvas[2] !== PHONE.width || canvas[3] !== PHONE.height) {
      fail('the canvas does not fill the phone screen at its pixel ratio: ' + canvas.join(' x '));
    }
    fs.mkdirSync(path.dirname(SHOT), { recursive: true });
    await page.screenshot({ path: SHOT });
    console.log('web test: screenshot ' + SHOT);

    // The reloaded game reads its store back from IndexedDB and runs a moment on it; its record
    // must still hold the coins, and it must not have set the record aside as unreadable.
    console.log('web test: reloading; the stored ' + coins + ' coins must still be there');
    await play(page, base + '?frames=30', 'after the reload');
    const store = await page.evaluate(() => {
      const find = folder => {
        for (const name of FS.readdir(folder)) {
          if (name === '.' || name === '..') continue;
          const child = folder + '/' + name;
          if (FS.isDir(FS.stat(child).mode)) {
            const found = find(child);
            if (found) return found;
          } else if (name === 'save.sqlite') {
            return child;
          }
        }
        return null;
      };
      const file = find('/libsdl');
      return file && { file, text: new TextDecoder('latin1').decode(FS.readFile(file)) };
    });
    if (!store) fail('after the reload there is no save.sqlite in the browser');
    if (!store.text.includes('"StoredCoin":' + coins)) fail('after the reload ' + store.file + ' lacks the ' + coins + ' coins');
    if (store.text.includes('Unreadable')) fail('after the reload the game found the save record unreadable');
    console.log('web test: after the reload ' + store.file + ' still holds the ' + coins + ' coins');

    // A browser without WebGL 2 gets one line instead of a blank canvas.
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    await bare.goto(base);
    const line = await bare.$eval('#line', l => l.textContent);
    if (!/WebGL 2/.test(line)) fail('without WebGL 2 the page said "' + line + '"');
    console.log('web test: without WebGL 2 the page says: ' + line);

    // A bad URL parameter gets the game's one error line on the page, as on the command line.
    await bare.goto('about:blank');
    const wrong = await browser.newPage();
    await wrong.goto(base + '?autoplay=many');
    await wrong.waitForFunction(() => document.getElementById('line').textContent.startsWith('crowdrig: '),
                                { timeout: 60000 });
    const error = await wrong.$eval('#line', l => l.textContent);
    if (!/--autoplay/.test(error)) fail('with ?autoplay=many the page said "' + error + '"');
    console.log('web test: with ?autoplay=many the page says: ' + error);
    console.log('web test: passed');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch(error => {
  if (!process.exitCode) console.error('web test: FAILED: ' + error.message);
  process.exitCode = 1;
});
