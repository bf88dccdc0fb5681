// The Time picker page of the showcase: 14:05 chosen in the popup grid reaches the server; the 12-hour
// picker shows "02:05 PM" and the server reads it as 14:05; a pick in the always-visible grid reaches the
// server through its hidden input; the German and Hungarian language files load and each picker keeps
// its own texts; the read-only data-aware picker opens no popup, a digit typed into it starts editing and
// Post writes orders.shipped with its date kept, while "25:00" is refused on Post with its message and the row
// stays; crafted posts ("25:00", "abc") are refused with their message, the time kept, and the next action works;
// a time typed into the office-hours picker outside 08:00-18:00 is refused with its message, the time kept; the
// date-time picker beside them opens its own popup with the add-on's sliders, and a post carries the values of both.
// A text typed into a picker that is no time is refused once: the next answer shows the time the server kept in
// its place, a time typed into another picker goes through on the first click, and a time the server sets is
// not posted back with the next request.
import { idle, labelMatches, refusals } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const value = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);

/** Opens a popup picker and chooses an hour and a minute in its grid. */
async function choose(page, input, hour, minute) {
  await page.click("#" + input);
  await page.waitForSelector("#ui-timepicker-div", { state: "visible" });
  await page.click(`#ui-timepicker-div td.ui-timepicker-hour-cell[data-hour="${hour}"]`);
  await page.click(`#ui-timepicker-div td.ui-timepicker-minute-cell[data-minute="${minute}"]`);
  await page.waitForSelector("#ui-timepicker-div", { state: "hidden" });
}

