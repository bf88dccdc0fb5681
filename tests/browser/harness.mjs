#!/usr/bin/env node
// Browser test harness: `node tests/browser/harness.mjs <test file>`.
//
// Runs one browser test (tests/browser/<area>/<name>.test.mjs, see README.md
// beside this file): starts its server on a free 127.0.0.1 port, drives
// Debian's Chromium headless through playwright-core, and fails the test on
// anything a user would see go wrong: an uncaught page error, a console
// error, a failed request, a response with status 400 or more, a request to a
// host that is neither the test server nor a stubbed outside service, a server
// that exits non-zero or prints a sanitizer report.
//
// Exit code: 0 passed, 1 the test failed, 2 the harness could not run the test
// (no Chromium, no playwright-core, no server). Under ZQ_EXPECT_FAILURE=1
// (ctest WILL_FAIL) a harness fault exits 0 instead, so that ctest's inversion
// still reports it as a failure: only a failure of the page itself passes.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import https from "node:https";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { scaled, timeScale } from "./time.mjs";

const HARNESS_DIR = path.dirname(fileURLToPath(import.meta.url));
const REPO_ROOT = process.env.ZQ_SOURCE_DIR || path.resolve(HARNESS_DIR, "..", "..");
const CHROMIUM = process.env.ZQ_CHROMIUM || "/usr/bin/chromium";
const CHROMIUM_ARGS = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];
// Browser windows a test may ask for with `export const device`.
const DEVICES = {
  desktop: {},
  phone: { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
};
const EXPECT_FAILURE = process.env.ZQ_EXPECT_FAILURE === "1";

/** A fault of the harness or the environment, not of the page under test. */
class HarnessFault extends Error {}

// Every time budget below is for one step and is multiplied by ZQ_TEST_TIME_SCALE (time.mjs).
const SERVER_START_TIMEOUT_MS = 60_000;
const SERVER_STOP_TIMEOUT_MS = 20_000;
const BROWSER_START_TIMEOUT_MS = 60_000;
// Playwright's budget for one action or wait of the page (its own default is 30 s).
const ACTION_TIMEOUT_MS = 30_000;
// A test's budget for one step (t.step), or for the whole test when it has no steps; a module may
// export `timeout` to change it.
const DEFAULT_STEP_TIMEOUT_MS = 120_000;
const SANITIZER_REPORT = /ERROR: (AddressSanitizer|LeakSanitizer|ThreadSanitizer)|runtime error: |SUMMARY: (Address|Undefined|Leak|Thread)Sanitizer|UndefinedBehaviorSanitizer/;

const failures = [];
let expectedFailures = null; // the test module's `expectedFailures` (WILL_FAIL tests)
function fail(kind, message) {
  failures.push(`${kind}: ${message}`);
}

function log(...args) {
  console.log("[harness]", ...args);
}

// ---------------------------------------------------------------------------
// Static server: the roots are searched in order, first match wins.
// ---------------------------------------------------------------------------

const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8", ".htm": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".json": "application/json", ".map": "application/json",
  ".txt": "text/plain; charset=utf-8", ".xml": "text/xml; charset=utf-8", ".svg": "image/svg+xml",
  ".png": "image/png", ".gif": "image/gif", ".jpg": "image/jpeg", ".jpeg": "image/jpeg",
  ".ico": "image/x-icon", ".webp": "image/webp", ".woff": "font/woff", ".woff2": "font/woff2",
  ".ttf": "font/ttf", ".eot": "application/vnd.ms-fontobject", ".swf": "application/x-shockwave-flash",
};

function contentType(file) {
  return CONTENT_TYPES[path.extname(file).toLowerCase()] || "application/octet-stream";
}

/** Maps a URL path onto a file below one of the roots; never outside them. */
function resolveStatic(roots, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (rel.includes("\0")) return null;
  for (const root of roots) {
    let file = path.resolve(root, "." + path.posix.normalize("/" + rel));
    if (file !== root && !file.startsWith(root + path.sep)) continue;
    try {
      let st = fs.statSync(file);
      if (st.isDirectory()) {
        file = path.join(file, "index.html");
        st = fs.statSync(file);
      }
      if (st.isFile()) return file;
    } catch {
      // not in this root
    }
  }
  return null;
}

