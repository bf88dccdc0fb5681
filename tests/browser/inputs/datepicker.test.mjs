// The Date picker page of the showcase: picking 31 December 2020 in the default picker (en-GB file loaded)
// reaches the server; the German picker shows German month names; weekends, the two holidays and the past
// cannot be picked; an inline pick reaches the server through its "_DAT" input; the Persian picker shows
// 1399/01/01 for 20 March 2020 and posts it back year first and, after a callback, day first; its popup
// shows solar months and a clicked solar day reaches the server as that day; the
// data-aware picker opens no calendar while read-only, a digit (not a letter) starts editing and a pick plus Post writes
// customers.since, while a text that is no date is refused on Post with its message and the stored date stays;
// a caption with quotes and "</script>" shows as text; every locale file answers; crafted posts are refused
// with their message (the date kept) or the conversion error, and the next action works.
import { refusals } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const CODES = ["af", "sq", "ar-DZ", "ar", "hy", "az", "eu", "bs", "bg", "ca", "zh-HK", "zh-CN", "zh-TW", "hr", "cs",
  "da", "nl-BE", "nl", "en-AU", "en-NZ", "en-GB", "eo", "et", "fo", "fa", "fi", "fr", "fr-CH", "gl", "de", "el", "he",
  "hi", "hu", "is", "id", "it", "ja", "kk", "km", "ko", "lv", "lt", "lb", "mk", "ml", "ms", "no", "pl", "pt", "pt-BR",
  "rm", "ro", "ru", "sr", "sk", "sl", "es", "sv", "ta", "th", "tj", "tr", "uk", "vi", "cy-GB", "ge"];

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function shown(page, re) {
  await page.click("#BTNSHOW_JQ");
  await idle(page);
  await page.waitForFunction((s) => new RegExp(s).test(document.getElementById("LBLSHOWN").textContent), re);
  return page.textContent("#LBLSHOWN");
}

const calendarOpen = (page) => page.evaluate(() => $("#ui-datepicker-div").is(":visible"));

async function closeCalendar(page) {
  await page.evaluate(() => $.datepicker._hideDatepicker());
  await page.waitForFunction(() => !$("#ui-datepicker-div").is(":visible"));
}

