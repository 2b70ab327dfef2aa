// The local server's rules, over real sockets: what it gives out, what it refuses and how it
// treats clients that hold on to it.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync} from "node:fs";
import {connect} from "node:net";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {startServer} from "../../web/serve.mjs";

// site/ holds the page and two links: one to a file beside it, one to a file outside it.
let dir, site, server, port;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), "gh-serve-"));
  site = join(dir, "site");
  mkdirSync(join(site, "sub"), {recursive: true});
  writeFileSync(join(site, "index.html"), "<p>page</p>");
  writeFileSync(join(site, "sub", "game.js"), "game();");
  writeFileSync(join(dir, "secret.txt"), "not for the page");
  symlinkSync(join(site, "sub", "game.js"), join(site, "alias.js"));
  symlinkSync(join(dir, "secret.txt"), join(site, "leak.txt"));
  symlinkSync(dir, join(site, "up"));
  ({server} = await startServer(site, 0, {maxConnections: 3, requestSeconds: 0.4}));
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(dir, {recursive: true, force: true});
});

// One request written as raw bytes (so that malformed ones reach the server as sent); the
// whole answer once the server closes or goes quiet.
function raw(text, {quietMs = 300} = {}) {
  return new Promise((ok, fail) => {
    const socket = connect(port, "127.0.0.1");
    let answer = "";
    let timer = null;
    const done = () => { clearTimeout(timer); socket.destroy(); ok(answer); };
    socket.on("data", (d) => { answer += d; clearTimeout(timer); timer = setTimeout(done, quietMs); });
    socket.on("end", done);
    socket.on("close", done);
    socket.on("error", fail);
    socket.write(text);
  });
}
const statusOf = (answer) => Number((/^HTTP\/1\.1 (\d+)/.exec(answer) || [])[1]);
const bodyOf = (answer) => answer.slice(answer.indexOf("\r\n\r\n") + 4);

test("gives out the folder's files and nothing outside it", async () => {
  const cases = [
    // target, status, body
    ["/", 200, "<p>page</p>"],
    ["/sub/game.js", 200, "game();"],
    ["/alias.js", 200, "game();"],            // a link to a file inside
    ["/leak.txt", 404, "not found"],          // a link to a file outside
    ["/up/secret.txt", 404, "not found"],     // through a linked folder outside
    ["/../secret.txt", 404, "not found"],
    ["/%2e%2e/secret.txt", 404, "not found"],
    ["/sub", 404, "not found"],               // a folder is not a file
    ["/missing.js", 404, "not found"],
  ];
  for (const [target, status, body] of cases) {
    const answer = await raw(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
    assert.equal(statusOf(answer), status, target + "\n" + answer);
    assert.equal(bodyOf(answer), body, target);
  }
});

test("a malformed request gets a bare 400, another method a bare 405", async () => {
  const cases = [
    // request line, status
    ["GET /%E0%A4%A HTTP/1.1", 400],      // an escape that is no UTF-8
    ["GET /%zz HTTP/1.1", 400],
    ["GET /index.html%00.png HTTP/1.1", 400],
    ["GET / HTTP/9", 400],                // the parser's own refusals answer alike
    ["POST / HTTP/1.1", 405],
    ["PUT /index.html HTTP/1.1", 405],
    ["DELETE /index.html HTTP/1.1", 405],
    ["OPTIONS * HTTP/1.1", 405],
  ];
  for (const [line, status] of cases) {
    const answer = await raw(`${line}\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n`);
    assert.equal(statusOf(answer), status, line + "\n" + answer);
    assert.equal(bodyOf(answer), "", line + ": the answer says more than its status");
    if (status === 405) assert.match(answer, /\r\nAllow: GET, HEAD\r\n/i);
  }
  const head = await raw("HEAD /sub/game.js HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  assert.equal(statusOf(head), 200);
  assert.match(head, /\r\nContent-Length: 7\r\n/i);
  assert.equal(bodyOf(head), "");
});

test("a client that sends no whole request is dropped; connections beyond the cap are refused", async () => {
  // Silent, half a request line, and a head that never ends: each is closed after the
  // request time (0.4 s here), long before the 3 s this test allows.
  for (const start of ["", "GET / HT", "GET / HTTP/1.1\r\nHost: x\r\n"]) {
    const t0 = Date.now();
    const answer = await raw(start, {quietMs: 3000});
    assert.ok(Date.now() - t0 < 2500, `${JSON.stringify(start)} kept for ${Date.now() - t0} ms`);
    assert.ok(answer === "" || statusOf(answer) === 408, answer);
  }
  // Three idle connections fill the cap; a fourth is closed unanswered, and once they are gone
  // the server answers again.
  const held = await Promise.all([0, 1, 2].map(() => new Promise((ok) => {
    const s = connect(port, "127.0.0.1", () => ok(s));
  })));
  await new Promise((r) => setTimeout(r, 50));
  const refused = await raw("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", {quietMs: 1000});
  assert.equal(refused, "");
  for (const s of held) s.destroy();
  await new Promise((r) => setTimeout(r, 50));
  const again = await raw("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  assert.equal(statusOf(again), 200);
});
