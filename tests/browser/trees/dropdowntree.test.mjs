// The Drop-down tree page of the showcase: the product picker opens, a product picked and a callback made, the
// server holds its key and title; "chee" in the search panel (the sample products have no "cha") leaves only matching products (and their folders);
// the customer picker loads countries, cities and customers through the inner tree's data URLs, and a country
// or a city picked as the customer is refused with a message, the customer kept; Disable in a
// callback stops the popup from opening; "Select product 5" shows that product's title; a title with markup
// and quotes shows as text; a posted value that is no node object changes nothing.
import path from "node:path";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { idle, labelIs, labelMatches } from "../callbacks.mjs";
import { scaled } from "../time.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const ODD = "Say \"hi\" <b>bold</b> & it's";

/** One row of a sqlite3 query of the sample database, as an array of its columns. */
async function sqlRow(query) {
  const db = path.join(process.env.ZQ_BIN_DIR, "..", "demo", "sample.sqlite");
  const { stdout } = await promisify(execFile)("sqlite3", ["-readonly", "-separator", "\t", db, query],
    { timeout: scaled(30000) });
  return stdout.split("\n")[0].split("\t");
}

/** The popup of a picker (the inner tree's element sits in it). */
const popup = (dd) => `.dddt-popup:has(#${dd}_TREE)`;
/** A node's title link in a picker's popup, by its title. */
const title = (dd, text) => `${popup(dd)} span.fancytree-title > a:text-is(${JSON.stringify(text)})`;
const isOpen = (page, dd) => page.evaluate((sel) => $(sel).is(":visible"), popup(dd));

async function open(page, dd) {
  await page.click(`#${dd} .dddt-combo`);
  await page.waitForSelector(popup(dd), { state: "visible" });
}

