// The Accordion page of the showcase: three accordions built from the sample database. A pane opened
// in the browser (with a bouncing slide) is open on the server after the next callback, and OnTabChanged
// reports it; with "Refuse changes" the server keeps its pane and puts the browser back on it; with the
// middle pane hidden by a post the positions count the visible panes, so opening the last pane opens it on the server; a forged position
// changes nothing. The accordion that renders only its open pane posts the page when another pane opens
// and the page comes back with that pane's rows (the first pane too). The multi-toggle accordion keeps
// two panes open at once, and "Expand all" / "Collapse all" open and close every pane.
import { idle, labelIs, posted } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The captions of an accordion's headers and of the open one(s) as the browser shows them. */
const headers = (page, id) => page.evaluate((i) => ({
  all: $("#" + i + " > div > h3").map(function () { return $(this).text(); }).get().join(","),
  open: $("#" + i + " > div > h3").filter(function () { return $(this).next().is(":visible"); })
    .map(function () { return $(this).text(); }).get().join(","),
}), id);

/** Clicks a header and waits until its pane stands open and no animation runs. */
async function openPane(page, id, caption) {
  await page.click(`#${id} > div > h3:has-text("${caption}")`);
  await page.waitForFunction(([i, c]) => {
    const h = $("#" + i + " > div > h3").filter(function () { return $(this).text() === c; });
    return h.hasClass("ui-state-active") && !$("#" + i + " :animated").length;
  }, [id, caption]);
}

async function ask(page, caption) {
  await page.click("#BTNASK_JQ");
  await labelIs(page, "LBLSERVER", "Open on the server: " + caption);
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/accordion"));
  a.equal(await page.title(), "Accordion");
  await page.waitForSelector("#ACCMAIN.ui-accordion");
  await idle(page);

  // Three panes of sample rows, the first open; the rows of every pane are on the page.
  a.deepEqual(await headers(page, "ACCMAIN"), { all: "Customers,Products,Orders", open: "Customers" });
  a.deepEqual(await page.evaluate(() => ({
    customer: /\(.+\)$/.test($("#LBLPANECUSTOMERS0").text()),
    orders: $("#PANEORDERS [id^=LBLPANEORDERS]").length,
    input: $("input[name=ACCMAIN_DATA]").length,
  })), { customer: true, orders: 5, input: 1 });

  // Opening "Orders" (a bouncing slide) reaches the server with the next callback.
  await openPane(page, "ACCMAIN", "Orders");
  a.equal(await page.inputValue("input[name=ACCMAIN_DATA]"), "2");
  await ask(page, "Orders");
  await labelIs(page, "LBLCHANGED", "Opened Orders (was Customers)");

  // The page says when the server hears of a click.
  a.equal(await page.textContent("#LBLWHEN"), "The server learns of a header click with the next request.");

  // "Refuse changes": the browser opened "Products", the server keeps "Orders", reports nothing and
  // puts the browser back on "Orders".
  await page.click("#CBREFUSE_JQ");
  await idle(page);
  await openPane(page, "ACCMAIN", "Products");
  await ask(page, "Orders");
  a.equal(await page.textContent("#LBLCHANGED"), "Opened Orders (was Customers)");
  await page.waitForFunction(() => !$("#ACCMAIN :animated").length &&
    $("#ACCMAIN > div > h3.ui-state-active").text() === "Orders");
  a.deepEqual(await headers(page, "ACCMAIN"), { all: "Customers,Products,Orders", open: "Orders" });
  await page.click("#CBREFUSE_JQ");
  await idle(page);

  // A forged position is passed over: the server keeps its pane.
  await page.evaluate(() => { ZQSetHiddenInputVal("ACCMAIN_DATA", "2);alert(1"); AddChangedControl("ACCMAIN_DATA"); });
  await ask(page, "Orders");

  // The middle pane hidden by a post: two headers, "Orders" (the server's pane) open at position 1.
  await posted(page, () => page.click("#BTNHIDE_JQ"));
  await page.waitForSelector("#ACCMAIN.ui-accordion");
  await idle(page);
  a.deepEqual(await headers(page, "ACCMAIN"), { all: "Customers,Orders", open: "Orders" });
  await openPane(page, "ACCMAIN", "Customers");
  await ask(page, "Customers");
  await openPane(page, "ACCMAIN", "Orders");
  a.equal(await page.inputValue("input[name=ACCMAIN_DATA]"), "1");
  await ask(page, "Orders");
  await labelIs(page, "LBLCHANGED", "Opened Orders (was Customers)");

  // Rendered on demand: only the open pane's rows are on the page; opening a pane posts the page.
  a.deepEqual(await headers(page, "ACCPOST"), { all: "Cities,Categories,Shipped", open: "Cities" });
  a.deepEqual(await page.evaluate(() => [$("#LBLPANECITIES0").length, $("#LBLPANECATEGORIES0").length]), [1, 0]);
  await posted(page, () => page.click('#ACCPOST > div > h3:has-text("Categories")'));
  await page.waitForSelector("#ACCPOST.ui-accordion");
  await idle(page);
  a.deepEqual(await headers(page, "ACCPOST"), { all: "Cities,Categories,Shipped", open: "Categories" });
  a.equal(await page.textContent("#LBLPOSTOPEN"), "Open after the last post: Categories");
  a.deepEqual(await page.evaluate(() => [$("#LBLPANECITIES0").length, $("#LBLPANECATEGORIES0").length]), [0, 1]);
  // The first pane (position 0) comes back the same way.
  await posted(page, () => page.click('#ACCPOST > div > h3:has-text("Cities")'));
  await page.waitForSelector("#ACCPOST.ui-accordion");
  await idle(page);
  a.equal(await page.textContent("#LBLPOSTOPEN"), "Open after the last post: Cities");
  a.deepEqual(await page.evaluate(() => [$("#LBLPANECITIES0").length, $("#LBLPANECATEGORIES0").length]), [1, 0]);
  // The first accordion kept the server's pane through the posts.
  a.deepEqual(await headers(page, "ACCMAIN"), { all: "Customers,Orders", open: "Orders" });

  // Several panes open at once: each header toggles its own pane; expand and collapse all.
  const settled = () => page.waitForFunction(() => !$("#ACCMULTI :animated").length);
  a.equal((await headers(page, "ACCMULTI")).open, "");
  await page.click('#ACCMULTI > div > h3:has-text("One")');
  await page.click('#ACCMULTI > div > h3:has-text("Two")');
  await settled();
  a.equal((await headers(page, "ACCMULTI")).open, "One,Two");
  await page.click('#ACCMULTI > div > h3:has-text("One")');
  await settled();
  a.equal((await headers(page, "ACCMULTI")).open, "Two");
  await page.click("#BTNEXPAND_JQ");
  await idle(page);
  await settled();
  a.equal((await headers(page, "ACCMULTI")).open, "One,Two,Three");
  await page.click("#BTNCOLLAPSE_JQ");
  await idle(page);
  await settled();
  a.equal((await headers(page, "ACCMULTI")).open, "");
}
