// The wheel picker presets page of the showcase, bare as a phone opens it ("/phone/m-wheelpresets"):
// the select preset shows a category wheel and a product wheel and "Set" fills its input with the
// caption while the server shows the product's price; the tree list picks a customer three levels
// down; the image list shows the pictures and its choice reaches the server; "Select 3" shows the
// third product after the callback; a posted value of no entry changes nothing.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const chosen = (page) => page.evaluate(() => $(".dw-modal .dwwc").map(function () {
  return $(this).find(".dw-sel").text();
}).get());

async function keyDown(page, wheel) {
  await page.focus(`.dw-modal .dwwc[data-wheel='${wheel}'] .dww`);
  await page.keyboard.press("ArrowDown");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  await t.step("the select preset: category and product wheels, Set and the price", async () => {
    await page.goto(t.url("/phone/m-wheelpresets"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await page.waitForSelector("#MS2PRODUCT_JQM_dummy");
    a.equal(await page.isVisible("#MS2PRODUCT_JQM"), false);
    await page.tap("#MS2PRODUCT_JQM_dummy");
    await page.waitForSelector(".dw-modal");
    a.deepEqual(await page.evaluate(() => $(".dw-modal .dwl").map(function () { return $(this).text(); }).get()),
      ["Category", "Product"]);
    const groups = await page.evaluate(() => $("#MS2PRODUCT_JQM optgroup").map(function () { return $(this).attr("label"); }).get());
    a.ok(groups.length >= 2, String(groups));
    await keyDown(page, 0);
    const [group, product] = await chosen(page);
    a.equal(group, groups[1]);
    const inGroup = await page.evaluate((g) => $(`#MS2PRODUCT_JQM optgroup[label='${g}'] option`).map(function () {
      return $(this).text();
    }).get(), group);
    a.equal(product, inGroup[0]);
    await page.tap(".dw-modal .dwb-s");
    await idle(page);
    a.equal(await page.inputValue("#MS2PRODUCT_JQM_dummy"), product);
    await page.waitForFunction((p) => new RegExp("^" + p.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + ": \\d+\\.\\d\\d$")
      .test($("#PRICE_TEXT").text()), product);
  });

  await t.step("the tree list picks a customer three levels down", async () => {
    await page.tap("#MS2CUSTOMER_JQM_dummy");
    await page.waitForSelector(".dw-modal");
    a.equal(await page.locator(".dw-modal .dwwc").count(), 3);
    await keyDown(page, 1);
    a.equal(await page.locator(".dw-modal .dwwc").count(), 3);
    const [country, city, company] = await chosen(page);
    a.ok(country && city && company, JSON.stringify([country, city, company]));
    await page.tap(".dw-modal .dwb-s");
    const value = await page.inputValue("#MS2CUSTOMER_JQM_dummy");
    a.ok(value.startsWith(`${country} ${city} `) && /\d+ $/.test(value), value);
    // The company's own entry in the list is the chosen one.
    const id = value.trim().split(" ").pop();
    a.equal(await page.evaluate((v) => $(`#MS2CUSTOMER_JQM li[data-val='${v}']`).text(), id), company);
  });

  await t.step("the image list shows the pictures and its choice reaches the server", async () => {
    await page.tap("#MS2PICTURE_JQM_dummy");
    await page.waitForSelector(".dw-modal");
    a.equal(await page.locator(".dw-modal .dw-li img").count(), 5);
    await keyDown(page, 0);
    const second = await page.evaluate(() => ({ id: $("#MS2PICTURE_JQM li").eq(1).attr("data-val"),
      name: $("#MS2PICTURE_JQM li").eq(1).find("img").attr("alt") }));
    await page.tap(".dw-modal .dwb-s");
    await idle(page);
    a.equal(await page.inputValue("#MS2PICTURE_JQM_dummy"), second.id);
    await page.waitForFunction((n) => $("#PICTURENAME_TEXT").text() === "Picture: " + n, second.name);
  });

  await t.step("Select 3 shows the third product after the callback", async () => {
    await page.tap("#BTNSELECT3");
    await idle(page);
    const third = await page.evaluate(() => $("#MS2PRODUCT_JQM option").eq(2).text());
    await page.waitForFunction((p) => $("#MS2PRODUCT_JQM_dummy").val() === p, third);
    await page.waitForFunction((p) => $("#PRICE_TEXT").text().startsWith(p + ": "), third);
  });

  await t.step("a posted value of no entry changes nothing", async () => {
    const price = await page.textContent("#PRICE_TEXT");
    await page.evaluate(() => ZQSetHiddenInputVal("MS2PRODUCT_JQM_DATA", "nope\"</script><b>"));
    await page.tap("#MS2PICTURE_JQM_dummy");
    await page.waitForSelector(".dw-modal");
    await page.tap(".dw-modal .dwb-s");
    await idle(page);
    a.equal(await page.textContent("#PRICE_TEXT"), price);
    await page.tap("#BTNSELECT3");
    await idle(page);
    a.equal(await page.textContent("#PRICE_TEXT"), price);
  });
  a.deepEqual(errors, []);
}
