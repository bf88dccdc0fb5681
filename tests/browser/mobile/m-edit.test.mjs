// The mobile text input page of the showcase, bare as a phone opens it ("/phone/m-edit"): typed text
// with a quote, a "<" and a line break reaches the server as typed; a number typed with a comma is
// read as a number; a long word in the saved line breaks inside the screen; the flip switch posts its
// position and its change reaches the server; "Lock"
// disables the company in the callback, "Pick 5" sets the number and a text with "</script>" that shows as text; the inputs sit inside the page's
// submit form (no form of their own), so the controls after them still post and a full submit works.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const statusText = (page) => page.evaluate(() => $("#STATUS p").text());

async function tap(page, id) {
  await page.click(`#${id}_JQM`);
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  await t.step("the inputs are enhanced inside the submit form", async () => {
    await page.goto(t.url("/phone/m-edit"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.equal(await page.evaluate(() => $("#EDCOMPANY_JQM").closest(".ui-input-text").length), 1);
    a.equal(await page.evaluate(() => $("#EDNOTES_JQM").is("textarea")), true);
    a.equal(await page.evaluate(() => $("#FLIPACTIVE div.ui-slider-switch, #FLIPACTIVE .ui-flipswitch").length >= 1), true);
    // Every hidden input, the one of the switch after the inputs included, is in the submit form.
    const outside = await page.evaluate(() =>
      $("input[name$='_JQM_DATA'], input[name='FLIPACTIVE_JQM_OPTION']").filter(function () {
        return $(this).closest("form").attr("id") !== "SubmitForm";
      }).length);
    a.equal(outside, 0);
    a.equal(await page.evaluate(() => $("form form").length), 0);
    // The first values reached the hidden inputs.
    a.equal(await page.evaluate(() => $("input[name='EDCOMPANY_JQM_DATA']").val()), await page.evaluate(() => $("#EDCOMPANY_JQM").val()));
  });

  await t.step("typed text and a number with a comma reach the server", async () => {
    await page.fill("#EDCOMPANY_JQM", 'Ann "Q" <b>');
    await page.fill("#EDPHONE_JQM", "555 0100");
    await page.fill("#EDNOTES_JQM", "line one\nline </script> two");
    // What a browser with a decimal comma posts for the number (this English Chromium's number
    // input itself drops the comma).
    await page.evaluate(() => {
      $("input[name='EDLIMIT_JQM_DATA']").val("12,5");
      AddChangedControl("EDLIMIT_JQM_DATA");
    });
    await tap(page, "BTNSAVE");
    await page.waitForFunction(() => $("#STATUS p").text().indexOf("Saved:") === 0);
    const s = await statusText(page);
    a.ok(s.startsWith('Saved: Ann "Q" <b> | phone 555 0100 | credit limit 12.5 | notes line one'), s);
    a.ok(s.includes("line </script> two"), s);
  });

  await t.step("a long word in the saved text stays inside the screen", async () => {
    const word = "W".repeat(120);
    await page.fill("#EDNOTES_JQM", word);
    await tap(page, "BTNSAVE");
    await page.waitForFunction((w) => $("#STATUS p").text().endsWith(w), word);
    // The line breaks the word where it must: nothing of it reaches past the line's box or the window.
    a.deepEqual(await page.evaluate(() => {
      const p = $("#STATUS p")[0];
      return { inside: p.scrollWidth <= p.clientWidth, right: p.getBoundingClientRect().right <= window.innerWidth };
    }), { inside: true, right: true });
  });

  await t.step("the flip switch posts its position and its change reaches the server", async () => {
    const before = await page.evaluate(() => $("#ACTIVELINE p").text());
    await page.click("#FLIPACTIVE .ui-slider-handle, #FLIPACTIVE .ui-flipswitch");
    await idle(page);
    await page.waitForFunction((b) => $("#ACTIVELINE p").text() !== b, before);
    const after = await page.evaluate(() => $("#ACTIVELINE p").text());
    a.equal(after, before === "Active: yes" ? "Active: no" : "Active: yes");
    a.equal(await page.evaluate(() => $("input[name='FLIPACTIVE_JQM_OPTION']").val()), after === "Active: yes" ? "1" : "0");
    // A screen reader reads the handle as a slider whose value is the option's place and whose text is the
    // option's; the two captions beside it are not read again.
    a.deepEqual(await page.evaluate(() => {
      const h = $("#FLIPACTIVE .ui-slider-handle");
      return { role: h.attr("role"), min: h.attr("aria-valuemin"), max: h.attr("aria-valuemax"), now: h.attr("aria-valuenow"),
        text: h.attr("aria-valuetext"), captions: $("#FLIPACTIVE .ui-slider-label").map(function () {
          return `${this.getAttribute("role")} ${this.getAttribute("aria-hidden")}`;
        }).get() };
    }), { role: "slider", min: "0", max: "1", now: after === "Active: yes" ? "1" : "0", text: after === "Active: yes" ? "Yes" : "No",
      captions: ["null true", "null true"] });
  });

  await t.step("Lock and Pick 5 change the inputs from the server", async () => {
    await tap(page, "BTNLOCK");
    await page.waitForFunction(() => $("#EDCOMPANY_JQM").prop("disabled") && $("#EDCOMPANY_JQM").hasClass("ui-disabled"));
    await tap(page, "BTNPICK");
    await page.waitForFunction(() => $("#EDLIMIT_JQM").val() === "5");
    // A text set in the callback shows as text: the script's end tag in it ends nothing.
    a.equal(await page.evaluate(() => $("#EDNOTES_JQM").val()), 'Picked 5 </script> <i>"x"</i>');
    await tap(page, "BTNSAVE");
    await page.waitForFunction(() => $("#STATUS p").text().indexOf("credit limit 5 ") > 0);
  });

  await t.step("a full submit after the inputs works", async () => {
    await page.fill("#EDPHONE_JQM", "555 0199");
    await Promise.all([page.waitForNavigation(), page.evaluate(() => SubmitClickConfirm("", "", false, ""))]);
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.equal(await page.evaluate(() => $("#EDPHONE_JQM").val()), "555 0199");
    a.equal(await page.evaluate(() => $("#EDLIMIT_JQM").val()), "5");
  });
}
