// The mobile list view page of the showcase, bare as a phone opens it ("/phone/m-listview"): no product's
// name runs under its price, the longest name included; a tapped product's position reaches the server,
// which shows its name; typing "ber" in the customer filter asks
// the data URL with "q" and fills the list, a company name holding "<b>" shown as text, each row with its
// contact and city so that customers of one company name differ; "Add" appends
// "it's new" (then a text with "</script>") whose tap works; a split button (its hint its title) opens the product's popup and is no tap on its item;
// "Item 40" scrolls the products' own scroller to item 40.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

async function tappedIs(page, text) {
  await idle(page);
  await page.waitForFunction((s) => $("#TAPPED p").text() === s, text);
}

export default async function (page, t) {
  const a = t.assert;
  const asked = [];
  page.on("request", (r) => {
    if (r.url().includes("ActionGetListviewSource")) asked.push(new URL(r.url()).searchParams.get("q"));
  });

  await t.step("the page loads with both lists enhanced", async () => {
    await page.goto(t.url("/phone/m-listview"));
    await page.waitForSelector("#LISTPAGE.ui-page-active");
    await page.waitForFunction(() => $("#PRODUCTLIST_JQM").data("mobileListview") && $("#CUSTOMERLIST_JQM").data("mobileListview"));
    a.equal(await page.evaluate(() => $("#PRODUCTLIST_0").attr("data-role")), "list-divider");
    // A divider stays an item of the list and holds its heading.
    a.deepEqual(await page.evaluate(() => {
      const li = $("#PRODUCTLIST_0"), h = li.children();
      return { role: li.attr("role") ?? null, children: h.length, heading: h.attr("role"), level: h.attr("aria-level"), text: h.text() };
    }), { role: null, children: 1, heading: "heading", level: "2", text: "Beverages" });
    a.equal(await page.evaluate(() => $("#PRODUCTLIST_1 .ui-li-count").length), 1);
    a.equal(await page.evaluate(() => $("#PRODUCTLIST_1 .ui-li-aside").length), 1);
    // The thumbnail, the product's own picture, has loaded.
    await page.waitForFunction(() => { const img = $("#PRODUCTLIST_1 img")[0]; return img && img.complete && img.naturalWidth > 0; });
    a.equal(await page.evaluate(() => $(".ui-listview-filter").length), 1);
  });

  await t.step("no product's name runs under its price", async () => {
    // Every product with its heading's box and its price's box; the longest name first.
    const items = await page.evaluate(() => $("#PRODUCTLIST_JQM > li:has(h3)").toArray().map((li) => {
      const box = (el) => { const r = el.getBoundingClientRect(); return { left: r.left, right: r.right, top: r.top, bottom: r.bottom }; };
      const aside = li.querySelector(".ui-li-aside");
      return { id: li.id, name: li.querySelector("h3").textContent, heading: box(li.querySelector("h3")), price: box(aside),
               priceWhole: aside.scrollWidth <= aside.clientWidth };
    }).sort((x, y) => y.name.length - x.name.length));
    a.ok(items.length > 100, `products: ${items.length}`);
    const overlap = (p, q) => p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
    const longest = items[0];
    a.ok(longest.name.length >= 18, longest.name);
    a.equal(overlap(longest.heading, longest.price), false, `${longest.name}: ${JSON.stringify(longest)}`);
    a.deepEqual(items.filter((x) => overlap(x.heading, x.price) || !x.priceWhole).map((x) => x.name), []);
  });

  await t.step("a tapped item reaches the server", async () => {
    const name = await page.evaluate(() => $("#PRODUCTLIST_2 h3").text());
    await page.click("#PRODUCTLIST_2 > a:first-child");
    await tappedIs(page, "Tapped: " + name);
  });

  await t.step("the customer filter asks the data URL and fills the list", async () => {
    await page.fill(".ui-listview-filter input", "ber");
    await idle(page);
    await page.waitForFunction(() => $("#CUSTOMERLIST_JQM li:not(.ui-screen-hidden)").length > 1);
    a.ok(asked.includes("ber"), "asked with q=ber");
    const texts = await page.evaluate(() => $("#CUSTOMERLIST_JQM li").map(function () { return $(this).text(); }).get());
    a.ok(texts.every((x) => /ber/i.test(x)), texts.join("|"));
    a.ok(texts.includes("Berger <b>bold</b> & Co (Eva Berger, Bern)"), "the markup characters show as text");
    a.equal(await page.evaluate(() => $("#CUSTOMERLIST_JQM b").length), 0);
  });

  await t.step("customers of one company name are told apart by contact and city", async () => {
    await page.fill(".ui-listview-filter input", "Be");
    await idle(page);
    // The answer for "Be" holds companies without "ber".
    await page.waitForFunction(() => $("#CUSTOMERLIST_JQM li:not(.ui-screen-hidden)").toArray()
      .some((li) => !/ber/i.test(li.textContent.split(" (")[0])));
    const texts = await page.evaluate(() => $("#CUSTOMERLIST_JQM li:not(.ui-screen-hidden)").map(function () { return $(this).text(); }).get());
    a.ok(asked.includes("Be"), "asked with q=Be");
    const companies = texts.map((x) => x.replace(/ \(.*\)$/, ""));
    a.ok(companies.length > new Set(companies).size, `one company name comes more than once: ${texts.join("|")}`);
    a.equal(new Set(texts).size, texts.length, `every row tells its customer apart: ${texts.join("|")}`);
    a.ok(texts.every((x) => /^[^(]*be[^(]* \([^,()]+, [^,()]+\)$/i.test(x)), texts.join("|"));
  });

  await t.step("Add appends items whose taps work", async () => {
    const count = await page.evaluate(() => $("#PRODUCTLIST_JQM > li").length);
    await page.click("#BTNADD_JQM");
    await idle(page);
    await page.waitForFunction((n) => $("#PRODUCTLIST_JQM > li").length === n + 1, count);
    a.equal(await page.evaluate((n) => $("#PRODUCTLIST_" + n).text(), count), "it's new");
    await page.click("#BTNADD_JQM");
    await idle(page);
    await page.waitForFunction((n) => $("#PRODUCTLIST_JQM > li").length === n + 2, count);
    a.equal(await page.evaluate((n) => $("#PRODUCTLIST_" + (n + 1)).text(), count), "it's new </script> 2");
    await page.click(`#PRODUCTLIST_${count} a`);
    await tappedIs(page, "Tapped: it's new");
  });

  await t.step("a split button opens the product's popup", async () => {
    const name = await page.evaluate(() => $("#PRODUCTLIST_3 h3").text());
    const before = await page.textContent("#TAPPED");
    a.equal(await page.getAttribute("#PRODUCTLIST_3_3", "title"), `Details of ${name}`);
    await page.click("#PRODUCTLIST_3_3");
    await idle(page);
    await page.waitForFunction(() => $(".ui-popup-active").length === 1);
    a.ok((await page.evaluate(() => $(".ui-popup-active").text())).includes(name), "the popup names the product");
    // The button is not a tap on its item.
    a.equal(await page.textContent("#TAPPED"), before);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => $(".ui-popup-active").length === 0);
  });

  await t.step("Item 40 scrolls the products' scroller to item 40", async () => {
    // The products scroll in their own frame: the page itself stays put.
    a.equal(await page.evaluate(() => $("#PRODUCTLIST").is("[data-iscroll]") && !!$("#PRODUCTLIST").data("mobileIscrollview")), true);
    await page.evaluate(() => {
      window.scrollTo(0, 0);
      $("#PRODUCTLIST").scrollTop(0).iscrollview("scrollTo", 0, 0, 0, false);
    });
    const place = () => page.evaluate(() => {
      const w = document.getElementById("PRODUCTLIST").getBoundingClientRect();
      const r = document.getElementById("PRODUCTLIST_40").getBoundingClientRect();
      return { inView: r.top >= w.top - 2 && r.bottom <= w.bottom + 2, pageY: window.scrollY };
    });
    a.deepEqual(await place(), { inView: false, pageY: 0 });
    await page.click("#BTNITEM40_JQM");
    await idle(page);
    await page.waitForFunction(() => {
      const w = document.getElementById("PRODUCTLIST").getBoundingClientRect();
      const r = document.getElementById("PRODUCTLIST_40").getBoundingClientRect();
      return r.top >= w.top - 2 && r.bottom <= w.bottom + 2;
    });
    a.deepEqual(await place(), { inView: true, pageY: 0 });
  });
}
