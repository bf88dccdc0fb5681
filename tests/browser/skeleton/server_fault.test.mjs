// WILL_FAIL: the page is fine, but the server prints a sanitizer report and
// exits non-zero when stopped; the harness must fail the test.
export const server = { command: ["node", "tests/browser/skeleton/fixtures/faulty_server.mjs", "{port}"] };
export const expectedFailures = ["server exit", "sanitizer report"];

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.textContent("p"), "fine");
}
