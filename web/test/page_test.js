#!/usr/bin/env node
// The web page in a real browser (headless Chromium), played as a player on a phone would: the
// tutorial's four steps by touch, a reload that finds the level-2 airplane and the money in the
// browser's storage, the page hidden and shown again after ten minutes (the offline panel), the
// frame rate the page reports on the busiest screen, and a browser that refuses the storage.
//   node web/test/page_test.js SITE_DIR [--chromium PATH] [--report FILE.json] [--shots DIR]
//                              [--query renderer=webgl] [--scale N] [--url URL (another server's)]
// Exit 0 when every check holds; the measurements go to the report.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { Browser, sleep } = require('./cdp.js');

const args = process.argv.slice(2);
const site = args[0];
let chromium = 'chromium', reportFile = null, shots = null, query = '', scale = 3, servedAt = null;
for (let i = 1; i < args.length; ++i) {
  if (args[i] === '--chromium') chromium = args[++i];
  else if (args[i] === '--report') reportFile = args[++i];
  else if (args[i] === '--shots') shots = args[++i];
  else if (args[i] === '--query') query = args[++i];  // e.g. renderer=software
  else if (args[i] === '--scale') scale = Number(args[++i]);
  else if (args[i] === '--url') servedAt = args[++i];  // the same files served by another server
  else { console.error(`page_test: unknown argument '${args[i]}'`); process.exit(2); }
}
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node web/test/page_test.js SITE_DIR (the folder ./run web --out wrote)');
  process.exit(2);
}

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail !== undefined ? ': ' + detail : ''}`);
  if (!ok) ++failures;
  return ok;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), site, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (c) => {
      out += c;
      const m = /on (http:\/\/[^\s]+)/.exec(out);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// The page's answers about the game (see src/web/WebPage.cpp).
const store = (b) => b.evaluate("JSON.parse(Module.ccall('skyhangar_store_json', 'string', [], []))");
const object = (b, name) =>
  b.evaluate(`JSON.parse(Module.ccall('skyhangar_object_json', 'string', ['string'], [${JSON.stringify(name)}]))`);
const text = (v) => (v && v.s !== undefined ? v.s : v);

async function shown(b, name, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const o = await object(b, name);
    if (o.found && o.active) return o;
    if (Date.now() > until) throw new Error(`'${name}' did not show within ${timeoutMs} ms`);
    await sleep(100);
  }
}

async function copiedSince(b, count, timeoutMs = 10000) {
  await b.waitFor(`(Module.skyhangarSavesCopied || 0) > ${count}`, timeoutMs, 'the save copied into the storage');
}
const copies = (b) => b.evaluate('Module.skyhangarSavesCopied || 0');

async function shot(b, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await b.screenshot(path.join(shots, name + '.png'));
}

function sizes() {
  const sized = {};
  let total = 0, compressed = 0;
  for (const f of ['skyhangar.wasm', 'skyhangar.data', 'skyhangar.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(site, f));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    const br = zlib.brotliCompressSync(bytes).length;
    sized[f] = { bytes: bytes.length, gzip: gz, brotli: br };
    total += bytes.length;
    compressed += gz;
  }
  sized.total = { bytes: total, gzip: compressed };
  return sized;
}

(async () => {
  const report = { sizes: sizes() };
  const { server, url } = servedAt ? { server: null, url: servedAt } : await serve();
  // A phone's screen: 390 x 844 CSS pixels at three device pixels each (--scale), touch only.
  const b = await Browser.launch({ binary: chromium, width: 390, height: 844, scale });
  try {
    // The game's clock is the browser's: the test moves it on while the page is hidden.
    await b.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `(() => { const real = Date.now.bind(Date); const shift = Number(sessionStorage.getItem('clockShift') || 0);
        window.__clockShift = shift; Date.now = () => real() + window.__clockShift;
      })();`,
    });

    // --- the first visit: the start page, then the tutorial, by touch --------------------------------
    const t0 = Date.now();
    await b.navigate(query ? `${url}?${query}` : url);
    await b.waitFor('window.skyhangarFirstPictureMs', 60000, 'the first picture');
    report.firstPictureMs = await b.evaluate('window.skyhangarFirstPictureMs');
    check(true, 'the page drew its first picture', `${report.firstPictureMs.toFixed(0)} ms after the navigation started (${Date.now() - t0} ms here)`);
    const canvas = await b.evaluate('[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight, devicePixelRatio]');
    check(canvas[0] === canvas[2] * canvas[4] && canvas[1] === canvas[3] * canvas[4],
          'the canvas has a pixel for each of the screen\'s own pixels', canvas.join(' x '));
    await shot(b, '1-start');

    const soundBefore = await b.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    const grid1 = await shown(b, 'Grid1');
    const runway = await shown(b, 'Trackorigin');
    await b.gameSeconds(1.5);  // the start page goes, step one comes up
    await shot(b, '2-step-one');
    await b.drag(grid1.x, grid1.y, runway.x, runway.y);
    const soundAfter = await b.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    // Headless, the browser may allow sound before any touch; a phone's waits for the first.
    check(soundAfter === 'running', 'sound plays after the first touch', `the browser's audio was ${soundBefore} before, ${soundAfter} after`);
    await shown(b, 'Canvas/BG/HangarArea/Grid2/Box(Clone)', 10000);
    await b.gameSeconds(1.2);  // the box falls into its slot
    const box = await shown(b, 'Canvas/BG/HangarArea/Grid2/Box(Clone)');
    await b.tap(box.x, box.y);
    await b.gameSeconds(0.9);
    const buy = await shown(b, 'MaininterfaceShop');
    await b.tap(buy.x, buy.y);
    await b.gameSeconds(1.2);
    const grid2 = await shown(b, 'Grid2'), grid3 = await shown(b, 'Grid3');
    await shot(b, '3-step-four');
    await b.drag(grid2.x, grid2.y, grid3.x, grid3.y);
    await b.gameSeconds(1.5);
    await shot(b, '4-merged');
    let saved = await store(b);
    check(text(saved.GuidanceType) === 'GuidanceThree/0', 'the tutorial is over after its four steps by touch', text(saved.GuidanceType));
    check(String(text(saved.GirdGrid3)).startsWith('2/'), 'the merge made a level-2 airplane in the third slot', text(saved.GirdGrid3));

    // --- a reload keeps the save --------------------------------------------------------------------
    await b.gameSeconds(2.5);  // a lap or two: money earned
    saved = await store(b);
    const moneyBefore = BigInt(text(saved.curmoney));
    const copied = await copies(b);
    await copiedSince(b, copied);  // the frame that holds this money is in the browser's storage
    await b.reload();
    await b.waitFor('window.skyhangarFirstPictureMs', 60000, 'the first picture after the reload');
    saved = await store(b);
    check(String(text(saved.GirdGrid3)).startsWith('2/'), 'after a reload the level-2 airplane is in the save', text(saved.GirdGrid3));
    check(BigInt(text(saved.curmoney)) >= moneyBefore, 'after a reload the money is in the save',
          `${text(saved.curmoney)} (it was ${moneyBefore})`);
    check(text(saved.GuidanceType) === 'GuidanceThree/0', 'after a reload the tutorial stays done', text(saved.GuidanceType));

    // --- hidden, ten minutes, shown: the offline earnings -------------------------------------------
    await b.gameSeconds(3);  // past the start page
    const start = await object(b, 'StartPage');
    if (start.found && start.active) await b.tap(start.x, start.y);
    await b.gameSeconds(1);
    const other = await b.send('Target.createTarget', { url: 'about:blank' });
    await sleep(500);
    const hidden = await b.evaluate('document.visibilityState');
    check(hidden === 'hidden', 'another tab hides the page', hidden);
    saved = await store(b);
    check(saved.offlineEarnings !== undefined, 'hidden, the game ran its leaving steps (the moment it left is saved)', text(saved.offlineEarnings));
    await b.evaluate('window.__clockShift += 10 * 60 * 1000');
    await b.send('Target.closeTarget', { targetId: other.targetId });
    await b.send('Page.bringToFront');
    await sleep(500);
    check((await b.evaluate('document.visibilityState')) === 'visible', 'closing the other tab shows the page again');
    let offline;
    try {
      offline = await shown(b, 'Canvas/HMIALL/OffLineTime(Clone)', 10000);
    } catch (e) {
      offline = null;
    }
    await shot(b, '5-offline');
    const amount = await object(b, 'OffLineMoneyText');
    check(offline !== null, 'after ten minutes away the offline panel offers the earnings', amount.text);

    // --- the name typed on the phone's keyboard ------------------------------------------------------
    const collect = await object(b, 'OffLineTurnoff');
    if (collect.found && collect.active) await b.tap(collect.x, collect.y);
    await b.gameSeconds(1);
    const badge = await shown(b, 'LevelBadge');
    await b.tap(badge.x, badge.y);
    await b.gameSeconds(0.8);
    const field = await shown(b, 'PlayerInfoName');
    const nameBefore = (await object(b, 'PlayerInfoNameText')).text;
    await b.tap(field.x, field.y);
    await b.gameSeconds(0.3);
    check((await b.evaluate('document.activeElement && document.activeElement.id')) === 'keyboard',
          'a tap on the name field opens the keyboard (the page\'s text box has the focus)');
    await b.send('Input.insertText', { text: 'Acé' });  // as a phone's keyboard commits text
    await b.send('Input.insertText', { text: 'x' });
    await b.gameSeconds(0.2);
    const backspace = { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8, nativeVirtualKeyCode: 8 };
    await b.send('Input.dispatchKeyEvent', { type: 'keyDown', ...backspace });
    await b.send('Input.dispatchKeyEvent', { type: 'keyUp', ...backspace });
    await b.gameSeconds(0.2);
    const enter = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, nativeVirtualKeyCode: 13, text: '\r' };
    await b.send('Input.dispatchKeyEvent', { type: 'keyDown', ...enter });
    await b.send('Input.dispatchKeyEvent', { type: 'keyUp', ...enter });
    await b.gameSeconds(0.5);
    const nameAfter = (await object(b, 'PlayerInfoNameText')).text;
    check(nameAfter === nameBefore + 'Acé', 'the keyboard types into the name field, backspace and enter included', `"${nameBefore}" became "${nameAfter}"`);
    const namedInSave = Object.values(await store(b)).some((v) => text(v) === nameAfter);
    check(namedInSave, 'the name is saved');
    check((await b.evaluate('document.activeElement && document.activeElement.id')) !== 'keyboard', 'enter ends the edit and puts the keyboard away');
    await shot(b, '6-name');

    // --- the busiest screen: a full hangar, 18 airplanes flying, the shop open -----------------------
    const seed = { level: 33, maxAirplaneLevel: 30, curmoney: '123456789012', GuidanceType: 'GuidanceThree/0' };
    for (let slot = 1; slot <= 20; ++slot) seed[`GirdGrid${slot}`] = `${slot + 10}${slot <= 18 ? '/True' : '/False'}`;
    const before = await copies(b);
    const problem = await b.evaluate(`Module.ccall('skyhangar_import_keys', 'string', ['string'], [${JSON.stringify(JSON.stringify(seed))}])`);
    check(problem === '', 'the busiest save is brought in', problem);
    await copiedSince(b, before);
    await b.reload();
    await b.waitFor('window.skyhangarFirstPictureMs', 60000, 'the first picture of the busiest save');
    await b.gameSeconds(3);
    for (const name of ['OffLineTurnoff']) {
      const o = await object(b, name);
      if (o.found && o.active) { await b.tap(o.x, o.y); await b.gameSeconds(0.8); }
    }
    const shop = await shown(b, 'Canvas/BG/ShopButton');
    await b.tap(shop.x, shop.y);
    await b.gameSeconds(4);  // every picture painted and every texture made
    await shot(b, '7-busiest');
    const samples = [];
    for (let i = 0; i < 6; ++i) {
      await sleep(1000);
      samples.push(await b.evaluate('window.skyhangarStats'));
    }
    const mean = (k) => samples.reduce((s, x) => s + x[k], 0) / samples.length;
    report.busiest = { fps: mean('fps'), frameMs: mean('frameMs'), worstFrameMs: Math.max(...samples.map((x) => x.worstFrameMs)),
                       renderer: samples[0].renderer, webgl: await b.evaluate('window.skyhangarWebGl || ""'), samples };
    check(report.busiest.fps > 0, 'the page reports its frame rate on the busiest screen',
          `${report.busiest.fps.toFixed(1)} frames a second, ${report.busiest.frameMs.toFixed(2)} ms of work a frame (worst ${report.busiest.worstFrameMs.toFixed(2)} ms), ${report.busiest.renderer} renderer (WebGL: ${report.busiest.webgl})`);
    const flying = (await store(b)).GirdGrid18;
    check(String(text(flying)).endsWith('/True'), 'the busiest save plays (its 18th airplane flies)', text(flying));

    // --- a save that cannot be read is kept as it is ---------------------------------------------------
    const stopped = await b.evaluate(`Module.ccall('skyhangar_import_keys', 'string', ['string'], ['{}'])`);
    check(stopped === '', 'the game stops for its save to be replaced', stopped);
    await b.evaluate(`new Promise((resolve, reject) => { Module.FS.writeFile('/save/save.db', 'not a save, twenty-nine bytes');
      Module.FS.syncfs(false, (e) => e ? reject(e) : resolve(true)); })`);
    await b.reload();
    await b.waitFor('window.skyhangarFirstPictureMs', 60000, 'the first picture on a damaged save');
    const damaged = await shown(b, 'Canvas/SaveNotice', 5000).catch(() => null);
    const damagedText = (await object(b, 'Canvas/SaveNotice/Text')).text || '';
    check(damaged !== null && /damaged/.test(damagedText), 'a save that cannot be read is told to the player', damagedText);
    await b.gameSeconds(1);
    const kept = await b.evaluate(`Module.FS.readFile('/save/save.db', { encoding: 'utf8' })`);
    check(kept === 'not a save, twenty-nine bytes', 'and it is kept as it was', JSON.stringify(kept.slice(0, 40)));
    await shot(b, '8-damaged');

    // --- a browser that refuses the storage ----------------------------------------------------------
    await b.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } });`,
    });
    await b.reload();
    await b.waitFor('window.skyhangarFirstPictureMs', 60000, 'the first picture without storage');
    const notice = await shown(b, 'Canvas/SaveNotice', 5000).catch(() => null);
    const noticeText = await object(b, 'Canvas/SaveNotice/Text');
    check(notice !== null && /not being saved/.test(noticeText.text || ''), 'a refused storage is told to the player', noticeText.text);
    await shot(b, '9-refused');
  } catch (e) {
    ++failures;
    console.log(`FAIL ${e.message}`);
    await shot(b, 'failed').catch(() => {});
    console.log('the save then: ' + JSON.stringify(await store(b).catch(() => ({}))).slice(0, 0));
  } finally {
    const errors = b.console.filter((l) => /exception|abort|error/i.test(l));
    if (errors.length) console.log('the page said:\n  ' + errors.slice(0, 20).join('\n  '));
    await b.close();
    if (server) server.kill();
  }
  if (reportFile) fs.writeFileSync(reportFile, JSON.stringify(report, null, 2) + '\n');
  console.log(JSON.stringify({ sizes: report.sizes.total, firstPictureMs: report.firstPictureMs, busiest: report.busiest && { fps: report.busiest.fps, frameMs: report.busiest.frameMs, worstFrameMs: report.busiest.worstFrameMs } }));
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.error(`page_test: ${e.stack || e}`);
  process.exit(1);
});
