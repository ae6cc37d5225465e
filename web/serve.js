#!/usr/bin/env node
// Serves the web page's folder on the local machine, as any static host would, with the types the
// browser wants (application/wasm for the game) and the cross-origin isolation headers under which
// a browser would also let the page use threads.
//   node web/serve.js DIR [--port N] [--host ADDRESS]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const args = process.argv.slice(2);
let dir = null, port = 8080, host = '127.0.0.1';
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--port') port = Number(args[++i]);
  else if (args[i] === '--host') host = args[++i];
  else if (dir === null) dir = args[i];
  else { console.error(`serve: unknown argument '${args[i]}'`); process.exit(2); }
}
if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: node web/serve.js DIR [--port N] [--host ADDRESS]');
  process.exit(2);
}
const root = fs.realpathSync(dir);
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json' };

const server = http.createServer((req, res) => {
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files inside the folder, whatever the request says.
  const file = path.resolve(root, '.' + path.posix.normalize('/' + name));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(404).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': st.size,
      'Cache-Control': 'no-cache',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    if (req.method === 'HEAD') { res.end(); return; }
    fs.createReadStream(file).pipe(res);
  });
});
server.on('error', (e) => { console.error(`serve: ${e.message}`); process.exit(1); });
server.listen(port, host, () => {
  const at = server.address();
  console.log(`serving ${root} on http://${at.address}:${at.port}/`);
});
