// The Date-time picker page of the showcase: 31 Dec 2020 and 10:30 picked in the calendar and on the sliders
// reach the server; the German picker has German time labels, also after its value was set in a handler and
// the page was opened again; the time-only picker shows no calendar and keeps its day; the slider buttons
// step the hour; the Persian picker shows "1399/01/01 10:30" and posts it back unchanged into its holiday
// row, and its solar popup posts a clicked solar day; the picker on orders.shipped, read-only until a digit is typed, writes the row on Post,
// and a text that is no date and time is refused on Post with its message, the row kept; crafted texts are refused with their message and
// change nothing, and the next pick works; midnight shows its time, also after a reload.
import { idle, labelMatches, refusals } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const value = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);
const popup = "#ui-datepicker-div";

async function open(page, input) {
  await page.click("#" + input);
  await page.waitForSelector(popup, { state: "visible" });
}

async function close(page) {
  await page.click(popup + " button.ui-datepicker-close");
  await page.waitForSelector(popup, { state: "hidden" });
  await idle(page);
}

/** Moves a slider of the open popup ("hour", "minute") to `to` with the keyboard, as a user can. */
async function slide(page, unit, to) {
  await page.focus(`${popup} .ui_tpicker_${unit}_slider .ui-slider-handle`);
  await page.keyboard.press("Home");
  for (let i = 0; i < to; ++i) await page.keyboard.press("ArrowRight");
}

async function read(page) {
  await page.click("#BTNREAD_JQ");
  return labelMatches(page, "LBLVALUE", "^default=");
}

