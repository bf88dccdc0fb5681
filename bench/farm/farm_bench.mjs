#!/usr/bin/env node
// Two showcase instances behind nginx (the deployment guide's configuration)
// against one instance reached directly: clicks/s and pages/s at 4, 16 and 48
// clients. Each process is pinned to a core of its own (taskset): instance a1
// on core 0, a2 on core 1, nginx on core 2, the load client on the others;
// the direct instance runs on core 0. Not a test: it prints figures.
//
//   node bench/farm/farm_bench.mjs [zq_demo program] [seconds per run]
//
// A page is a fresh session's GET of the Button page; a click is the Button
// page's "Disable"/"Enable" click callback of one session per client (its cookie and token from
// its page), answered by the server's click handler.
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { NGINX, answers, freePort, guideConfig, startNginx, until } from "../../tests/browser/farm/farmlib.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..", "..");
const demo = process.argv[2] || path.join(root, "build/release/bin/zq_demo");
const seconds = Number(process.argv[3] || 5);
if (!NGINX || !fs.existsSync(demo)) {
  console.error(`needs nginx and ${demo} (make release)`);
  process.exit(2);
}
const cores = os.cpus().length;
const clientCores = cores > 4 ? `3-${cores - 1}` : `${cores - 1}`;
// The client pins itself (this process) off the servers' cores.
spawn("taskset", ["-pc", clientCores, String(process.pid)], { stdio: "ignore" });

const children = [];
function startInstance(port, core, route) {
  const args = ["-c", String(core), demo, "--port", String(port), "--quiet", "--trusted-proxies", "127.0.0.1",
    // The load comes from one address: the limits per visitor are not what is measured.
    "--max-connections-per-address", "0"];
  if (route) args.push("--route", route);
  const child = spawn("taskset", args, { stdio: "ignore" });
  children.push(child);
  return until(`instance on ${port} did not listen`, () => answers(port));
}

const agentOf = (n) => new http.Agent({ keepAlive: true, maxSockets: n });

// A kept connection the server closes (after KeepAliveMaxCount requests, or
// idle) may be reused by the agent at that moment: such a request is sent
// again on a new connection.
async function request(agent, port, method, p, headers, body) {
  for (let attempt = 0; ; attempt++) {
    try {
      return await requestOnce(agent, port, method, p, headers, body);
    } catch (e) {
      if (e.code !== "ECONNRESET" || attempt >= 2) throw e;
    }
  }
}

function requestOnce(agent, port, method, p, headers, body) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path: p, headers, agent }, (res) => {
      let data = "";
      res.setEncoding("utf8");
      res.on("data", (c) => (data += c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: data }));
    });
    req.on("error", reject);
    if (body) req.write(body);
    req.end();
  });
}

// Each page comes from a visitor address of its own (the instances trust the
// loopback proxy's X-Forwarded-For), so that the limits of new sessions per
// visitor do not stop the load.
let visitors = 0;
function visitor() {
  const n = ++visitors;
  return `10.${(n >> 16) & 255}.${(n >> 8) & 255}.${n & 255}`;
}

async function openPage(agent, port) {
  const r = await request(agent, port, "GET", "/button", { "Accept-Encoding": "identity", "X-Forwarded-For": visitor() });
  if (r.status !== 200) throw new Error(`page: ${r.status}`);
  const cookie = (r.headers["set-cookie"] || [])[0]?.split(";")[0] || "";
  const token = /id="IW_Token" value="([0-9A-F]+)"/.exec(r.body)?.[1];
  return { cookie, token };
}

/** Runs `clients` loops of `one` for `seconds`; answers operations per second. */
async function rate(clients, one) {
  let done = 0;
  const end = Date.now() + seconds * 1000;
  await Promise.all(Array.from({ length: clients }, async (_, i) => {
    const state = {};
    while (Date.now() < end) {
      await one(i, state);
      done++;
    }
  }));
  return done / seconds;
}

async function measure(port, clients) {
  const agent = agentOf(clients);
  const pages = await rate(clients, async () => {
    await openPage(agent, port);
  });
  const sessions = await Promise.all(Array.from({ length: clients }, () => openPage(agent, port)));
  const clicks = await rate(clients, async (i) => {
    const s = sessions[i];
    const body = `callback=BTNDISABLE.DoAjaxRequest&IW_FormName=DEMOBUTTON&IW_Token=${s.token}&IW_Changed=` +
      "&ajaxevent=JQButtonOptions.OnClick";
    const r = await request(agent, port, "POST", "/", {
      Cookie: s.cookie, "Content-Type": "application/x-www-form-urlencoded", Origin: `http://127.0.0.1:${port}`,
      "Content-Length": Buffer.byteLength(body),
    }, body);
    if (r.status !== 200 || !r.body.includes("Clicked")) throw new Error(`click: ${r.status} ${r.body.slice(0, 200)}`);
  });
  agent.destroy();
  return { pages, clicks };
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-farm-bench-"));
fs.chmodSync(dir, 0o755);
try {
  const direct = await freePort();
  await startInstance(direct, 0, "");
  const results = { direct: {}, farm: {} };
  for (const n of [4, 16, 48]) results.direct[n] = await measure(direct, n);
  children.pop().kill("SIGTERM");

  const ports = { a1: await freePort(), a2: await freePort(), nginx: await freePort() };
  await Promise.all([startInstance(ports.a1, 0, "a1"), startInstance(ports.a2, 1, "a2")]);
  const nginx = startNginx(dir, guideConfig(fs.readFileSync(path.join(root, "docs/deployment.md"), "utf8"), ports),
    ["taskset", "-c", "2"]);
  children.push(nginx);
  await until("nginx did not listen", () => answers(ports.nginx));
  for (const n of [4, 16, 48]) results.farm[n] = await measure(ports.nginx, n);

  console.log(`cores ${cores}, load ${os.loadavg().map((x) => x.toFixed(1)).join(" ")}, ${seconds} s a run`);
  console.log("clients | direct pages/s | farm pages/s | ratio | direct clicks/s | farm clicks/s | ratio");
  for (const n of [4, 16, 48]) {
    const d = results.direct[n], f = results.farm[n];
    console.log(`${String(n).padStart(7)} | ${d.pages.toFixed(0).padStart(14)} | ${f.pages.toFixed(0).padStart(12)} | ` +
      `${(f.pages / d.pages).toFixed(2).padStart(5)} | ${d.clicks.toFixed(0).padStart(15)} | ` +
      `${f.clicks.toFixed(0).padStart(13)} | ${(f.clicks / d.clicks).toFixed(2).padStart(5)}`);
  }
} finally {
  for (const c of children) c.kill("SIGTERM");
  setTimeout(() => fs.rmSync(dir, { recursive: true, force: true }), 500);
}
