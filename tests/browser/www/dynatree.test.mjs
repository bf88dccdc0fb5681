// The Dynatree layer on Fancytree, plain and minified, on the desktop pages' jQuery 1.8.2: the nested lists
// read as nodes (the data attribute parsed, never run; titles, tooltips and icon URLs as text), the events
// with their Dynatree arguments, the node and tree calls the server's scripts make (select, expand, visit,
// loadKeyPath, serializeArray, toDict, move, enable/disable, option), lazy children from a node reply of
// lines and objects, and a failed read shown as the load-error node while the tree stays usable.
export const server = { static: ["www/files", "tests/browser/www/pages"] };
// The odd node's icon URL names no picture.
export function acceptStatus(response) { return /onerror/.test(response.url()); }

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  for (const variant of ["", "?min"]) {
    await t.step("layer " + (variant || "plain"), async () => {
      await page.goto(t.url("/dynatree.html" + variant));
      await page.waitForFunction(() => document.readyState === "complete");
      a.equal(await page.evaluate(() => $.fn.jquery), "1.8.2");
      await page.evaluate(() => {
        window.__log = [];
        const log = (s) => window.__log.push(s);
        $("#TREE").dynatree({
          checkbox: true, selectMode: 3, debugLevel: 0, cookieId: "dynatree-TREE", idPrefix: "dynatree-TREE-id-",
          onSelect: function (flag, node) { log("select:" + flag + ":" + node.data.key); },
          onActivate: function (node) { log("activate:" + node.data.key); },
          onExpand: function (flag, node) { log("expand:" + flag + ":" + node.data.key); },
          onQueryActivate: function (flag, node) { return node.data.key !== "evil"; },
          onLazyRead: function (node) {
            const nodedata = $.extend(node.data, { nodeLevel: node.getLevel() });
            node.appendAjax({ url: node.data.key === "lazy" ? "/dynatree-children.json" : "/dynatree-error.json",
              data: { nodeData: JSON.stringify(nodedata) } });
          }
        });
      });
      const tree = "$('#TREE').dynatree('getTree')";
      const log = () => page.evaluate(() => window.__log.splice(0));

      // The markup became nodes: keys from ids, data parsed, titles and tooltips as text.
      a.deepEqual(await page.evaluate((tr) => {
        const t = eval(tr), odd = t.getNodeByKey("odd"), apple = t.getNodeByKey("apple");
        const span = $(odd.span).find(".fancytree-title");
        return [$("#TREE > ul:not(.ui-fancytree)").length, odd.data.title, span.text(), span.find("b").length, span.attr("title"),
          apple.data.colour, apple.data["a b"], $(apple.span).hasClass("ripe"), t.getNodeByKey("fruit").isExpanded(),
          t.getNodeByKey("fruit").data.tooltip, t.getNodeByKey("evil").data.tooltip, window.__hit,
          $.map(t.getSelectedNodes(), (n) => n.data.key).join(",")];
      }, tree), [0, "<b>bold</b> '+alert(1)+' </script>", "<b>bold</b> '+alert(1)+' </script>", 0,
        "</script>'+alert(1)+'", "red", "v", true, true, "Fresh \"fruit\"", undefined, undefined, "pear"]);
      a.match(await page.evaluate(() => $("#TREE img.fancytree-icon").attr("src")), /^x%27%20onerror=%27window\.__hit=1%27\.png$/);

      // select(true) reports with Dynatree's arguments; in the hierarchical mode the folder follows.
      await page.evaluate((tr) => eval(tr).getNodeByKey("apple").select(true), tree);
      a.deepEqual(await log(), ["select:true:apple"]);
      a.deepEqual(await page.evaluate((tr) => $.map(eval(tr).getSelectedNodes(), (n) => n.data.key), tree),
        ["fruit", "apple", "pear"]);
      a.deepEqual(await page.evaluate((tr) => eval(tr).serializeArray(true), tree), [{ name: "TREE", value: "fruit" }]);
      // A click on a check box.
      await page.click("#TREE .fancytree-node:has-text('bold') .fancytree-checkbox");
      a.deepEqual(await log(), ["select:true:odd"]);

      // The commands the server queues.
      a.deepEqual(await page.evaluate((tr) => {
        const t = eval(tr), out = [];
        const root = $("#TREE").dynatree("getRoot");
        root.visit(function (node) { node.expand(false); });
        out.push(t.getNodeByKey("fruit").isExpanded());
        out.push(t.getNodeByKey("apple").getLevel(), t.getNodeByKey("fruit").countChildren(), t.count());
        t.getNodeByKey("evil").activate();
        out.push($("#TREE").dynatree("getActiveNode"));
        return out;
      }, tree), [false, 2, 2, 6, null]);
      a.deepEqual(await log(), ["expand:false:fruit"]);
      await page.evaluate((tr) => new Promise((resolve) => {
        eval(tr).loadKeyPath("/fruit/apple", function (node, status) {
          window.__log.push("path:" + status + ":" + node.data.key);
          if (status === "loaded") { node.expand(); } else if (status === "ok") { node.activate(); resolve(); }
        });
      }), tree);
      const path = await log();
      for (const step of ["path:loaded:fruit", "expand:true:fruit", "path:ok:apple", "activate:apple"]) a.ok(path.includes(step), step);
      a.equal(await page.evaluate(() => $("#TREE").dynatree("getActiveNode").data.key), "apple");

      // move, toDict, options.
      a.deepEqual(await page.evaluate((tr) => {
        const t = eval(tr);
        t.getNodeByKey("apple").move(t.getNodeByKey("pear"), "after");
        const d = t.toDict(false);
        $("#TREE").dynatree("option", "checkbox", false);
        const boxes = $("#TREE .fancytree-checkbox").length;
        $("#TREE").dynatree("option", "checkbox", true);
        return [$.map(t.getNodeByKey("fruit").childList, (n) => n.data.key).join(","), d.length, d[0].key,
          d[0].isFolder, $.map(d[0].children, (c) => c.key).join(","), d[0].children[1].colour,
          $("#TREE").dynatree("option", "selectMode"), boxes, $("#TREE .fancytree-checkbox").length > 0];
      }, tree), ["pear,apple", 4, "fruit", true, "pear,apple", "red", 3, 0, true]);

      // Disabled: no check, no activation; back on, both again.
      await page.evaluate(() => $("#TREE").dynatree("disable"));
      a.ok(await page.evaluate(() => $("#TREE").hasClass("ui-state-disabled")));
      await page.click("#TREE .fancytree-checkbox >> nth=0", { force: true });
      a.deepEqual(await log(), []);
      await page.evaluate(() => $("#TREE").dynatree("enable"));
      await page.click("#TREE .fancytree-checkbox >> nth=0");
      a.deepEqual(await log(), ["select:false:fruit"]);

      // Lazy children: the node's data with its level goes with the request; lines become nodes.
      const request = page.waitForRequest((r) => r.url().includes("dynatree-children.json"));
      await page.evaluate((tr) => eval(tr).getNodeByKey("lazy").expand(true), tree);
      const sent = JSON.parse(new URL((await request).url()).searchParams.get("nodeData"));
      a.equal(sent.key, "lazy");
      a.equal(sent.nodeLevel, 1);
      await page.waitForFunction((tr) => eval(tr).getNodeByKey("c3") !== null, tree);
      a.deepEqual(await page.evaluate((tr) => $.map(eval(tr).getNodeByKey("lazy").childList, (n) => n.data.title), tree),
        ["Child one", "plain <b>line</b>", "Child three"]);
      a.equal(await page.evaluate(() => $("#TREE .fancytree-title b").length), 0);

      // A failed read: the error node shows the message as text; the next expand works.
      await page.evaluate(() => {
        $("#TREE2").dynatree({ children: [{ title: "Broken", key: "broken", isLazy: true, isFolder: true },
          { title: "Other", key: "other", isLazy: true, isFolder: true }],
          onLazyRead: function (node) {
            node.appendAjax({ url: node.data.key === "broken" ? "/dynatree-error.json" : "/dynatree-children.json" });
          } });
        $("#TREE2").dynatree("getTree").getNodeByKey("broken").expand(true);
      });
      await page.waitForSelector("#TREE2 .fancytree-statusnode-error");
      a.match(await page.evaluate(() => $("#TREE2 .fancytree-statusnode-error").text()), /no "rows" <\/script> here/);
      await page.evaluate(() => $("#TREE2").dynatree("getTree").getNodeByKey("other").expand(true));
      await page.waitForFunction(() => $("#TREE2").dynatree("getTree").getNodeByKey("c1") !== null);

      // Titles are links as in Dynatree: to the node's href (a script address becomes "#"), never followed
      // on a click, drawn like the title; "noLink" on the node or the tree draws plain titles.
      await log();
      const links = (sel) => page.evaluate((s) => $(s + " .fancytree-title").map(function () {
        const a = $(this).children("a");
        return a.length ? a.attr("href") + (a.css("text-decoration-line") === "none" ? "" : " underlined") : "-";
      }).get(), sel);
      await page.evaluate(() => {
        $("#TREE2").dynatree({ children: [{ title: "Home", key: "h", href: "/elsewhere.html" },
          { title: "Plain", key: "p", noLink: true }, { title: "Script", key: "s", href: "javascript:window.__hit=3" },
          { title: "Folder", key: "f", isFolder: true, children: [{ title: "First", key: "f1" }, { title: "Second", key: "f2" }] }],
          onActivate: function (node) { window.__log.push("activate:" + node.data.key); } });
      });
      a.deepEqual(await links("#TREE2"), ["/elsewhere.html", "-", "#", "#"]);
      await page.click("#TREE2 .fancytree-title >> text=Home");
      a.deepEqual(await log(), ["activate:h"]);
      a.equal(new URL(page.url()).pathname, "/dynatree.html");
      await page.evaluate(() => $("#TREE2").dynatree("option", "noLink", true));
      await page.evaluate(() => $("#TREE2").dynatree("getTree").redraw());
      a.deepEqual((await links("#TREE2")).slice(0, 1), ["-"]);

      // autoFocus: a folder the user expands hands the focus to its first child; without it the focus stays.
      for (const [autoFocus, expected] of [[true, "f1"], [false, "f"]]) {
        await page.evaluate((af) => {
          $("#TREE2").dynatree({ autoFocus: af, children: [{ title: "Folder", key: "f", isFolder: true,
            children: [{ title: "First", key: "f1" }, { title: "Second", key: "f2" }] }] });
        }, autoFocus);
        await page.click("#TREE2 .fancytree-title >> text=Folder");
        await page.waitForFunction(() => $("#TREE2").dynatree("getTree").getNodeByKey("f").isExpanded());
        a.equal(await page.evaluate(() => $("#TREE2").dynatree("getTree").fttree.getFocusNode().key), expected, "autoFocus " + autoFocus);
      }
      a.equal(await page.evaluate(() => window.__hit), undefined);
      a.deepEqual(errors, []);
    });
  }
}
