// The Responsive list page of the showcase: twelve product tiles (picture, name, price from the sample
// database) in a grid that wraps. The user's switch to the list view writes "list" into the view input
// and OnSetView brings it to the server (View rlvList); "Switch view" set in a callback switches the page
// back to the grid; a full post without touching the list keeps the grid, one after the user chose the
// list keeps the list; a window resize lays the rows out again without a script error; a forged view is
// read as the list and the page stays whole.
import { idle, labelIs, posted } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The view the page shows, the tiles' positions and sizes and the switch's pressed button. */
const shown = (page) => page.evaluate(() => {
  const $el = $("#RLPRODUCTS"), inst = $el.data("zqResponsiveList");
  const tiles = $el.children(".zqrl-panel");
  const rows = {};
  tiles.each(function () { const top = Math.round($(this).position().top); rows[top] = (rows[top] || 0) + 1; });
  return {
    view: inst && inst.getView(),
    cls: $el.hasClass("zqrl-grid") ? "grid" : $el.hasClass("zqrl-list") ? "list" : "",
    pressed: $el.find(".zqrl-switch .zqrl-active").attr("data-view"),
    tiles: tiles.length,
    perRow: Object.values(rows)[0],
    rows: Object.keys(rows).length,
    width: Math.round(tiles.first().outerWidth()),
    listWidth: Math.round($el[0].clientWidth),
  };
});

async function load(page) {
  await page.waitForSelector("#RLPRODUCTS.zqrl .zqrl-switch");
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/responsive-list"));
  a.equal(await page.title(), "Responsive list");
  await load(page);

  // Twelve tiles of 170 + 2 x 4 in a grid: as many in a row as fit the list.
  let s = await shown(page);
  a.deepEqual([s.view, s.cls, s.pressed, s.tiles, s.width], ["grid", "grid", "grid", 12, 170]);
  a.equal(s.perRow, Math.floor(s.listWidth / 178));
  a.equal(s.rows, Math.ceil(12 / s.perRow));
  a.deepEqual(await page.evaluate(() => ({
    pictures: $("#RLPRODUCTS .zqrl-panel img").filter(function () { return /^data:image\/png/.test(this.src); }).length,
    prices: $("#RLPRODUCTS [id^=LBLTILEPRICE]").filter(function () { return /^Price: \d+\.\d\d$/.test($(this).text()); }).length,
    input: $("input[name=RLPRODUCTS_VIEW]").length,
  })), { pictures: 12, prices: 12, input: 1 });
  await labelIs(page, "LBLVIEW", "View on the server: grid");

  // The user's switch: the rows fill the list's width; OnSetView reaches the server with the view.
  await page.click("#RLPRODUCTS .zqrl-switch-list");
  s = await shown(page);
  a.deepEqual([s.view, s.cls, s.pressed, s.perRow, s.rows], ["list", "list", "list", 1, 12]);
  a.equal(s.width, s.listWidth - 8);
  a.equal(await page.inputValue("input[name=RLPRODUCTS_VIEW]"), "list");
  await labelIs(page, "LBLVIEW", "The browser chose list");
  await page.click("#BTNASK_JQ");
  await labelIs(page, "LBLVIEW", "View on the server: list");

  // A window resize lays the rows out again in the list's new width, without a script error.
  await page.setViewportSize({ width: 900, height: 700 });
  await page.waitForFunction(() => {
    const el = document.getElementById("RLPRODUCTS");
    return Math.abs($(el).children(".zqrl-panel").first().outerWidth() - (el.clientWidth - 8)) <= 1;
  });
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForFunction(() => {
    const el = document.getElementById("RLPRODUCTS");
    return Math.abs($(el).children(".zqrl-panel").first().outerWidth() - (el.clientWidth - 8)) <= 1;
  });

  // The server switches the page back to the grid during a callback (and posts nothing back).
  await page.click("#BTNSWITCH_JQ");
  await labelIs(page, "LBLVIEW", "The server switched to grid");
  s = await shown(page);
  a.deepEqual([s.view, s.cls, s.pressed, s.width], ["grid", "grid", "grid", 170]);
  a.equal(await page.inputValue("input[name=RLPRODUCTS_VIEW]"), "grid");

  // A full post without touching the list keeps the grid.
  await posted(page, () => page.click("#BTNPOST_JQ"));
  await load(page);
  s = await shown(page);
  a.deepEqual([s.view, s.cls, s.tiles], ["grid", "grid", 12]);
  a.equal(await page.textContent("#LBLVIEW"), "View on the server: grid");

  // The user's list survives a full post too.
  await page.click("#RLPRODUCTS .zqrl-switch-list");
  await labelIs(page, "LBLVIEW", "The browser chose list");
  await posted(page, () => page.click("#BTNPOST_JQ"));
  await load(page);
  a.equal((await shown(page)).view, "list");

  // A forged view is read as the list; the page stays whole.
  await page.click("#BTNSWITCH_JQ");
  await labelIs(page, "LBLVIEW", "The server switched to grid");
  await page.evaluate(() => ZQSetHiddenInputVal("RLPRODUCTS_VIEW", "<img src=x onerror=alert(1)>"));
  await page.click("#BTNASK_JQ");
  await labelIs(page, "LBLVIEW", "View on the server: list");
  a.equal(await page.evaluate(() => $("#LBLVIEW img").length), 0);
}