async function startStaticServer(serverDef) {
  if (!Array.isArray(serverDef.static) || serverDef.static.length === 0)
    throw new HarnessFault("server.static must be a non-empty array of folders");
  const roots = serverDef.static.map((r) => path.resolve(REPO_ROOT, r));
  for (const r of roots) if (!fs.existsSync(r)) log(`note: static root ${r} does not exist`);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const file = req.method === "GET" || req.method === "HEAD" ? resolveStatic(roots, url.pathname) : null;
    if (!file) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found\n");
      return;
    }
    res.writeHead(200, { "Content-Type": contentType(file), "Cache-Control": "no-store" });
    if (req.method === "HEAD") res.end();
    else fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  const port = server.address().port;
  return {
    port,
    output: () => "",
    stop: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    }),
  };
}

// ---------------------------------------------------------------------------
// Command server: a program of ours, started on port 0 ("{port}" in its
// command): the kernel picks a free port when the server binds, and the server
// prints the address it listens on. The port is read from that line, so two
// tests started at once can never meet on one port (a port picked here and
// handed over would be free only until someone else took it).
// ---------------------------------------------------------------------------

// A server that prints an https address (a proxy in front of ours) is reached over TLS; the browser takes
// its certificate, which the test made itself.
const LISTENING = /(https?):\/\/127\.0\.0\.1:(\d+)/;

function expand(text, port) {
  return String(text)
    .replaceAll("{port}", String(port))
    .replace(/\$\{([A-Za-z_][A-Za-z0-9_]*)\}/g, (_, name) => {
      if (process.env[name] === undefined) throw new HarnessFault(`server command names \${${name}}, which is not set`);
      return process.env[name];
    });
}

function answers(port, scheme = "http") {
  return new Promise((resolve) => {
    const client = scheme === "https" ? https : http;
    const req = client.get({ host: "127.0.0.1", port, path: "/", timeout: 2000, rejectUnauthorized: false }, (res) => {
      res.resume();
      resolve(true);
    });
    req.on("error", () => resolve(false));
    req.on("timeout", () => {
      req.destroy();
      resolve(false);
    });
  });
}