const label = (page, unit) => page.textContent(`${popup} .ui_tpicker_${unit}_label`);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog " + d.message()); d.dismiss(); });
  const scripts = [];
  page.on("request", (r) => { if (r.url().includes("timepicker")) scripts.push(r.url()); });
  await page.goto(t.url("/datetimepicker"));
  a.equal(await page.title(), "Date-time picker");
  await idle(page);
  a.equal(await value(page, "DTPDEFAULT_JQ"), "12/01/2020 08:00");
  a.equal(await value(page, "DTPGERMAN_JQ"), "15.03.2021 14:45");
  a.equal(await value(page, "DTPTIME_JQ"), "09:15");
  a.equal(await value(page, "DTPPERSIAN_JQ"), "1399/01/01 10:30");
  a.ok(scripts.some((u) => /\/timepicker\/jquery-ui-timepicker-addon(\.min)?\.js/.test(u)), scripts.join(" "));
  a.ok(scripts.some((u) => /\/timepicker\/i18n\/jquery-ui-timepicker-de\.js/.test(u)), scripts.join(" "));
  a.ok(scripts.some((u) => /\/timepicker\/jquery-ui-sliderAccess(\.min)?\.js/.test(u)), scripts.join(" "));
  a.ok(scripts.some((u) => /\/css\/timepicker\/jquery-ui-timepicker-addon\.css/.test(u)), scripts.join(" "));

  // 31 Dec 2020 in the calendar, 10:30 on the sliders: the server gets that value.
  await open(page, "DTPDEFAULT_JQ");
  a.equal(await label(page, "hour"), "Hour");
  await page.click(`${popup} td[data-month="11"][data-year="2020"] a:text-is("31")`);
  await slide(page, "hour", 10);
  await slide(page, "minute", 30);
  a.equal(await value(page, "DTPDEFAULT_JQ"), "12/31/2020 10:30");
  await close(page);
  a.match(await read(page), /^default=2020-12-31 10:30 german=2021-03-15 14:45 /);

  // German texts, beside the English ones of the default picker.
  await open(page, "DTPGERMAN_JQ");
  a.equal(await label(page, "hour"), "Stunde");
  a.equal(await label(page, "time"), "Zeit");
  await page.keyboard.press("Escape");
  await page.waitForSelector(popup, { state: "hidden" });
  // A value set in a handler reaches the input; the page opened again stays German.
  await page.click("#BTNGERMANSET_JQ");
  await page.waitForFunction(() => document.getElementById("DTPGERMAN_JQ").value === "02.01.2022 03:04");
  a.match(await read(page), / german=2022-01-02 03:04 /);
  await page.reload();
  await idle(page);
  a.equal(await value(page, "DTPGERMAN_JQ"), "02.01.2022 03:04");
  await open(page, "DTPGERMAN_JQ");
  a.equal(await label(page, "hour"), "Stunde");
  await page.keyboard.press("Escape");
  await page.waitForSelector(popup, { state: "hidden" });

  // The time-only picker: no calendar; the time chosen keeps the value's day.
  await open(page, "DTPTIME_JQ");
  a.ok(!(await page.isVisible(`${popup} .ui-datepicker-calendar`)));
  a.ok(!(await page.isVisible(`${popup} .ui-datepicker-header`)));
  a.ok(await page.isVisible(`${popup} .ui_tpicker_hour_slider`));
  await slide(page, "hour", 17);
  a.equal(await value(page, "DTPTIME_JQ"), "17:15");
  await close(page);
  a.match(await read(page), / time=2021-01-01 17:15 /);

  // The slider buttons step the hour.
  await open(page, "DTPSLIDER_JQ");
  const plus = `${popup} .ui_tpicker_hour .ui-slider-access button:nth-child(2)`;
  await page.click(plus);
  await page.click(plus);
  a.equal(await value(page, "DTPSLIDER_JQ"), "06/01/2021 14:00");
  await close(page);
  a.match(await read(page), / slider=2021-06-01 14:00 /);

  // The Persian picker posts back the solar text it shows, and its row keeps the value.
  a.match(await labelMatches(page, "LBLSTORED", "Nowruz"), /Nowruz: stored at=2020-03-20 10:30:00 \(browsing\)$/);
  await page.click("#BTNEDITNOWRUZ_JQ");
  await labelMatches(page, "LBLSTORED", "Nowruz: .*\\(editing\\)$");
  await page.evaluate(() => $("#DTPPERSIAN_JQ").trigger("change"));
  await page.click("#BTNPOST_JQ");
  a.match(await labelMatches(page, "LBLSTORED", "Nowruz: .*\\(browsing\\)$"), /Nowruz: stored at=2020-03-20 10:30:00 /);
  a.match(await read(page), / persian=2020-03-20 10:30 /);

  // Its popup is solar (Farvardin 1399); a clicked day is posted as that solar day with the time kept, and
  // Post writes it.
  await page.click("#BTNEDITNOWRUZ_JQ");
  await labelMatches(page, "LBLSTORED", "Nowruz: .*\\(editing\\)$");
  await open(page, "DTPPERSIAN_JQ");
  a.equal(await page.evaluate((p) => $.trim($(p + " .ui-datepicker-title").text()), popup), "فروردين\u00a01399");
  await page.click(`${popup} td[data-handler="selectDay"] a:text-is("13")`);
  await close(page);
  a.equal(await value(page, "DTPPERSIAN_JQ"), "1399/01/13 10:30");
  await page.click("#BTNPOST_JQ");
  a.match(await labelMatches(page, "LBLSTORED", "Nowruz: .*\\(browsing\\)$"), /Nowruz: stored at=2020-04-01 10:30:00 /);
  a.match(await read(page), / persian=2020-04-01 10:30 /);

  // orders.shipped: read-only while browsing; a digit starts editing; a new day is written on Post.
  a.ok(await page.evaluate(() => document.getElementById("DTPSHIPPED_JQ").readOnly));
  await page.click("#DTPSHIPPED_JQ");
  a.ok(!(await page.isVisible(popup)));
  const shown = await value(page, "DTPSHIPPED_JQ");
  await page.keyboard.press("7");
  await page.waitForFunction(() => !document.getElementById("DTPSHIPPED_JQ").readOnly);
  // The key that started editing is in the field; the text goes back to the stored one before the day is picked.
  await page.waitForFunction((b) => document.getElementById("DTPSHIPPED_JQ").value.length === b.length + 1, shown);
  const sevens = (text) => text.split("7").length - 1;
  a.equal(sevens(await value(page, "DTPSHIPPED_JQ")), sevens(shown) + 1);
  await page.evaluate((b) => { document.getElementById("DTPSHIPPED_JQ").value = b; }, shown);
  const [, mm, , yyyy, time] = shown.match(/^(\d\d)\/(\d\d)\/(\d{4}) (\d\d:\d\d)$/);
  await page.evaluate(() => document.getElementById("DTPSHIPPED_JQ").blur());
  await open(page, "DTPSHIPPED_JQ");
  await page.click(`${popup} td[data-month="${Number(mm) - 1}"][data-year="${yyyy}"] a:text-is("20")`);
  await close(page);
  a.equal(await value(page, "DTPSHIPPED_JQ"), `${mm}/20/${yyyy} ${time}`);
  await page.click("#BTNPOST_JQ");
  a.match(await labelMatches(page, "LBLSTORED", "^order .*\\(browsing\\);"),
    new RegExp(`^order \\d+: stored shipped=${yyyy}-${mm}-20 ${time}:00 \\(browsing\\);`));

  // A text that is no date and time is refused on Post with its message: the Post does not run, the row stays.
  const refusal = await refusals(page);
  const storedRow = await page.textContent("#LBLSTORED");
  await page.click("#DTPSHIPPED_JQ");
  await page.keyboard.press("7");
  await page.waitForFunction(() => !document.getElementById("DTPSHIPPED_JQ").readOnly);
  await page.evaluate(() => document.getElementById("DTPSHIPPED_JQ").blur());
  await idle(page);
  await page.evaluate(() => $("#DTPSHIPPED_JQ").val("13/45/2024 11:00").trigger("change"));
  a.equal(await refusal(() => page.click("#BTNPOST_JQ")), "'13/45/2024 11:00' is not a valid date and time");
  a.equal(await page.textContent("#LBLSTORED"), storedRow);
  a.match(await read(page), new RegExp(` shipped=${yyyy}-${mm}-20 ${time}$`));

  // Crafted texts are refused with their message and the value stays; the markup stays text; the next pick works.
  for (const crafted of ["garbage", "12/31/2020 25:00", "<img src=x onerror=alert(1)>"]) {
    await page.evaluate((v) => $("#DTPDEFAULT_JQ").val(v).trigger("change"), crafted);
    a.equal(await refusal(() => page.click("#BTNREAD_JQ")), `'${crafted}' is not a valid date and time`);
    a.match(await read(page), /^default=2020-12-31 10:30 /, crafted);
  }
  await open(page, "DTPDEFAULT_JQ");
  await page.click(`${popup} button.ui-datepicker-current`);
  await close(page);
  a.doesNotMatch(await read(page), /^default=2020-12-31 10:30 /);

  // Midnight shows its time, also on the page opened again.
  await page.evaluate(() => $("#DTPDEFAULT_JQ").val("12/31/2021 00:00").trigger("change"));
  a.match(await read(page), /^default=2021-12-31 00:00 /);
  await page.reload();
  await idle(page);
  a.equal(await value(page, "DTPDEFAULT_JQ"), "12/31/2021 00:00");

  a.deepEqual(errors, []);
}
