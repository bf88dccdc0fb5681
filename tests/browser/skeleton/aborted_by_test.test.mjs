// Requests the test cuts off are no fault of the page: one still on its way
// when the test navigates elsewhere, and one still on its way when the test
// ends and the harness shuts the browser.
export const server = { static: ["tests/browser/skeleton/pages"] };

/** Holds every request for slow.txt back until the browser is gone. */
async function holdSlow(t) {
  await t.context.route("**/slow.txt", () => {});
}

export default async function (page, t) {
  await holdSlow(t);
  await page.goto(t.url("/requests.html"));
  await page.evaluate(() => slow());
  await page.waitForFunction(() => document.getElementById("state").textContent === "waiting");
  await page.goto(t.url("/requests.html"));
  await page.evaluate(() => slow());
  await page.waitForFunction(() => document.getElementById("state").textContent === "waiting");
}
