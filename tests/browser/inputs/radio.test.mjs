// The Radio page of the showcase: radio buttons Ex of the group "size" (a click in the group unchecks the
// others, and the server holds each state) and one alone; the radio group Ex of the product categories in
// two columns with a picture each, bound to the category of the session's rows; a chosen item reaches the
// server with the next callback; the items and their pictures take clicks only while the row is edited (the
// link's own setting: a picture of an item enabled by a callback takes clicks at once, and none once the row
// is posted); a click on a picture checks its item and runs that picture's own handler
// (its event path names the item); Post writes the category into the session's database; a callback that
// chooses no category leaves no button checked and renames the first item (quotes and "</script>" shown as
// text); a posted value no item has is answered with no choice; the record buttons move the choice.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { idle } from "../callbacks.mjs";

// The server's cache folder is the test's own: the shared picture cache must hold no file made for one
// session (a page's pictures are named after its form, which has its name before its pictures are made).
const CACHE = fs.mkdtempSync(path.join(os.tmpdir(), "zq-radio-cache-"));
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet", "--cache-dir", CACHE] };
// Removed when the run ends: the page may still fetch a picture after the last step.
process.on("exit", () => fs.rmSync(CACHE, { recursive: true, force: true }));

function sessionPictures() {
  return fs.readdirSync(path.join(CACHE, "imgcache")).filter((f) => f.startsWith("INSTANCE"));
}

async function labelIs(page, id, text) {
  await idle(page);
  await page.waitForFunction(([i, s]) => document.getElementById(i).textContent === s, [id, text]);
}

const checked = (page, id) => page.evaluate((i) => document.getElementById(i).checked, id);
const checkedItems = (page) => page.evaluate(() => $("#RGCATEGORY :radio:checked").map(function () { return this.id; }).get());

