// The mobile labels and groups page of the showcase, bare as a phone opens it ("/phone/m-labels"): the
// customer's labels link to a phone, a mail address and a map (a new window); "Details" opens its popup in
// the browser without a request; "Rename" shows a text with markup characters literally; tapping a status posts its index and the server answers how many orders have it; checking two categories posts
// both and the product count; "Disable 2" greys box 2 and a tap leaves it alone; "Hide 3" hides box 3;
// "Check all" checks the boxes the user can see and use, leaving the disabled and the hidden one unchecked, and
// counts only those.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const text = (page, id) => page.evaluate((i) => $("#" + i + " p").text(), id);

async function textIs(page, id, value) {
  await idle(page);
  await page.waitForFunction(([i, v]) => $("#" + i + " p").text() === v, [id, value]);
}

export default async function (page, t) {
  const a = t.assert;
  const posted = [];
  page.on("request", (r) => {
    const body = new URLSearchParams(r.postData() || "");
    for (const name of ["STATUSES_JQM_INDEX", "CATEGORIES_JQM_CHECKED"]) if (body.has(name)) posted.push([name, body.get(name)]);
  });

  await t.step("the page loads with both groups enhanced", async () => {
    await page.goto(t.url("/phone/m-labels"));
    await page.waitForSelector("#LABELPAGE.ui-page-active");
    await page.waitForFunction(() => $("#STATUSES_2").data("mobileCheckboxradio") && $("#CATEGORIES_0").data("mobileCheckboxradio"));
    a.equal(await page.evaluate(() => $("#STATUSES legend").text()), "Order status");
    a.equal(await page.evaluate(() => $("#STATUSES :radio").length), 5);
    a.equal(await page.evaluate(() => $("#CATEGORIES :checkbox").length), 8);
  });

  await t.step("the customer's labels and their links", async () => {
    a.equal(await page.evaluate(() => $("#PHONE_JQM").attr("href")), "tel:+49 30 1234567");
    a.match(await page.evaluate(() => $("#EMAIL_JQM").attr("href")), /^mailto:\S+@example\.com$/);
    const map = await page.evaluate(() => ({ href: $("#CITY_JQM").attr("href"), target: $("#CITY_JQM").attr("target") }));
    a.match(map.href, /^https:\/\/maps\.google\.com\/maps\?q=[^&#]+&z=1&t=m$/);
    a.equal(map.target, "_blank");
    a.equal(await page.evaluate(() => $("#COMPANY_JQM").prop("tagName")), "LABEL");
  });

  await t.step("Details opens its popup with no request", async () => {
    const requests = [];
    const count = (r) => requests.push(r.url());
    page.on("request", count);
    await page.click("#DETAILS_JQM");
    await page.waitForFunction(() => $(".ui-popup-active").length === 1);
    a.ok(await page.evaluate(() => $(".ui-popup-active").text().length > 3), "the popup shows the contact");
    page.off("request", count);
    a.deepEqual(requests, []);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => $(".ui-popup-active").length === 0);
  });

  await t.step("Rename shows the text literally", async () => {
    await page.click("#BTNRENAME_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#COMPANY_JQM").text() === "Smith & Sons <b>");
    a.equal(await page.evaluate(() => $("#COMPANY_JQM b").length), 0);
  });

  await t.step("tapping a status posts its index and shows the count", async () => {
    await page.click("label[for=STATUSES_2]");
    await textIs(page, "STATUSCOUNT", "614 orders new");
    a.deepEqual(posted[posted.length - 1], ["STATUSES_JQM_INDEX", "2"]);
    await page.click("label[for=STATUSES_0]");
    await textIs(page, "STATUSCOUNT", "580 orders cancelled");
  });

  await t.step("checking two categories posts both and the count", async () => {
    await page.click("label[for=CATEGORIES_0]");
    await textIs(page, "PRODUCTCOUNT", "15 products in 1 categories");
    await page.click("label[for=CATEGORIES_5]");
    await textIs(page, "PRODUCTCOUNT", "30 products in 2 categories");
    a.deepEqual(posted[posted.length - 1], ["CATEGORIES_JQM_CHECKED", "0,5,;1,2,3,4,6,7,"]);
  });

  await t.step("Disable 2 greys box 2 and a tap changes nothing", async () => {
    await page.click("#BTNDISABLE2_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#CATEGORIES_2").prop("disabled") && $("#CATEGORIES_2").parent().hasClass("ui-disabled"));
    const before = posted.length;
    await page.click("label[for=CATEGORIES_2]", { force: true });
    await page.waitForTimeout(300);
    await idle(page);
    a.equal(await page.evaluate(() => $("#CATEGORIES_2").prop("checked")), false);
    a.equal(posted.length, before);
    a.equal(await text(page, "PRODUCTCOUNT"), "30 products in 2 categories");
  });

  await t.step("Hide 3 hides box 3", async () => {
    a.equal(await page.isVisible("label[for=CATEGORIES_3]"), true);
    await page.click("#BTNHIDE3_JQM");
    await idle(page);
    await page.waitForFunction(() => !$("label[for=CATEGORIES_3]").is(":visible"));
    a.equal(await page.isVisible("label[for=CATEGORIES_4]"), true);
  });

  await t.step("Check all checks only the enabled, visible boxes", async () => {
    await page.click("#BTNCHECKALL_JQM");
    await textIs(page, "PRODUCTCOUNT", "90 products in 6 categories");
    const boxes = () => page.evaluate(() => ({
      checked: $("#CATEGORIES :checkbox:checked").map(function () { return this.id; }).get(),
      on: $("#CATEGORIES label.ui-checkbox-on").map(function () { return $(this).attr("for"); }).get(),
      visibleChecked: $("#CATEGORIES :checkbox:checked").filter(function () { return $("label[for=" + this.id + "]").is(":visible"); }).length,
    }));
    const ids = ["CATEGORIES_0", "CATEGORIES_1", "CATEGORIES_4", "CATEGORIES_5", "CATEGORIES_6", "CATEGORIES_7"];
    a.deepEqual(await boxes(), { checked: ids, on: ids, visibleChecked: 6 });
  });
}
