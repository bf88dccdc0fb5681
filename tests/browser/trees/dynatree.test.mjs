// The Dynatree page of the showcase: the products by category on jQuery 1.8.2, check boxes in the
// hierarchical mode; checking two products posts both keys and the server's label shows them; after a reload
// both are still checked and the keys input holds them, so a third check posts all three; a
// SelectNode the server queues checks a node and the next callback holds it; expand all and a key path;
// the skin switch swaps the style sheet and takes the loading class off; the node whose title and
// tooltip hold quotes and script text shows them as text and runs nothing; a tree switched off takes no
// check; keys posted with markup come back as text. Dragging a product before another moves it; the export
// reaches the server, which counts the nodes; the lazy tree loads a country's cities (the request carries
// the node's data with its level) and a city's customers, a failing read shows the error node and the next
// one works, and a customer's name with quotes and script text shows as text. The remembering tree,
// opened, checked and activated, comes back so after a reload (cookies named after its cookieId) and
// marks its active node with its own class names; a key typed in it reaches its key-press event; "Forget"
// clears the cookies.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function labelIs(page, text) {
  await idle(page);
  await page.waitForFunction((s) => document.getElementById("LBLSELECTED").textContent === s, text);
}

const TREE = "$('#PRODUCTTREE').dynatree('getTree')";
const ODD = "Say \"hi\" & it's </script>'+alert(1)+'";

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.goto(t.url("/dynatree"));
  a.equal(await page.title(), "Dynatree");
  await page.waitForSelector("#PRODUCTTREE .fancytree-node");
  await idle(page);
  a.equal(await page.evaluate(() => jQuery.fn.jquery), "1.8.2");
  a.equal(await page.textContent("#LBLSELECTED"), "Selected: none");

  // The categories and their products, from the sample database.
  const products = await page.evaluate((tr) => {
    const cat = eval(tr).getRoot().childList[0];
    return { cat: cat.data.key, title: cat.data.title,
      items: $.map(cat.childList.slice(0, 2), (n) => ({ key: n.data.key, title: n.data.title })),
      third: { key: cat.childList[2].data.key, title: cat.childList[2].data.title } };
  }, TREE);
  a.match(products.cat, /^cat /);
  a.equal(products.items.length, 2);

  // Expand all from the server, then check two products: both keys reach the server.
  await page.click("#BTNEXPAND_JQ");
  await idle(page);
  await page.waitForFunction((tr) => eval(tr).getNodeByKey("odd").isExpanded(), TREE);
  const box = (title) => page.locator("#PRODUCTTREE .fancytree-node", { has: page.locator(".fancytree-title", { hasText: title }) })
    .first().locator(".fancytree-checkbox");
  await box(products.items[0].title).click();
  await labelIs(page, "Selected: " + products.items[0].key);
  await box(products.items[1].title).click();
  await labelIs(page, "Selected: " + products.items[0].key + ", " + products.items[1].key);
  a.equal(await page.evaluate(() => $("input[name=PRODUCTTREE_SELNODES]").val()),
    products.items[0].key + "," + products.items[1].key);

  // A reload shows what the server holds: both products checked and the keys input holding them; a third check
  // then posts all three, and unchecking it the first two again.
  await page.reload();
  await page.waitForSelector("#PRODUCTTREE .fancytree-node");
  await labelIs(page, "Selected: " + products.items[0].key + ", " + products.items[1].key);
  a.deepEqual(await page.evaluate(([tr, keys]) => [keys.map((k) => eval(tr).getNodeByKey(k).isSelected()),
    $("input[name=PRODUCTTREE_SELNODES]").val()], [TREE, [products.items[0].key, products.items[1].key, products.third.key]]),
  [[true, true, false], products.items[0].key + "," + products.items[1].key]);
  await page.click("#BTNEXPAND_JQ");
  await idle(page);
  await page.waitForFunction((tr) => eval(tr).getNodeByKey("odd").isExpanded(), TREE);
  await box(products.third.title).click();
  await labelIs(page, "Selected: " + products.items[0].key + ", " + products.items[1].key + ", " + products.third.key);
  await box(products.third.title).click();
  await labelIs(page, "Selected: " + products.items[0].key + ", " + products.items[1].key);

  // Uncheck both, then the server checks the first product: the browser shows it and the next callback holds it.
  await box(products.items[0].title).click();
  await box(products.items[1].title).click();
  await labelIs(page, "Selected: none");
  await page.click("#BTNSELECT_JQ");
  await labelIs(page, "Selected: " + products.items[0].key);
  a.ok(await page.evaluate(([tr, k]) => eval(tr).getNodeByKey(k).isSelected(), [TREE, products.items[0].key]));

  // Collapse all, then the key path opens the category and activates the product.
  await page.click("#BTNCOLLAPSE_JQ");
  await idle(page);
  await page.waitForFunction(([tr, k]) => !eval(tr).getNodeByKey(k).isExpanded(), [TREE, products.cat]);
  await page.click("#BTNKEYPATH_JQ");
  await idle(page);
  await page.waitForFunction(([tr, k]) => {
    const n = $("#PRODUCTTREE").dynatree("getActiveNode");
    return n && n.data.key === k;
  }, [TREE, products.items[0].key]);
  a.ok(await page.evaluate(([tr, k]) => eval(tr).getNodeByKey(k).isExpanded(), [TREE, products.cat]));

  // The skin: one sheet for the other, the loading class gone.
  await page.click("#BTNSKIN_JQ");
  await idle(page);
  await page.waitForFunction(() => $("link[href*='dynatree/vista/ui.dynatree']").length === 1 &&
    !$("#PRODUCTTREE").hasClass("zqloading"));
  a.equal(await page.evaluate(() => $("link[href*='dynatree/default/ui.dynatree']").length), 0);
  a.equal(await page.textContent("#LBLSKIN"), "Skin: vista");

  // The odd node: title, tooltip and custom attribute as text; nothing ran.
  a.deepEqual(await page.evaluate((tr) => {
    const n = eval(tr).getNodeByKey("odd-leaf"), title = $(n.span).find(".fancytree-title");
    return [title.text(), title.attr("title"), n.data.note, title.find(":not(a)").length, typeof window.__alerted];
  }, TREE), [ODD, ODD, ODD, 0, "undefined"]);

  // Switched off: a click checks nothing and posts nothing; back on it does.
  await page.click("#BTNENABLE_JQ");
  await idle(page);
  a.equal(await page.evaluate(() => $.trim($("#BTNENABLE_JQ").val() || $("#BTNENABLE_JQ").text())), "Enable");
  a.ok(await page.evaluate(() => $("#PRODUCTTREE").hasClass("ui-state-disabled")));
  await box(products.items[1].title).click({ force: true });
  await idle(page);
  a.ok(!(await page.evaluate(([tr, k]) => eval(tr).getNodeByKey(k).isSelected(), [TREE, products.items[1].key])));
  await page.click("#BTNENABLE_JQ");
  await idle(page);
  await box(products.items[1].title).click();
  await labelIs(page, "Selected: " + products.items[0].key + ", " + products.items[1].key);

  // Keys posted with markup and a blank are held as they came and shown as text.
  await page.evaluate(() => ZQSetHiddenInputVal("PRODUCTTREE_SELNODES", ["<b>x</b>", "a b"]));
  await page.click("#BTNCOLLAPSE_JQ");
  await labelIs(page, "Selected: <b>x</b>, a b");
  a.equal(await page.evaluate(() => $("#LBLSELECTED b").length), 0);

  // Drag and drop inside the product tree: the second product dragged before the first.
  await page.evaluate(([tr, k]) => { eval(tr).getNodeByKey("odd").expand(false); eval(tr).getNodeByKey(k).expand(true); },
    [TREE, products.cat]);
  const order = () => page.evaluate(([tr, k]) => $.map(eval(tr).getNodeByKey(k).childList.slice(0, 2), (n) => n.data.key),
    [TREE, products.cat]);
  const before = await order();
  const title = (key) => page.evaluate(([tr, k]) => {
    const r = $(eval(tr).getNodeByKey(k).span).find(".fancytree-title")[0].getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top, h: r.height };
  }, [TREE, key]);
  const from = await title(before[1]), to = await title(before[0]);
  await page.mouse.move(from.x, from.y + from.h / 2);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) await page.mouse.move(from.x + i, from.y + from.h / 2 + (to.y + 2 - from.y - from.h / 2) * i / 10);
  await page.mouse.move(to.x, to.y + 2);
  await page.mouse.up();
  a.deepEqual(await order(), [before[1], before[0]]);

  // The export: the server reads the whole tree and counts its nodes.
  const count = await page.evaluate((tr) => eval(tr).count(), TREE);
  await page.click("#BTNEXPORT_JQ");
  await idle(page);
  await page.waitForFunction((n) => document.getElementById("LBLEXPORTED").textContent === "Exported: " + n + " nodes", count);

  // The lazy tree: the countries from the server, a country's cities, a city's customers.
  const LAZY = "$('#CUSTOMERTREE').dynatree('getTree')";
  await page.waitForFunction((tr) => eval(tr).getRoot().childList && eval(tr).getRoot().childList.length > 1, LAZY);
  const country = await page.evaluate((tr) => eval(tr).getRoot().childList[0].data.key, LAZY);
  a.match(country, /^country:/);
  const asked = page.waitForRequest((r) => /ActionGetNodes/.test(r.url()) && /nodeData/.test(r.url()));
  await page.evaluate(([tr, k]) => { eval(tr).getNodeByKey(k).expand(true); }, [LAZY, country]);
  const sent = JSON.parse(new URL((await asked).url()).searchParams.get("nodeData"));
  a.equal(sent.key, country);
  a.equal(sent.nodeLevel, 1);
  await page.waitForFunction(([tr, k]) => { const c = eval(tr).getNodeByKey(k).childList; return c && c.length > 0 && c[0].data.key.startsWith("city:"); }, [LAZY, country]);
  const city = await page.evaluate(([tr, k]) => eval(tr).getNodeByKey(k).childList[0].data.key, [LAZY, country]);
  await page.evaluate(([tr, k]) => { eval(tr).getNodeByKey(k).expand(true); }, [LAZY, city]);
  await page.waitForFunction(([tr, k]) => { const c = eval(tr).getNodeByKey(k).childList; return c && c.length > 0 && c[0].data.key.startsWith("cust:"); }, [LAZY, city]);

  // A read that fails shows the error node with the server's message; the next expand works.
  await page.evaluate((tr) => { eval(tr).getNodeByKey("samples").expand(true); }, LAZY);
  await page.waitForFunction((tr) => eval(tr).getNodeByKey("city:broken") !== null, LAZY);
  await page.evaluate((tr) => { eval(tr).getNodeByKey("city:broken").expand(true); }, LAZY);
  await page.waitForSelector("#CUSTOMERTREE .fancytree-statusnode-error");
  a.match(await page.textContent("#CUSTOMERTREE .fancytree-statusnode-error"), /The customers of this city could not be read\./);
  await page.evaluate((tr) => { eval(tr).getNodeByKey("city:odd").expand(true); }, LAZY);
  await page.waitForFunction((tr) => eval(tr).getNodeByKey("cust:odd") !== null, LAZY);
  a.deepEqual(await page.evaluate((tr) => {
    const t = $(eval(tr).getNodeByKey("cust:odd").span).find(".fancytree-title");
    return [t.text(), t.find(":not(a)").length];
  }, LAZY), [ODD, 0]);

  // The remembering tree: Fruit opened, Pear checked, Leek active; its own class names; a key typed in it.
  const KEPT = "$('#REMEMBEREDTREE').dynatree('getTree')";
  const kept = () => page.evaluate((tr) => {
    const t = eval(tr), n = (k) => t.getNodeByKey(k);
    return { fruit: n("Fruit").isExpanded(), veg: n("Vegetables").isExpanded(), pear: n("Pear").isSelected(),
      apple: n("Apple").isSelected(), active: t.getActiveNode() && t.getActiveNode().data.key,
      marked: $("#REMEMBEREDTREE .remembered-active .remembered-title").text() };
  }, KEPT);
  const left = { fruit: true, veg: true, pear: true, apple: false, active: "Leek", marked: "Leek" };
  const fresh = { fruit: false, veg: false, pear: false, apple: false, active: null, marked: "" };
  const cookies = async () => (await t.context.cookies()).filter((c) => c.name.startsWith("dynatree-REMEMBEREDTREE-"))
    .map((c) => c.name + "=" + decodeURIComponent(c.value)).sort();
  a.deepEqual(await kept(), fresh);
  const node = (title) => page.locator("#REMEMBEREDTREE .fancytree-node", { has: page.locator(".fancytree-title", { hasText: title }) }).first();
  await node("Fruit").locator(".fancytree-expander").click();
  await node("Pear").locator(".fancytree-checkbox").click();
  await node("Vegetables").locator(".fancytree-expander").click();
  await node("Leek").locator(".fancytree-title").click();
  await page.keyboard.type("q");
  a.equal(await page.textContent("#LBLKEYPRESS"), "Typed: q");
  a.deepEqual(await kept(), left);
  a.deepEqual(await cookies(), ["dynatree-REMEMBEREDTREE-active=Leek", "dynatree-REMEMBEREDTREE-expand=Fruit~Vegetables",
    "dynatree-REMEMBEREDTREE-focus=Leek", "dynatree-REMEMBEREDTREE-select=Pear"]);
  await page.reload();
  await page.waitForSelector("#REMEMBEREDTREE .fancytree-node");
  await idle(page);
  a.deepEqual(await kept(), left);
  // "Forget" (the server's ClearCookies) clears the cookies.
  await page.click("#BTNFORGET_JQ");
  await idle(page);
  await page.waitForFunction(() => !/dynatree-REMEMBEREDTREE-/.test(document.cookie));
  a.deepEqual(await cookies(), []);
  a.deepEqual(errors, []);
}
