// The wheel picker page of the showcase, bare as a phone opens it ("/phone/m-wheels"): the inline
// date-time wheels show without a tap; tapping the date input opens the wheels, a swipe and a tap
// turn them and "Set" fills the input and the server's value; "Save" stores the date in the
// database; "Today" moves the wheels and the text from the server; the 24-hour time picker shows
// its leading zeros; each wheel is a list box of options named by its label (the AM/PM wheel, whose
// label is blank, by its entries); a text that is no date is kept, not stored, and breaks nothing.
import { idle } from "../callbacks.mjs";
import { cutWheels } from "./wheels.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

// The chosen text of each wheel of a picker box.
const chosen = (page, box) => page.evaluate((b) => $(b).find(".dwwc").map(function () {
  return $(this).find(".dw-sel").text();
}).get(), box);
const posted = (page) => page.evaluate(() => $("#POSTED_TEXT").text());
const pad = (n) => String(n).padStart(2, "0");

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  await t.step("the inline wheels show without a tap", async () => {
    await page.goto(t.url("/phone/m-wheels"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await page.waitForSelector("#MSINLINE .dw-inline");
    a.equal(await page.isVisible("#MSINLINE .dw-inline"), true);
    a.deepEqual(await chosen(page, "#MSINLINE .dw-inline"), ["12", "24", "2014", "06", "30", "PM"]);
    // All six wheels, AM/PM the last, within the phone's width.
    a.deepEqual(await cutWheels(page, "#MSINLINE .dw-inline"), []);
    a.equal(await page.locator(".dw-modal").count(), 0);
    const shipped = await page.inputValue("#MSSHIPPED_JQM");
    a.match(shipped, /^\d{4}-\d\d-\d\d$/);
    a.equal(await posted(page), `Server holds: date ${shipped}, time 08:05, date and time 12/24/2014 06:30 PM`);
  });

  await t.step("each wheel is a named list box of its entries", async () => {
    const wheels = await page.evaluate(() => $("#MSINLINE .dww").map(function () {
      return {
        role: this.getAttribute("role"), name: this.getAttribute("aria-label"),
        holder: $(this).children("ul").attr("role"),
        options: $(this).find("ul > li").filter("[role=option]").length === $(this).find("ul > li").length,
      };
    }).get());
    a.deepEqual(wheels, ["Month", "Day", "Year", "Hours", "Minutes", "AM/PM"].map((name) =>
      ({ role: "listbox", name, holder: "presentation", options: true })));
  });

  await t.step("a turn of the inline wheels reaches the server", async () => {
    await page.click("#MSINLINE .dwwc[data-wheel='4'] .dw-li[data-val='45']");
    await idle(page);
    a.equal(await page.inputValue("#MSINLINE_JQM"), "12/24/2014 06:45 PM");
    await page.waitForFunction(() => $("#POSTED_TEXT").text().endsWith("date and time 12/24/2014 06:45 PM"));
  });

  let picked;
  await t.step("tap, swipe, tap and Set fill the input and the server's value", async () => {
    const before = await page.inputValue("#MSSHIPPED_JQM");
    await page.tap("#MSSHIPPED_JQM");
    await page.waitForSelector(".dw-modal");
    const [year, month] = before.split("-").map(Number);
    a.deepEqual(await chosen(page, ".dw-modal"), before.split("-"));
    // A swipe of one row up on the month wheel: the next month.
    const box = await page.locator(".dw-modal .dwwc[data-wheel='1'] .dww").boundingBox();
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x, y - 42, { steps: 4 });
    await page.mouse.up();
    const nextMonth = month === 12 ? 12 : month + 1;
    a.equal((await chosen(page, ".dw-modal"))[1], pad(nextMonth));
    // A tap on a day.
    await page.tap(".dw-modal .dwwc[data-wheel='2'] .dw-li[data-val='15']");
    picked = `${year}-${pad(nextMonth)}-15`;
    a.equal(await page.textContent(".dw-modal .dwv"), picked);
    await page.tap(".dw-modal .dwb-s");
    await idle(page);
    a.equal(await page.locator(".dw-modal").count(), 0);
    a.equal(await page.inputValue("#MSSHIPPED_JQM"), picked);
    await page.waitForFunction((v) => $("#POSTED_TEXT").text().startsWith("Server holds: date " + v + ","), picked);
  });

  await t.step("Save stores the date", async () => {
    await page.tap("#BTNSAVE");
    await idle(page);
    await page.waitForFunction((v) => $("#STORED_TEXT").text() === "Stored: " + v, picked);
  });

  await t.step("Today moves the wheels and the text from the server", async () => {
    await page.tap("#BTNTODAY");
    await idle(page);
    const now = new Date();
    const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
    await page.waitForFunction((v) => $("#MSSHIPPED_JQM").val() === v, today);
    await page.waitForFunction((v) => $("#POSTED_TEXT").text().startsWith("Server holds: date " + v + ","), today);
    await page.tap("#MSSHIPPED_JQM");
    await page.waitForSelector(".dw-modal");
    a.deepEqual(await chosen(page, ".dw-modal"), today.split("-"));
    await page.tap(".dw-modal .dwb-c");
    a.equal(await page.locator(".dw-modal").count(), 0);
  });

  await t.step("the 24-hour time with leading zeros", async () => {
    await page.tap("#MSTIME_JQM");
    await page.waitForSelector(".dw-modal");
    a.deepEqual(await chosen(page, ".dw-modal"), ["08", "05"]);
    await page.tap(".dw-modal .dwwc[data-wheel='0'] .dw-li[data-val='21']");
    await page.tap(".dw-modal .dwb-s");
    await idle(page);
    a.equal(await page.inputValue("#MSTIME_JQM"), "21:05");
    await page.waitForFunction(() => $("#POSTED_TEXT").text().indexOf("time 21:05,") > 0);
  });

  await t.step("a text that is no date is kept and not stored", async () => {
    const stored = await page.textContent("#STORED_TEXT");
    await page.evaluate(() => $("#MSSHIPPED_JQM").val("31/31/2014\");alert(1);//").trigger("change"));
    await page.tap("#BTNSAVE");
    await idle(page);
    await page.waitForFunction(() => $("#STORED_TEXT").text().startsWith("Not saved"));
    a.equal(await page.textContent("#STORED_TEXT"), "Not saved: \"31/31/2014\");alert(1);//\" is not a date");
    a.equal(await page.inputValue("#MSSHIPPED_JQM"), "31/31/2014\");alert(1);//");
    a.notEqual(stored, await page.textContent("#STORED_TEXT"));
    // The page still answers.
    await page.tap("#BTNTODAY");
    await idle(page);
    await page.waitForFunction(() => /^\d{4}-\d\d-\d\d$/.test($("#MSSHIPPED_JQM").val()));
  });
  a.deepEqual(errors, []);
}
