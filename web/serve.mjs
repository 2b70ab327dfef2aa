// A small local server for the browser build: node web/serve.mjs [DIR] [PORT]
// Serves DIR (build/web) on 127.0.0.1 only, compressed (gzip) where that helps, with
// validators so that a second visit revalidates instead of downloading again. Port 0 (the
// default for tests) takes any free port; the address is the first line printed.
import {createServer} from "node:http";
import {createHash} from "node:crypto";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".mp3": "audio/mpeg",
};
// Pictures and sound are compressed already.
const COMPRESSIBLE = new Set([".html", ".js", ".mjs", ".css", ".json", ".webmanifest", ".wasm", ".data"]);

export function startServer(root, port = 0) {
  root = resolve(root);
  const cache = new Map();  // path -> {mtime, body, gzip, etag}

  async function load(path) {
    const info = await stat(path);
    if (!info.isFile()) return null;
    const hit = cache.get(path);
    if (hit && hit.mtime === info.mtimeMs) return hit;
    const body = await readFile(path);
    const entry = {
      mtime: info.mtimeMs, body,
      gzip: COMPRESSIBLE.has(extname(path)) ? gzipSync(body, {level: 6}) : null,
      etag: '"' + createHash("sha1").update(body).digest("hex").slice(0, 20) + '"',
    };
    cache.set(path, entry);
    return entry;
  }

  const server = createServer(async (req, res) => {
    try {
      let url = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (url.endsWith("/")) url += "index.html";
      const path = normalize(join(root, url));
      if (path !== root && !path.startsWith(root + sep)) { res.writeHead(403).end(); return; }
      const entry = await load(path).catch(() => null);
      if (!entry) { res.writeHead(404, {"Content-Type": "text/plain"}).end("not found"); return; }
      const headers = {
        "Content-Type": TYPES[extname(path)] || "application/octet-stream",
        "Cache-Control": "no-cache", "ETag": entry.etag, "Vary": "Accept-Encoding",
        // Isolated, so the page's clock is precise enough to time a frame's parts.
        "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp",
      };
      if (req.headers["if-none-match"] === entry.etag) { res.writeHead(304, headers).end(); return; }
      const gzip = entry.gzip && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
      if (gzip) headers["Content-Encoding"] = "gzip";
      const body = gzip ? entry.gzip : entry.body;
      headers["Content-Length"] = body.length;
      server.bytesSent += body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(500).end(String(e));
    }
  });
  // Bodies sent so far (compressed as sent): what the browser downloaded.
  server.bytesSent = 0;
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || "build/web";
  const port = Number(process.argv[3] || process.env.PORT || 8080);
  const {url} = await startServer(root, port);
  console.log(url);
  console.log(`serving ${root} on ${url} (Ctrl-C stops it)`);
}