/** Opens a folder node by its title and waits for its children. */
async function expand(page, dd, text) {
  const node = page.locator(`${popup(dd)} span.fancytree-node:has(span.fancytree-title > a:text-is(${JSON.stringify(text)}))`);
  await node.locator("span.fancytree-expander").click();
  await page.waitForFunction((li) => $(li).find("ul li").length > 0,
    await node.evaluateHandle((n) => n.closest("li")));
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const nodeRequests = [];
  page.on("request", (r) => { if (r.url().includes("ActionGetNodes")) nodeRequests.push(r.url()); });
  await page.goto(t.url("/dropdowntree"));
  a.equal(await page.title(), "Drop-down tree");
  await page.waitForSelector("#DDPRODUCTS .dddt-combo");
  await idle(page);
  a.equal(await page.textContent("#LBLVALUE"), "Key:  | Title:  | Customer: ");

  await t.step("a product picked reaches the server with its key and title", async () => {
    const [id, name] = await sqlRow("SELECT id, name FROM products WHERE category = 'Beverages' ORDER BY name LIMIT 1");
    await open(page, "DDPRODUCTS");
    await expand(page, "DDPRODUCTS", "Beverages");
    await page.click(title("DDPRODUCTS", name));
    await page.waitForSelector(popup("DDPRODUCTS"), { state: "hidden" });
    a.equal(await page.inputValue("#DDPRODUCTS .dddt-value"), name);
    await page.click("#BTNSHOW");
    await labelIs(page, "LBLVALUE", `Key: p${id} | Title: ${name} | Customer: `);
  });

  await t.step("the search panel leaves only the matching nodes", async () => {
    await open(page, "DDPRODUCTS");
    await page.fill(`${popup("DDPRODUCTS")} .dddt-search-term`, "chee");
    const shown = await page.evaluate((sel) => $(sel).find("li:visible").map(function () {
      const span = $(this).children("span");
      return {
        title: span.find(".fancytree-title").text(),
        folder: span.hasClass("fancytree-folder"),
        leavesShown: $(this).find("li:visible > span:not(.fancytree-folder)").length,
      };
    }).get(), popup("DDPRODUCTS"));
    const leaves = shown.filter((n) => !n.folder).map((n) => n.title);
    a.ok(leaves.length > 0, JSON.stringify(shown));
    for (const l of leaves) a.match(l.toLowerCase(), /chee/);
    // A folder stays only on the way to a match.
    for (const f of shown.filter((n) => n.folder)) a.ok(f.leavesShown > 0, f.title);
    a.ok(await page.locator(`${popup("DDPRODUCTS")} span.fancytree-node.ui-state-highlight`).count() >= leaves.length);
    await page.fill(`${popup("DDPRODUCTS")} .dddt-search-term`, "");
    await page.keyboard.press("Escape");
    await page.waitForSelector(popup("DDPRODUCTS"), { state: "hidden" });
  });

  await t.step("a title with markup and quotes is text", async () => {
    await open(page, "DDPRODUCTS");
    await expand(page, "DDPRODUCTS", "Odd texts");
    a.equal(await page.locator(`${popup("DDPRODUCTS")} b`).count(), 0);
    await page.click(title("DDPRODUCTS", ODD));
    a.equal(await page.inputValue("#DDPRODUCTS .dddt-value"), ODD);
    await page.click("#BTNSHOW");
    await labelIs(page, "LBLVALUE", `Key: odd "key" | Title: ${ODD} | Customer: `);
  });

  await t.step("the customer picker loads its levels from the server", async () => {
    await open(page, "DDCUSTOMERS");
    const [country, city, company] = await sqlRow(
      "SELECT country, city, company FROM customers ORDER BY country, city, company LIMIT 1");
    await page.waitForSelector(title("DDCUSTOMERS", country));
    await expand(page, "DDCUSTOMERS", country);
    await expand(page, "DDCUSTOMERS", city);
    await page.click(title("DDCUSTOMERS", company));
    a.equal(await page.inputValue("#DDCUSTOMERS .dddt-value"), company);
    a.equal(nodeRequests.length, 3);
    await page.click("#BTNSHOW");
    await labelMatches(page, "LBLVALUE", `Customer: ${company.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}$`);
  });

  await t.step("a country or a city picked as the customer is refused, the customer kept", async () => {
    const [country, city, company] = await sqlRow(
      "SELECT country, city, company FROM customers ORDER BY country, city, company LIMIT 1");
    const shown = await page.textContent("#LBLVALUE");
    for (const folder of [country, city]) {
      await open(page, "DDCUSTOMERS");
      await page.click(title("DDCUSTOMERS", folder));
      await page.click("#BTNSHOW");
      await labelIs(page, "LBLREFUSED", `'${folder}' is not a customer: open it and choose a customer in it`);
      a.equal(await page.textContent("#LBLVALUE"), shown, folder);
      await page.waitForFunction((c) => $("#DDCUSTOMERS .dddt-value").val() === c, company);
    }
    // The customer shown again is posted as it is: the next callback keeps it and clears the message.
    await page.click("#BTNSHOW");
    await labelIs(page, "LBLREFUSED", "");
    a.equal(await page.textContent("#LBLVALUE"), shown);
  });

  await t.step("switched off from the server, the popup does not open", async () => {
    await page.click("#BTNDISABLE");
    await idle(page);
    await page.waitForFunction(() => $("#DDPRODUCTS .dddt-combo").hasClass("ui-state-disabled"));
    await page.click("#DDPRODUCTS .dddt-combo", { force: true });
    a.equal(await isOpen(page, "DDPRODUCTS"), false);
    await page.click("#BTNDISABLE");
    await idle(page);
    await page.click("#BTNREADONLY");
    await idle(page);
    await page.click("#DDPRODUCTS .dddt-combo");
    a.equal(await isOpen(page, "DDPRODUCTS"), false);
    await page.click("#BTNREADONLY");
    await idle(page);
    await open(page, "DDPRODUCTS");
    await page.keyboard.press("Escape");
  });

  await t.step("the server chooses product 5", async () => {
    const [name] = await sqlRow("SELECT name FROM products WHERE id = 5");
    await page.click("#BTNPRODUCT5");
    await idle(page);
    await page.waitForFunction((n) => $("#DDPRODUCTS .dddt-value").val() === n, name);
    // The server's own answer names the product: the title comes with the key, not one callback later.
    a.ok((await page.textContent("#LBLVALUE")).startsWith(`Key: p5 | Title: ${name} | Customer: `),
      await page.textContent("#LBLVALUE"));
    await page.click("#BTNSHOW");
    await labelMatches(page, "LBLVALUE", "^Key: p5 \\| Title: ");
    a.equal(await page.textContent("#LBLVALUE"), `Key: p5 | Title: ${name} | Customer: ` +
      (await page.inputValue("#DDCUSTOMERS .dddt-value")));
  });

  await t.step("a posted value that is no node object changes nothing", async () => {
    const before = await page.textContent("#LBLVALUE");
    const customer = await page.inputValue("#DDCUSTOMERS .dddt-value");
    for (const bad of ["[1]", "x", ""]) {
      await page.evaluate((v) => ZQSetHiddenInputVal("DDPRODUCTS_NODEKEY", v), bad);
      await page.click("#BTNSHOW");
      await idle(page);
      a.equal(await page.textContent("#LBLVALUE"), before, bad);
    }
    // An object whose key and title are no strings: no key, no title.
    await page.evaluate(() => ZQSetHiddenInputVal("DDPRODUCTS_NODEKEY", "{\"key\":5,\"title\":[1]}"));
    await page.click("#BTNSHOW");
    await labelIs(page, "LBLVALUE", `Key:  | Title:  | Customer: ${customer}`);
  });

  a.deepEqual(errors, []);
}
