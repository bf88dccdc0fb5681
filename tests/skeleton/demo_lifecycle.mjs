// The showcase server's life: it prints the address it listens on, serves the
// home page on 127.0.0.1, takes its port from --port or ZQ_DEMO_PORT, refuses
// bad ports, and exits 0 on SIGTERM and on SIGINT; its cache folder: a
// visitor's files in the session's folder only, the folder gone after a clean
// stop, the folders of killed servers removed at the next start. For
// instances on other machines: it listens on the address of --bound-ip or
// ZQ_DEMO_BOUND_IP, and there only, and keeps its cache in the folder of
// --cache-dir or ZQ_DEMO_CACHE_DIR.
import assert from "node:assert/strict";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

import { SANITIZER_REPORT, freePort, requireEnv, runChecks, runProgram, startServer } from "./lib.mjs";

const demo = path.join(requireEnv("ZQ_BIN_DIR"), "zq_demo");

async function fetchHome(url) {
  const res = await fetch(url);
  assert.equal(res.status, 200);
  assert.match(res.headers.get("content-type"), /^text\/html/);
  const body = await res.text();
  assert.match(body, /<title>IWZQJQ showcase<\/title>/);
  return body;
}

/** Whether a TCP connection to host:port is taken. */
function connects(host, port) {
  return new Promise((resolve) => {
    const c = net.connect({ host, port }, () => { c.destroy(); resolve(true); });
    c.on("error", () => resolve(false));
  });
}

// A port found free can be taken (a connection's own end, say) before the server, starting, listens on it:
// then another is chosen. `start(port)` starts the server on `port`.
async function startOnFreePort(start) {
  for (let attempt = 1; ; attempt++) {
    const port = await freePort();
    try {
      return { port, server: await start(port) };
    } catch (e) {
      if (attempt >= 5 || !/cannot listen/.test(String(e))) throw e;
    }
  }
}

async function cleanStop(server, signal) {
  const { code, signal: sig } = await server.stop(signal);
  assert.equal(sig, null, `ended by signal ${sig}:\n${server.output()}`);
  assert.equal(code, 0, server.output());
  assert.doesNotMatch(server.output(), SANITIZER_REPORT);
}

