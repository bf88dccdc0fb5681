// Time budgets of the browser tests. Every budget is for one step (start the
// server, one action of the page, one step of a test, one outside program)
// and is multiplied by ZQ_TEST_TIME_SCALE (default 1): a busy or slow machine
// sets 2 or 3 once instead of each test guessing its own margin.

/** The factor ZQ_TEST_TIME_SCALE gives (a positive number; 1 when unset). */
export function timeScale(text = process.env.ZQ_TEST_TIME_SCALE) {
  if (text === undefined || text === "") return 1;
  const scale = Number(text);
  if (!/^\d+(\.\d+)?$/.test(text) || !(scale > 0))
    throw new Error(`ZQ_TEST_TIME_SCALE=${JSON.stringify(text)} is not a positive number (1, 2, 1.5)`);
  return scale;
}

/** A budget of `ms` milliseconds on this machine: `ms` times the time scale, rounded up. */
export function scaled(ms) {
  return Math.ceil(ms * timeScale());
}