export default async function (page, t) {
  const a = t.assert;
  const posts = [];
  page.on("request", (r) => {
    if (r.method() === "POST") posts.push(decodeURIComponent(r.url() + " " + (r.postData() || "")));
  });
  await page.goto(t.url("/radio"));
  a.equal(await page.title(), "Radio");
  await page.waitForSelector("#RGCATEGORY_JQ_7.ui-checkbox-input");
  await page.waitForSelector("#RBGIFT_JQ.ui-checkbox-input");
  await idle(page);
  await page.waitForFunction(() => $("#RGCATEGORY img").filter(function () { return this.complete && this.naturalWidth > 0; }).length === 8);

  // Drawn: four radio buttons (three share the NAME "size"), eight items in two columns with a picture each.
  const look = await page.evaluate(() => ({
    radios: $("#RBSMALL_JQ, #RBMEDIUM_JQ, #RBLARGE_JQ, #RBGIFT_JQ").parent(".ui-checkbox.ui-radio").length,
    names: $("#RBSMALL_JQ, #RBMEDIUM_JQ, #RBLARGE_JQ, #RBGIFT_JQ").map(function () { return this.name; }).get(),
    items: $("#RGCATEGORY :radio").parent(".ui-radio").length,
    columns: $("#RGCATEGORY > div").map(function () { return $(this).find(":radio").length; }).get(),
    captions: $("#RGCATEGORY label").map(function () { return $(this).text(); }).get(),
    pictures: $("#RGCATEGORY img[data-inputelement]").length,
    loading: $(".zqloading").length,
  }));
  a.deepEqual(look, {
    radios: 4, names: ["size", "size", "size", ""], items: 8, columns: [4, 4],
    captions: ["Beverages", "Condiments", "Confections", "Dairy", "Grains", "Meat", "Produce", "Seafood"],
    pictures: 8, loading: 0,
  });
  a.ok(await checked(page, "RBMEDIUM_JQ"));

  // The group "size": a click checks one and unchecks the others, in the browser and on the server.
  await page.click("#RBSMALL_JQ");
  await labelIs(page, "LBLSIZE", "size: Small=true Medium=false Large=false; alone: Gift wrap=false");
  await page.click("label[for=RBLARGE_JQ]");
  await labelIs(page, "LBLSIZE", "size: Small=false Medium=false Large=true; alone: Gift wrap=false");
  a.deepEqual(await page.evaluate(() => [RBSMALL_JQ.checked, RBMEDIUM_JQ.checked, RBLARGE_JQ.checked]), [false, false, true]);
  await page.click("#RBGIFT_JQ");
  await labelIs(page, "LBLSIZE", "size: Small=false Medium=false Large=true; alone: Gift wrap=true");

  // The group shows the first product's category.
  a.match(await page.textContent("#LBLPRODUCT"), /^product 1 .+: stored category=Beverages$/);
  a.equal(await page.textContent("#LBLCHOICE"), "ItemIndex=0 (Beverages)");
  a.deepEqual(await checkedItems(page), ["RGCATEGORY_JQ_0"]);

  // While browsing, the items are disabled: a picture takes no click and shows no hand.
  const pictureTakesClicks = () => page.evaluate(() => {
    const img = document.getElementById("RGCATEGORY_JQ_2_IMG");
    return [!!img.getAttribute("onclick"), getComputedStyle(img).cursor];
  });
  a.deepEqual(await pictureTakesClicks(), [false, "auto"]);
  await page.click("#RGCATEGORY_JQ_2_IMG");
  await idle(page);
  a.equal(await page.textContent("#LBLPICTURE"), "No picture clicked yet");
  a.deepEqual(await checkedItems(page), ["RGCATEGORY_JQ_0"]);

  // Edit the row; a chosen item reaches the server with the next callback.
  await page.click("#BTNEDIT_JQ");
  await idle(page);
  a.deepEqual(await pictureTakesClicks(), [true, "pointer"]);
  await page.click("#RGCATEGORY_JQ_1");
  await page.click("#BTNSHOW_JQ");
  await labelIs(page, "LBLCHOICE", "ItemIndex=1 (Condiments)");

  // A picture: its click checks its item and runs its own handler, reached by the item's path.
  await page.click("#RGCATEGORY_JQ_2_IMG");
  await labelIs(page, "LBLPICTURE", "Picture of Confections clicked");
  a.equal(await page.textContent("#LBLCHOICE"), "ItemIndex=2 (Confections)");
  a.deepEqual(await checkedItems(page), ["RGCATEGORY_JQ_2"]);
  a.ok(posts.some((p) => p.includes("ajaxevent=Items.Items[2].PictureOptions.OnClick")));

  // Post writes the chosen category into the session's database.
  await page.click("#BTNPOST_JQ");
  await labelIs(page, "LBLPRODUCT", (await page.textContent("#LBLPRODUCT")).replace(/=\w+$/, "=Confections"));

  // Browsing again: the pictures take no click.
  a.deepEqual(await pictureTakesClicks(), [false, "auto"]);
  const postsBefore = posts.length;
  await page.click("#RGCATEGORY_JQ_5_IMG");
  await idle(page);
  a.equal(posts.length, postsBefore);
  a.deepEqual(await checkedItems(page), ["RGCATEGORY_JQ_2"]);

  // No choice during a callback: no button stays checked; the renamed caption is text.
  const renamed = "Beverages \"cold\" </script>";
  await page.click("#BTNNONE_JQ");
  await labelIs(page, "LBLCHOICE", "ItemIndex=-1");
  a.deepEqual(await checkedItems(page), []);
  a.deepEqual(await page.evaluate(() => [$("label[for=RGCATEGORY_JQ_0]").text(), $("label[for=RGCATEGORY_JQ_0]").children().length]),
    [renamed, 0]);

  // A posted value no item has: no choice, and nothing breaks.
  await page.evaluate(() => ZQSetHiddenInputVal("RGCATEGORY_JQ_DATA", "<b>Nothing</b>\"'"));
  await page.click("#BTNSHOW_JQ");
  await labelIs(page, "LBLCHOICE", "ItemIndex=-1");

  // The record buttons move the choice with the row.
  await page.click("#BTNNEXT_JQ");
  await idle(page);
  await page.waitForFunction(() => /^product 2 /.test(LBLPRODUCT.textContent));
  a.equal(await page.textContent("#LBLCHOICE"), "ItemIndex=1 (Condiments)");
  await page.waitForFunction(() => RGCATEGORY_JQ_1.checked);
  a.deepEqual(await checkedItems(page), ["RGCATEGORY_JQ_1"]);

  // The category pictures, made while the page's form is built, are in the shared cache under the form's name.
  a.deepEqual(sessionPictures(), []);
}
