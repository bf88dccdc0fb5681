// The query builder in headless Chromium on a server of ours whose query-building service is a fake on
// loopback: the entities panel lists the model's three tables and their attributes; a click on an attribute
// adds a column; a condition added and Build show the fake's SQL with its line break and its "<" as text;
// Save, Clear and Load bring the columns and conditions back (the file in the session's folder, none in the
// program's query folder or under the web files); "Add column company" and "Hide header" act from callbacks; a caption holding quotes and
// "</script>" shows as text; a load of "../x" reaches the error handler and the page keeps working.
import { call, report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_querybuilder_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

// The refused load of "../x" answers 500 on purpose.
export const acceptStatus = (res) => res.status() === 500 && /ActionEasyQuery\?ActionName=LoadQuery/.test(res.url());

export default async function (page, t) {
  const a = t.assert;
  const posts = [];
  page.on("request", (r) => {
    if (/ActionEasyQuery/.test(r.url())) posts.push({ action: new URL(r.url()).searchParams.get("ActionName"), token: r.headers()["x-iw-token"] || "" });
  });
  const idle = () => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0 && jQuery.active === 0);
  const columns = () => page.$$eval("#RGNCOLUMNS .eqjs-cp-row", (rows) => rows.map((r) => r.getAttribute("data-attr-id")));
  const conditions = () => page.$$eval("#RGNQUERY .eqjs-qp-row", (rows) =>
    rows.map((r) => [r.getAttribute("data-attr-id"), r.querySelector(".eqjs-qp-op").textContent, r.querySelector(".eqjs-qp-value").value]));
  const button = (name) => page.getByRole("button", { name, exact: true });

  await t.step("the entities panel lists the model", async () => {
    await page.goto(t.url("/"));
    await page.waitForSelector("#RGNENTITIES .eqjs-ep-attr");
    a.deepEqual(await page.$$eval("#RGNENTITIES .eqjs-ep-entity-caption", (es) => es.map((e) => e.textContent)),
      ["Customers", "Products", "Orders"]);
    a.deepEqual(await page.$$eval("#RGNENTITIES .eqjs-ep-attr", (es) => es.map((e) => e.getAttribute("data-attr-id"))),
      ["customers.company", "customers.city", "customers.note", "products.name", "orders.quantity"]);
    // A caption holding quotes and "</script>" is text: no element of it, the page's script intact.
    const note = page.locator("#RGNENTITIES .eqjs-ep-attr[data-attr-id='customers.note'] .eqjs-ep-attr-caption");
    a.equal(await note.textContent(), "Say \"hi\" it's </script><b>bold</b>");
    a.equal(await note.locator("b").count(), 0);
    a.equal(await page.evaluate(() => typeof EQ.view.buildQuery), "function");
    // The Google loader was asked (stubbed) before the widgets started.
    a.ok(await page.evaluate(() => window.__zqStubCalls.some((c) => c.api === "jsapi" && c.name === "load")));
  });

  await t.step("a click adds a column, a condition and Build show the service's SQL", async () => {
    await page.click("#RGNENTITIES .eqjs-ep-attr[data-attr-id='customers.company'] .eqjs-ep-attr-caption");
    await page.waitForFunction(() => document.querySelectorAll("#RGNCOLUMNS .eqjs-cp-row").length === 1);
    a.equal(await page.textContent("#RGNCOLUMNS .eqjs-cp-caption"), "Customers Company");
    await page.selectOption("#RGNQUERY .eqjs-qp-addattr", "customers.city");
    await page.selectOption("#RGNQUERY .eqjs-qp-addop", "Equal");
    await page.fill("#RGNQUERY .eqjs-qp-addvalue", "Berlin");
    await page.click("#RGNQUERY .eqjs-qp-add");
    a.deepEqual(await conditions(), [["customers.city", "equals", "Berlin"]]);
    await button("Build").click();
    await page.waitForFunction(() => /SELECT/.test(document.getElementById("RGNSQL").textContent));
    await idle();
    // The line break is a break, the "<" text.
    a.equal(await page.$$eval("#RGNSQL br", (b) => b.length), 1);
    a.equal(await page.evaluate(() => document.getElementById("RGNSQL").innerText),
      "SELECT customers.company\nFROM customers WHERE id < 100 AND customers.city = 'Berlin'");
    a.deepEqual(await report(page), { queryfile: "no", shared: "no", webfile: "no", escaped: "no", puts: "1", builds: "1" });
  });

  await t.step("Save, Clear and Load keep the query in the session's folder", async () => {
    await button("Save").click();
    await idle();
    a.equal((await report(page)).queryfile, "yes");
    await button("Clear").click();
    await page.waitForFunction(() => document.querySelectorAll("#RGNCOLUMNS .eqjs-cp-row, #RGNQUERY .eqjs-qp-row").length === 0);
    await button("Load").click();
    await page.waitForFunction(() => document.querySelectorAll("#RGNCOLUMNS .eqjs-cp-row").length === 1);
    a.deepEqual(await columns(), ["customers.company"]);
    a.deepEqual(await conditions(), [["customers.city", "equals", "Berlin"]]);
    const r = await report(page);
    a.equal(r.queryfile, "yes");
    a.equal(r.shared, "no");
    a.equal(r.webfile, "no");
  });

  await t.step("server callbacks add a column and hide the header", async () => {
    a.equal(await page.locator("#RGNCOLUMNS .eqjs-cp-header").count(), 1);
    await button("Add column company").click();
    await page.waitForFunction(() => document.querySelectorAll("#RGNCOLUMNS .eqjs-cp-row").length === 2);
    a.deepEqual(await columns(), ["customers.company", "customers.company"]);
    await button("Hide header").click();
    await page.waitForFunction(() => !document.querySelector("#RGNCOLUMNS .eqjs-cp-header"));
    a.equal(await page.evaluate(() => jQuery("#RGNCOLUMNS").ColumnsPanel("option", "showHeader")), false);
  });

  await t.step("a load of ../x is refused through the error handler and the page goes on", async () => {
    await page.evaluate(() => { EQ.view.loadQuery({ queryName: "../x" }); });
    await page.waitForFunction(() => document.getElementById("ERRORS").textContent !== "");
    a.equal(await page.textContent("#ERRORS"), "LoadQuery 500 Invalid query name!");
    a.equal((await report(page)).escaped, "no");
    // Still working: a column removed and the SQL built again.
    await page.hover("#RGNCOLUMNS .eqjs-cp-row >> nth=1");
    await page.click("#RGNCOLUMNS .eqjs-cp-row >> nth=1 >> .eqjs-cp-remove");
    await page.waitForFunction(() => document.querySelectorAll("#RGNCOLUMNS .eqjs-cp-row").length === 1);
    await button("Build").click();
    await idle();
    a.equal((await report(page)).builds, "2");
    // Every request of the widgets carried the page's request token.
    a.ok(posts.length >= 5, JSON.stringify(posts));
    const token = await page.evaluate(() => IWToken());
    a.deepEqual(posts.filter((p) => p.token !== token), []);
  });
  await call(page, "ZQREPORT.DoAjaxRequest", "");
}
