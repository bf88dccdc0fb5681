// Our query builder widgets (easyquery/eq.all.js and eq.view.js), plain and minified, on a static page over
// a fake of the builder's six actions: each call of the client, the view and the three panels once with its
// effect (rows of columns and conditions added and removed, the header hidden, the SQL shown, the view's
// functions called at their moments), the options a user sees, every request a post with the page's token,
// texts of the model put in as text, a failure reported to the error handler, and the style sheets linked
// with a backslash as the component writes them.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export const acceptStatus = (res) => res.status() === 500 && /\/eq\/LoadQuery/.test(res.url());

const MODEL = {
  entities: [
    { id: "customers", caption: "Customers", attributes: [
      { id: "customers.company", caption: "Company", type: "string" },
      { id: "customers.city", caption: "City", type: "string" },
      { id: "customers.since", caption: "Since", type: "date" },
      { id: "customers.odd", caption: "<img src=x onerror=alert(1)>", type: "string" }] },
    { id: "orders", caption: "Orders", attributes: [{ id: "orders.status", caption: "Status", type: "string", uic: false }] },
  ],
  operators: [{ id: "Equal", caption: "equals", paramCount: 1 }, { id: "Contains", caption: "contains", paramCount: 1 }],
};

export default async function (page, t) {
  const a = t.assert;
  let requests = [], saved = null, failLoad = false;
  await page.route("**/eq/*", async (route) => {
    const req = route.request(), action = new URL(req.url()).pathname.split("/").pop();
    const params = Object.fromEntries(new URLSearchParams(req.postData() || "").entries());
    requests.push({ action, method: req.method(), token: req.headers()["x-iw-token"] || null, params });
    const json = (o) => route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(o) });
    if (action === "LoadModel") return json(MODEL);
    if (action === "SaveQuery") { saved = params.queryJson; return json({ result: "OK" }); }
    if (action === "LoadQuery") {
      if (failLoad) return route.fulfill({ status: 500, contentType: "text/plain", body: "Invalid query name!" });
      return route.fulfill({ status: 200, contentType: "application/json", body: saved || "null" });
    }
    const q = JSON.parse(params.queryJson);
    const answer = { statement: "SELECT " + q.columns.map((c) => c.attrId).join(", ") + "</br>FROM x WHERE a &lt; 1",
      raw_sql: "SELECT" };
    if (action === "ExecuteQuery") answer.resultSet = { columns: ["company"], rows: [["<b>Acme</b>"]] };
    return json(answer);
  });
  const taken = () => requests.splice(0);
  const idle = () => page.waitForFunction(() => jQuery.active === 0);
  const cols = () => page.$$eval("#CP .eqjs-cp-row", (rs) => rs.map((r) => [r.getAttribute("data-attr-id"), r.querySelector(".eqjs-cp-caption").textContent]));
  const conds = () => page.$$eval("#QP .eqjs-qp-row", (rs) => rs.map((r) => [r.getAttribute("data-attr-id"), r.querySelector(".eqjs-qp-op").textContent, r.querySelector(".eqjs-qp-value").value]));
  const logNames = () => page.evaluate(() => window.eqLog.splice(0).map((e) => e[0]));
  const panel = (sel, ...args) => page.evaluate(([s, a]) => { const r = jQuery(s)[a[0]](...a.slice(1)); return r && r.jquery ? null : r; }, [sel, args]);

  for (const variant of ["", "?min"]) {
    await t.step("widgets" + (variant || " (plain)"), async () => {
      await page.goto(t.url("/easyquery.html" + variant));
      requests = [];
      saved = null;
      await page.evaluate(() => window.startEQ({}, { rebuildQueryOnChange: false }));
      await page.waitForSelector("#EP .eqjs-ep-attr");
      await idle();
      // The model is loaded with its name; the view hears of it.
      a.deepEqual(taken(), [{ action: "LoadModel", method: "POST", token: "page-token", params: { modelName: "/models/shop.json", modelType: "file" } }]);
      a.deepEqual(await logNames(), ["loadModelBeforeSend", "loadModelSuccess"]);
      // The style sheets linked with a backslash reached the page.
      a.equal(await page.evaluate(() => getComputedStyle(document.querySelector(".eqjs-ep-entity-caption")).fontWeight), "700");
      // Entities and attributes, texts as text; an attribute not used in conditions is still listed for columns.
      a.deepEqual(await page.$$eval("#EP .eqjs-ep-entity-caption", (e) => e.map((x) => x.textContent)), ["Customers", "Orders"]);
      a.equal(await page.textContent("#EP [data-attr-id='customers.odd'] .eqjs-ep-attr-caption"), "<img src=x onerror=alert(1)>");
      a.equal(await page.locator("#EP img").count(), 0);

      // Entities panel: check boxes and the toolbar's buttons.
      await page.check("#EP [data-attr-id='customers.company'] .eqjs-ep-check");
      await page.check("#EP [data-attr-id='customers.city'] .eqjs-ep-check");
      await page.click("#EP .eqjs-ep-addcolumns");
      a.deepEqual(await cols(), [["customers.company", "Customers Company"], ["customers.city", "Customers City"]]);
      await page.click("#EP .eqjs-ep-addconditions");
      a.deepEqual(await conds(), [["customers.company", "equals", ""], ["customers.city", "equals", ""]]);
      await panel("#EP", "EntitiesPanel", "option", "showToolbar", false);
      a.equal(await page.locator("#EP .eqjs-ep-toolbar").count(), 0);
      await panel("#EP", "EntitiesPanel", "option", { showCheckboxes: false, clickableAttributes: 1 });
      a.equal(await page.locator("#EP .eqjs-ep-check").count(), 0);
      await page.click("#EP [data-attr-id='orders.status'] .eqjs-ep-attr-caption");
      a.deepEqual((await cols()).map((c) => c[0]), ["customers.company", "customers.city", "orders.status"]);
      await panel("#EP", "EntitiesPanel", "refresh");
      a.equal(await panel("#EP", "EntitiesPanel", "option", "clickableAttributes"), 1);

      // Columns panel: every call once.
      await panel("#CP", "ColumnsPanel", "removeColumnByAttrId", "orders.status");
      await panel("#CP", "ColumnsPanel", "removeColumn", { attrId: "customers.city" });
      a.deepEqual((await cols()).map((c) => c[0]), ["customers.company"]);
      await panel("#CP", "ColumnsPanel", "addNewColumn", ["customers.city", "orders.status"], 0);
      a.deepEqual((await cols()).map((c) => c[0]), ["customers.city", "orders.status", "customers.company"]);
      await panel("#CP", "ColumnsPanel", "addColumn", { attrId: "customers.since", caption: "Since", sort: "asc" });
      a.equal(await page.$eval("#CP .eqjs-cp-row:last-child .eqjs-cp-sort", (s) => s.value), "asc");
      await panel("#CP", "ColumnsPanel", "clearColumns", true);
      a.deepEqual(await cols(), []);
      await panel("#CP", "ColumnsPanel", "setQuery", { columns: [{ attrId: "customers.company" }], conditions: [] });
      a.deepEqual(await cols(), [["customers.company", "Customers Company"]]);
      a.deepEqual(await conds(), []);
      a.equal(await page.locator("#CP .eqjs-cp-header").count(), 1);
      await panel("#CP", "ColumnsPanel", "option", "showHeader", false);
      a.equal(await page.locator("#CP .eqjs-cp-header").count(), 0);
      await panel("#CP", "ColumnsPanel", "option", { attrElementFormat: "{attr} of {entity}", allowSorting: false, showColumnCaptions: false, showAddRow: false });
      a.deepEqual(await cols(), [["customers.company", "Company of Customers"]]);
      a.equal(await page.locator("#CP .eqjs-cp-sort, #CP thead, #CP .eqjs-cp-addrow").count(), 0);
      await panel("#CP", "ColumnsPanel", "refresh");
      a.equal(await page.locator("#CP .eqjs-cp-row").count(), 1);
      // The remove button is there on hover only, or always.
      a.equal(await page.$eval("#CP .eqjs-cp-remove", (b) => getComputedStyle(b).visibility), "hidden");
      await panel("#CP", "ColumnsPanel", "option", "alwaysShowButtons", true);
      a.equal(await page.$eval("#CP .eqjs-cp-remove", (b) => getComputedStyle(b).visibility), "visible");
      await page.click("#CP .eqjs-cp-remove");
      a.deepEqual(await cols(), []);

      // Query panel: every call once, and its options.
      await panel("#QP", "QueryPanel", "addNewCondition", "customers.city", "Contains");
      a.deepEqual(await conds(), [["customers.city", "contains", ""]]);
      await panel("#QP", "QueryPanel", "editConditionValue");
      a.equal(await page.evaluate(() => document.activeElement.className), "eqjs-qp-value");
      await page.fill("#QP .eqjs-qp-value", "Ber");
      await page.press("#QP .eqjs-qp-value", "Tab");
      a.deepEqual(await conds(), [["customers.city", "contains", "Ber"]]);
      await page.selectOption("#QP .eqjs-qp-addattr", "customers.since");
      a.deepEqual(await page.$$eval("#QP .eqjs-qp-addattr option", (o) => o.map((x) => x.value)).then((v) => v.includes("orders.status")), false);
      await page.fill("#QP .eqjs-qp-addvalue", "12/24/26");
      await page.click("#QP .eqjs-qp-add");
      await panel("#QP", "QueryPanel", "option", { dateFormatValue: "mm/dd/y", dateFormatDisplay: "d MM yy", showConjunctions: true });
      a.equal(await page.textContent("#QP .eqjs-qp-row:nth-child(2) .eqjs-qp-display"), "24 December 2026");
      a.deepEqual(await page.$$eval("#QP .eqjs-qp-conj", (c) => c.map((x) => x.textContent)), ["and"]);
      await panel("#QP", "QueryPanel", "option", { showConjunctions: false, showRootRow: false, showPoweredBy: false, showCheckboxes: true });
      a.equal(await page.locator("#QP .eqjs-qp-conj, #QP .eqjs-qp-root, #QP .eqjs-qp-poweredby").count(), 0);
      a.equal(await page.locator("#QP .eqjs-qp-enabled:checked").count(), 2);
      await panel("#QP", "QueryPanel", "clearConditions");
      a.deepEqual(await conds(), []);
      await panel("#CP", "ColumnsPanel", "addNewColumn", "customers.company", 0);
      await panel("#QP", "QueryPanel", "addNewCondition", "customers.city", "Equal");
      await panel("#QP", "QueryPanel", "clearQuery");
      a.deepEqual([await cols(), await conds()], [[], []]);
      a.deepEqual(taken(), []);

      // The view: build, build and execute, save, load, clear, through its calls and its buttons.
      await panel("#CP", "ColumnsPanel", "addNewColumn", "customers.company", 0);
      await page.evaluate(() => { EQ.view.buildQuery(); });
      await idle();
      a.equal(await page.evaluate(() => document.getElementById("SQL").innerHTML), "SELECT customers.company<br>FROM x WHERE a &lt; 1");
      let log = await page.evaluate(() => window.eqLog.splice(0));
      a.deepEqual(log.map((e) => e[0]), ["buildQueryBeforeSend", "buildQuerySuccess"]);
      a.equal(log[1][1].statement, "SELECT customers.company</br>FROM x WHERE a &lt; 1");
      let r = taken();
      a.equal(r.length, 1);
      a.deepEqual([r[0].action, r[0].token, JSON.parse(r[0].params.queryJson).columns[0].attrId], ["BuildQuery", "page-token", "customers.company"]);
      await page.click("#BEXEC");
      await idle();
      a.equal(await page.textContent("#RES td"), "<b>Acme</b>");
      a.deepEqual(await logNames(), ["buildAndExecuteBeforeSend", "buildAndExecuteSuccess"]);
      a.deepEqual(taken().map((x) => x.action), ["ExecuteQuery"]);
      await page.click("#BSAVE");
      await idle();
      r = taken();
      a.deepEqual([r[0].action, r[0].params.queryName], ["SaveQuery", "TempQuery.json"]);
      a.deepEqual(await logNames(), ["saveQueryBeforeSend", "saveQuerySuccess"]);
      await page.evaluate(() => { EQ.client.saveQuery({ query: '{"columns":[{"attrId":"customers.city"}]}', queryName: "Other" }); });
      await idle();
      r = taken();
      a.deepEqual([r[0].params.queryName, r[0].params.queryJson], ["Other", '{"columns":[{"attrId":"customers.city"}]}']);
      await logNames();
      await page.click("#BCLEAR");
      a.deepEqual(await cols(), []);
      await page.click("#BLOAD");
      await idle();
      a.deepEqual((await cols()).map((c) => c[0]), ["customers.city"]);
      a.deepEqual(taken().map((x) => [x.action, x.params.queryName]), [["LoadQuery", "TempQuery.json"]]);
      a.deepEqual(await logNames(), ["loadQueryBeforeSend", "loadQuerySuccess"]);
      await page.evaluate(() => { EQ.client.clearQuery(); EQ.view.loadQuery({ queryName: "Named" }); });
      await idle();
      a.deepEqual(taken().map((x) => x.params.queryName), ["Named"]);
      await logNames();
      await page.evaluate(() => { EQ.view.loadModel({ modelName: "/models/other.json" }); });
      await idle();
      a.deepEqual(taken().map((x) => x.params.modelName), ["/models/other.json"]);
      a.deepEqual(await logNames(), ["loadModelBeforeSend", "loadModelSuccess"]);

      // A failure goes to the error handler with its status, text and operation.
      failLoad = true;
      await page.evaluate(() => { EQ.view.loadQuery({ queryName: "../x" }); });
      await idle();
      failLoad = false;
      log = await page.evaluate(() => window.eqLog.splice(0));
      a.deepEqual(log[log.length - 1], ["errorHandler", 500, "Invalid query name!", "LoadQuery"]);
      taken();

      // Rebuilt on every change when the view asks for it.
      await page.evaluate(() => { EQ.view.options.rebuildQueryOnChange = true; });
      await panel("#CP", "ColumnsPanel", "addNewColumn", "customers.company", 0);
      await idle();
      a.deepEqual(taken().map((x) => x.action), ["BuildQuery"]);
    });
  }
}
