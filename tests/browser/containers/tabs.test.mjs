// The Tabs page of the showcase: both tabs controls are jQuery UI tabs with their sheets as panels;
// choosing the third tab reaches the server with the next callback (ActiveTabIndex 2); an edit anchored
// to the right on a sheet that was hidden while the window was resized keeps its distance to the right
// edge once shown; a typed caption becomes a tab's text as it stands; a click on a sheet's panel
// reaches the page's handler through the sheet's own callback; disabling a sheet in a callback
// disables its tab; crafted tab numbers are answered safely; the tabs that render only their active
// sheet ask the server for the page when another sheet is chosen, and the new page shows that sheet's
// controls, also on the way back; a close icon frees its sheet and a crafted close of a sheet without
// one closes nothing; a sheet rendered on demand comes from its data URL and keeps its content; a load
// URL fills its sheet; a tab added in a callback closes; tabs lie below; no tab bar covers its sheets,
// also with an icon from the first render and when added tabs wrap it onto a second row; a long tab bar pages (next, previous, cycling, the chosen
// tab reaching the server) and its picture icons come from the image list, one changed in a callback. A
// screen reader reads each tab's link as the tab; the arrow keys move between the tabs.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { posted } from "../callbacks.mjs";
// The server's cache folder is the test's own: the shared picture cache must hold no file made for one
// session (a page's pictures are named after its form, which has its name before its pictures are made).
const CACHE = fs.mkdtempSync(path.join(os.tmpdir(), "zq-tabs-cache-"));
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet", "--cache-dir", CACHE] };
// Removed when the run ends: the page may still fetch a picture after the last step.
process.on("exit", () => fs.rmSync(CACHE, { recursive: true, force: true }));

function sessionPictures() {
  return fs.readdirSync(path.join(CACHE, "imgcache")).filter((f) => f.startsWith("INSTANCE"));
}

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/** Clicks "Read the active tab" and answers the label the callback fills. */
async function readActive(page) {
  await page.click("#BTNACTIVE_JQ");
  await idle(page);
  return page.textContent("#LBLACTIVE");
}

/** The tabs of a control: caption, selected, disabled. */
const tabsOf = (page, id) =>
  page.evaluate((i) => $("#" + i + " > ul > li").map(function () {
    const li = $(this);
    return [[li.text(), li.hasClass("ui-tabs-active"), li.hasClass("ui-state-disabled")]];
  }).get(), id);

/** Distance of an element's right edge to its sheet's right edge, from their placed styles. */
const rightGap = (page, id, sheet) =>
  page.evaluate(([i, s]) => {
    const e = document.getElementById(i), p = document.getElementById(s);
    return parseInt(p.style.width, 10) - (parseInt(e.style.left, 10) + parseInt(e.style.width, 10));
  }, [id, sheet]);

/** How far each tab bar reaches into its shown sheet (0 or less: not at all). */
const overlaps = (page, ids) =>
  page.evaluate((list) => list.map((id) => {
    const bar = $("#" + id + " > ul");
    let panel = $("#" + id + " > .ui-tabs-panel").not(".ui-tabs-hide").first();
    // A sheet the server rendered on request sits inside the panel the widget made for it.
    if (panel.length && !panel.height()) panel = panel.children().first();
    return [id, panel.length ? Math.ceil(bar.offset().top + bar.outerHeight() - panel.offset().top) > 0 : "no panel"];
  }), ids || ["TABSDETAILS", "TABSORDERS", "TABSEXTRAS", "TABSPAGED"]);

