// WILL_FAIL: the page asks a host that is neither the test server nor a
// stubbed service; the harness refuses the request and fails the test.
export const server = { static: ["tests/browser/skeleton/pages"] };
export const expectedFailures = ["off-server request"];

export default async function (page, t) {
  await page.goto(t.url("/off_server.html"));
  await page.waitForLoadState("load");
}
