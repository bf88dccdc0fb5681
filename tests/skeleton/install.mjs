// `cmake --install` into a temporary prefix, then a small application finds
// the package with find_package(IWZQJQ), links IWZQJQ::Core, runs and serves
// a page computed by the library.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { SANITIZER_REPORT, mustRun, requireEnv, runChecks, startServer } from "./lib.mjs";

const buildDir = requireEnv("ZQ_BUILD_DIR");
const sourceDir = requireEnv("ZQ_SOURCE_DIR");
const cmake = process.env.ZQ_CMAKE || "cmake";
const work = fs.mkdtempSync(path.join(os.tmpdir(), "zq-install-"));
const prefix = path.join(work, "prefix");
// runChecks ends the process: the prefix (some 400 MB) goes when it exits.
process.on("exit", () => fs.rmSync(work, { recursive: true, force: true }));

await runChecks([
  ["installs libraries, headers, web files and the package configuration", () => {
    mustRun(cmake, ["--install", buildDir, "--prefix", prefix]);
    for (const f of [
      "lib/libIWZQJQCore_140_230.so",
      "lib/libIWZQJQComps_140_230.so",
      "lib/libIWZQJQMobile_140_230.so",
      "lib/cmake/IWZQJQ/IWZQJQConfig.cmake",
      "lib/cmake/IWZQJQ/IWZQJQConfigVersion.cmake",
      "lib/cmake/IWZQJQ/IWZQJQTargets.cmake",
      "include/iwzqjq/platform/rtl/System.h",
      "include/iwzqjq/core/framework/common/IWZQJQCommon.h",
    ])
      assert.ok(fs.existsSync(path.join(prefix, f)), `${f} is not installed`);
    // Only headers go under include/: no sources, no build files.
    const stray = [];
    const walk = (d) => {
      for (const e of fs.readdirSync(d, { withFileTypes: true })) {
        const p = path.join(d, e.name);
        if (e.isDirectory()) walk(p);
        else if (!/\.(h|hpp|inc)$/.test(e.name)) stray.push(p);
      }
    };
    walk(path.join(prefix, "include"));
    assert.deepEqual(stray, []);
    const webFiles = path.join(sourceDir, "www", "files");
    if (fs.existsSync(webFiles))
      for (const e of fs.readdirSync(webFiles).filter((n) => !n.startsWith(".")))
        assert.ok(fs.existsSync(path.join(prefix, "share/iwzqjq/www", e)), `web file ${e} is not installed`);
  }],
  ["an application builds with find_package and serves a page", async () => {
    const consumerBuild = path.join(work, "consumer");
    const args = ["-S", path.join(sourceDir, "tests/skeleton/consumer"), "-B", consumerBuild, "-G", "Ninja",
      `-DCMAKE_PREFIX_PATH=${prefix}`, "-DCMAKE_BUILD_TYPE=Debug"];
    if (process.env.ZQ_CXX_COMPILER) args.push(`-DCMAKE_CXX_COMPILER=${process.env.ZQ_CXX_COMPILER}`);
    if (process.env.ZQ_CXX_LAUNCHER) args.push(`-DCMAKE_CXX_COMPILER_LAUNCHER=${process.env.ZQ_CXX_LAUNCHER}`);
    mustRun(cmake, args);
    mustRun(cmake, ["--build", consumerBuild]);
    const server = await startServer(path.join(consumerBuild, "zq_consumer"), ["--port", "0"]);
    const res = await fetch(server.url);
    assert.equal(res.status, 200);
    const body = await res.text();
    assert.match(body, /<p id="amount">27183<\/p>/, body);
    assert.match(body, new RegExp(`<p id="web">${prefix.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}/share/iwzqjq/www</p>`), body);
    const { code, signal } = await server.stop("SIGTERM");
    assert.equal(signal, null, server.output());
    assert.equal(code, 0, server.output());
    assert.doesNotMatch(server.output(), SANITIZER_REPORT);
  }],
]);
