// The Tree view page of the showcase: the product categories drawn by jsTree with our 1.0 layer on jQuery 1.8.2,
// each product's picture, served by the page, as its node's icon; a product's click runs its server handler and
// a later callback finds it as `SelectedNode`; two checked products reach `CheckedItems`, and after a reload
// they are still checked and the checks input holds them, so a third check posts all three; the click's own answer
// already names the node it selected or checked (the tree takes the click before the product's handler posts); "Expand all" and
// "Collapse all" during a callback open and close every category; "Rename" puts a text with quotes, a backslash
// and "</script>" into the tree as text and "Search" with that text marks it; dots, icons and theme switch during
// a callback; "Check all" holds every id on the server in its own answer, ticks every box, those drawn later too,
// and the browser then posts the same ids; the context menu's Rename edits a node; a product dragged onto another
// category moves there. Crafted posts: "_SELNODE" naming another tree's node leaves `SelectedNode` nil;
// "_CHKDATA" holding x,"y,</script> gives exactly x and y,</script; the next click works.
import { idle, labelIs } from "../callbacks.mjs";
import { dragNode } from "../treedrag.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The server's view after a callback of its own.
async function shown(page, text) {
  await idle(page);
  await page.click("#BTNSHOW_JQ");
  await labelIs(page, "LBLSTATE", text);
}

// A value the page posts with its next callback, written into its hidden input the way the page does.
const post = (page, name, value) => page.evaluate(([n, v]) => {
  $("input[name='" + n + "']").val(v);
  AddChangedControl(n);
}, [name, value]);

