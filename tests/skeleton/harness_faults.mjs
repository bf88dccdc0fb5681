// The browser harness fails loudly when it cannot run a test (no Chromium),
// and a WILL_FAIL test whose failure is the harness's own turns red.
import assert from "node:assert/strict";
import path from "node:path";

import { requireEnv, runChecks, runProgram } from "./lib.mjs";

const root = requireEnv("ZQ_SOURCE_DIR");
const harness = path.join(root, "tests", "browser", "harness.mjs");
const test = path.join(root, "tests", "browser", "skeleton", "static_and_stubs.test.mjs");
const slowStep = path.join(root, "tests", "browser", "skeleton", "fixtures", "slow_step.test.mjs");

function runHarness(env) {
  return runProgram(process.execPath, [harness, test], { env: { ...process.env, ...env } });
}

await runChecks([
  ["a missing Chromium is an error, not a skip", () => {
    const r = runHarness({ ZQ_CHROMIUM: "/nonexistent/chromium", ZQ_EXPECT_FAILURE: "" });
    assert.equal(r.status, 2, r.stdout + r.stderr);
    assert.match(r.stderr, /Chromium not found at \/nonexistent\/chromium/);
  }],
  ["under WILL_FAIL a harness fault exits 0, so ctest reports it", () => {
    const r = runHarness({ ZQ_CHROMIUM: "/nonexistent/chromium", ZQ_EXPECT_FAILURE: "1" });
    assert.equal(r.status, 0, r.stdout + r.stderr);
    assert.match(r.stderr, /must fail through its page/);
  }],
  ["under WILL_FAIL a passing page exits 0, so ctest reports it", () => {
    const r = runHarness({ ZQ_EXPECT_FAILURE: "1" });
    assert.equal(r.status, 0, r.stdout + r.stderr);
    assert.match(r.stdout, /expected a failure, but the page passed/);
  }],
  ["a step that runs out of its budget fails the test, naming the step and the scaled budget", () => {
    const r = runProgram(process.execPath, [harness, slowStep], { env: { ...process.env, ZQ_EXPECT_FAILURE: "", ZQ_TEST_TIME_SCALE: "2" } });
    assert.equal(r.status, 1, r.stdout + r.stderr);
    assert.match(r.stdout, /test: Error: step "a slow step" did not finish within 0\.6 s/);
    assert.match(r.stdout, /step "a quick step": \d+ ms/);
    assert.doesNotMatch(r.stdout, /step "a quick step" did not finish/);
  }],
  ["a time scale that is not a positive number is an error", () => {
    for (const scale of ["fast", "0", "-1"]) {
      const r = runHarness({ ZQ_EXPECT_FAILURE: "", ZQ_TEST_TIME_SCALE: scale });
      assert.equal(r.status, 2, scale + ": " + r.stdout + r.stderr);
      assert.match(r.stderr, /ZQ_TEST_TIME_SCALE=.* is not a positive number/);
    }
  }],
  ["a test file that does not exist is an error", () => {
    const r = runProgram(process.execPath, [harness, path.join(root, "no-such.test.mjs")], { env: { ...process.env, ZQ_EXPECT_FAILURE: "" } });
    assert.equal(r.status, 2, r.stdout + r.stderr);
  }],
]);
