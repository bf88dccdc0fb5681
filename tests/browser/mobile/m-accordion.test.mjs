// The collapsible set page of the showcase, bare as a phone opens it ("/phone/m-accordion"): opening
// "Notes" in the grouped set posts its index and "State" shows it; a full render shows Notes open;
// toggling blocks of the ungrouped set posts their collapsed states and the next render shows the
// same blocks open; "Open Notes" opens Notes from the server after the set renders again, and the set
// drawn again still opens one block at a time; with
// "Lock" on, a tap on another header changes nothing on the server, and the server's answer opens Notes
// again in the browser (closing the other block).
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const state = (page) => page.evaluate(() => $("#STATELINE p").text());
const open = (page, id) => page.evaluate((i) => !$(`#${i}_TAB`).hasClass("ui-collapsible-collapsed"), id);

async function tapHeader(page, id) {
  await page.click(`#${id}_TAB .ui-collapsible-heading-toggle`);
  await idle(page);
}

// The line is emptied first: the server's answer writes it again.
async function askState(page) {
  await page.evaluate(() => $("#STATELINE p").text(""));
  await page.click("#BTNSTATE_JQM");
  await idle(page);
  await page.waitForFunction(() => $("#STATELINE p").text() !== "");
  return state(page);
}

async function load(page, t) {
  await page.goto(t.url("/phone/m-accordion"));
  await page.waitForSelector("#PAGE1.ui-page-active");
  await page.waitForSelector("#ACCGROUPED.ui-collapsible-set");
}

export default async function (page, t) {
  const a = t.assert;
  await t.step("the sets render with Orders open", async () => {
    await load(page, t);
    a.deepEqual(await Promise.all(["TABADDRESS", "TABORDERS", "TABNOTES"].map((id) => open(page, id))), [false, true, false]);
    a.equal(await page.isVisible("text=The first block"), false);
    a.equal(await page.evaluate(() => $("form form").length), 0);
  });

  await t.step("opening Notes posts its index", async () => {
    await tapHeader(page, "TABNOTES");
    a.equal(await open(page, "TABNOTES"), true);
    a.equal(await open(page, "TABORDERS"), false);
    a.equal(await page.evaluate(() => $("input[name='ACCGROUPED_STATE']").val()), "2");
    a.equal(await askState(page), "Grouped active 2 [closed,closed,open]; free [closed,closed,closed]");
  });

  await t.step("ungrouped blocks post their states and a full render keeps every open block", async () => {
    await tapHeader(page, "FREEONE");
    await tapHeader(page, "FREETHREE");
    a.equal(await page.evaluate(() => $("input[name='ACCFREE_STATE']").val()), "0=false,1=true,2=false");
    a.equal(await askState(page), "Grouped active 2 [closed,closed,open]; free [open,closed,open]");
    await load(page, t);
    a.deepEqual(await Promise.all(["TABADDRESS", "TABORDERS", "TABNOTES", "FREEONE", "FREETWO", "FREETHREE"].map((id) => open(page, id))),
      [false, false, true, true, false, true]);
    a.equal(await page.isVisible("text=The first block"), true);
  });

  await t.step("Open Notes from the server after another block was opened", async () => {
    await tapHeader(page, "TABADDRESS");
    a.equal(await askState(page), "Grouped active 0 [open,closed,closed]; free [open,closed,open]");
    await page.click("#BTNOPENNOTES_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#TABNOTES_TAB").hasClass("ui-collapsible") && !$("#TABNOTES_TAB").hasClass("ui-collapsible-collapsed"));
    a.equal(await open(page, "TABADDRESS"), false);
    a.equal(await askState(page), "Grouped active 2 [closed,closed,open]; free [open,closed,open]");
    // The set drawn again still keeps one block open at a time.
    const grouped = () => Promise.all(["TABADDRESS", "TABORDERS", "TABNOTES"].map((id) => open(page, id)));
    await tapHeader(page, "TABADDRESS");
    a.deepEqual(await grouped(), [true, false, false]);
    await tapHeader(page, "TABNOTES");
    a.deepEqual(await grouped(), [false, false, true]);
    a.equal(await askState(page), "Grouped active 2 [closed,closed,open]; free [open,closed,open]");
  });

  await t.step("with Lock on, leaving Notes changes nothing on the server", async () => {
    await page.click("#FLIPLOCK .ui-slider-handle, #FLIPLOCK .ui-flipswitch");
    await idle(page);
    a.equal(await page.evaluate(() => $("input[name='FLIPLOCK_JQM_OPTION']").val()), "1");
    await tapHeader(page, "TABORDERS");
    a.equal(await askState(page), "Grouped active 2 [closed,closed,open]; free [open,closed,open]");
    // The refusal reaches the browser: Notes is open again and Orders closed, never two open in the set.
    await page.waitForFunction(() => !$("#TABNOTES_TAB").hasClass("ui-collapsible-collapsed"));
    a.deepEqual(await Promise.all(["TABADDRESS", "TABORDERS", "TABNOTES"].map((id) => open(page, id))), [false, false, true]);
    await idle(page);
    a.equal(await page.evaluate(() => $("input[name='ACCGROUPED_STATE']").val()), "2");
    a.equal(await askState(page), "Grouped active 2 [closed,closed,open]; free [open,closed,open]");
    a.deepEqual(await Promise.all(["TABADDRESS", "TABORDERS", "TABNOTES"].map((id) => open(page, id))), [false, false, true]);
  });
}