/** The paged tab bar: the numbers of the tabs shown, the page and the number of pages. */
const pagedBar = (page) =>
  page.evaluate(() => {
    const p = $("#TABSPAGED");
    return { shown: p.find("> ul > li").filter(function () { return $(this).css("display") !== "none"; })
      .map(function () { return $(this).index("#TABSPAGED > ul > li"); }).get(),
    page: Number(p.attr("data-paging-page")), pages: Number(p.attr("data-paging-pages")) };
  });

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.setViewportSize({ width: 900, height: 700 });
  await page.goto(t.url("/tabs"));
  a.equal(await page.title(), "Tabs");
  await page.waitForSelector("#TABSDETAILS.ui-tabs");
  await t.settled();
  await idle(page);

  // Both are tabs widgets whose panels are the sheets; the first sheet of each is shown.
  a.deepEqual(await tabsOf(page, "TABSDETAILS"),
    [["General", true, false], ["Contact", false, false], ["Notes", false, false]]);
  a.deepEqual(await tabsOf(page, "TABSORDERS"), [["New", true, false], ["Paid", false, false], ["Shipped", false, false]]);
  a.ok(await page.evaluate(() => $("#TABGENERAL").hasClass("ui-tabs-panel") && !$("#TABNOTES").is(":visible")));
  a.notEqual(await page.inputValue("#EDCOMPANY"), "", "the first customer of the sample database");
  a.match(await page.textContent("#LBLORDERSNEW"), /^\d+ orders are new$/);
  a.equal(await page.$("#LBLORDERSPAID"), null, "only the active sheet of the second tabs is rendered");
  // No tab bar covers the top of its sheet (the Terms tab has its icon from the first render).
  a.deepEqual(await overlaps(page), [["TABSDETAILS", false], ["TABSORDERS", false], ["TABSEXTRAS", false],
    ["TABSPAGED", false]]);
  a.equal(await page.getAttribute("#TABTERMS_A span.zq-icon", "class"), "zq-icon ui-icon ui-icon-document");
  const designGap = await page.evaluate(() => {
    const s = TABNOTESIWCL.DesignRect, e = EDNOTEIWCL.DesignRect;
    return s.Width - (e.Left + e.Width);
  });

  // A wider window while the notes sheet is hidden; shown, its edit keeps its right distance.
  await page.setViewportSize({ width: 1200, height: 700 });
  await page.waitForFunction(() => parseInt(document.getElementById("TABSDETAILS").style.width, 10) > 700);
  await page.click("#TABNOTES_A");
  await page.waitForSelector("#EDNOTE", { state: "visible" });
  a.equal(await rightGap(page, "EDNOTE", "TABNOTES"), designGap);
  a.ok(await page.evaluate(() => parseInt(document.getElementById("EDNOTE").style.width, 10) > 300), "it grew");

  // The chosen tab reaches the server with the next callback.
  a.equal(await readActive(page), "ActiveTabIndex=2 (Notes)");

  // A caption typed by the user becomes the tab's text as it stands: quotes, a script end and markup.
  const typed = "Notes \"1\" it's </script><b>bold</b>";
  await page.fill("#EDCAPTION", typed);
  await page.click("#BTNRENAME_JQ");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [$("#TABNOTES_A").text(), $("#TABNOTES_A b").length]), [typed, 0]);
  await page.fill("#EDCAPTION", "Notes");
  await page.click("#BTNRENAME_JQ");
  await idle(page);
  a.equal(await page.textContent("#TABNOTES_A"), "Notes");

  // A click on a sheet's panel reaches its handler.
  await page.click("#TABGENERAL_A");
  await page.click("#LBLCOMPANY");
  await idle(page);
  a.equal(await page.textContent("#LBLCLICKS"), "General clicked 1 times");
  a.equal(await readActive(page), "ActiveTabIndex=0 (General)");

  // A sheet disabled in a callback: its tab is disabled and cannot be chosen.
  await page.click("#BTNDISABLE_JQ");
  await idle(page);
  a.deepEqual((await tabsOf(page, "TABSDETAILS"))[1], ["Contact", false, true]);
  await page.click("#TABCONTACT_A", { force: true });
  a.equal(await readActive(page), "ActiveTabIndex=0 (General)");

  // Read as tabs: each link is the tab (selected or not, disabled, its panel, one Tab stop for the bar) and its
  // list item only holds it; the arrow keys move the focus between the links, passing the disabled one, and
  // choose the tab, which the server hears of.
  const roles = () => page.evaluate(() => $("#TABSDETAILS > ul > li").map(function () {
    const link = $(this).children("a");
    return [[this.getAttribute("role"), this.getAttributeNames().filter((n) => n.startsWith("aria-") || n === "tabindex"),
      link.attr("role"), link.attr("aria-selected"), link.attr("aria-disabled") ?? null, link.attr("tabindex"),
      link.attr("aria-controls")]];
  }).get());
  const generalFirst = [
    ["presentation", [], "tab", "true", null, "0", "TABGENERAL"],
    ["presentation", [], "tab", "false", "true", "-1", "TABCONTACT"],
    ["presentation", [], "tab", "false", null, "-1", "TABNOTES"]];
  a.deepEqual(await roles(), generalFirst);
  await page.focus("#TABGENERAL_A");
  await page.keyboard.press("ArrowRight");
  await page.waitForFunction(() => document.activeElement.id === "TABNOTES_A" && $("#TABNOTES").is(":visible"));
  a.deepEqual(await roles(), [
    ["presentation", [], "tab", "false", null, "-1", "TABGENERAL"],
    ["presentation", [], "tab", "false", "true", "-1", "TABCONTACT"],
    ["presentation", [], "tab", "true", null, "0", "TABNOTES"]]);
  a.equal(await readActive(page), "ActiveTabIndex=2 (Notes)");
  await page.focus("#TABNOTES_A");
  await page.keyboard.press("ArrowLeft");
  await page.waitForFunction(() => document.activeElement.id === "TABGENERAL_A" && $("#TABGENERAL").is(":visible"));
  a.deepEqual(await roles(), generalFirst);
  a.equal(await readActive(page), "ActiveTabIndex=0 (General)");

  // Crafted tab numbers: not a number and a disabled sheet change nothing, out of range leaves none active.
  for (const crafted of ["x", "1", "</script><script>alert(1)</script>"]) {
    await page.evaluate((v) => ZQSetHiddenInputVal("TABSDETAILS_DATA", v), crafted);
    a.equal(await readActive(page), "ActiveTabIndex=0 (General)", crafted);
  }
  await page.evaluate(() => ZQSetHiddenInputVal("TABSDETAILS_DATA", "7"));
  a.equal(await readActive(page), "ActiveTabIndex=-1");
  await page.click("#TABNOTES_A");
  a.equal(await readActive(page), "ActiveTabIndex=2 (Notes)");

  // Tabs rendering only their active sheet: choosing a sheet asks the server for the page.
  await posted(page, () => page.click("#TABORDERSPAID_A"));
  await page.waitForSelector("#TABSORDERS.ui-tabs");
  await idle(page);
  a.match(await page.textContent("#LBLORDERSPAID"), /^\d+ orders are paid$/);
  a.equal(await page.$("#LBLORDERSNEW"), null);
  a.deepEqual((await tabsOf(page, "TABSORDERS"))[1], ["Paid", true, false]);
  // The other tabs kept their state through the new page.
  a.deepEqual(await tabsOf(page, "TABSDETAILS"),
    [["General", false, false], ["Contact", false, true], ["Notes", true, false]]);
  await posted(page, () => page.click("#TABORDERSNEW_A"));
  await page.waitForSelector("#TABSORDERS.ui-tabs");
  await idle(page);
  a.match(await page.textContent("#LBLORDERSNEW"), /^\d+ orders are new$/);
  a.deepEqual((await tabsOf(page, "TABSORDERS"))[0], ["New", true, false]);

  // A close icon: the server frees the sheet and its tab goes.
  const captions = async () => (await tabsOf(page, "TABSEXTRAS")).map((x) => x[0]);
  a.deepEqual(await captions(), ["Draft 1", "Draft 2", "Rendered on demand", "Terms"]);
  await page.click("#TABSEXTRAS > ul > li:nth-child(1) > span.ui-icon-close");
  await idle(page);
  a.equal(await page.textContent("#LBLEXTRAS"), "1 closed, 4 sheets before it went");
  a.deepEqual(await captions(), ["Draft 2", "Rendered on demand", "Terms"]);
  a.equal(await page.$("#TABDRAFT1"), null);
  a.deepEqual((await tabsOf(page, "TABSEXTRAS"))[0], ["Draft 2", true, false]);
  // A crafted close of a sheet without close icon: the handler runs, nothing closes.
  await page.evaluate(() => executeAjaxEvent("&ajaxevent=JQTabOptions.OnTabClose&$Arg_Index=1", TABSEXTRASIWCL,
    "TABSEXTRAS.DoAjaxRequest", true, null, true));
  await idle(page);
  a.equal(await page.textContent("#LBLEXTRAS"), "2 closed, 3 sheets before it went");
  a.deepEqual(await captions(), ["Draft 2", "Rendered on demand", "Terms"]);

  // The sheet rendered on demand: its HTML comes from its data URL, its button reaches the server,
  // and choosing it again keeps what was loaded.
  const served = page.waitForResponse((r) => /\/IWZQJQ\/ID[0-9A-F]+ActionGetTab/i.test(r.url()));
  await page.click("#TABLAZY_A");
  a.equal((await served).headers()["content-type"], "text/html; charset=utf-8");
  await page.waitForSelector("#BTNLAZY_JQ", { state: "visible" });
  await page.click("#BTNLAZY_JQ");
  await idle(page);
  a.equal(await page.textContent("#LBLEXTRAS"), "The sheet rendered on demand answers");
  // The load URL's static page comes into its sheet when shown.
  await page.click("#TABTERMS_A");
  await page.waitForSelector("#TABTERMS .zq-tabs-terms");
  await page.click("#TABLAZY_A");
  await page.waitForSelector("#BTNLAZY_JQ", { state: "visible" });
  await page.click("#BTNLAZY_JQ");
  await idle(page);

  // A tab added during a callback, whose close icon works.
  await page.click("#BTNADDTAB_JQ");
  await idle(page);
  a.deepEqual(await captions(), ["Draft 2", "Rendered on demand", "Terms", "Added 1"]);
  await page.click("#TABSEXTRAS > ul > li:nth-child(4) > span.ui-icon-close");
  await idle(page);
  a.deepEqual(await captions(), ["Draft 2", "Rendered on demand", "Terms"]);

  // An icon changed during a callback.
  await page.click("#BTNSTAR_JQ");
  await idle(page);
  a.equal(await page.getAttribute("#TABTERMS_A span.zq-icon", "class"), "zq-icon ui-icon ui-icon-star");
  a.equal(await page.evaluate(() => $("#TABTERMS_A span.zq-icon").css("float")), "right");
  a.equal(await page.$$eval("#TABSEXTRAS > ul > li", (l) => new Set(l.map((e) => e.offsetTop)).size), 1, "one row");
  a.deepEqual(await overlaps(page, ["TABSEXTRAS"]), [["TABSEXTRAS", false]]);

  // Tabs added until the bar wraps onto a second row: the shown sheet starts below the bar and ends where it
  // did; with the added tabs closed again it is back at its place.
  const sheetBox = () => page.evaluate(() => {
    let panel = $("#TABSEXTRAS > .ui-tabs-panel").not(".ui-tabs-hide").first();
    if (panel.length && !panel.height()) panel = panel.children().first();
    const top = parseInt(panel[0].style.top, 10);
    return { top, bottom: top + parseInt(panel[0].style.height, 10) };
  });
  const rows = () => page.$$eval("#TABSEXTRAS > ul > li", (l) => new Set(l.map((e) => e.offsetTop)).size);
  const placed = await sheetBox();
  let added = 0;
  while ((await rows()) < 2) {
    a.ok(++added <= 12, "the bar wraps after a few tabs");
    await page.click("#BTNADDTAB_JQ");
    await idle(page);
  }
  await page.waitForFunction(() => {
    const bar = $("#TABSEXTRAS > ul");
    let panel = $("#TABSEXTRAS > .ui-tabs-panel").not(".ui-tabs-hide").first();
    if (panel.length && !panel.height()) panel = panel.children().first();
    return bar.offset().top + bar.outerHeight() <= panel.offset().top;
  });
  a.deepEqual(await overlaps(page, ["TABSEXTRAS"]), [["TABSEXTRAS", false]]);
  const moved = await sheetBox();
  a.ok(moved.top > placed.top, JSON.stringify([placed, moved]));
  a.equal(moved.bottom, placed.bottom);
  for (; added > 0; --added) {
    await page.click("#TABSEXTRAS > ul > li:last-child > span.ui-icon-close");
    await idle(page);
  }
  a.deepEqual(await captions(), ["Draft 2", "Rendered on demand", "Terms"]);
  await page.waitForFunction((top) => {
    let panel = $("#TABSEXTRAS > .ui-tabs-panel").not(".ui-tabs-hide").first();
    if (panel.length && !panel.height()) panel = panel.children().first();
    return parseInt(panel[0].style.top, 10) === top;
  }, placed.top);
  a.deepEqual(await sheetBox(), placed);

  // A long tab bar pages: twenty customers, the first page shown with the buttons at both ends.
  await page.locator("#TABSPAGED").scrollIntoViewIfNeeded();
  const start = await pagedBar(page);
  a.ok(start.pages > 1 && start.page === 0 && start.shown[0] === 0 && start.shown.length < 20, JSON.stringify(start));
  a.equal(await page.$$eval("#TABSPAGED > ul > li", (l) => l.length), 20, "the buttons are no tabs");
  a.equal(await page.$$eval("#TABSPAGED > ul > li:visible", (l) => new Set(l.map((e) => e.offsetTop)).size), 1);
  // The buttons stand outside the tab list (it holds tabs only), the previous one before it and the next one
  // after it, and are laid over the bar's ends: level with the tabs, inside the bar, beside the tabs shown.
  a.deepEqual(await page.evaluate(() => {
    const p = $("#TABSPAGED"), ul = p.children("ul")[0], tabs = p.find("> ul > li:visible");
    const box = (el) => el.getBoundingClientRect();
    const prev = p.find(".ui-tabs-paging-prev")[0], next = p.find(".ui-tabs-paging-next")[0];
    const bar = box(ul), first = box(tabs[0]), last = box(tabs[tabs.length - 1]), b = box(prev), n = box(next);
    return {
      inList: p.find("[role=tablist] .ui-tabs-paging-button").length,
      order: [prev.nextElementSibling === ul, next.previousElementSibling === ul],
      level: [Math.round(b.top - first.top), Math.round(n.top - first.top)],
      inBar: b.left >= bar.left && n.right <= bar.right,
      beside: b.right <= first.left && n.left >= last.right,
    };
  }), { inList: 0, order: [true, true], level: [0, 0], inBar: true, beside: true });
  // Every third customer shows the image list's picture, from the session-free image cache.
  const picture = await page.evaluate(() => $("#TABCUSTOMER1_A span.zq-icon").attr("style"));
  a.match(picture, /^display:inline-block; float:left;background: url\("?([^")]+)"?\) 0 0 no-repeat;width:16px;height:16px;margin:2px 6px 0 0;$/);
  const pictureUrl = picture.match(/url\("?([^")]+)"?\)/)[1];
  a.equal(await page.evaluate((u) => new Promise((ok) => {
    const img = new Image(); img.onload = () => ok(img.naturalWidth); img.onerror = () => ok(-1); img.src = u;
  }), pictureUrl), 16);
  a.equal(await page.$("#TABCUSTOMER2_A span.zq-icon"), null);
  // Next and previous move between pages; from the first page "previous" cycles to the last.
  await page.click("#TABSPAGED .ui-tabs-paging-next");
  const second = await pagedBar(page);
  a.equal(second.page, 1);
  a.equal(second.shown[0], start.shown[start.shown.length - 1] + 1, "the next page starts after the first");
  await page.click("#TABSPAGED .ui-tabs-paging-prev");
  a.deepEqual(await pagedBar(page), start);
  await page.click("#TABSPAGED .ui-tabs-paging-prev");
  const last = await pagedBar(page);
  a.ok(last.page === start.pages - 1 && last.shown.includes(19), JSON.stringify(last));
  // A tab of that page is chosen; the server holds it: the flag goes to that customer, in red.
  const lastTab = last.shown[last.shown.length - 1];
  const lastLi = page.locator("#TABSPAGED > ul > li").nth(lastTab);
  const caption = await lastLi.textContent();
  await lastLi.locator("a").click();
  await page.click("#BTNFLAG_JQ");
  await idle(page);
  a.equal(await page.textContent("#LBLFLAGGED"), caption.trim() + " flagged red");
  const flagged = await page.evaluate((n) => $("#TABSPAGED > ul > li").eq(n).find("span.zq-icon").attr("style"), lastTab);
  a.match(flagged, /background: url\(/);
  a.notEqual(flagged.match(/url\("?([^")]+)"?\)/)[1], pictureUrl, "another picture of the list");
  a.deepEqual((await pagedBar(page)).page, last.page, "the page stays with the active tab");

  // Tabs below their panels.
  a.ok(await page.evaluate(() => $("#TABSBELOW").hasClass("ui-tabs-below") &&
    $("#TABSBELOW > ul").hasClass("ui-corner-bottom") &&
    $("#TABSBELOW > ul").position().top > $("#TABBELOWNORTH").position().top));
  a.deepEqual(errors, []);

  // The image list's pictures, the first made while the page's form is built, are in the shared cache under
  // the form's name.
  a.deepEqual(sessionPictures(), []);
}
