// The Labels page of the showcase: the data-aware label follows the SQLite
// record; "Disable" gives a label "ui-state-disabled" in a callback; the
// customer's note is cut behind "read more" and the link opens the rest; the
// picture label opens the product picture in the lightbox; the load-source
// label appends the HTML file it fetched; the marquee scrolls, its
// "finished" event reaches the server, "Pause" stops it, "Toggle" starts it
// again and a text set in a callback scrolls in its place; markup set in a
// handler shows literally in all three kinds of label.
import { scaled } from "../time.mjs";
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const text = (page, sel) => page.$eval(sel, (e) => e.textContent);
const playState = (page) =>
  page.$eval("#LBLMARQUEE .js-marquee-wrapper", (w) => getComputedStyle(w).animationPlayState);

export default async function (page, t) {
  await page.goto(t.url("/label"));
  t.assert.equal(await page.title(), "Labels");
  await idle(page);

  // The data-aware label follows the record; the labels wear the widget class.
  const first = await text(page, "#LBLCOMPANY");
  t.assert.ok(first.length > 0);
  t.assert.ok(await page.$eval("#LBLCOMPANY", (e) => e.classList.contains("ui-widget")));
  await page.click("#BTNNEXT_JQ");
  await page.waitForFunction((f) => document.getElementById("LBLCOMPANY").textContent !== f, first);
  const second = await text(page, "#LBLCOMPANY");
  await page.click("#BTNPREV_JQ");
  await page.waitForFunction((f) => document.getElementById("LBLCOMPANY").textContent === f, first);
  t.assert.notEqual(second, first);

  // A label disabled in a callback gets the disabled class.
  t.assert.ok(!(await page.$eval("#LBLDISABLED", (e) => e.classList.contains("ui-state-disabled"))));
  await page.click("#BTNDISABLE_JQ");
  await page.waitForFunction(() => document.getElementById("LBLDISABLED").classList.contains("ui-state-disabled"));
  await idle(page);

  // Read more: the note is cut, the link shows the rest.
  await page.waitForSelector("#LBLNOTE .read-more a", { state: "visible" });
  t.assert.ok(await page.$eval("#LBLNOTE .details", (e) => getComputedStyle(e).display === "none"));
  const summary = await text(page, "#LBLNOTE .summary");
  t.assert.ok(summary.length < (await text(page, "#LBLNOTE")).length);
  await page.click("#LBLNOTE .read-more a");
  await page.waitForSelector("#LBLNOTE .details", { state: "visible" });

  // The load-source label appended the fetched HTML after its own text.
  await page.waitForSelector("#LBLLOADED_JQ p.zq-label-note");
  t.assert.match(await text(page, "#LBLLOADED_JQ"), /^Loaded:\s*Delivery note: orders placed before noon/);

  // The picture label opens the product picture in the lightbox.
  await page.click("#LBLPICTURE_JQ");
  await page.waitForFunction(() => {
    const img = document.querySelector("#fancybox-content img");
    const w = document.getElementById("fancybox-wrap");
    return img && img.complete && img.naturalWidth > 0 && getComputedStyle(w).display !== "none" &&
      Number(getComputedStyle(w).opacity) === 1;
  });
  t.assert.match(await page.$eval("#fancybox-content img", (i) => i.getAttribute("src")), /\/\$\/cache\//);
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => getComputedStyle(document.getElementById("fancybox-wrap")).display === "none");

  // The marquee scrolls; a finished round reaches the server.
  await page.waitForSelector("#LBLMARQUEE .js-marquee-wrapper", { state: "attached" });
  t.assert.equal(await playState(page), "running");
  await page.waitForFunction(() => /^Rounds finished: [1-9]/.test(document.getElementById("LBLROUNDS").textContent),
    null, { timeout: scaled(20000) });
  // Pause stops it, Toggle starts it again.
  await page.click("#BTNPAUSE_JQ");
  await page.waitForFunction(() => getComputedStyle(document.querySelector("#LBLMARQUEE .js-marquee-wrapper"))
    .animationPlayState === "paused");
  t.assert.equal(await page.$eval("#LBLMARQUEE", (e) => $(e).data("runningStatus")), "paused");
  await page.click("#BTNTOGGLE_JQ");
  await page.waitForFunction(() => $("#LBLMARQUEE").data("runningStatus") === "resumed");
  t.assert.equal(await playState(page), "running");
  // A new text from the server scrolls in the marquee's place.
  await page.click("#BTNMARQUEETEXT_JQ");
  await page.waitForFunction(() =>
    /New text number 1 from the server/.test(document.querySelector("#LBLMARQUEE .js-marquee")?.textContent || ""));
  t.assert.equal(await page.$$eval("#LBLMARQUEE .js-marquee-wrapper", (w) => w.length), 1);
  t.assert.equal(await playState(page), "running");
  await idle(page);

  // Markup set in a handler shows as text in all three kinds of label.
  await page.click("#BTNMARKUP_JQ");
  await page.waitForFunction(() => document.getElementById("LBLDISABLED").textContent === "<b>x</b>");
  await page.waitForFunction(() => document.getElementById("LBLCENTRED_JQ").textContent === "<b>x</b>");
  await page.waitForFunction(() => document.querySelector("#LBLMARQUEE .js-marquee")?.textContent === "<b>x</b>");
  for (const id of ["#LBLDISABLED", "#LBLCENTRED", "#LBLMARQUEE"])
    t.assert.equal(await page.$$eval(id + " b", (b) => b.length), 0, id);
  // The disabled label stays disabled with its new text.
  t.assert.ok(await page.$eval("#LBLDISABLED", (e) => e.classList.contains("ui-state-disabled")));
  await idle(page);
}
