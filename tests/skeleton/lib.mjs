// Helpers of the skeleton's own checks: start a server program of ours, read
// the address it prints, stop it with a signal and collect its exit.
import { spawn, spawnSync } from "node:child_process";
import net from "node:net";

/** Starts `program args`, resolves once it printed "http://<address>:<port>/" (127.0.0.1 unless told otherwise). */
export function startServer(program, args = [], env = {}) {
  const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  const exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${program} printed no address within 60 s:\n${output}`)), 60_000);
    const onData = (chunk) => {
      output += chunk.toString();
      const m = output.match(/http:\/\/(\d+\.\d+\.\d+\.\d+|\[[0-9a-f:]+\]):(\d+)\//);
      if (m && timer) {
        clearTimeout(timer);
        resolve({
          child,
          host: m[1],
          port: Number(m[2]),
          url: m[0],
          output: () => output,
          exited,
          stop: async (signal = "SIGTERM") => {
            child.kill(signal);
            const killer = setTimeout(() => child.kill("SIGKILL"), 20_000);
            const result = await exited;
            clearTimeout(killer);
            return result;
          },
        });
      }
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", (c) => (output += c.toString()));
    child.once("error", (e) => reject(e));
    exited.then(({ code, signal }) => reject(new Error(`${program} exited (code ${code}, signal ${signal}) before it listened:\n${output}`)));
  });
}

/** Runs a program to its end; returns { status, stdout, stderr }. */
export function runProgram(program, args, options = {}) {
  const r = spawnSync(program, args, { encoding: "utf8", timeout: 120_000, ...options });
  if (r.error) throw r.error;
  return r;
}

/** Runs a program and throws with its output when it fails. */
export function mustRun(program, args, options = {}) {
  const r = runProgram(program, args, options);
  if (r.status !== 0) throw new Error(`${program} ${args.join(" ")} failed (${r.status}):\n${r.stdout}\n${r.stderr}`);
  return r;
}

/** A port nobody listens on right now. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

/** The sanitizer reports a server may print. */
export const SANITIZER_REPORT = /ERROR: (AddressSanitizer|LeakSanitizer)|runtime error: |SUMMARY: (Address|Undefined|Leak)Sanitizer/;

/** Reads an environment variable that ctest sets, or fails loudly. */
export function requireEnv(name) {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set (run through ctest)`);
  return v;
}

/** Runs the named checks in order and prints one line per check and a summary. */
export async function runChecks(checks) {
  let failed = 0;
  for (const [name, fn] of checks) {
    try {
      await fn();
      console.log(`ok - ${name}`);
    } catch (e) {
      failed++;
      console.log(`not ok - ${name}\n  ${String(e.stack || e).replace(/\n/g, "\n  ")}`);
    }
  }
  console.log(`${checks.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
