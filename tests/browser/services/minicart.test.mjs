// The two mini cart pages of the showcase with a seller configured: the
// server's products synchronized into the browser cart; a product removed
// there leaves the server's list; checkout posts the service's cart form
// (seller, items, the two addresses back, which carry no request token) to
// the stubbed checkout; each visit back (return, cancel) raises its state on the
// server and sends the buyer's browser on to the page, which shows it; a forged
// removal changes nothing; the older cart shows an item
// added in a callback, toggles, keeps a product's maximum quantity and checks
// out to the configured seller.
import { idle, labelMatches } from "../callbacks.mjs";

const SELLER = "seller-b7@shop.example";
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"],
  env: { ZQ_DEMO_PAYPAL_SELLER: SELLER },
};

// The visit without the token is refused on purpose.
export const acceptStatus = (res) => res.status() === 403;

const names = (page) => page.$$eval("#PPMiniCart .minicart-item .minicart-name", (ns) => ns.map((n) => n.textContent));

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/minicart"));
  a.equal(await page.title(), "Mini cart");
  await idle(page);
  a.equal(await page.$("#LBLNOTCONFIGURED"), null, "the seller is configured");
  const listed = (await page.textContent("#LBLPRODUCTS")).replace("Server products: ", "").split(", ");
  a.equal(listed.length, 4);
  a.equal(await page.$eval("#PPMiniCart", (e) => e.classList.contains("minicart-showing")), false);

  // The server's products in the browser cart.
  await page.click("#BTNSYNCHRONIZE_JQ");
  await page.waitForFunction(() => document.querySelectorAll("#PPMiniCart .minicart-item").length === 4);
  a.deepEqual(await names(page), listed);
  a.ok(await page.$eval("#PPMiniCart", (e) => e.classList.contains("minicart-showing")));

  // Closing the cart is no near miss of removing a product: the worded "Close" sits in the cart's bar, well
  // apart from the first row's remove cross, and looks otherwise.
  const look = (sel) => page.$eval(sel, (b) => {
    const r = b.getBoundingClientRect(), s = getComputedStyle(b);
    return { top: r.top, bottom: r.bottom, text: b.textContent, back: s.backgroundColor, color: s.color };
  });
  const closer = await look("#PPMiniCart .minicart-closer");
  const cross = await look("#PPMiniCart .minicart-item:first-child .minicart-remove");
  a.ok(cross.top - closer.bottom >= 16, `Close ends ${closer.bottom}, the first remove starts ${cross.top}`);
  a.deepEqual([closer.text, cross.text], ["Close", "\u00d7"]);
  a.notEqual(closer.back, cross.back);
  a.notEqual(closer.color, cross.color);

  // A forged removal (no JSON) changes nothing.
  await page.evaluate(() => executeAjaxEvent("&pd=" + encodeURIComponent("{broken"), null, "CART.DoRemove", true, null, true));
  await idle(page);
  a.equal(await page.textContent("#LBLPRODUCTS"), "Server products: " + listed.join(", "));

  // Removing the first product in the browser removes it on the server.
  await page.click("#PPMiniCart .minicart-item:first-child .minicart-remove");
  await labelMatches(page, "LBLPRODUCTS", "^Server products: " + listed.slice(1).join(", ").replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + "$");
  a.deepEqual(await names(page), listed.slice(1));

  // Checkout: the cart form reaches the (stubbed) service.
  const posted = page.waitForRequest((r) => r.url() === "https://www.paypal.com/cgi-bin/webscr" && r.method() === "POST");
  await page.click("#PPMiniCart .minicart-submit");
  const form = new URLSearchParams((await posted).postData());
  await page.waitForFunction(() => document.title === "Checkout stub");
  a.equal(form.get("cmd"), "_cart");
  a.equal(form.get("business"), SELLER);
  a.equal(form.get("currency_code"), "EUR");
  a.deepEqual([form.get("item_name_1"), form.get("item_name_2"), form.get("item_name_3"), form.get("item_name_4")],
    [...listed.slice(1), null]);
  a.equal(form.get("quantity_1"), "1");
  const back = form.get("return");
  // The addresses back carry no request token: the payment service must not learn it.
  a.match(back, new RegExp("^" + t.origin.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + "/IWZQJQ/ID[0-9A-F]{32}ActionReturn$"));
  a.match(form.get("cancel_return"), /\/IWZQJQ\/ID[0-9A-F]{32}ActionReturnCancel$/);
  a.ok(!(await posted).postData().includes("IW_Token"), "no token reaches the service");

  // The visits back ("Pay", then "Cancel"): the buyer lands on the shop's page (a 303 from the address back),
  // which shows the state the visit left.
  const pagePath = new URL(t.url("/minicart")).pathname;
  for (const [address, shown] of [[back + "?tx=T-1&st=Completed", "Payment: paid (unverified)"],
    [form.get("cancel_return") + "?tx=T-2", "Payment: cancelled"]]) {
    const visit = await page.goto(address);
    a.equal(visit.request().redirectedFrom()?.url(), address);
    a.equal((await visit.request().redirectedFrom().response()).status(), 303);
    a.equal(visit.status(), 200);
    a.equal(new URL(page.url()).pathname, pagePath);
    a.equal(await page.title(), "Mini cart");
    await idle(page);
    a.equal(await page.textContent("#LBLPAYMENT"), shown);
  }

  // The older cart: an item added in a callback, toggled.
  await page.goto(t.url("/paypalcart"));
  a.equal(await page.title(), "Older mini cart");
  await idle(page);
  await page.click("#BTNADD_JQ");
  await page.waitForFunction(() => document.querySelectorAll("#PPMiniCartOld .ppcart-item").length === 1);
  const added = (await page.textContent("#LBLADDED")).replace("Added: ", "");
  a.equal(await page.textContent("#PPMiniCartOld .ppcart-name"), added);
  a.ok(await page.$eval("#PPMiniCartOld", (e) => e.classList.contains("ppcart-showing")));
  await page.click("#BTNTOGGLE_JQ");
  await page.waitForFunction(() => !document.getElementById("PPMiniCartOld").classList.contains("ppcart-showing"));
  await page.click("#BTNTOGGLE_JQ");
  await page.waitForFunction(() => document.getElementById("PPMiniCartOld").classList.contains("ppcart-showing"));
  // A product's maximum quantity (10) holds however the quantity grows: typed past it in the line's box, or the
  // same product added again from the server (the page cycles through five products), the line and the
  // subtotal count 10, never 11.
  const lines = () => page.$$eval("#PPMiniCartOld .ppcart-item", (ls) => ls.map((l) => [
    l.querySelector(".ppcart-name").textContent, l.querySelector("input").value, l.querySelector(".ppcart-price").textContent]));
  const [[, one, price]] = await lines();
  a.equal(one, "1");
  const ten = (10 * Number(price.replace(" EUR", ""))).toFixed(2) + " EUR";
  const box = page.locator("#PPMiniCartOld .ppcart-item input").first();
  await box.fill("12");
  await box.press("Tab");
  await page.waitForFunction(() => document.querySelector("#PPMiniCartOld .ppcart-item input").value === "10");
  a.deepEqual(await lines(), [[added, "10", ten]]);
  for (let i = 0; i < 5; i++) {
    await page.click("#BTNADD_JQ");
    await idle(page);
  }
  await page.waitForFunction(() => document.querySelectorAll("#PPMiniCartOld .ppcart-item").length === 5);
  a.equal(await page.textContent("#LBLADDED"), "Added: " + added);
  const after = await lines();
  a.deepEqual(after[0], [added, "10", ten]);
  const subtotal = after.reduce((sum, l) => sum + Number(l[2].replace(" EUR", "")), 0);
  a.equal(await page.textContent("#PPMiniCartOld .ppcart-subtotal"), "Subtotal: " + subtotal.toFixed(2));
  // Its checkout posts the configured seller (no placeholder) to the service.
  a.equal(await page.$("#LBLNOTCONFIGURED"), null, "the seller is configured");
  const oldPosted = page.waitForRequest((r) => r.url() === "https://www.paypal.com/cgi-bin/webscr" && r.method() === "POST");
  await page.click("#PPMiniCartOld .ppcart-button");
  const oldForm = new URLSearchParams((await oldPosted).postData());
  a.equal(oldForm.get("business"), SELLER);
  a.equal(oldForm.get("item_name_1"), added);
}
