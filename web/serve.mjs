// A small local server for the browser build: node web/serve.mjs [DIR] [PORT]
// Serves DIR (build/web) on 127.0.0.1 only, compressed where that helps (the build's own Brotli
// and gzip copies, FILE.br and FILE.gz, as a static host would send them; made here when
// missing), with validators so that a second visit revalidates instead of downloading again. Port 0 (the
// default for tests) takes any free port; the address is the first line printed.
//
// It answers whoever can reach the port, so it gives out only the files that really lie in
// DIR (a link inside pointing elsewhere is not followed out), reads nothing but GET and HEAD,
// says nothing about its own failures, and keeps slow or idle clients from holding it.
import {createServer} from "node:http";
import {createHash} from "node:crypto";
import {readFile, realpath, stat} from "node:fs/promises";
import {realpathSync} from "node:fs";
import {extname, join, sep} from "node:path";
import {brotliCompressSync, constants as zlib, gzipSync} from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm", ".pack": "application/octet-stream", ".png": "image/png",
  ".mp3": "audio/mpeg",
};
// Pictures and sound are compressed already.
const COMPRESSIBLE = new Set([".html", ".js", ".mjs", ".css", ".json", ".webmanifest", ".wasm", ".pack"]);

// A browser opens six connections to a host; a few pages at once stay well under this.
export const MAX_CONNECTIONS = 64;
// A client has this long to send its request's head once connected (or between requests on
// a kept connection).
export const REQUEST_SECONDS = 5;

// limits: {maxConnections, requestSeconds} in place of the defaults above.
export function startServer(root, port = 0, limits = {}) {
  const base = realpathSync(root);
  const requestMs = (limits.requestSeconds ?? REQUEST_SECONDS) * 1000;
  const cache = new Map();  // real path -> {mtime, body, gzip, etag}

  // The file's real path when it is a file inside the served folder, else null.
  async function inside(path) {
    const real = await realpath(path).catch(() => null);
    if (!real || !real.startsWith(base + sep)) return null;
    const info = await stat(real).catch(() => null);
    return info && info.isFile() ? {real, info} : null;
  }

  async function load({real, info}) {
    const hit = cache.get(real);
    if (hit && hit.mtime === info.mtimeMs && hit.size === info.size) return hit;
    const body = await readFile(real);
    const squeeze = COMPRESSIBLE.has(extname(real));
    const copy = (suffix, make) => readFile(real + suffix).catch(() => (squeeze ? make() : null));
    const entry = {
      mtime: info.mtimeMs, size: info.size, body,
      br: await copy(".br", () => brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 9}})),
      gzip: await copy(".gz", () => gzipSync(body, {level: 9})),
      etag: '"' + createHash("sha1").update(body).digest("hex").slice(0, 20) + '"',
    };
    cache.set(real, entry);
    return entry;
  }

  // The path asked for, decoded, or null when the request's target is not a sound path.
  function requestedPath(target) {
    let path;
    try {
      path = decodeURIComponent(new URL(target, "http://x").pathname);
    } catch {
      return null;
    }
    if (path.includes("\0")) return null;
    return path.endsWith("/") ? path + "index.html" : path;
  }

  const bare = (res, status, headers = {}) => {
    res.writeHead(status, {"Content-Length": 0, ...headers}).end();
  };
  const notFound = (res) => {
    res.writeHead(404, {"Content-Type": "text/plain", "Content-Length": 9}).end("not found");
  };

  const server = createServer({
    headersTimeout: requestMs, requestTimeout: requestMs, keepAliveTimeout: requestMs,
    connectionsCheckingInterval: Math.min(500, requestMs / 4),
  }, async (req, res) => {
    try {
      if (req.method !== "GET" && req.method !== "HEAD") {
        bare(res, 405, {"Allow": "GET, HEAD"});
        return;
      }
      const path = requestedPath(req.url);
      if (path === null) { bare(res, 400); return; }
      // URL parsing has taken out every "..", so the join stays below the folder; the real
      // path decides whether a link inside leads out of it.
      const found = await inside(join(base, path));
      if (!found) { notFound(res); return; }
      const entry = await load(found);
      const headers = {
        "Content-Type": TYPES[extname(found.real)] || "application/octet-stream",
        "Cache-Control": "no-cache", "ETag": entry.etag, "Vary": "Accept-Encoding",
        // Isolated, so the page's clock is precise enough to time a frame's parts.
        "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp",
      };
      if (req.headers["if-none-match"] === entry.etag) { res.writeHead(304, headers).end(); return; }
      const accepts = req.headers["accept-encoding"] || "";
      const encoding = entry.br && /\bbr\b/.test(accepts) ? "br" : entry.gzip && /\bgzip\b/.test(accepts) ? "gzip" : null;
      if (encoding) headers["Content-Encoding"] = encoding;
      const body = encoding === "br" ? entry.br : encoding === "gzip" ? entry.gzip : entry.body;
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      if (req.method === "HEAD") {
        res.end();
      } else {
        server.bytesSent += body.length;
        res.end(body);
      }
    } catch (e) {
      // The reason stays here; the client learns only that it failed.
      console.error(`serve: ${req.method} ${req.url}: ${e && e.message}`);
      if (!res.headersSent) bare(res, 500); else res.destroy();
    }
  });
  server.maxConnections = limits.maxConnections ?? MAX_CONNECTIONS;
  // A request the parser cannot read, or one that took too long: a bare answer, then the
  // connection goes.
  server.on("clientError", (err, socket) => {
    if (!socket.writable) { socket.destroy(); return; }
    const status = err.code === "ERR_HTTP_REQUEST_TIMEOUT" ? "408 Request Timeout" : "400 Bad Request";
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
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