await runChecks([
  ["free port (--port 0): serves the home page, exits 0 on SIGTERM", async () => {
    const server = await startServer(demo, ["--port", "0"]);
    assert.match(server.output(), /^zq_demo listening on http:\/\/127\.0\.0\.1:\d+\/$/m);
    await fetchHome(server.url);
    const missing = await fetch(server.url + "no-such-page");
    assert.equal(missing.status, 404);
    await cleanStop(server, "SIGTERM");
  }],
  ["exits 0 on SIGINT (Ctrl-C)", async () => {
    const server = await startServer(demo, ["--port", "0", "--quiet"]);
    await fetchHome(server.url);
    await cleanStop(server, "SIGINT");
  }],
  ["takes the port from ZQ_DEMO_PORT, and --port over it", async () => {
    const { port, server } = await startOnFreePort((p) => startServer(demo, [], { ZQ_DEMO_PORT: String(p) }));
    assert.equal(server.port, port);
    await fetchHome(`http://127.0.0.1:${port}/`);
    await cleanStop(server, "SIGTERM");
    const other = await startOnFreePort((p) => startServer(demo, ["--port", String(p)], { ZQ_DEMO_PORT: String(port) }));
    assert.equal(other.server.port, other.port);
    await cleanStop(other.server, "SIGTERM");
  }],
  ["refuses a port that is taken, and bad arguments", async () => {
    const server = await startServer(demo, ["--port", "0", "--quiet"]);
    const taken = runProgram(demo, ["--port", String(server.port)]);
    assert.equal(taken.status, 1, taken.stderr);
    assert.match(taken.stderr, /cannot listen on 127\.0\.0\.1:\d+/);
    await cleanStop(server, "SIGTERM");
    for (const args of [["--port", "70000"], ["--port", "12ab"], ["--port"], ["--bogus"]]) {
      const r = runProgram(demo, args);
      assert.equal(r.status, 2, `${args.join(" ")}: ${r.stderr}`);
    }
  }],
  ["listens on the address of --bound-ip or ZQ_DEMO_BOUND_IP, and there only; refuses a bad one", async () => {
    // 127.0.0.2 is a loopback address of its own on Linux: another machine's address as far as the port goes.
    for (const [args, env] of [[["--bound-ip", "127.0.0.2"], {}], [[], { ZQ_DEMO_BOUND_IP: "127.0.0.2" }],
                               [["--bound-ip", "127.0.0.2"], { ZQ_DEMO_BOUND_IP: "127.0.0.1" }]]) {
      const server = await startServer(demo, ["--port", "0", ...args], env);
      assert.match(server.output(), /^zq_demo listening on http:\/\/127\.0\.0\.2:\d+\/$/m);
      await fetchHome(server.url);
      assert.equal(await connects("127.0.0.1", server.port), false, "nothing listens on 127.0.0.1");
      await cleanStop(server, "SIGTERM");
    }
    for (const [args, env] of [[["--bound-ip", "localhost"], {}], [["--bound-ip", "127.0.0.256"], {}],
                               [["--bound-ip", ""], {}], [["--bound-ip"], {}], [[], { ZQ_DEMO_BOUND_IP: "10.0.0.1/8" }]]) {
      const r = runProgram(demo, ["--port", "0", ...args], { env: { ...process.env, ...env } });
      assert.equal(r.status, 2, `${JSON.stringify([args, env])}: ${r.stderr}`);
      if (args.length !== 1) assert.match(r.stderr, /^zq_demo: invalid bound IP ".*" \(an IPv4 or IPv6 address\)$/m);
    }
  }],
  ["keeps its cache in the folder of --cache-dir or ZQ_DEMO_CACHE_DIR (made when missing)", async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-demo-cache-"));
    try {
      for (const [args, env, folder] of [[["--cache-dir", path.join(dir, "a", "b")], {}, path.join(dir, "a", "b")],
                                         [[], { ZQ_DEMO_CACHE_DIR: path.join(dir, "e") }, path.join(dir, "e")],
                                         [["--cache-dir", path.join(dir, "o")], { ZQ_DEMO_CACHE_DIR: path.join(dir, "e2") }, path.join(dir, "o")]]) {
        const server = await startServer(demo, ["--port", "0", "--quiet", ...args], env);
        // The multi-select page draws its products' pictures into the application's cache.
        const res = await fetch(server.url + "multiselect");
        assert.equal(res.status, 200);
        await res.text();
        const drawn = fs.readdirSync(path.join(folder, "imgcache")).filter((f) => f.endsWith(".png"));
        assert.ok(drawn.length >= 100, `${folder}/imgcache holds the pictures (${drawn.length})`);
        const own = path.join(os.tmpdir(), `iwcache-${server.child.pid}`);
        assert.equal(fs.existsSync(own), false, `${own} is not made`);
        await cleanStop(server, "SIGTERM");
      }
      assert.equal(fs.existsSync(path.join(dir, "e2")), false, "the option wins over the variable");
      // A folder that cannot be made is refused before anything starts.
      fs.writeFileSync(path.join(dir, "file"), "");
      const r = runProgram(demo, ["--port", "0", "--cache-dir", path.join(dir, "file", "cache")]);
      assert.equal(r.status, 2, r.stderr);
      assert.match(r.stderr, /^zq_demo: cannot use the cache folder ".*file\/cache"/m);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }],
  ["cache folders: a visitor's files in its session's folder, gone with a clean stop; a killed server's removed at the next start", async () => {
    const temp = fs.mkdtempSync(path.join(os.tmpdir(), "zq-demo-temp-"));
    const outside = fs.mkdtempSync(path.join(os.tmpdir(), "zq-demo-outside-"));
    try {
      fs.writeFileSync(path.join(outside, "keep.txt"), "keep");
      const at = (name) => path.join(temp, name);
      // A pid no process has, a running process's (this test's), a link to another folder.
      fs.mkdirSync(at("iwcache-2147483000/userimgcache/s1"), { recursive: true });
      fs.symlinkSync(outside, at("iwcache-2147483000/link"));
      fs.mkdirSync(at(`iwcache-${process.pid}`));
      fs.symlinkSync(outside, at("iwcache-2147483001"));
      const env = { TMPDIR: temp };

      const killed = await startServer(demo, ["--port", "0", "--quiet"], env);
      const killedCache = at(`iwcache-${killed.child.pid}`);
      await fetchHome(killed.url);
      assert.ok(fs.existsSync(killedCache));
      assert.equal((await killed.stop("SIGKILL")).signal, "SIGKILL");
      assert.ok(fs.existsSync(killedCache), "a killed server cannot clean up");

      const server = await startServer(demo, ["--port", "0", "--quiet"], env);
      const names = fs.readdirSync(temp).sort();
      assert.deepEqual(names, [`iwcache-${process.pid}`, "iwcache-2147483001", `iwcache-${server.child.pid}`].sort());
      assert.ok(fs.lstatSync(at("iwcache-2147483001")).isSymbolicLink());
      assert.equal(fs.readFileSync(path.join(outside, "keep.txt"), "utf8"), "keep");

      // The spreadsheet page's files lie in its session's folder, nowhere else.
      const res = await fetch(server.url + "spreadsheet");
      assert.equal(res.status, 200);
      const cache = at(`iwcache-${server.child.pid}`);
      const json = fs.readdirSync(cache, { recursive: true }).filter((f) => f.endsWith(".json"));
      assert.equal(json.length, 1, json.join(", "));
      assert.match(json[0], /^userimgcache\/[^/]+\/spreadsheet\/products\.json$/);
      await cleanStop(server, "SIGTERM");
      assert.ok(!fs.existsSync(cache), "the own cache folder goes at a clean stop");
    } finally {
      fs.rmSync(temp, { recursive: true, force: true });
      fs.rmSync(outside, { recursive: true, force: true });
    }
  }],
  ["serves the web files folder at /", async () => {
    const dir = path.join(requireEnv("ZQ_SOURCE_DIR"), "tests", "browser", "skeleton", "pages");
    const server = await startServer(demo, ["--port", "0", "--quiet", "--web-files", dir]);
    const res = await fetch(server.url + "local.js");
    assert.equal(res.status, 200);
    assert.match(await res.text(), /local script ran/);
    await fetchHome(server.url); // the home page stays the showcase's own
    await cleanStop(server, "SIGTERM");
  }],
]);