async function pickDay(page, container, day) {
  await page.click(`${container} td[data-handler="selectDay"] a >> text="${day}"`);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/datepicker"));
  a.equal(await page.title(), "Date picker");
  await page.waitForSelector("#DPDEFAULT_JQ.hasDatepicker");
  await idle(page);

  // The default picker: the en-GB locale file is loaded, the caption is its label, 31 December 2020 is picked.
  a.ok(await page.evaluate(() => !!$.datepicker.regional["en-GB"]));
  a.equal(await page.textContent("#DPDEFAULT_LBL"), "Day:");
  a.equal(await page.inputValue("#DPDEFAULT_JQ"), "12/01/2020");
  await page.click("#DPDEFAULT_JQ");
  await page.waitForFunction(() => $("#ui-datepicker-div").is(":visible"));
  a.match(await page.textContent("#ui-datepicker-div .ui-datepicker-title"), /^December\s2020$/);
  await pickDay(page, "#ui-datepicker-div", "31");
  a.equal(await page.inputValue("#DPDEFAULT_JQ"), "12/31/2020");
  a.match(await shown(page, "Default 2020-12-31"), /^Default 2020-12-31, /);

  // The German picker: German names, the server's dd.mm.yyyy as the widget's dd.mm.yy.
  a.equal(await page.inputValue("#DPGERMAN_JQ"), "15.03.2020");
  await page.click("#DPGERMAN_JQ");
  await page.waitForFunction(() => $("#ui-datepicker-div").is(":visible"));
  a.equal(await page.textContent("#ui-datepicker-div .ui-datepicker-month"), "März");
  await pickDay(page, "#ui-datepicker-div", "17");
  a.equal(await page.inputValue("#DPGERMAN_JQ"), "17.03.2020");
  a.match(await shown(page, "German 2020-03-17"), /German 2020-03-17/);

  // Disabled days: weekends, the two listed holidays and the days before today cannot be picked.
  a.ok(await page.evaluate(() => $("#DPDAYS .ui-datepicker-trigger").hasClass("zq-demo-trigger")));
  await page.click("#DPDAYS .ui-datepicker-trigger");
  await page.waitForFunction(() => $("#ui-datepicker-div").is(":visible"));
  const refused = await page.evaluate(() => {
    const year = new Date().getFullYear() + 1;
    const wrong = [];
    $("#ui-datepicker-div td").each(function () {
      const text = $(this).text();
      if (!/^\d+$/.test(text) || $(this).hasClass("ui-datepicker-other-month")) return;
      const day = +text, weekDay = new Date(year, 11, day).getDay();
      const expected = weekDay === 0 || weekDay === 6 || day === 24 || day === 31;
      if ($(this).hasClass("ui-datepicker-unselectable") !== expected) wrong.push(day);
    });
    return wrong;
  });
  a.deepEqual(refused, []);
  a.equal(await page.evaluate(() => $("#DPDAYS_JQ").datepicker("option", "beforeShowDay")(new Date(2020, 0, 1))[0]), false);
  const before = await page.inputValue("#DPDAYS_JQ");
  await page.evaluate(() => $("#ui-datepicker-div td.ui-datepicker-unselectable").filter((i, e) => $(e).text() === "24").click());
  a.equal(await page.inputValue("#DPDAYS_JQ"), before);
  await closeCalendar(page);

  // The inline picker: a pick reaches the server through "_DAT".
  a.ok(await page.evaluate(() => $("#DPINLINE_JQ .ui-datepicker-inline").length === 1));
  await pickDay(page, "#DPINLINE_JQ", "15");
  a.equal(await page.evaluate(() => $('input[name="DPINLINE_DAT"]').val()), "2021-06-15");
  a.match(await shown(page, "Inline 2021-06-15"), /Inline 2021-06-15/);

  // The Persian picker: the solar text, posted back year first, then (after a callback) day first.
  a.equal(await page.inputValue("#DPPERSIAN_JQ"), "1399/01/01");
  const postPersian = async (text, re) => {
    await page.evaluate((v) => $("#DPPERSIAN_JQ").val(v).trigger("change"), text);
    return shown(page, re);
  };
  a.match(await postPersian("1399/01/02", "Persian 2020-03-21"), /Persian 2020-03-21/);
  a.match(await postPersian("1399/01/01", "Persian 2020-03-20"), /Persian 2020-03-20/);

  // Its popup is solar: Farvardin 1399 (31 days, day 1 a Friday in a week from Saturday), the month before is
  // Esfand 1398 (29 days, no leap year); a clicked day is posted as that solar day and the server reads it.
  const solarMonth = () => page.evaluate(() => {
    const div = $("#ui-datepicker-div");
    const cells = div.find("tbody td").map(function () { return $(this).text().replace(/\u00a0/g, ""); }).get();
    return { title: $.trim(div.find(".ui-datepicker-month").text()) + " " + div.find(".ui-datepicker-year").text(),
      lead: cells.indexOf("1"), days: cells.filter((c) => c !== "").length,
      current: div.find("td.ui-datepicker-current-day").text() };
  });
  await page.click("#DPPERSIAN_JQ");
  await page.waitForFunction(() => $("#ui-datepicker-div").is(":visible"));
  a.deepEqual(await solarMonth(), { title: "فروردين 1399", lead: 6, days: 31, current: "1" });
  await page.click("#ui-datepicker-div .ui-datepicker-prev");
  a.deepEqual(await solarMonth(), { title: "اسفند 1398", lead: 5, days: 29, current: "" });
  await page.click("#ui-datepicker-div .ui-datepicker-next");
  await page.click("#ui-datepicker-div .ui-datepicker-next");
  a.deepEqual(await solarMonth(), { title: "ارديبهشت 1399", lead: 2, days: 31, current: "" });
  await pickDay(page, "#ui-datepicker-div", "12");
  a.equal(await page.inputValue("#DPPERSIAN_JQ"), "1399/02/12");
  a.match(await shown(page, "Persian 2020-05-01"), /Persian 2020-05-01/);
  a.match(await postPersian("1399/01/01", "Persian 2020-03-20"), /Persian 2020-03-20/);

  await page.click("#BTNDAYFIRST_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#DPPERSIAN_JQ").val() === "01/01/1399");
  a.match(await postPersian("02/01/1399", "Persian 2020-03-21"), /Persian 2020-03-21/);
  a.match(await postPersian("01/01/1399", "Persian 2020-03-20"), /Persian 2020-03-20/);
  // Day first: the popup writes the picked solar day in that order.
  await page.click("#DPPERSIAN_JQ");
  await page.waitForFunction(() => $("#ui-datepicker-div").is(":visible"));
  await pickDay(page, "#ui-datepicker-div", "29");
  a.equal(await page.inputValue("#DPPERSIAN_JQ"), "29/01/1399");
  a.match(await shown(page, "Persian 2020-04-17"), /Persian 2020-04-17/);
  a.match(await postPersian("01/01/1399", "Persian 2020-03-20"), /Persian 2020-03-20/);

  // The data-aware picker: read-only opens no calendar; a digit starts editing; a pick and Post write the field.
  a.ok(await page.evaluate(() => document.getElementById("DPSINCE_JQ").readOnly));
  const storedBefore = await page.textContent("#LBLSTORED");
  a.match(storedBefore, /^customer 1 \(.*\): stored since=\d{4}-\d\d-\d\d$/);
  a.equal(await page.inputValue("#DPSINCE_JQ"), storedBefore.replace(/^.*since=/, ""));
  await page.click("#DPSINCE_JQ");
  a.equal(await calendarOpen(page), false);
  // A letter does not start editing, a digit does.
  await page.keyboard.press("x");
  await idle(page);
  a.ok(await page.evaluate(() => document.getElementById("DPSINCE_JQ").readOnly));
  await page.keyboard.press("1");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("DPSINCE_JQ").readOnly);
  await page.click("#LBLSTORED");
  await page.click("#DPSINCE_JQ");
  await page.waitForFunction(() => $("#ui-datepicker-div").is(":visible"));
  await pickDay(page, "#ui-datepicker-div", "15");
  const picked = await page.inputValue("#DPSINCE_JQ");
  a.match(picked, /^\d{4}-\d\d-15$/);
  await page.click("#BTNPOST_JQ");
  await idle(page);
  await page.waitForFunction((v) => document.getElementById("LBLSTORED").textContent.endsWith("since=" + v), picked);
  a.ok(await page.evaluate(() => document.getElementById("DPSINCE_JQ").readOnly));

  // A text that is no date is refused on Post with its message: the Post does not run, the stored date stays.
  const refusal = await refusals(page);
  await page.click("#DPSINCE_JQ");
  await page.keyboard.press("2");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("DPSINCE_JQ").readOnly);
  await page.evaluate(() => $("#DPSINCE_JQ").val("2024-13-45").trigger("change"));
  a.equal(await refusal(() => page.click("#BTNPOST_JQ")), "'2024-13-45' is not a valid date");
  a.ok((await page.textContent("#LBLSTORED")).endsWith("since=" + picked), await page.textContent("#LBLSTORED"));

  // A caption set in a handler is text.
  await page.click("#BTNCAPTION_JQ");
  await idle(page);
  await page.waitForFunction(() => /when/.test(document.getElementById("DPDEFAULT_LBL").textContent));
  a.equal(await page.textContent("#DPDEFAULT_LBL"), 'Say "when" </script><b>');
  a.equal(await page.evaluate(() => document.querySelectorAll("#DPDEFAULT_LBL *").length), 0);

  // Every locale file of the table is there.
  const src = await page.evaluate(() => $('script[src*="datepicker-en-GB"]').attr("src"));
  a.ok(src, "the en-GB file is linked");
  const statuses = await page.evaluate(async ([base, codes]) => {
    const out = {};
    for (const c of codes) out[c] = (await fetch(base.replace("en-GB", c))).status;
    return out;
  }, [src, CODES]);
  a.deepEqual(Object.entries(statuses).filter(([, s]) => s !== 200), []);
  a.equal(await page.evaluate(async (base) => {
    const text = await (await fetch(base.replace("en-GB", "ge"))).text();
    return /datepicker\.regional\.ge = /.test(text);
  }, src), true);

  // Crafted posts: a text that is no date is refused with its message and the date stays; a Persian text
  // that is no solar date is the conversion error; the next action works.
  await page.evaluate(() => ZQSetHiddenInputVal("DPDEFAULT_JQ", "13/45/2020\"<script>"));
  a.equal(await refusal(() => page.click("#BTNSHOW_JQ")), "'13/45/2020\"<script>' is not a valid date");
  a.match(await shown(page, "Default 2020-12-31"), /^Default 2020-12-31, /);
  await page.evaluate(() => ZQSetHiddenInputVal("DPPERSIAN_JQ", "no/solar/date"));
  await refusal(() => page.click("#BTNSHOW_JQ"));
  await page.evaluate(() => ZQSetHiddenInputVal("DPDEFAULT_JQ", "01/02/2021"));
  a.match(await shown(page, "Default 2021-01-02"), /^Default 2021-01-02, .*Persian 2020-03-20/);

  a.deepEqual(errors, []);
}
