// The Select menu page of the showcase: a menu bound to orders.status (Edit, choose, Post writes the
// session's database); a grouped menu of products whose items are not in group order: the entry the user
// chooses is the item the server answers; Open, choosing by value, adding an option (its text shown as
// text), disabling a group and a new caption sent in callbacks act on the widget; a click on the menu's
// button reaches the server through its DOM events; a posted index that is not a number changes nothing.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function labelIs(page, id, text) {
  await idle(page);
  await page.waitForFunction(([i, s]) => document.getElementById(i).textContent === s, [id, text]);
}

const entries = (page, id) => page.evaluate((i) => $(`#${i}-menu li.ui-selectmenu-item`).map(function () { return $(this).text(); }).get(), id);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/selectmenu"));
  a.equal(await page.title(), "Select menu");
  await page.waitForSelector("#SMPRODUCT_JQ-button");
  await page.waitForSelector("#SMSTATUS_JQ-button");
  await idle(page);

  // Drawn: the SELECTs hidden behind their buttons, groups as headings, an icon and a price per product.
  const look = await page.evaluate(() => ({
    hidden: $("#SMPRODUCT_JQ").is(":hidden") && $("#SMSTATUS_JQ").is(":hidden"),
    popup: $("#SMPRODUCT_JQ-button").hasClass("ui-selectmenu-popup"),
    dropdown: $("#SMSTATUS_JQ-button").hasClass("ui-selectmenu-dropdown"),
    groups: $("#SMPRODUCT_JQ-menu li.ui-selectmenu-group").length,
    items: $("#SMPRODUCT_JQ-menu li.ui-selectmenu-item").length,
    icons: $("#SMPRODUCT_JQ-menu .ui-selectmenu-item-icon").length,
    iconImage: /url\(/.test($("#SMPRODUCT_JQ-menu li").eq(1).find(".ui-selectmenu-item-icon").css("background-image")),
    prices: $("#SMPRODUCT_JQ option[data-price]").length,
    caption: $("#SMPRODUCT_JQ_LBL").text(),
    loading: $(".zqloading").length,
  }));
  a.deepEqual(look, { hidden: true, popup: true, dropdown: true, groups: 8, items: 16, icons: 16, iconImage: true,
    prices: 16, caption: "Product", loading: 0 });
  // The caption stands on its line above the button, both inside the control's box (42 px).
  const captionFit = () => page.evaluate(() => {
    const box = $("#SMPRODUCT")[0].getBoundingClientRect(), caption = $("#SMPRODUCT_JQ_LBL")[0].getBoundingClientRect();
    const button = $("#SMPRODUCT_JQ-button")[0].getBoundingClientRect();
    return { box: Math.round(box.height), below: button.top >= caption.bottom - 1,
      end: Math.round(button.bottom - box.bottom), start: Math.round(caption.top - box.top) };
  });
  a.deepEqual(await captionFit(), { box: 42, below: true, end: 0, start: 0 });

  // Items in product order are listed group after group: the second entry is the ninth product.
  const listed = await entries(page, "SMPRODUCT_JQ");
  const ninth = await page.evaluate(() => $("#SMPRODUCT_JQ option[value=9]").text());
  a.equal(listed[1], ninth);
  // Nothing chosen yet, though the button shows the first entry: choosing that entry reaches the server.
  await labelIs(page, "LBLCHOICE", "SelectedIndex=-1");
  a.equal(await page.textContent("#SMPRODUCT_JQ-button .ui-selectmenu-status"), listed[0]);
  await page.click("#SMPRODUCT_JQ-button");
  await labelIs(page, "LBLCLICKS", "The menu's button was clicked 1 time(s)");
  await page.click("#SMPRODUCT_JQ-menu li.ui-selectmenu-item >> nth=0");
  await page.click("#BTNSHOW_JQ");
  await labelIs(page, "LBLCHOICE", `SelectedIndex=0 (${listed[0]})`);
  await page.click("#SMPRODUCT_JQ-button");
  await labelIs(page, "LBLCLICKS", "The menu's button was clicked 2 time(s)");
  await page.click("#SMPRODUCT_JQ-menu li.ui-selectmenu-item >> nth=1");
  a.equal(await page.textContent("#SMPRODUCT_JQ-button .ui-selectmenu-status"), ninth);
  await page.click("#BTNSHOW_JQ");
  await labelIs(page, "LBLCHOICE", `SelectedIndex=8 (${ninth})`);

  // A posted index that is not a number changes nothing.
  await page.evaluate(() => ZQSetHiddenInputVal("SMPRODUCT_JQ_INDEX", "x<b>\"'"));
  await page.click("#BTNSHOW_JQ");
  await labelIs(page, "LBLCHOICE", `SelectedIndex=8 (${ninth})`);

  // Actions of a callback: open, choose by value, add an option, disable a group, a new caption.
  await page.click("#BTNOPEN_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#SMPRODUCT_JQ-menu").is(":visible"));
  await page.keyboard.press("Escape");
  await page.click("#BTNSELECT_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#SMPRODUCT_JQ").val() === "5");
  a.equal(await page.textContent("#SMPRODUCT_JQ-button .ui-selectmenu-status"),
    await page.evaluate(() => $("#SMPRODUCT_JQ option[value=5]").text()));
  const added = "a\"b'c</script>";
  await page.click("#BTNADD_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#SMPRODUCT_JQ option[value=added]").length === 1);
  a.deepEqual(await page.evaluate(() => [$("#SMPRODUCT_JQ option[value=added]").text(),
    $("#SMPRODUCT_JQ-menu li.ui-selectmenu-item").last().text(), $("#SMPRODUCT_JQ-menu li script").length]), [added, added, 0]);
  await page.click("#BTNGROUP_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#SMPRODUCT_JQ optgroup").eq(1).prop("disabled"));
  a.equal(await page.evaluate(() => $("#SMPRODUCT_JQ-menu li.ui-selectmenu-item.ui-state-disabled").length), 2);
  await page.click("#BTNCAPTION_JQ");
  await labelIs(page, "SMPRODUCT_JQ_LBL", "Products \"all\" </script>");
  a.deepEqual(await captionFit(), { box: 42, below: true, end: 0, start: 0 }, "another caption, the same fit");

  // The status menu on the orders: Edit, choose another status, Post; the database holds it.
  a.match(await page.textContent("#LBLORDER"), /^order 1: stored status=\w+$/);
  const before = (await page.textContent("#LBLORDER")).replace(/^.*=/, "");
  a.equal(await page.evaluate(() => $("#SMSTATUS_JQ").val()), before);
  const target = before === "cancelled" ? "new" : "cancelled";
  await page.click("#BTNEDIT_JQ");
  await idle(page);
  await page.click("#SMSTATUS_JQ-button");
  await page.click(`#SMSTATUS_JQ-menu li.ui-selectmenu-item:has-text("${target}")`);
  await page.click("#BTNPOST_JQ");
  await labelIs(page, "LBLORDER", `order 1: stored status=${target}`);
  await page.click("#BTNNEXT_JQ");
  await idle(page);
  await page.waitForFunction(() => /^order 2:/.test(LBLORDER.textContent));
  a.equal(await page.evaluate(() => $("#SMSTATUS_JQ").val()), (await page.textContent("#LBLORDER")).replace(/^.*=/, ""));
}
