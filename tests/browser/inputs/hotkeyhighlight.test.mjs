// The Hot-key highlight page of the showcase: the tips plugin starts on the body; holding Alt shows one tip
// per access key (the autocomplete's, the edit's, the button's and the one an underlined label letter gives
// its input), letting go hides them; a handler takes the plugin off without an error, and another starts it
// again in the class mode.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const tips = (page) => page.evaluate(() => $(".KeyTips__popup").map(function () { return $(this).text(); }).get().sort());
const highlighted = (page) => page.evaluate(() => $(".KeyTips__highlighted").length);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/hotkeyhighlight"));
  a.equal(await page.title(), "Hot-key highlight");
  await page.waitForSelector("#ACCITY_JQ");
  await idle(page);
  a.ok(await page.evaluate(() => $.keyTips && $.keyTips.active()));
  a.equal(await page.getAttribute("#ACCITY_JQ", "accesskey"), "y");
  a.equal(await page.getAttribute("#EDMAILINNER", "accesskey"), "m");

  // Alt held: one tip per access key, beside its element; let go: none.
  await page.click("#LBLHELP");
  await page.keyboard.down("Alt");
  a.deepEqual(await tips(page), ["M", "N", "O", "Y"]);
  const placed = await page.evaluate(() => {
    const tip = $(".KeyTips__popup").filter(function () { return $(this).text() === "N"; });
    const input = $("#EDNAMEINNER").offset();
    return { dx: tip.offset().left - input.left, dy: tip.offset().top - input.top, z: getComputedStyle(tip[0]).zIndex };
  });
  a.deepEqual(placed, { dx: -3, dy: -3, z: "10000" });
  await page.keyboard.up("Alt");
  a.deepEqual(await tips(page), []);

  // A handler takes the plugin off: no error, no tips.
  await page.click("#BTNOFF_JQ");
  await idle(page);
  await page.waitForFunction(() => document.getElementById("LBLSTATE").textContent === "Tips off");
  a.ok(!(await page.evaluate(() => $.keyTips.active())));
  await page.keyboard.down("Alt");
  a.deepEqual(await tips(page), []);
  await page.keyboard.up("Alt");

  // Started again in the class mode: the elements carry the class while Alt is held.
  await page.click("#BTNCLASSMODE_JQ");
  await idle(page);
  await page.waitForFunction(() => $.keyTips.active());
  await page.click("#LBLHELP");
  await page.keyboard.down("Alt");
  a.equal(await highlighted(page), 4);
  a.deepEqual(await tips(page), []);
  await page.keyboard.up("Alt");
  a.equal(await highlighted(page), 0);

  a.deepEqual(errors, []);
}
