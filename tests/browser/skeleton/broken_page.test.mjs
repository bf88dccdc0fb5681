// WILL_FAIL: the page throws from a script and links a file that does not
// exist; the harness must fail it for both.
export const server = { static: ["tests/browser/skeleton/pages"] };
export const expectedFailures = ["uncaught page error", "HTTP status", "console error"];

export default async function (page, t) {
  await page.goto(t.url("/broken.html"));
  await page.waitForLoadState("load");
}
