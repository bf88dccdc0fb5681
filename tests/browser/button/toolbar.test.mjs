// The Toolbar page of the showcase ("/toolbar"): a click on the "Format" push button opens its bar of
// Bootstrap-icon, jQuery UI icon and picture buttons (a product picture from the sample database); a
// bar button reaches its server handler by JQToolBarButtons.Items[k].OnClick and the bar hides after
// it; the server shows and hides the bar; a hint with quotes and a script end shows as text; a picture
// change shows the other picture; the second bar opens on a click into the edit it is attached to and
// closes on a click elsewhere.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const barShown = (page, id) => page.evaluate((i) => $("#" + i).is(":visible"), id);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/toolbar"));
  a.equal(await page.title(), "Toolbar");
  await page.waitForSelector("#TB1_JQ.ui-button");
  await idle(page);

  // The bar is made, hidden, with its four buttons moved into it.
  a.deepEqual(await page.evaluate(() => ({
    bar: $("#TB1_JQ_TOOLBAR .tool-item").map(function () { return this.id; }).get(),
    shown: $("#TB1_JQ_TOOLBAR").is(":visible"),
    bold: $("#TB1_0 i").attr("class"),
    ui: $("#TB1_2 i").attr("class"),
    picture: /^url\("data:image\/png;base64,/.test($("#TB1_3 i").css("background-image")),
    size: $("#TB1_3 i").attr("style").indexOf("width:16px;height:16px;") > 0,
    holder: $("#TB1_BUTTONS").is(":visible"),
  })), { bar: ["TB1_0", "TB1_1", "TB1_2", "TB1_3"], shown: false, bold: "bs-icon icon-bold",
    ui: "ui-icon ui-icon-trash", picture: true, size: true, holder: false });

  // A click on the push button opens the bar above it; Italic reaches its handler and the bar hides.
  await page.click("#TB1_JQ");
  await page.waitForSelector("#TB1_JQ_TOOLBAR", { state: "visible" });
  a.ok(await page.evaluate(() => $("#TB1_JQ_TOOLBAR").offset().top < $("#TB1_JQ").offset().top), "the bar opens above");
  await page.click("#TB1_1");
  await labelIs(page, "LBLCLICKED", "Clicked: TB1_1 Italic");
  await page.waitForSelector("#TB1_JQ_TOOLBAR", { state: "hidden" });

  // The server shows and hides the bar.
  await page.click("#BTNSHOW_JQ");
  await idle(page);
  await page.waitForSelector("#TB1_JQ_TOOLBAR", { state: "visible" });
  await page.click("#BTNHIDE_JQ");
  await idle(page);
  await page.waitForSelector("#TB1_JQ_TOOLBAR", { state: "hidden" });

  // A hint with quotes and a script end becomes the title as it stands.
  await page.click("#BTNHINT_JQ");
  await idle(page);
  a.equal(await page.getAttribute("#TB1_0", "title"), "Bold \"strong\" </script>");

  // Another product's picture shows on the picture button.
  const before = await page.evaluate(() => $("#TB1_3 i").css("background-image"));
  await page.click("#BTNPICTURE_JQ");
  await idle(page);
  await page.waitForFunction((b) => $("#TB1_3 i").css("background-image") !== b, before);
  a.ok(/^url\("data:image\/png;base64,/.test(await page.evaluate(() => $("#TB1_3 i").css("background-image"))));

  // The picture button reaches its handler too, from a bar the server opened.
  await page.click("#BTNSHOW_JQ");
  await page.waitForSelector("#TB1_JQ_TOOLBAR", { state: "visible" });
  await page.click("#TB1_3");
  await labelIs(page, "LBLCLICKED", "Clicked: TB1_3 Product");
  await page.waitForSelector("#TB1_JQ_TOOLBAR", { state: "hidden" });

  // The second bar belongs to the edit: it opens below it on a click and closes on a click elsewhere.
  const editId = await page.evaluate(() => $("[id^=EDTNOTE]").filter("input").attr("id"));
  await page.click("#" + editId);
  await page.waitForSelector("#" + editId + "_TOOLBAR", { state: "visible" });
  a.ok(await page.evaluate((e) => $("#" + e + "_TOOLBAR").offset().top > $("#" + e).offset().top, editId), "below the edit");
  a.equal(await page.evaluate(() => $("#TB2_0").hasClass("ui-state-default")), true);
  await page.click("#TB2_0");
  await labelIs(page, "LBLCLICKED", "Clicked: TB2_0 Copy");
  a.equal(await barShown(page, editId + "_TOOLBAR"), true);
  await page.click("#LBLCLICKED");
  await page.waitForSelector("#" + editId + "_TOOLBAR", { state: "hidden" });
}
