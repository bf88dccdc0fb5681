// WILL_FAIL: a request the page cuts off itself while it lives on is a
// failed request, though the browser reports it aborted as it does for a
// page that goes away.
export const server = { static: ["tests/browser/skeleton/pages"] };
export const expectedFailures = ["request failed"];

export default async function (page, t) {
  await t.context.route("**/slow.txt", () => {});
  await page.goto(t.url("/requests.html"));
  await page.evaluate(() => abortOwn());
  await page.waitForEvent("requestfailed");
  await new Promise((r) => setTimeout(r, 500));
}
