#!/usr/bin/env node
// Two showcase instances behind nginx, with the configuration of
// docs/deployment.md: the block is copied from the guide as written, TLS and
// HTTP/2 included, with a self-signed certificate made here (openssl) and
// free ports in place of the guide's. Prints
// "farm listening on https://127.0.0.1:<port>/" once nginx answers, and its
// own pid for the test's signals:
//
//   SIGUSR1  kills instance a1 (SIGKILL: no goodbye, as a crash)
//   SIGUSR2  starts instance a1 again on its port ("farm: a1 listening again")
//   SIGTERM  stops nginx and the instances; exits 0 when they all ended well
//
// With "--url-base /zq" the instances serve below /zq and nginx passes only
// that path on (the guide's location "/" becomes "/zq/"), as the guide's
// sub-path section says.
//
// Needs nginx (Debian's nginx-light) and openssl, both installed by
// scripts/setup.sh, and ZQ_BIN_DIR (the folder of zq_demo).
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { NGINX, answers, freePort, guideConfig, makeCertificate, startNginx, until } from "./farmlib.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..", "..", "..");
const demo = path.join(process.env.ZQ_BIN_DIR || path.join(root, "build/test/bin"), "zq_demo");
if (!NGINX) {
  console.error("farm: nginx is not installed (scripts/setup.sh installs nginx-light)");
  process.exit(2);
}

const baseAt = process.argv.indexOf("--url-base");
const urlBase = baseAt > 0 ? process.argv[baseAt + 1] : "";
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-farm-"));
fs.chmodSync(dir, 0o755);
const ports = { a1: await freePort(), a2: await freePort(), nginx: await freePort() };
const instances = {};
let stopping = false;
let failed = false;

function startInstance(route, mayMove = false) {
  const args = ["--port", String(ports[route]), "--quiet", "--route", route, "--trusted-proxies", "127.0.0.1"];
  if (urlBase) args.push("--url-base", urlBase);
  const child = spawn(demo, args,
    { cwd: root, stdio: ["ignore", "pipe", "pipe"] });
  const inst = { child, output: "", killed: false, exit: null };
  const forward = (stream) => (chunk) => {
    inst.output += chunk;
    // Only the farm's own address may read as the server's (the harness takes the first one printed).
    stream.write(String(chunk).replace(/^(?=.)/gm, `[${route}] `).replaceAll("http://127.0.0.1:", "port "));
  };
  child.stdout.on("data", forward(process.stdout));
  child.stderr.on("data", forward(process.stderr));
  inst.exited = new Promise((resolve) => child.once("exit", (code, signal) => {
    inst.exit = { code, signal };
    // A first start that ends before it listens is judged by startOnFreePort.
    if (!inst.killed && (code !== 0 || !stopping)) {
      if (!(inst.mayMove && !inst.listened)) failed = true;
      console.error(`farm: ${route} ended (code ${code}, signal ${signal})`);
    }
    resolve();
  }));
  inst.mayMove = mayMove;
  instances[route] = inst;
  const listening = until(`${route} did not listen`, async () =>
    inst.exit !== null || (/listening on/.test(inst.output) && (await answers(ports[route]))));
  return listening.then(() => {
    if (inst.exit === null) inst.listened = true;
    return inst;
  });
}

/** Starts an instance on a free port; a port taken before the instance could listen on it is replaced. */
async function startOnFreePort(route) {
  for (let attempt = 1; ; attempt++) {
    const inst = await startInstance(route, true);
    if (inst.listened) return;
    // Its last words may come after its end.
    if (inst.child.stdout.readable || inst.child.stderr.readable)
      await Promise.race([new Promise((r) => inst.child.once("close", r)), new Promise((r) => setTimeout(r, 2000))]);
    // A port another program took between its choice and the start: the start is tried again on another.
    if (!/cannot listen/.test(inst.output) || attempt >= 5) throw new Error(`farm: ${route} did not listen`);
    ports[route] = await freePort();
  }
}

await Promise.all([startOnFreePort("a1"), startOnFreePort("a2")]);
let conf = guideConfig(fs.readFileSync(path.join(root, "docs/deployment.md"), "utf8"), ports, await makeCertificate(dir));
if (urlBase) {
  if (!conf.includes("\n    location / {")) throw new Error("farm: the guide's block has no location /");
  // Outside the sub-path nginx answers itself, without a look into its own files.
  conf = conf.replace("\n    location / {", `\n    location / { return 404; }\n    location ${urlBase}/ {`);
}
const nginx = startNginx(dir, conf);
const nginxExited = new Promise((resolve) => nginx.once("exit", (code, signal) => {
  if (!stopping) {
    failed = true;
    console.error(`farm: nginx ended (code ${code}, signal ${signal})`);
    try { process.stderr.write(fs.readFileSync(path.join(dir, "error.log"), "utf8")); } catch {}
  }
  resolve();
}));
await until("nginx did not listen", () => answers(ports.nginx));

let killedOnce = false;
process.on("SIGUSR1", () => {
  const a1 = instances.a1;
  a1.killed = killedOnce = true;
  a1.child.kill("SIGKILL");
  a1.exited.then(() => console.log("farm: a1 killed"));
});
process.on("SIGUSR2", () => {
  startInstance("a1").then((a1) => {
    if (!a1.listened) throw new Error("farm: a1 did not listen again");
    console.log("farm: a1 listening again");
  }).catch((e) => { failed = true; console.error(String(e)); });
});
process.on("SIGTERM", async () => {
  stopping = true;
  nginx.kill("SIGQUIT");
  for (const inst of Object.values(instances)) if (!inst.exit) inst.child.kill("SIGTERM");
  await Promise.all([nginxExited, ...Object.values(instances).map((i) => i.exited)]);
  // nginx's warnings and errors (an upstream that closed a kept connection, say) are faults of the setup.
  const log = fs.existsSync(path.join(dir, "error.log")) ? fs.readFileSync(path.join(dir, "error.log"), "utf8") : "";
  // Refused and cut connections to the instance the test killed are what a crash looks like.
  const killedA1 = instances.a1.killed || killedOnce;
  const problems = log.split("\n").filter((l) => /\[(warn|error|crit|alert|emerg)\]/.test(l) &&
    !(killedA1 && l.includes(`127.0.0.1:${ports.a1}`)) && !/upstream server temporarily disabled/.test(l));
  if (problems.length) {
    failed = true;
    console.error("farm: nginx reported:\n" + problems.join("\n"));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
});

console.log(`farm: control pid ${process.pid}`);
console.log(`farm: instances a1 on ${ports.a1}, a2 on ${ports.a2}`);
console.log(`farm listening on https://127.0.0.1:${ports.nginx}/`);
