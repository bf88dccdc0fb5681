// The Panel list page of the showcase: thirty products of the sample database with their pictures
// under three sub-headers, one disabled product and an item opening an address. A click on a product
// reaches the list's OnClick with its index; forged indexes (outside the items, negative, not a
// number, the disabled product's) and a real click on the disabled product raise nothing, and the next
// click works. Typing in the filter edit marks the products it finds; the server renames a product in
// place (its hover still works) and scrolls the list to its last item; the "cards" scroll effect runs;
// the item whose address holds a quote and a backslash opens exactly that address (and reports its click).
import { call, idle, labelIs, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const LIST = "PLPRODUCTS";
const SHELF = "#shelf='top'\\left";

/** The captions of the items the filter shows and of those it marked found. */
const filtered = (page) => page.evaluate((id) => ({
  shown: $("#" + id + "_UL > li:visible").not(".panellist-nav-item-li-subheader")
    .map(function () { return $(this).text(); }).get(),
  found: $("#" + id + "_UL > li.vorn-founded-item").map(function () { return $(this).text(); }).get(),
}), LIST);

/** Whether item `index` lies inside the visible part of the list. */
const inView = (page, index) => page.evaluate(([id, i]) => {
  const ul = document.getElementById(id + "_UL").getBoundingClientRect();
  const li = document.getElementById(id + "_" + i).getBoundingClientRect();
  return li.top >= ul.top - 1 && li.bottom <= ul.bottom + 1;
}, [LIST, index]);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/panellist"));
  a.equal(await page.title(), "Panel list");
  await page.waitForSelector(`#${LIST}_UL > li`);
  await idle(page);

  // The header, 34 items under three sub-headers, pictures as backgrounds, the disabled product.
  a.deepEqual(await page.evaluate((id) => ({
    header: $("#" + id + " > h3.vorn-pl-header").text(),
    cls: $("#" + id).attr("class"),
    items: $("#" + id + "_UL > li").length,
    subHeaders: $("#" + id + "_UL > li.panellist-nav-item-li-subheader").length,
    picture: /^url\(/.test($("#" + id + "_1_IMG").css("background-image")),
    disabled: $("#" + id + "_4").hasClass("vorn-disable-events") && !$("#" + id + "_4").attr("onclick"),
    effect: $("#" + id + "_UL").hasClass("cards") && $("#" + id + "_UL").hasClass("stroll"),
  }), LIST), {
    header: "Products", cls: "list-default ui-widget ui-accordion panellist-nav ui-accordion-icons", items: 34,
    subHeaders: 3, picture: true, disabled: true, effect: true,
  });
  // Items below the visible part wait for the effect.
  a.ok(await page.evaluate((id) => $("#" + id + "_UL > li.future").length > 0, LIST));

  // A click on product 2 raises OnClick(2).
  const second = await page.textContent(`#${LIST}_2`);
  await page.click(`#${LIST}_2`);
  await labelIs(page, "LBLCLICKED", `OnClick(2): ${second}`);

  // Forged indexes and the disabled product raise nothing; a real click on it neither.
  for (const forged of ["99", "-1", "x", "4", "1e0"]) {
    await call(page, `${LIST}.DoInternalOnClick`, "&ItemIndex=" + encodeURIComponent(forged));
  }
  const box = await page.locator(`#${LIST}_4`).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await idle(page);
  a.equal(await page.textContent("#LBLCLICKED"), `OnClick(2): ${second}`);
  const fifth = await page.textContent(`#${LIST}_5`);
  await page.click(`#${LIST}_5`);
  await labelIs(page, "LBLCLICKED", `OnClick(5): ${fifth}`);

  // Typing in the filter edit shows and marks the products it finds.
  await page.fill("#EDFILTER", "tea");
  await page.waitForFunction((id) => $("#" + id + "_UL > li.vorn-founded-item").length > 0, LIST);
  const found = await filtered(page);
  a.ok(found.found.length > 0 && found.found.length < 30, JSON.stringify(found));
  a.deepEqual(found.shown, found.found);
  a.ok(found.found.every((c) => /tea/i.test(c)), JSON.stringify(found));
  await page.fill("#EDFILTER", "");
  await page.waitForFunction((id) => $("#" + id + "_UL > li.vorn-founded-item").length === 0, LIST);
  a.equal((await filtered(page)).shown.length, 31);

  // The server renames product 1 in place; its hover still works.
  await page.click("#BTNRENAME_JQ");
  await page.waitForFunction((id) => $("#" + id + "_1").text() === "Renamed product 1", LIST);
  await idle(page);
  await page.hover(`#${LIST}_1`);
  a.ok(await page.evaluate((id) => $("#" + id + "_1").hasClass("ui-state-hover"), LIST));
  await page.hover("#LBLCLICKED");
  a.ok(await page.evaluate((id) => !$("#" + id + "_1").hasClass("ui-state-hover"), LIST));
  await page.click(`#${LIST}_1`);
  await labelIs(page, "LBLCLICKED", "OnClick(1): Renamed product 1");

  // The server scrolls the list to its last item; the items scrolled past are marked for the effect.
  a.equal(await inView(page, 33), false);
  await page.click("#BTNSCROLL_JQ");
  await idle(page);
  await page.waitForFunction(([id]) => {
    const ul = document.getElementById(id + "_UL").getBoundingClientRect();
    const li = document.getElementById(id + "_33").getBoundingClientRect();
    return li.top >= ul.top - 1 && li.bottom <= ul.bottom + 1;
  }, [LIST]);
  await page.waitForFunction((id) => $("#" + id + "_UL > li.past").length > 0, LIST);

  // The item's address holds a quote and a backslash: the browser opens exactly that address.
  await page.click(`#${LIST}_33`);
  await page.waitForFunction(() => location.hash.length > 1);
  a.equal(await page.evaluate(() => location.hash), SHELF);
  // The click reaches the list's OnClick as well.
  await labelIs(page, "LBLCLICKED", "OnClick(33): Open the shelf address");
}