async function read(page) {
  await page.click("#BTNREAD_JQ");
  return labelMatches(page, "LBLVALUE", "^24h=");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const scripts = [];
  page.on("request", (r) => { if (r.url().includes("timepicker")) scripts.push(r.url()); });
  await page.goto(t.url("/timepicker"));
  a.equal(await page.title(), "Time picker");
  await page.waitForSelector("#TPINLINE_JQ .ui-timepicker-inline");
  await idle(page);
  a.equal(await value(page, "TPDAY_JQ"), "14:30");
  a.equal(await value(page, "TPPERIOD_JQ"), "09:45 PM");
  a.equal(await page.textContent("#TPDAY_LBL"), "");
  a.ok(scripts.some((u) => /\/i18n\/jquery\.ui\.timepicker-de\.js/.test(u)), scripts.join(" "));
  a.ok(scripts.some((u) => /\/i18n\/jquery\.ui\.timepicker-hu\.js/.test(u)), scripts.join(" "));

  // "abc" typed into the 12-hour picker is refused once, with the page's own alert; 23:59 typed into the 24-hour
  // one then goes through on the first click, and the 12-hour picker shows the time the server kept.
  const alerts = [];
  page.on("dialog", (d) => { alerts.push(d.message()); d.accept(); });
  await page.evaluate(() => { window.IWOnCallbackError = undefined; });
  const changed = [];
  page.on("request", (r) => {
    if (r.method() === "POST") changed.push(new URLSearchParams(r.postData()).get("IW_Changed"));
  });
  const type = async (input, text) => {
    await page.click("#" + input);
    await page.keyboard.press("Control+A");
    await page.keyboard.type(text);
  };
  const clickRead = async () => {
    await page.click("#BTNREAD_JQ");
    await idle(page);
    return page.textContent("#LBLVALUE");
  };
  await type("TPPERIOD_JQ", "abc");
  a.deepEqual([await clickRead(), alerts], ["", ["Error: 'abc' is not a valid time"]]);
  await type("TPDAY_JQ", "23:59");
  a.match(await clickRead(), /^24h=23:59 12h=21:45 /);
  a.deepEqual([alerts.length, changed.at(-1), await value(page, "TPPERIOD_JQ")], [1, "TPDAY_JQ", "09:45 PM"]);
  // The answers set both pickers' times: the next request posts neither.
  a.match(await clickRead(), /^24h=23:59 12h=21:45 /);
  a.deepEqual([alerts.length, changed.at(-1)], [1, ""]);

  // 14:05 chosen in the 24-hour grid reaches the server.
  await choose(page, "TPDAY_JQ", 14, 5);
  a.equal(await value(page, "TPDAY_JQ"), "14:05");
  a.match(await read(page), /^24h=14:05 12h=21:45 /);

  // The 12-hour picker writes the period, and the server reads it back on the 24-hour clock.
  await choose(page, "TPPERIOD_JQ", 14, 5);
  a.equal(await value(page, "TPPERIOD_JQ"), "02:05 PM");
  a.match(await read(page), /^24h=14:05 12h=14:05 /);

  // The limits: hours 8 to 18 only, every 15 minutes.
  await page.click("#TPOFFICE_JQ");
  await page.waitForSelector("#ui-timepicker-div", { state: "visible" });
  a.deepEqual(await page.evaluate(() => [$("#ui-timepicker-div td.ui-timepicker-hour-cell").first().attr("data-hour"),
    $("#ui-timepicker-div td.ui-timepicker-hour-cell").last().attr("data-hour"),
    $("#ui-timepicker-div td.ui-timepicker-minute-cell").map(function () { return $(this).attr("data-minute"); }).get()
      .join(",")]), ["8", "18", "0,15,30,45"]);
  // English texts beside the German and Hungarian pickers.
  a.equal(await page.evaluate(() => $("#ui-timepicker-div .ui-timepicker-title").first().text()), "Hour");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#ui-timepicker-div", { state: "hidden" });

  // The German picker has German texts.
  await page.click("#TPGERMAN_JQ");
  await page.waitForSelector("#ui-timepicker-div", { state: "visible" });
  a.equal(await page.evaluate(() => $("#ui-timepicker-div .ui-timepicker-title").first().text()), "Stunde");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#ui-timepicker-div", { state: "hidden" });

  // A pick in the always-visible grid reaches the server through its hidden input.
  await page.click('#TPINLINE_JQ td.ui-timepicker-hour-cell[data-hour="17"]');
  await page.click('#TPINLINE_JQ td.ui-timepicker-minute-cell[data-minute="25"]');
  a.equal(await page.evaluate(() => $('input[name="TPINLINE_TIM"]').val()), "17:25");
  a.match(await read(page), / inline=17:25$/);

  // The data-aware picker: read-only while browsing, so no popup opens.
  a.match(await labelMatches(page, "LBLSTORED", "^order "), /^order \d+: stored shipped=\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \(browsing\)$/);
  const stored = (await page.textContent("#LBLSTORED")).match(/shipped=(\S+) /)[1];
  a.ok(await page.evaluate(() => document.getElementById("TPSHIPPED_JQ").readOnly));
  await page.click("#TPSHIPPED_JQ");
  a.ok(!(await page.isVisible("#ui-timepicker-div")));
  // A letter starts nothing; a digit starts editing and the input becomes writable.
  await page.keyboard.press("x");
  await idle(page);
  a.ok(await page.evaluate(() => document.getElementById("TPSHIPPED_JQ").readOnly));
  await page.keyboard.press("7");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("TPSHIPPED_JQ").readOnly);
  // The popup opens when the input gets the focus again.
  await page.evaluate(() => document.getElementById("TPSHIPPED_JQ").blur());
  await page.click("#TPSHIPPED_JQ");
  await page.waitForSelector("#ui-timepicker-div", { state: "visible" });
  await page.click('#ui-timepicker-div td.ui-timepicker-hour-cell[data-hour="23"]');
  await page.click('#ui-timepicker-div td.ui-timepicker-minute-cell[data-minute="50"]');
  await page.waitForSelector("#ui-timepicker-div", { state: "hidden" });
  await page.click("#BTNPOST_JQ");
  const posted = await labelMatches(page, "LBLSTORED", "browsing");
  a.equal(posted.match(/shipped=(\S+ \S+)/)[1], stored + " 23:50:00", posted);

  // "25:00" is refused on Post with its message: the Post does not run, the row stays.
  const refusal = await refusals(page);
  await page.click("#TPSHIPPED_JQ");
  await page.keyboard.press("7");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("TPSHIPPED_JQ").readOnly);
  await page.evaluate(() => { $("#TPSHIPPED_JQ").val("25:00"); AddChangedControl("TPSHIPPED_JQ"); });
  a.equal(await refusal(() => page.click("#BTNPOST_JQ")), "'25:00' is not a valid time");
  a.equal(await page.textContent("#LBLSTORED"), posted);

  // The date-time picker on the same page: both add-ons load, each opens its own popup, one post carries both.
  a.ok(scripts.some((u) => /\/timepicker\/jquery-ui-timepicker-addon(\.min)?\.js/.test(u)), scripts.join(" "));
  a.ok(await page.evaluate(() => typeof $.fn.qxtimepicker === "function" && $.qxtimepicker !== $.timepicker));
  await page.click("#TPDATETIME_JQ");
  await page.waitForSelector("#ui-datepicker-div .ui_tpicker_hour_slider", { state: "visible" });
  a.ok(!(await page.isVisible("#ui-timepicker-div")));
  await page.click('#ui-datepicker-div td[data-month="11"][data-year="2020"] a:text-is("24")');
  await page.focus("#ui-datepicker-div .ui_tpicker_hour_slider .ui-slider-handle");
  await page.keyboard.press("End");
  a.equal(await value(page, "TPDATETIME_JQ"), "12/24/2020 23:00");
  await page.click("#ui-datepicker-div button.ui-datepicker-close");
  await page.waitForSelector("#ui-datepicker-div", { state: "hidden" });
  await choose(page, "TPDAY_JQ", 6, 45);
  a.match(await read(page), /^24h=06:45 .* datetime=2020-12-24 23:00 inline=/);

  // Crafted posts are refused with their message and the time stays; the next action works.
  for (const crafted of ["25:00", "abc"]) {
    await page.evaluate((v) => { $("#TPDAY_JQ").val(v); AddChangedControl("TPDAY_JQ"); }, crafted);
    a.equal(await refusal(() => page.click("#BTNREAD_JQ")), `'${crafted}' is not a valid time`);
    a.match(await read(page), /^24h=06:45 /, crafted);
  }
  await choose(page, "TPDAY_JQ", 9, 30);
  a.match(await read(page), /^24h=09:30 /);

  // The office-hours picker refuses a time typed outside 08:00-18:00 with its message and keeps its time;
  // the limits themselves are taken.
  for (const [typed, office] of [["19:30", null], ["07:45", null], ["18:00", "18:00"], ["08:00", "08:00"]]) {
    await page.fill("#TPOFFICE_JQ", typed);
    await page.keyboard.press("Escape");
    if (office) {
      a.match(await read(page), new RegExp(` office=${office} `), typed);
    } else {
      a.equal(await refusal(() => page.click("#BTNREAD_JQ")), `'${typed}' is outside office hours (08:00 to 18:00)`);
      a.match(await read(page), / office=08:00 /, typed);
    }
  }

  a.deepEqual(errors, []);
}
