// A small driver for Chromium's DevTools protocol: starts the browser headless on a page of its own,
// and talks to it over the protocol's WebSocket (a minimal client: Node 20 has none built in).
'use strict';
const { spawn } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

function getJson(port, what, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: what, method }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => {
        try { resolve(JSON.parse(body)); } catch (e) { reject(new Error(`${what}: ${body}`)); }
      });
    });
    req.on('error', reject);
    req.end();
  });
}

// One WebSocket connection: text messages only, as the protocol sends.
class Socket {
  static open(url) {
    return new Promise((resolve, reject) => {
      const u = new URL(url);
      const key = crypto.randomBytes(16).toString('base64');
      const sock = net.connect(Number(u.port), u.hostname, () => {
        sock.write(`GET ${u.pathname} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
                   `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
      });
      let buf = Buffer.alloc(0), ws = null;
      sock.on('data', (chunk) => {
        buf = Buffer.concat([buf, chunk]);
        if (!ws) {
          const end = buf.indexOf('\r\n\r\n');
          if (end < 0) return;
          const head = buf.subarray(0, end).toString();
          if (!/^HTTP\/1\.1 101/.test(head)) { reject(new Error(`no WebSocket: ${head}`)); sock.destroy(); return; }
          buf = buf.subarray(end + 4);
          ws = new Socket(sock);
          resolve(ws);
        }
        buf = ws.take(buf);
      });
      sock.on('error', reject);
      sock.on('close', () => ws && ws.onclose && ws.onclose());
    });
  }
  constructor(sock) { this.sock = sock; this.parts = []; this.onmessage = null; this.onclose = null; }
  take(buf) {
    for (;;) {
      if (buf.length < 2) return buf;
      const fin = (buf[0] & 0x80) !== 0, op = buf[0] & 0x0f;
      let len = buf[1] & 0x7f, at = 2;
      if (len === 126) { if (buf.length < 4) return buf; len = buf.readUInt16BE(2); at = 4; }
      else if (len === 127) { if (buf.length < 10) return buf; len = Number(buf.readBigUInt64BE(2)); at = 10; }
      if (buf.length < at + len) return buf;
      const payload = buf.subarray(at, at + len);
      buf = buf.subarray(at + len);
      if (op === 0x8) { this.sock.end(); continue; }
      if (op === 0x9) { this.send(payload, 0xA); continue; }
      if (op === 0x1 || op === 0x0) {
        this.parts.push(Buffer.from(payload));
        if (fin) {
          const text = Buffer.concat(this.parts).toString('utf8');
          this.parts = [];
          if (this.onmessage) this.onmessage(text);
        }
      }
    }
  }
  send(data, op = 0x1) {
    const payload = Buffer.isBuffer(data) ? data : Buffer.from(data, 'utf8');
    const mask = crypto.randomBytes(4);
    let head;
    if (payload.length < 126) { head = Buffer.alloc(2); head[1] = 0x80 | payload.length; }
    else if (payload.length < 65536) { head = Buffer.alloc(4); head[1] = 0x80 | 126; head.writeUInt16BE(payload.length, 2); }
    else { head = Buffer.alloc(10); head[1] = 0x80 | 127; head.writeBigUInt64BE(BigInt(payload.length), 2); }
    head[0] = 0x80 | op;
    const masked = Buffer.alloc(payload.length);
    for (let i = 0; i < payload.length; ++i) masked[i] = payload[i] ^ mask[i & 3];
    this.sock.write(Buffer.concat([head, mask, masked]));
  }
  close() { this.sock.destroy(); }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A headless Chromium with a profile of its own (its storage starts empty) and one page.
class Browser {
  static async launch({ binary = 'chromium', width = 390, height = 844, scale = 3, extraArgs = [] } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyhangar-chromium-'));
    const args = ['--headless=new', '--no-sandbox', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                  '--no-first-run', '--no-default-browser-check', '--disable-gpu-sandbox', '--mute-audio',
                  '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
                  '--autoplay-policy=user-gesture-required', `--window-size=${width},${height}`,
                  ...extraArgs, 'about:blank'];
    const proc = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const port = await new Promise((resolve, reject) => {
      let err = '';
      const timer = setTimeout(() => reject(new Error(`chromium gave no DevTools port: ${err}`)), 30000);
      proc.stderr.on('data', (c) => {
        err += c;
        const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(err);
        if (m) { clearTimeout(timer); resolve(Number(m[1])); }
      });
      proc.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}): ${err}`)); });
    });
    const targets = await getJson(port, '/json/list');
    const target = targets.find((t) => t.type === 'page');
    const ws = await Socket.open(target.webSocketDebuggerUrl);
    const b = new Browser(proc, profile, ws);
    await b.send('Page.enable');
    await b.send('Runtime.enable');
    await b.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: true });
    await b.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return b;
  }
  constructor(proc, profile, ws) {
    this.proc = proc; this.profile = profile; this.ws = ws; this.id = 0; this.waiting = new Map();
    this.console = [];
    this.listeners = [];
    ws.onmessage = (text) => {
      const m = JSON.parse(text);
      if (m.id && this.waiting.has(m.id)) {
        const { resolve, reject } = this.waiting.get(m.id);
        this.waiting.delete(m.id);
        if (m.error) reject(new Error(`${m.error.message} ${m.error.data || ''}`)); else resolve(m.result);
      } else if (m.method) {
        if (m.method === 'Runtime.consoleAPICalled')
          this.console.push(m.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
        if (m.method === 'Runtime.exceptionThrown') this.console.push('exception: ' + JSON.stringify(m.params.exceptionDetails));
        for (const l of this.listeners) l(m);
      }
    };
  }
  send(method, params = {}) {
    const id = ++this.id;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails)}`);
    return r.result.value;
  }
  async waitFor(expression, timeoutMs, what, everyMs = 100) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.evaluate(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > until) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what || expression}`);
      await sleep(everyMs);
    }
  }
  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const l = (m) => { if (m.method === 'Page.loadEventFired') { this.listeners = this.listeners.filter((x) => x !== l); resolve(); } };
      this.listeners.push(l);
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }
  async reload() {
    const loaded = new Promise((resolve) => {
      const l = (m) => { if (m.method === 'Page.loadEventFired') { this.listeners = this.listeners.filter((x) => x !== l); resolve(); } };
      this.listeners.push(l);
    });
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }
  touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  // Waits for the game to step `count` frames (however slow the browser draws), so that each touch
  // lands in a frame of its own as a finger's would.
  async frames(count) {
    const start = await this.evaluate('Module._skyhangar_frames()');
    await this.waitFor(`Module._skyhangar_frames() >= ${start + count}`, 20000 + count * 200, `${count} game frames`, 10);
  }
  // Waits for that much game time (the game slows down with a slow browser; the wall clock does not).
  gameSeconds(seconds) { return this.frames(Math.round(seconds * 60)); }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.frames(3);
    await this.touch('touchEnd', x, y);
    await this.frames(2);
  }
  async drag(x0, y0, x1, y1, steps = 12) {
    await this.touch('touchStart', x0, y0);
    await this.frames(3);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
      await this.frames(1);
    }
    await this.frames(2);
    await this.touch('touchEnd', x1, y1);
    await this.frames(2);
  }
  async screenshot(file) {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
  }
  async close() {
    try { await this.send('Browser.close'); } catch (e) { /* already gone */ }
    await new Promise((resolve) => {
      if (this.proc.exitCode !== null) return resolve();
      const t = setTimeout(() => { this.proc.kill('SIGKILL'); resolve(); }, 5000);
      this.proc.on('exit', () => { clearTimeout(t); resolve(); });
    });
    this.ws.close();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser, sleep };
