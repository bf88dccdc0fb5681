// The 2.5 wheel picker page of the showcase, bare as a phone opens it ("/phone/m-wheels25"): the
// inline date wheels show without a tap; the German date-time wheels show German names and texts;
// a Christmas day cannot be chosen; "OK" posts the value and the server holds it; "Now" moves the
// wheels from the server; the bubble opens next to its input; a posted text that is no date and
// time is kept and not stored.
import { idle } from "../callbacks.mjs";
import { cutWheels } from "./wheels.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const chosen = (page, box) => page.evaluate((b) => $(b).find(".dwwc").map(function () {
  return $(this).find(".dw-sel").text();
}).get(), box);
const pad = (n) => String(n).padStart(2, "0");

// Turns a wheel with the arrow keys until `value` is chosen (as far as the wheel lets it).
async function keysTo(page, box, wheel, value) {
  const sel = `${box} .dwwc[data-wheel='${wheel}']`;
  const steps = await page.evaluate(([s, v]) => {
    const items = $(s).find(".dw-li");
    return items.index(items.filter(`[data-val='${v}']`)) - items.index(items.filter(".dw-sel"));
  }, [sel, String(value)]);
  await page.focus(`${sel} .dww`);
  for (let n = 0; n < Math.abs(steps); n++) await page.keyboard.press(steps > 0 ? "ArrowDown" : "ArrowUp");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  let year;

  await t.step("the inline date wheels show without a tap", async () => {
    await page.goto(t.url("/phone/m-wheels25"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await page.waitForSelector("#MS2INLINE .dw-inline");
    a.deepEqual(await chosen(page, "#MS2INLINE .dw-inline"), ["07", "04", "2014"]);
    const shipped = await page.inputValue("#MS2SHIPPED_JQM");
    a.match(shipped, /^\d{4}-\d\d-\d\d \d\d:\d\d$/);
    year = +shipped.slice(0, 4);
    a.equal(await page.textContent("#POSTED_TEXT"), `Server holds: shipped ${shipped}, time 09:30, date 07/04/2014`);
  });

  await t.step("German wheels; a Christmas day cannot be chosen; OK posts the value", async () => {
    await page.tap("#MS2SHIPPED_JQM");
    await page.waitForSelector(".dw-modal.dw-jqm");
    const texts = await page.evaluate(() => ({
      labels: $(".dw-modal .dwl").map(function () { return $(this).text(); }).get(),
      buttons: $(".dw-modal .dwb").map(function () { return $(this).text(); }).get(),
      december: $(".dw-modal .dwwc[data-wheel='1'] .dw-li[data-val='11']").text(),
    }));
    a.deepEqual(texts, { labels: ["Tag", "Monat", "Jahr", "Stunde", "Minuten"], buttons: ["OK", "Abbrechen", "Jetzt"],
      december: "Dezember" });
    // The five wheels within the dialog and the phone's width, "Dezember" too.
    a.deepEqual(await cutWheels(page, ".dw-modal"), []);
    await keysTo(page, ".dw-modal", 1, 11);
    await keysTo(page, ".dw-modal", 0, 23);
    a.deepEqual((await chosen(page, ".dw-modal")).slice(0, 3), ["23", "Dezember", String(year)]);
    // A tap on the 24th, the row below: the wheel goes on to the 27th.
    await page.tap(".dw-modal .dwwc[data-wheel='0'] .dw-li[data-val='24']");
    a.equal((await chosen(page, ".dw-modal"))[0], "27");
    await page.keyboard.press("ArrowUp");
    a.equal((await chosen(page, ".dw-modal"))[0], "27");
    await page.tap(".dw-modal .dwb-s");
    await idle(page);
    const value = await page.inputValue("#MS2SHIPPED_JQM");
    a.match(value, new RegExp(`^${year}-12-27 \\d\\d:\\d\\d$`));
    await page.waitForFunction((v) => $("#POSTED_TEXT").text().startsWith("Server holds: shipped " + v + ","), value);
    await page.tap("#BTNSAVE");
    await idle(page);
    await page.waitForFunction((v) => $("#STORED_TEXT").text() === "Stored: " + v, value);
  });

  await t.step("Now moves the wheels from the server", async () => {
    await page.tap("#BTNNOW");
    await idle(page);
    const now = new Date();
    // Christmas cannot be chosen: the wheels and the text stand on the 27th then.
    const day = now.getMonth() === 11 && [24, 25, 26].includes(now.getDate()) ? 27 : now.getDate();
    const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(day)}`;
    await page.waitForFunction((v) => $("#MS2SHIPPED_JQM").val().startsWith(v + " "), today);
    await page.tap("#MS2SHIPPED_JQM");
    await page.waitForSelector(".dw-modal");
    const wheels = await chosen(page, ".dw-modal");
    a.deepEqual([wheels[0], wheels[2]], [pad(day), String(now.getFullYear())]);
    await page.tap(".dw-modal .dwb-c");
  });

  await t.step("the bubble opens next to its input", async () => {
    await page.tap("#MS2BUBBLE_JQM");
    await page.waitForSelector(".dw-modal.dw-bubble");
    a.deepEqual(await chosen(page, ".dw-bubble"), ["09", "30"]);
    const [input, box] = await Promise.all([page.locator("#MS2BUBBLE_JQM").boundingBox(),
      page.locator(".dw-bubble").boundingBox()]);
    a.ok(box.y >= input.y + input.height && box.y <= input.y + input.height + 20, JSON.stringify({ input, box }));
    await keysTo(page, ".dw-bubble", 0, 14);
    await page.tap(".dw-bubble .dwb-s");
    await idle(page);
    a.equal(await page.inputValue("#MS2BUBBLE_JQM"), "14:30");
    await page.waitForFunction(() => $("#POSTED_TEXT").text().indexOf("time 14:30,") > 0);
  });

  await t.step("a posted text that is no date and time is kept and not stored", async () => {
    await page.evaluate(() => ZQSetHiddenInputVal("MS2SHIPPED_JQM_DATA", "31.31.x\");alert(1);//"));
    await page.tap("#BTNSAVE");
    await idle(page);
    await page.waitForFunction(() => $("#STORED_TEXT").text().startsWith("Not saved"));
    a.equal(await page.textContent("#STORED_TEXT"), "Not saved: \"31.31.x\");alert(1);//\" is not a date and time");
  });
  a.deepEqual(errors, []);
}