const openIds = (page) => page.evaluate(() => $("#TVPRODUCTS .jstree-open").map(function () { return this.id; }).get());

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const pictures = new Map();
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  page.on("response", (r) => { if (/\/imgcache\//.test(r.url())) pictures.set(new URL(r.url()).pathname, r.status()); });
  await page.goto(t.url("/treeview"));
  a.equal(await page.title(), "Tree view");
  await page.waitForSelector("#TVPRODUCTS .jstree-anchor");
  await idle(page);

  // One root node per category of the sample database, on the page's own jQuery, all closed.
  // The theme's sheet comes from the folder the server names.
  const roots = await page.evaluate(() => [jQuery.fn.jquery, $("#TVPRODUCTS > ul > li").length,
    $("#TVPRODUCTS_0_anchor").attr("uniquename"), $("#TVPRODUCTS").hasClass("jstree-default"),
    $('link[href="/css/tree-themes/default/style.css"]').length]);
  a.deepEqual(roots, ["1.8.2", 8, "TVPRODUCTS_0", true, 1]);
  a.deepEqual(await openIds(page), []);

  // Opening a category shows its products with their pictures as icons, each answered 200 by the server.
  await page.click("#TVPRODUCTS_0 > .jstree-ocl");
  await page.waitForSelector("#TVPRODUCTS_0_3_anchor");
  const icons = await page.evaluate(() => $("#TVPRODUCTS_0 > ul > li > a > .jstree-themeicon").map(function () {
    const m = /url\("?([^")]*)"?\)/.exec($(this).css("background-image"));
    return m ? new URL(m[1]).pathname : "";
  }).get());
  a.equal(icons.length, 4);
  await page.waitForFunction((n) => performance.getEntriesByType("resource").filter((e) => /\/imgcache\//.test(e.name)).length >= n, 4);
  await t.settled();
  for (const icon of icons) a.equal(pictures.get(icon), 200, icon);

  // A product's click runs its own server handler, which already finds it selected; so does a later callback.
  const name = await page.evaluate(() => $("#TVPRODUCTS_0_0_anchor").text());
  const names = await page.evaluate(() => [1, 3].map((p) => $("#TVPRODUCTS_0_" + p + "_anchor").text()));
  await page.click("#TVPRODUCTS_0_0_anchor");
  await labelIs(page, "LBLCLICKED", "Product clicked: " + name);
  a.equal(await page.textContent("#LBLSTATE"), "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: none");
  await shown(page, "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: none");

  // Two products checked by their boxes: the click of each box runs its product's handler, which already finds
  // that box checked; both ids reach the server.
  await page.click("#TVPRODUCTS_0_1_anchor .jstree-checkbox");
  await labelIs(page, "LBLCLICKED", "Product clicked: " + names[0]);
  a.equal(await page.textContent("#LBLSTATE"), "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: TVPRODUCTS_0_1");
  await page.click("#TVPRODUCTS_0_3_anchor .jstree-checkbox");
  await labelIs(page, "LBLCLICKED", "Product clicked: " + names[1]);
  a.equal(await page.textContent("#LBLSTATE"),
    "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: TVPRODUCTS_0_1 | TVPRODUCTS_0_3");
  await shown(page, "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: TVPRODUCTS_0_1 | TVPRODUCTS_0_3");

  // A reload shows the checks the server holds, its checks input holding them; a third check then posts all
  // three, and unchecking it the first two again.
  await page.reload();
  await page.waitForSelector("#TVPRODUCTS .jstree-anchor");
  await idle(page);
  await page.click("#TVPRODUCTS_0 > .jstree-ocl");
  await page.waitForSelector("#TVPRODUCTS_0_3_anchor");
  a.deepEqual(await page.evaluate(() => [$("#TVPRODUCTS a.jstree-checked").map(function () { return this.id; }).get(),
    $("#TVPRODUCTS li.jstree-checked").length, $("input[name=TVPRODUCTS_CHKDATA]").val()]),
  [["TVPRODUCTS_0_1_anchor", "TVPRODUCTS_0_3_anchor"], 0, "TVPRODUCTS_0_1,TVPRODUCTS_0_3,"]);
  const third = await page.evaluate(() => $("#TVPRODUCTS_0_2_anchor").text());
  await page.click("#TVPRODUCTS_0_2_anchor .jstree-checkbox");
  await labelIs(page, "LBLCLICKED", "Product clicked: " + third);
  a.equal(await page.textContent("#LBLSTATE"),
    "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: TVPRODUCTS_0_1 | TVPRODUCTS_0_2 | TVPRODUCTS_0_3");
  await page.click("#TVPRODUCTS_0_2_anchor .jstree-checkbox");
  await shown(page, "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: TVPRODUCTS_0_1 | TVPRODUCTS_0_3");

  // Expand all and Collapse all during a callback.
  await page.click("#BTNEXPAND_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#TVPRODUCTS > ul > li.jstree-open").length === 8);
  await page.click("#BTNCOLLAPSE_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#TVPRODUCTS .jstree-open").length === 0);

  // Rename: the selected node is a product, so the first category takes the text, shown as it stands.
  const odd = "Drinks \"quoted\" 'single' \\ </script><b>x</b>";
  await page.fill("#EDRENAMEINNER", odd);
  await page.click("#BTNRENAME_JQ");
  await idle(page);
  await page.waitForFunction((s) => $("#TVPRODUCTS_0_anchor").text() === s, odd);
  a.equal(await page.evaluate(() => $("#TVPRODUCTS_0_anchor b").length), 0);

  // Search with the same text marks that category and raises nothing.
  await page.fill("#EDSEARCHINNER", odd);
  await page.click("#BTNSEARCH_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#TVPRODUCTS .jstree-search").length > 0);
  a.deepEqual(await page.evaluate(() => $("#TVPRODUCTS .jstree-search").closest("li").map(function () { return this.id; }).get()),
    ["TVPRODUCTS_0"]);

  // Dots, icons and theme switched during a callback.
  const looks = [
    ["#BTNDOTS_JQ", () => $("#TVPRODUCTS > ul").hasClass("jstree-no-dots")],
    ["#BTNICONS_JQ", () => $("#TVPRODUCTS > ul").hasClass("jstree-no-icons")],
    ["#BTNICONS_JQ", () => !$("#TVPRODUCTS > ul").hasClass("jstree-no-icons")],
    ["#BTNTHEME_JQ", () => $("#TVPRODUCTS").hasClass("jstree-default-dark") && !$("#TVPRODUCTS").hasClass("jstree-default") &&
      Array.prototype.some.call(document.styleSheets, (s) => /\/css\/tree-themes\/default-dark\/style\.css$/.test(s.href || "") && s.cssRules.length > 0)],
  ];
  for (const [button, probe] of looks) {
    await page.click(button);
    await idle(page);
    await page.waitForFunction(probe);
  }

  // Check all, then a callback: every id is posted, in tree order.
  const every = [];
  for (let c = 0; c < 8; c++) every.push("TVPRODUCTS_" + c, ...[0, 1, 2, 3].map((p) => "TVPRODUCTS_" + c + "_" + p));
  // The server holds them all at once, in the answer of "Check all" itself, and every box of the tree is ticked,
  // those of a category opened only now too.
  await page.click("#BTNCHECKALL_JQ");
  await labelIs(page, "LBLSTATE", "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: " + every.join(" | "));
  await page.click("#TVPRODUCTS_5 > .jstree-ocl");
  await page.waitForSelector("#TVPRODUCTS_5_3_anchor");
  a.deepEqual(await page.evaluate(() => [$("#TVPRODUCTS .jstree-anchor").length,
    $("#TVPRODUCTS .jstree-anchor").not(".jstree-checked").map(function () { return this.id; }).get()]),
  [await page.evaluate(() => $("#TVPRODUCTS li").length), []]);
  await page.click("#TVPRODUCTS_5 > .jstree-ocl");
  await shown(page, "SelectedNode: TVPRODUCTS_0_0 (" + name + "); CheckedItems: " + every.join(" | "));

  // The context menu's Rename edits a node.
  await page.click("#TVPRODUCTS_1_anchor", { button: "right" });
  await page.click(".vakata-context:visible a:has-text('Rename')");
  await page.fill("#TVPRODUCTS .jstree-rename-input", "Sauces");
  await page.press("#TVPRODUCTS .jstree-rename-input", "Enter");
  await page.waitForFunction(() => $("#TVPRODUCTS_1_anchor").text() === "Sauces");

  // A product dragged onto another category moves there.
  await page.click("#TVPRODUCTS_2 > .jstree-ocl");
  await dragNode(page, "#TVPRODUCTS_2_0_anchor", "#TVPRODUCTS_3_anchor");
  await page.waitForFunction(() => $("#TVPRODUCTS_2 #TVPRODUCTS_2_0").length === 0);
  await page.click("#TVPRODUCTS_3 > .jstree-ocl");
  await page.waitForFunction(() => $("#TVPRODUCTS_3 > ul > #TVPRODUCTS_2_0").length === 1);

  // Crafted posts: a node of another tree selects nothing; the check list is read by the delimited-text rules.
  await post(page, "TVPRODUCTS_SELNODE", "OTHERTREE_0");
  await shown(page, "SelectedNode: nil; CheckedItems: " + every.join(" | "));
  await post(page, "TVPRODUCTS_CHKDATA", "x,\"y,</script>");
  await shown(page, "SelectedNode: nil; CheckedItems: x | y,</script");

  // The next click works.
  await page.click("#TVPRODUCTS_1 > .jstree-ocl");
  await page.waitForSelector("#TVPRODUCTS_1_2_anchor");
  const other = await page.evaluate(() => $("#TVPRODUCTS_1_2_anchor").text());
  await page.click("#TVPRODUCTS_1_2_anchor");
  await labelIs(page, "LBLCLICKED", "Product clicked: " + other);
  a.equal(await page.textContent("#LBLSTATE"), "SelectedNode: TVPRODUCTS_1_2 (" + other + "); CheckedItems: x | y,</script");
  await shown(page, "SelectedNode: TVPRODUCTS_1_2 (" + other + "); CheckedItems: x | y,</script");
  a.deepEqual(errors, []);
}