async function startCommandServer(serverDef) {
  if (!Array.isArray(serverDef.command) || serverDef.command.length === 0)
    throw new HarnessFault("server.command must be a non-empty array");
  const [program, ...args] = serverDef.command.map((a) => expand(a, 0));
  if (program.includes("/") && !fs.existsSync(program))
    throw new HarnessFault(`server program ${program} does not exist (build it first)`);
  const env = { ...process.env };
  for (const [k, v] of Object.entries(serverDef.env || {})) env[k] = expand(v, 0);
  log(`starting ${[program, ...args].join(" ")}`);
  const child = spawn(program, args, { cwd: serverDef.cwd ? path.resolve(REPO_ROOT, serverDef.cwd) : REPO_ROOT, env, stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  const collect = (stream) => (chunk) => {
    const text = chunk.toString();
    output += text;
    stream.write(text.replace(/^(?=.)/gm, "[server] "));
  };
  child.stdout.on("data", collect(process.stdout));
  child.stderr.on("data", collect(process.stderr));
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  let exitInfo = null;
  exited.then((info) => (exitInfo = info));
  child.once("error", (e) => {
    exitInfo = { code: null, signal: null, error: e };
  });

  const deadline = Date.now() + scaled(SERVER_START_TIMEOUT_MS);
  let port = 0;
  let scheme = "http";
  for (;;) {
    if (exitInfo) throw new HarnessFault(`server exited before it answered (code ${exitInfo.code}, signal ${exitInfo.signal}${exitInfo.error ? ", " + exitInfo.error.message : ""})`);
    if (!port) {
      const m = LISTENING.exec(output);
      if (m) [scheme, port] = [m[1], Number(m[2])];
    }
    if (port && (await answers(port, scheme))) break;
    if (Date.now() > deadline) {
      child.kill("SIGKILL");
      throw new HarnessFault(port ? `server did not answer on 127.0.0.1:${port} within ${scaled(SERVER_START_TIMEOUT_MS) / 1000} s`
                                  : `server printed no http://127.0.0.1:<port> address within ${scaled(SERVER_START_TIMEOUT_MS) / 1000} s`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }

  return {
    port,
    scheme,
    output: () => output,
    stop: async () => {
      if (!exitInfo) {
        child.kill("SIGTERM");
        const timer = setTimeout(() => {
          fail("server", `did not exit within ${scaled(SERVER_STOP_TIMEOUT_MS) / 1000} s of SIGTERM; killed`);
          child.kill("SIGKILL");
        }, scaled(SERVER_STOP_TIMEOUT_MS));
        await exited;
        clearTimeout(timer);
      } else {
        fail("server", "exited while the test ran");
      }
      await new Promise((r) => setImmediate(r)); // let the last output arrive
      const { code, signal } = exitInfo || (await exited);
      if (code !== 0) fail("server exit", `exit code ${code}${signal ? ` (signal ${signal})` : ""}`);
      if (SANITIZER_REPORT.test(output)) fail("sanitizer report", "the server printed one (see the [server] lines)");
    },
  };
}

// ---------------------------------------------------------------------------
// Outside services: answered from stub files, everything else off the server
// is refused.
// ---------------------------------------------------------------------------

function loadStubs() {
  const dir = path.join(HARNESS_DIR, "stubs");
  const table = JSON.parse(fs.readFileSync(path.join(dir, "stubs.json"), "utf8"));
  return table.map((e) => {
    const file = path.join(dir, e.file);
    if (!fs.existsSync(file)) throw new HarnessFault(`stub file ${file} is missing`);
    return { ...e, re: new RegExp(e.url), file };
  });
}

const JS_NAME = /^[A-Za-z_$][A-Za-z0-9_$]*(\.[A-Za-z_$][A-Za-z0-9_$]*)*$/;

function stubBody(stub, url) {
  let body = fs.readFileSync(stub.file, "utf8");
  const cb = stub.callbackParam ? url.searchParams.get(stub.callbackParam) : null;
  if (cb) {
    if (!JS_NAME.test(cb)) {
      fail("stub", `${stub.callbackParam}=${JSON.stringify(cb)} in ${url.href} is not a function name`);
    } else {
      // The real loaders call the named function once the API is ready.
      body += `\n;setTimeout(function(){var f=${JSON.stringify(cb)}.split(".").reduce(function(o,k){return o==null?o:o[k];},window);` +
        `if(typeof f==="function")f();else console.error("stub: callback ${cb} is not defined");},0);\n`;
    }
  }
  return body;
}

// ---------------------------------------------------------------------------
// The run.
// ---------------------------------------------------------------------------

async function loadPlaywright() {
  try {
    return await import("playwright-core");
  } catch (e) {
    throw new HarnessFault(`playwright-core cannot be loaded (${e.message}): run scripts/setup.sh (npm ci in the repository root)`);
  }
}

async function run(testFile) {
  try {
    timeScale();
  } catch (e) {
    throw new HarnessFault(e.message);
  }
  const file = path.resolve(testFile);
  if (!fs.existsSync(file)) throw new HarnessFault(`no test file ${file}`);
  if (!fs.existsSync(CHROMIUM))
    throw new HarnessFault(`Chromium not found at ${CHROMIUM}: install Debian's chromium (scripts/setup.sh)`);
  const { chromium } = await loadPlaywright();
  const mod = await import(pathToFileURL(file).href);
  expectedFailures = mod.expectedFailures;
  if (typeof mod.default !== "function") throw new HarnessFault(`${file} has no default export function`);
  if (!mod.server || (!mod.server.static && !mod.server.command))
    throw new HarnessFault(`${file} exports no server ({ static: [...] } or { command: [...] })`);
  // Switches a test needs of its own browser (a fake camera, media that may start without a click).
  const chromiumArgs = mod.chromiumArgs ?? [];
  if (!Array.isArray(chromiumArgs) || !chromiumArgs.every((a) => typeof a === "string" && a.startsWith("--")))
    throw new HarnessFault(`chromiumArgs must be a list of "--switch" texts: ${JSON.stringify(chromiumArgs)}`);
  // The device the test's pages are opened on: the desktop window by default, or "phone" (a 375 x 667
  // touch screen that honours the page's viewport, as the mobile pages expect).
  const device = mod.device ?? "desktop";
  if (!(device in DEVICES)) throw new HarnessFault(`device must be one of ${Object.keys(DEVICES).join(", ")}: ${JSON.stringify(device)}`);
  const stubs = loadStubs();

  const server = mod.server.command ? await startCommandServer(mod.server) : await startStaticServer(mod.server);
  const origin = `${server.scheme ?? "http"}://127.0.0.1:${server.port}`;
  log(`server at ${origin}/`);
  // A second origin (another port of the same host) with static pages of its own, for tests of
  // what another site can make the browser do.
  const other = mod.otherOrigin ? await startStaticServer(mod.otherOrigin) : null;
  const otherOrigin = other ? `http://127.0.0.1:${other.port}` : null;
  if (other) log(`other origin at ${otherOrigin}/`);
  // Responses of 400 or more that the test provokes on purpose.
  const acceptStatus = typeof mod.acceptStatus === "function" ? mod.acceptStatus : () => false;
  // Requests that fail on purpose (Chromium cuts off the opaque answer of another site's blind request).
  const acceptFailedRequest = typeof mod.acceptFailedRequest === "function" ? mod.acceptFailedRequest : () => false;
  const acceptConsoleError = typeof mod.acceptConsoleError === "function" ? mod.acceptConsoleError : () => false;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zq-chromium-"));
  let context = null;
  let closing = false; // set once the test is over and the browser is being shut
  const running = new Set(); // the labels of the steps running now
  const judging = new Set(); // cut-off requests still being judged (their timers)
  try {
    try {
      context = await chromium.launchPersistentContext(profile, {
        executablePath: CHROMIUM,
        headless: true,
        args: [...CHROMIUM_ARGS, ...chromiumArgs],
        ...DEVICES[device],
        ignoreHTTPSErrors: origin.startsWith("https:"),
        timeout: scaled(BROWSER_START_TIMEOUT_MS),
      });
    } catch (e) {
      throw new HarnessFault(`Chromium did not start: ${e.message}`);
    }
    const refused = new Set();
    const acceptedUrls = new Set(); // responses of 400 or more the test accepted
    // Requests still on their way, for t.settled(): a page that navigates or ends while a picture is
    // loading cuts that request off, which shows as a failed request.
    const inFlight = new Set();
    // A document that goes away (navigation, closing the browser at the end) cuts off its own
    // requests with ERR_ABORTED: that is no fault of the page. Each request remembers how many
    // navigations its frame had started when it was sent.
    const navigations = new WeakMap();
    const sentAt = new WeakMap();
    const sentFrom = new WeakMap();
    const frameOf = (req) => { try { return req.frame(); } catch { return null; } };
    const closedByTest = new WeakSet();
    await context.route("**/*", async (route) => {
      const request = route.request();
      const url = new URL(request.url());
      if (url.origin === origin || url.origin === otherOrigin) return route.continue();
      const stub = stubs.find((s) => s.re.test(url.href));
      if (stub) {
        return route.fulfill({ status: 200, contentType: stub.contentType || contentType(stub.file), headers: stub.headers,
          body: stubBody(stub, url) });
      }
      refused.add(request.url());
      fail("off-server request", `${request.method()} ${request.url()} (add a stub in tests/browser/stubs/ if the page needs it)`);
      return route.abort("blockedbyclient");
    });
    const watch = (page) => {
      page.on("pageerror", (e) => fail("uncaught page error", e.stack || e.message || String(e)));
      page.on("console", (msg) => {
        if (msg.type() !== "error") return;
        if (acceptConsoleError(msg, page)) return;
        const loc = msg.location();
        const where = loc && loc.url ? ` (${loc.url}:${loc.lineNumber})` : "";
        if (/net::ERR_BLOCKED_BY_CLIENT/.test(msg.text()) && [...refused].some((u) => where.includes(u) || msg.text().includes(u))) return;
        if (/the server responded with a status of \d+/.test(msg.text())) {
          // Chromium's note of a status the test provoked on purpose; the response may arrive after it.
          const text = msg.text() + where;
          setTimeout(() => {
            if (![...acceptedUrls].some((u) => text.includes(u))) fail("console error", text);
          }, 150);
          return;
        }
        fail("console error", msg.text() + where);
      });
      page.on("request", (req) => {
        inFlight.add(req);
        const frame = frameOf(req);
        if (!frame) return;
        if (req.isNavigationRequest()) navigations.set(frame, (navigations.get(frame) || 0) + 1);
        else {
          sentAt.set(req, navigations.get(frame) || 0);
          sentFrom.set(req, frame.url());
        }
      });
      page.on("requestfinished", (req) => inFlight.delete(req));
      // A page the test closes itself (a popup) ends its requests as well.
      page.on("close", () => { if (!closing) closedByTest.add(page); });
      page.on("requestfailed", (req) => {
        inFlight.delete(req);
        if (refused.has(req.url()) || acceptFailedRequest(req)) return;
        // Shutting the browser at the end of the test cuts off whatever is still on its way, and not
        // always as ERR_ABORTED: no request fails through the page any more once the test is over.
        if (closing) return;
        if (req.failure()?.errorText === "net::ERR_ABORTED") {
          const frame = frameOf(req);
          const navigated = () => frame && sentAt.has(req) && sentAt.get(req) < (navigations.get(frame) || 0);
          if (navigated()) return;
          // A frame the page took away (html2canvas clones the page into an iframe it removes):
          // the request can fail just before the frame is reported detached, so look again shortly.
          if (!frame) return;
          if (frame !== page.mainFrame()) {
            const text = `${req.method()} ${req.url()}: ${req.failure()?.errorText} (in a frame that stayed)`;
            setTimeout(() => {
              if (!closing && !frame.isDetached()) fail("request failed", text);
              else log(`cut off with its frame: ${req.url()}`);
            }, 150);
            return;
          }
          // The page itself: cut off by a navigation or by the test closing the page, whose news can
          // come just after the abort; cut off while the page lives on, it is a fault. Judged by what
          // the page did by then, not by the harness's shutting the browser afterwards.
          // On a busy machine that news can take a while: look twice before calling it a fault, and say
          // which page sent the request and which step ran, for the one who looks into it.
          const steps = [...running].join(", ");
          const text = `${req.method()} ${req.url()}: ${req.failure()?.errorText} (the page lived on; sent by ` +
            `${sentFrom.get(req) ?? "?"}${steps ? `, in step ${steps}` : ""})`;
          const excused = () => navigated() || closedByTest.has(page);
          const judged = new Promise((done) => setTimeout(() => {
            if (excused()) return done(log(`cut off with its page: ${req.url()}`));
            setTimeout(() => {
              if (excused()) log(`cut off with its page: ${req.url()}`);
              else fail("request failed", text);
              done();
            }, scaled(1500));
          }, 150));
          judging.add(judged);
          judged.then(() => judging.delete(judged));
          return;
        }
        fail("request failed", `${req.method()} ${req.url()}: ${req.failure()?.errorText}`);
      });
      page.on("response", (res) => {
        if (res.status() < 400) return;
        if (acceptStatus(res)) acceptedUrls.add(res.url());
        else fail("HTTP status", `${res.status()} for ${res.request().method()} ${res.url()}`);
      });
    };
    // Playwright's budget of each action and wait of the page.
    context.setDefaultTimeout(scaled(ACTION_TIMEOUT_MS));
    context.setDefaultNavigationTimeout(scaled(ACTION_TIMEOUT_MS));
    context.pages().forEach(watch);
    context.on("page", watch);
    const page = context.pages()[0] || (await context.newPage());

    const t = {
      assert,
      page,
      context,
      origin,
      otherOrigin,
      port: server.port,
      url: (p = "/") => origin + (String(p).startsWith("/") ? p : "/" + p),
      serverOutput: () => server.output(),
      // Resolves once no request has been in flight for quietMs (pictures a style sheet asked for
      // included); waitForLoadState("networkidle") returns at once when the page reached it before.
      // limitMs (default: the budget of any other wait of the page) is scaled (time.mjs).
      settled: async (quietMs = 300, limitMs = ACTION_TIMEOUT_MS) => {
        limitMs = scaled(limitMs);
        const end = Date.now() + limitMs;
        let quietSince = Date.now();
        while (Date.now() < end) {
          if (inFlight.size) quietSince = Date.now();
          else if (Date.now() - quietSince >= quietMs) return;
          await new Promise((r) => setTimeout(r, 25));
        }
        throw new Error(`requests still in flight after ${limitMs} ms: ${[...inFlight].map((r) => r.url()).join(", ")}`);
      },
      log,
      // The time scale and a scaled budget (time.mjs), for a test's own waits and outside programs.
      scale: timeScale(),
      scaled,
      // Runs one step of the test (a page of a list, an outside program ...) on a budget of its own:
      // budgetMs (default: the module's `timeout`) times the time scale. Steps may run side by side.
      step: async (label, fn, budgetMs = stepBudgetMs) => {
        const limit = scaled(budgetMs);
        running.add(label);
        progressed();
        const started = Date.now();
        let timer;
        try {
          return await Promise.race([
            Promise.resolve().then(fn),
            new Promise((_, reject) => {
              timer = setTimeout(() => reject(new Error(`step "${label}" did not finish within ${limit / 1000} s`)), limit);
            }),
          ]);
        } finally {
          clearTimeout(timer);
          log(`step "${label}": ${Date.now() - started} ms`);
          running.delete(label);
          lastStep = label;
          progressed();
        }
      },
    };
    // Between steps (or for a test without steps, the whole test) the module's budget holds: the
    // test fails once that long has passed with no step running, started or ended.
    const stepBudgetMs = Number(mod.timeout) || DEFAULT_STEP_TIMEOUT_MS;
    let lastStep = null;
    let lastProgress = Date.now();
    function progressed() {
      lastProgress = Date.now();
    }
    let watchdog;
    try {
      await Promise.race([
        mod.default(page, t),
        new Promise((_, reject) => {
          watchdog = setInterval(() => {
            const limit = scaled(stepBudgetMs);
            if (running.size === 0 && Date.now() - lastProgress > limit)
              reject(new Error(`test did not finish within ${limit / 1000} s` + (lastStep ? ` of its step "${lastStep}"` : "")));
          }, 250);
        }),
      ]);
    } catch (e) {
      fail("test", e.stack || String(e));
    } finally {
      clearInterval(watchdog);
    }
    // Let events of the last action (late errors, pending requests) arrive.
    await new Promise((r) => setTimeout(r, 200));
    await Promise.all([...judging]);
  } finally {
    closing = true;
    if (context) await context.close().catch((e) => log(`closing Chromium: ${e.message}`));
    fs.rmSync(profile, { recursive: true, force: true });
    if (other) await other.stop();
    await server.stop();
  }
}

const testFile = process.argv[2];
if (!testFile) {
  console.error("usage: node tests/browser/harness.mjs <test file>");
  process.exit(2);
}
const name = path.relative(REPO_ROOT, path.resolve(testFile));
let code;
try {
  await run(testFile);
  if (failures.length === 0) {
    log(`PASS ${name}`);
    code = 0;
  } else {
    console.log(`[harness] FAIL ${name}: ${failures.length} problem(s)`);
    for (const f of failures) console.log("  - " + f.replace(/\n/g, "\n    "));
    code = 1;
  }
  if (EXPECT_FAILURE) {
    // A WILL_FAIL test names the kinds of failure it provokes; each must be
    // caught, or the failure path has a hole (exit 0: ctest reports it).
    const missing = (expectedFailures || []).filter((kind) => !failures.some((f) => f.startsWith(kind + ":")));
    if (code === 0) log("expected a failure, but the page passed");
    else if (missing.length) {
      log(`expected failures not caught: ${missing.join(", ")}`);
      code = 0;
    } else log("failed as expected (WILL_FAIL)");
  }
} catch (e) {
  const fault = e instanceof HarnessFault ? e.message : e.stack || String(e);
  console.error(`[harness] ERROR ${name}: ${fault}`);
  for (const f of failures) console.error("  - " + f.replace(/\n/g, "\n    "));
  code = 2;
  if (EXPECT_FAILURE) {
    console.error("[harness] a WILL_FAIL test must fail through its page, not through the harness: reporting success so that ctest marks it failed");
    code = 0;
  }
}
process.exit(code);
