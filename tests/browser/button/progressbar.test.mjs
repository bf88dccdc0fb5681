// The Progress bar page of the showcase: the jQuery UI progressbar with the
// stripe and a percentage caption; callbacks that add, set the value, change
// the maximum, colour the caption, drive the bar to 100 through its progress
// interface (as the upload does) and switch the caption kind update the
// widget and its caption; a smaller maximum takes a larger value down to it.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function click(page, id, state) {
  await page.click(`#${id}`);
  await page.waitForFunction((s) => document.getElementById("LBLSTATE").textContent === s, state);
  await idle(page);
}

const bar = (page) =>
  page.evaluate(() => {
    const $b = $("#PBAR");
    const $l = $b.find(".progresslabel");
    return {
      value: $b.progressbar("value"),
      max: $b.progressbar("option", "max"),
      caption: $l.text(),
      shown: $l.length > 0 && $l.css("display") !== "none",
    };
  });

export default async function (page, t) {
  await page.goto(t.url("/progressbar"));
  t.assert.equal(await page.title(), "Progress bar");
  await page.waitForSelector("#PBAR.ui-progressbar");
  await idle(page);

  t.assert.deepEqual(await bar(page), { value: 30, max: 100, caption: "30 %", shown: true });
  const stripe = await page.$eval("#PBAR .ui-progressbar-value", (e) => getComputedStyle(e).backgroundImage);
  t.assert.match(stripe, /pbar-ani\.gif/);
  const loaded = await page.evaluate(async (src) => (await fetch(src)).status, stripe.replace(/^url\("?|"?\)$/g, ""));
  t.assert.equal(loaded, 200);

  await click(page, "BTNPLUS_JQ", "value=40 max=100 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 40, max: 100, caption: "40 %", shown: true });
  await click(page, "BTNMAX_JQ", "value=40 max=200 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 40, max: 200, caption: "20 %", shown: true });
  await click(page, "BTNFIFTY_JQ", "value=50 max=200 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 50, max: 200, caption: "25 %", shown: true });

  await click(page, "BTNCOLOUR_JQ", "value=50 max=200 caption=percentage");
  t.assert.equal(await page.$eval("#PBAR .progresslabel", (e) => getComputedStyle(e).color), "rgb(176, 0, 0)");

  // Another control drives the bar through its progress interface; once the upload is over the server holds
  // the value the bar shows, and the maximum button names the other maximum.
  const maxLabel = () => page.$eval("#BTNMAX_JQ", (b) => $(b).button("option", "label"));
  t.assert.equal(await maxLabel(), "Max 100");
  await click(page, "BTNUPLOAD_JQ", "value=100 max=100 caption=percentage");
  await page.waitForFunction(() => $("#PBAR").progressbar("value") === 100);
  t.assert.deepEqual(await bar(page), { value: 100, max: 100, caption: "100 %", shown: true });
  t.assert.equal(await maxLabel(), "Max 200");
  await click(page, "BTNPLUS_JQ", "value=100 max=100 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 100, max: 100, caption: "100 %", shown: true });

  // Caption kinds: the value, then none (hidden, not removed), then the percentage again.
  await click(page, "BTNKIND_JQ", "value=100 max=100 caption=value");
  t.assert.deepEqual(await bar(page), { value: 100, max: 100, caption: "100", shown: true });
  await click(page, "BTNKIND_JQ", "value=100 max=100 caption=none");
  t.assert.equal((await bar(page)).shown, false);
  t.assert.equal(await page.$$eval("#PBAR .progresslabel", (l) => l.length), 1);
  await click(page, "BTNKIND_JQ", "value=100 max=100 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 100, max: 100, caption: "100 %", shown: true });

  // A value above the smaller maximum the server switches to comes down to it, on the server and in the bar.
  await click(page, "BTNMAX_JQ", "value=100 max=200 caption=percentage");
  t.assert.equal(await maxLabel(), "Max 100");
  await click(page, "BTNPLUS_JQ", "value=110 max=200 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 110, max: 200, caption: "55 %", shown: true });
  await click(page, "BTNMAX_JQ", "value=100 max=100 caption=percentage");
  t.assert.deepEqual(await bar(page), { value: 100, max: 100, caption: "100 %", shown: true });
}
