// The Navigator page of the showcase: Next shows the next company in the edits; Last disables Next and Last;
// Delete asks first, No keeps the row and Yes deletes the current row; Insert, a company
// typed in and Post add a row; a forged click on the hidden Append or on a disabled button changes nothing and
// the next click still works; the page's own "Berlin" button finds a customer in Berlin.
import { idle, labelIs, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const NAV = "NAVCUSTOMERS";
const DLG = "IWZQMSGDIALOG";
const btn = (kind) => `#${NAV}_${kind}`;
const [FIRST, NEXT, LAST, INSERT, DELETE, POST] = [0, 3, 5, 6, 8, 10];

const disabled = (page, kind) =>
  page.evaluate((id) => $(id).hasClass("ui-state-disabled") || $(id).prop("disabled") === true, btn(kind));

/** The record label as [record, count]. */
async function record(page) {
  const m = /^Record (\d+) of (\d+)$/.exec(await labelMatches(page, "LBLRECORD", "^Record \\d+ of \\d+$"));
  return [Number(m[1]), Number(m[2])];
}

/** A click on the set's list button `index` posted by hand, as a crafted request would; answers the status. */
const forged = (page, index) => page.evaluate(async ([nav, i]) => {
  const enc = encodeURIComponent;
  const body = [
    "callback=" + enc(nav + ".DoAjaxRequest"),
    "IW_FormName=" + enc(document.getElementById("IW_FormName").value),
    IW_TOKEN_FIELD + "=" + enc(IWToken()),
    "ajaxevent=" + enc(`JQButtonSetOptions.Buttons.Items[${i}].OnClick`),
  ].join("&");
  const res = await fetch(GIWAppURL || location.pathname, {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded; charset=UTF-8" },
    body,
  });
  return res.status;
}, [NAV, index]);

async function answer(page, yes) {
  await page.waitForFunction((id) => window.$ && $("#" + id).data("dialog") && $("#" + id).dialog("isOpen"), DLG);
  await idle(page);
  a_text = await page.evaluate((id) => $("#" + id + "LABEL").text(), DLG);
  await page.click(`#${DLG}_${yes ? 0 : 1}`);
  await page.waitForFunction((id) => !document.getElementById(id), DLG);
  await idle(page);
}
let a_text = "";

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(t.url("/navigator"));
  a.equal(await page.title(), "Navigator");
  await page.waitForSelector(`#${NAV}.ui-buttonset`);
  await idle(page);

  // The bar: the moves, page moves, edits and bookmarks shown; Append and Filter hidden.
  a.equal(await page.isVisible(btn(NEXT)), true);
  a.equal(await page.isVisible(btn(7)), false);
  a.equal(await page.isVisible(btn(15)), false);
  a.equal(await page.textContent(`${btn(16)}`), "Berlin");
  a.deepEqual(await record(page), [1, 30]);
  const first = await page.inputValue("#EDCOMPANY input");
  a.ok(first.length > 0);

  // Next shows the next company.
  await page.click(btn(NEXT));
  await labelIs(page, "LBLRECORD", "Record 2 of 30");
  const second = await page.inputValue("#EDCOMPANY input");
  a.notEqual(second, first);

  // Last disables Next and Last.
  await page.click(btn(LAST));
  await labelIs(page, "LBLRECORD", "Record 30 of 30");
  await page.waitForFunction((id) => $(id).hasClass("ui-state-disabled"), btn(LAST));
  a.equal(await disabled(page, NEXT), true);
  a.equal(await disabled(page, FIRST), false);

  // Delete asks; No keeps the row.
  await page.click(btn(FIRST));
  await page.click(btn(NEXT));
  await labelIs(page, "LBLRECORD", "Record 2 of 30");
  await page.click(btn(DELETE));
  await answer(page, false);
  a.equal(a_text, "Delete Record?");
  a.deepEqual(await record(page), [2, 30]);
  a.equal(await page.inputValue("#EDCOMPANY input"), second);

  // Yes deletes exactly the row that was current when asked.
  await page.click(btn(DELETE));
  await answer(page, true);
  await labelIs(page, "LBLRECORD", "Record 2 of 29");
  a.notEqual(await page.inputValue("#EDCOMPANY input"), second);
  await page.click(btn(FIRST));
  await labelIs(page, "LBLRECORD", "Record 1 of 29");
  a.equal(await page.inputValue("#EDCOMPANY input"), first);

  // Insert, type a company, Post: one row more.
  await page.click(btn(INSERT));
  await labelIs(page, "LBLRECORD", "New record");
  await page.fill("#EDCOMPANY input", "Navigator & Sons <b>");
  await page.click(btn(POST));
  await labelMatches(page, "LBLRECORD", "^Record \\d+ of 30$");
  a.equal(await page.inputValue("#EDCOMPANY input"), "Navigator & Sons <b>");

  // Forged clicks on the hidden Append and on Last while at the end change nothing; the next click works.
  await page.click(btn(LAST));
  await labelIs(page, "LBLRECORD", "Record 30 of 30");
  await page.waitForFunction((id) => $(id).hasClass("ui-state-disabled"), btn(NEXT));
  await forged(page, 7);
  await forged(page, NEXT);
  await idle(page);
  a.deepEqual(await record(page), [30, 30]);
  await page.click(btn(FIRST));
  await labelIs(page, "LBLRECORD", "Record 1 of 30");

  // The page's own button finds the first customer in Berlin.
  await page.click(btn(16));
  await labelMatches(page, "LBLRECORD", "^Record \\d+ of 30$");
  a.equal(await page.inputValue("#EDCITY input"), "Berlin");
  a.deepEqual(errors, []);
}
