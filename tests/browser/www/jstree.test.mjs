// The tree view's browser library (jsTree 3 with our 1.0 layer) on the desktop page's jQuery 1.8.2, plain and
// minified: the tree built from the server's markup and 1.0 literal, every 1.0 call the server writes once
// with its effect, the 1.0 event data, and the two fixed scripts posting "_SELNODE" and "_CHKDATA" through
// the page functions. The other trees of the page carry the sort, unique, languages, cookies, themeroller
// and json_data plugins.
import { dragNode } from "../treedrag.mjs";

export const server = { static: ["www/files", "tests/browser/www/pages"] };

// What the page shows of tree T and its posted inputs.
function installProbes() {
  const ids = (set) => set.map(function () { return this.id; }).get();
  window.tv = {
    open: () => ids($("#T .jstree-open")),
    selected: () => ids($("#T .jstree-clicked").closest("li")),
    checked: () => ids($("#T .jstree-checked").closest("li")),
    kids: (id) => $("#" + id).children("ul").children("li").map(function () {
      return this.id + "=" + $(this).children("a").text();
    }).get(),
    text: (id) => $("#" + id).children("a").text(),
    posted: () => [$("input[name=T_SELNODE]").val(), $("input[name=T_CHKDATA]").val()],
    // The events heard since the last look, without the hover ones (the pointer's moves add those).
    drain: () => [window.__events.splice(0).filter((e) => e.indexOf("hover:") !== 0), window.__changed.splice(0)],
  };
}

const run = (page, script) => page.evaluate(script);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  for (const variant of ["", "?min"]) {
    await page.context().clearCookies();
    await page.goto(t.url("/jstree.html" + variant));
    await page.waitForFunction(() => window.__events && window.__events.indexOf("loaded:T") !== -1);
    await page.evaluate(installProbes);
    const drain = () => run(page, "tv.drain()");

    // The tree stands on the page's own jQuery; the 1.0 instance id is set; "loaded.jstree", bound after
    // the call that made the tree, was heard; the markup's attributes and texts came through.
    a.deepEqual(await run(page, `[jQuery.fn.jquery, typeof $("#T").data("jstree_instance_id"), $("#T").hasClass("jstree-default"),
      $("#T_0_anchor").attr("uniquename"), $("#T_0").attr("rel"), tv.text("T_2"), $("#T > ul > li").length]`),
    ["1.8.2", "number", true, "T_0", "T_0_REL", "Nuts", 3], variant);
    a.deepEqual(await drain(), [["loaded:T"], []]);
    // The json_data tree from 1.0's node objects.
    a.deepEqual(await run(page, `[$("#J_1_anchor").text(), $("#J").jstree("get_text", "#J_2")]`), ["One", "Two"]);

    // Opening and closing: a bare node id and -1 as the whole tree.
    const openClose = [
      [`$("#T").jstree("open_node", T_0, false, true)`, ["T_0"]],
      [`$("#T").jstree("close_node", T_0, true)`, []],
      [`$("#T").jstree("open_all", -1, false)`, ["T_0", "T_1"]],
      [`$("#T").jstree("close_all", -1, false)`, []],
    ];
    for (const [call, open] of openClose) {
      await run(page, call);
      a.deepEqual(await run(page, "tv.open()"), open, call);
    }
    // A caption in markup shows as text; a type's picture is its nodes' icon.
    await run(page, `$("#T").jstree("open_node", T_0, false, true)`);
    a.deepEqual(await run(page, `[tv.text("T_0_2"), $("#T_0_2_anchor b").length, $("#T_0_1_anchor").attr("data-kind"),
      $("#T_0_0_anchor .jstree-themeicon").css("background-image").indexOf("/pixel200x100.png") !== -1,
      $("#T_0_0_anchor .jstree-themeicon").css("background-position"),
      $("#T_0_1_anchor .jstree-themeicon").css("background-image").indexOf("/pixel200x100.png")]`), ["<b>Cherry</b>", 0, "soft", true, "0% 0%", -1]);

    // Selecting: a click posts the anchor's uniquename (the fixed script) and runs the item's own onclick,
    // which reads the inputs ("<_SELNODE>|<_CHKDATA>") once they hold this click; the 1.0 data carries rslt.obj
    // and an instance with 1.0's calls.
    await page.click("#T_0_1_anchor");
    a.deepEqual(await run(page, "[tv.selected(), tv.posted()[0], window.__itemClicks.splice(0)]"), [["T_0_1"], "T_0_1", ["T_0_1|"]]);
    a.deepEqual(await drain(), [["select:T_0_1:T_0_1:function"], ["T_SELNODE"]]);
    const selecting = [
      // with check, 1.0 selects the node alone
      [`$("#T").jstree("select_node", T_2, true)`, ["T_2"]],
      [`$("#T").jstree("select_node", "#T_0_0")`, ["T_0_0", "T_2"]],
      [`$("#T").jstree("deselect_node", T_0_0)`, ["T_2"]],
      [`$("#T").jstree("deselect_all")`, []],
      [`$("#T").jstree("select_node", T_0, true); $("#T").jstree("save_selected"); $("#T").jstree("deselect_all")`, []],
      [`$("#T").jstree("reselect")`, ["T_0"]],
    ];
    for (const [call, selected] of selecting) {
      await run(page, call);
      a.deepEqual(await run(page, "tv.selected()"), selected, call);
    }
    a.deepEqual(await run(page, `(function () { var s = $("#T").jstree("get_selected"); return [!!s.jquery, s.length, s[0].nodeName, s[0].id]; }())`),
      [true, 1, "LI", "T_0"]);
    a.deepEqual((await drain())[0], ["select:T_2:T_2:function", "select:T_0_0:T_0_0:function", "select:T_0:T_0:function",
      "select:T_0:T_0:function"]);
    a.equal(await run(page, "tv.posted()[0]"), "T_0");

    // Hovering.
    await run(page, `window.__events.splice(0); $("#T").jstree("hover_node", T_2)`);
    a.deepEqual(await run(page, `[$("#T .jstree-hovered").closest("li").attr("id"), window.__events.indexOf("hover:T_2") !== -1]`), ["T_2", true]);
    await run(page, `$("#T").jstree("dehover_node")`);
    a.equal(await run(page, `$("#T .jstree-hovered").length`), 0);

    // Checking: each change posts every checked node, also those inside a closed one, through the
    // fixed script; the event's args[0] is the node's anchor.
    const checking = [
      [`$("#T").jstree("check_node", T_0_0)`, "T_0_0,", ["change:T_0_0:false"]],
      [`$("#T").jstree("check_node", T_1)`, "T_0_0,T_1,T_1_0,T_1_1,", ["change:T_1:false"]],
      [`$("#T").jstree("uncheck_node", T_1)`, "T_0_0,", ["change:T_1:true"]],
      [`$("#T").jstree("check_all")`, "T_0,T_0_0,T_0_1,T_0_2,T_1,T_1_0,T_1_1,T_2,", ["change:all:false"]],
      [`$("#T").jstree("uncheck_all")`, "", ["change:all:true"]],
    ];
    for (const [call, posted, events] of checking) {
      await run(page, call);
      a.equal(await run(page, "tv.posted()[1]"), posted, call);
      a.deepEqual(await drain(), [events, ["T_CHKDATA"]], call);
    }
    await run(page, `$("#T").jstree("check_node", T_0_1)`);
    a.deepEqual(await run(page, `(function () { var c = $("#T").jstree("get_checked", null, true);
      return [c.length, c[0].nodeName, c[0].id, $(c[0]).children("a").attr("uniquename")]; }())`), [1, "LI", "T_0_1", "T_0_1"]);
    // The check box is the user's way to check; the text stays the way to select.
    await page.click("#T_0_2_anchor .jstree-checkbox");
    a.deepEqual(await run(page, "[tv.posted()[1], tv.selected()]"), ["T_0_1,T_0_2,", ["T_0"]]);
    // The item's own onclick runs after its box's click has checked or unchecked it, and after Enter on its
    // text has selected it.
    await page.click("#T_0_1_anchor .jstree-checkbox");
    await page.focus("#T_0_1_anchor");
    await page.keyboard.press("Enter");
    a.deepEqual(await run(page, "[tv.selected(), window.__itemClicks.splice(0)]"), [["T_0_1"], ["T_0|T_0_2,", "T_0_1|T_0_2,"]]);
    await run(page, `$("#T").jstree("select_node", T_0, true)`);
    await run(page, `$("#T").jstree("hide_checkboxes")`);
    a.equal(await run(page, `$("#T .jstree-checkbox:visible").length`), 0);
    await run(page, `$("#T").jstree("show_checkboxes")`);
    a.ok(await run(page, `$("#T .jstree-checkbox:visible").length`) > 0);
    await run(page, `$("#T").jstree("uncheck_all")`);
    await drain();

    // Searching is case-sensitive (1.0's "contains") and opens the hits' parents; a text with quotes,
    // a backslash and "</script>" finds nothing and raises nothing.
    const searching = [
      [`$("#T").jstree("search", "Carrot")`, ["T_1_0"]],
      [`$("#T").jstree("search", "carrot")`, []],
      [`$("#T").jstree("search", "\\"'\\\\</script>")`, []],
      [`$("#T").jstree("search", "e")`, ["T_0_0", "T_0_2", "T_1_1", "T_1"]],
      [`$("#T").jstree("clear_search")`, []],
    ];
    for (const [call, hits] of searching) {
      await run(page, call);
      a.deepEqual((await run(page, `$("#T .jstree-search").closest("li").map(function () { return this.id; }).get()`)).sort(),
        [...hits].sort(), call);
    }
    a.ok((await run(page, "tv.open()")).includes("T_1"));

    // Editing: rename, create, move, delete, type.
    const odd = "Nuts \"'\\ </script>";
    await run(page, `$("#T").jstree("rename_node", T_2, ${JSON.stringify(odd)})`);
    a.deepEqual(await run(page, `[tv.text("T_2"), $("#T").jstree("get_text", T_2)]`), [odd, odd]);
    const created = await run(page, `(function () { var li = $("#T").jstree("create_node", T_2, "inside", {"data":"Almond","attr":{"id":"T_2_X","rel":"PIC"}});
      return [li.attr("id"), tv.kids("T_2"), $("#T_2_X_anchor .jstree-themeicon").css("background-image").indexOf("/pixel200x100.png") !== -1]; }())`);
    a.deepEqual(created, ["T_2_X", ["T_2_X=Almond"], true]);
    await run(page, `$("#T").jstree("move_node", "#T_2_X", T_0, 'last', false, false, false)`);
    a.deepEqual(await run(page, `[tv.kids("T_0"), tv.kids("T_2")]`),
      [["T_0_0=Apple", "T_0_1=Banana", "T_0_2=<b>Cherry</b>", "T_2_X=Almond"], []]);
    await run(page, `$("#T").jstree("move_node", "#T_2_X", T_0, 0, false, false, false)`);
    a.equal((await run(page, `tv.kids("T_0")`))[0], "T_2_X=Almond");
    await run(page, `$("#T").jstree("delete_node", "#T_2_X")`);
    a.deepEqual(await run(page, `[tv.kids("T_0").length, $("#T_2_X").length]`), [3, 0]);
    await run(page, `$("#T").jstree("set_type", "PIC", T_2)`);
    a.deepEqual(await run(page, `[$("#T_2").attr("rel"), $("#T_2_anchor .jstree-themeicon").css("background-image").indexOf("/pixel200x100.png") !== -1]`),
      ["PIC", true]);

    // The whole tree again from its markup: refresh and load_node_html (its callback runs).
    await run(page, `$("#T").jstree("refresh", -1)`);
    await page.waitForFunction(() => $("#T_2_anchor").text() === "Nuts");
    await run(page, `$("#T").jstree("rename_node", T_2, "Changed"); $("#T").jstree("load_node_html", -1, function () { window.__html = this.get_text("#T_2"); }, function () { window.__html = "error"; })`);
    await page.waitForFunction(() => window.__html !== undefined);
    a.equal(await run(page, "window.__html"), "Nuts");
    await run(page, `$("#J").jstree("load_node_json", -1, function () { window.__json = this.get_text("#J_1"); })`);
    await run(page, `$("#C").jstree("load_node_xml", -1, function () { window.__xml = this.get_text("#C_0"); })`);
    await page.waitForFunction(() => window.__json === "One" && window.__xml === "Kept");

    // Lock: the tree is dimmed and takes no click until unlocked.
    await run(page, `$("#T").jstree("deselect_all"); $("#T").jstree("lock")`);
    a.deepEqual(await run(page, `[$("#T > ul").hasClass("jstree-locked"), $("#T > ul").css("opacity")]`), [true, "0.7"]);
    await page.click("#T_2_anchor");
    a.deepEqual(await run(page, "tv.selected()"), []);
    await run(page, `$("#T").jstree("unlock")`);
    await page.click("#T_2_anchor");
    a.deepEqual(await run(page, "[tv.selected(), $('#T > ul').hasClass('jstree-locked')]"), [["T_2"], false]);
    await drain();

    // crrm: create (with and without the inline editor), rename, remove, cut, copy, paste.
    await run(page, `$("#T").jstree("create", T_2, "last", '', null, true)`);
    a.deepEqual(await run(page, `tv.kids("T_2").map(function (k) { return k.replace(/^[^=]*=/, ""); })`), ["New node"]);
    await run(page, `$("#T").jstree("create", T_2, "first", {"data":"Typed"}, null, false)`);
    await page.waitForSelector("#T .jstree-rename-input");
    await page.fill("#T .jstree-rename-input", "Walnut");
    await page.press("#T .jstree-rename-input", "Enter");
    a.deepEqual(await run(page, `tv.kids("T_2").map(function (k) { return k.replace(/^[^=]*=/, ""); })`), ["Walnut", "New node"]);
    // The editor of the new node closes before the next rename opens one (on a busy machine it can linger a moment),
    // and the tree's deferred focus of the renamed node (a zero timer) has run: landing on the next editor, it
    // would blur and close it. A later zero timer runs after it.
    await page.waitForSelector("#T .jstree-rename-input", { state: "detached" });
    await run(page, "new Promise(function (r) { setTimeout(r, 0); })");
    await run(page, `$("#T").jstree("rename", T_2)`);
    await page.waitForSelector("#T .jstree-rename-input");
    await page.fill("#T .jstree-rename-input", "Nuts & seeds");
    await page.press("#T .jstree-rename-input", "Enter");
    a.equal(await run(page, `tv.text("T_2")`), "Nuts & seeds");
    await run(page, `$("#T").jstree("remove", $("#T_2 > ul > li").last())`);
    a.deepEqual(await run(page, `tv.kids("T_2").length`), 1);
    await run(page, `$("#T").jstree("open_node", T_1, false, true); $("#T").jstree("cut", "#T_1_1"); $("#T").jstree("paste", T_2)`);
    a.deepEqual(await run(page, `[tv.kids("T_1"), tv.kids("T_2").slice(1)]`), [["T_1_0=Carrot"], ["T_1_1=Leek"]]);
    await run(page, `$("#T").jstree("copy", "#T_1_0"); $("#T").jstree("paste", T_2)`);
    a.deepEqual(await run(page, `[tv.kids("T_1"), tv.kids("T_2").map(function (k) { return k.replace(/^[^=]*=/, ""); })]`),
      [["T_1_0=Carrot"], ["Walnut", "Leek", "Carrot"]]);

    // Hot keys: the arrows move the focus and Delete removes the selected node while they are on.
    await run(page, `$("#T").jstree("close_all", -1, false); $("#T").jstree("deselect_all")`);
    await page.click("#T_0_anchor");
    await run(page, `$("#T").jstree("disable_hotkeys")`);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Delete");
    a.deepEqual(await run(page, `[document.activeElement.id, $("#T_0").length]`), ["T_0_anchor", 1]);
    await run(page, `$("#T").jstree("enable_hotkeys")`);
    await page.keyboard.press("ArrowDown");
    a.equal(await run(page, "document.activeElement.id"), "T_1_anchor");
    await page.click("#T_2_anchor");
    await page.keyboard.press("Delete");
    a.deepEqual(await run(page, `[$("#T_2").length, $("#T > ul > li").length]`), [0, 2]);
    await drain();

    // The context menu at a node; its Rename edits the node.
    await run(page, `$("#T").jstree("show_contextmenu", T_1, 0, 0)`);
    await page.waitForSelector(".vakata-context:visible");
    a.ok((await run(page, `$(".vakata-context:visible a").map(function () { return $(this).text(); }).get()`)).some((x) => /Rename$/.test(x)));
    await page.click(".vakata-context:visible a:has-text('Rename')");
    await page.fill("#T .jstree-rename-input", "Greens");
    await page.press("#T .jstree-rename-input", "Enter");
    a.equal(await run(page, `tv.text("T_1")`), "Greens");

    // Dragging a node into another moves it there.
    await run(page, `$("#T").jstree("open_node", T_0, false, true)`);
    await dragNode(page, "#T_0_0_anchor", "#T_1_anchor");
    await page.waitForFunction(() => $.jstree.reference("#T").get_node("T_0_0").parent === "T_1");
    await run(page, `$("#T").jstree("open_node", T_1, false, true)`);
    a.deepEqual(await run(page, `[$("#T_1 #T_0_0").length, $("#T_0 #T_0_0").length]`), [1, 0]);

    // Dots, icons and themes (a theme the folder lacks falls back to "default").
    const look = [
      [`$("#T").jstree("hide_dots")`, `$("#T > ul").hasClass("jstree-no-dots")`, true],
      [`$("#T").jstree("show_dots")`, `$("#T > ul").hasClass("jstree-no-dots")`, false],
      [`$("#T").jstree("hide_icons")`, `$("#T > ul").hasClass("jstree-no-icons")`, true],
      [`$("#T").jstree("show_icons")`, `$("#T > ul").hasClass("jstree-no-icons")`, false],
      [`$("#T").jstree("set_theme", "apple", '', 'css/tree-themes/')`, `$("#T").attr("class").match(/jstree-default\\S*/g)`, ["jstree-default"]],
    ];
    for (const [call, probe, expected] of look) {
      await run(page, call);
      a.deepEqual(await run(page, probe), expected, call);
    }
    await run(page, `$("#T").jstree("set_theme", "default-dark", '', '/css/tree-themes/')`);
    await page.waitForFunction(() => Array.prototype.some.call(document.styleSheets, (s) => /\/css\/tree-themes\/default-dark\/style\.css$/.test(s.href || "") && s.cssRules.length > 0));
    a.deepEqual(await run(page, `[$("#T").hasClass("jstree-default-dark"), $("#T").hasClass("jstree-default"),
      $('link[href$="/tree-themes/default-dark/style.css"]').length]`), [true, false, 1]);

    // Sort (the literal's SortFunction), unique names (its error callback), languages.
    a.deepEqual(await run(page, `$("#S > ul > li > a").map(function () { return $(this).text(); }).get()`), ["apple", "fig", "pear"]);
    await run(page, `window.__descending = true; $("#S").jstree("sort", -1)`);
    a.deepEqual(await run(page, `$("#S > ul > li > a").map(function () { return $(this).text(); }).get()`), ["pear", "fig", "apple"]);
    await run(page, `$("#S").jstree("rename_node", "#S_1", "fig")`);
    a.deepEqual(await run(page, `[$("#S_1_anchor").text(), window.__events.splice(0).filter(function (e) { return e.indexOf("unique:") === 0; })]`),
      ["apple", ["unique:fig:rename_node"]]);

    // Themeroller: jQuery UI's classes on the tree, its nodes, open state and selection.
    await run(page, `$("#R").jstree("open_node", "#R_0", false, true); $("#R").jstree("select_node", "#R_0_0", true)`);
    a.deepEqual(await run(page, `[$("#R").hasClass("ui-widget-content"), $("#R_0_anchor").hasClass("ui-state-default"),
      $("#R_0 > .jstree-ocl").hasClass("ui-icon-triangle-1-se"), $("#R_0_0_anchor").hasClass("ui-state-active"),
      $("#R_0_0_anchor .jstree-themeicon").hasClass("ui-icon-document")]`), [true, true, true, true, true]);

    // Cookies: the open and the selected nodes come back after a reload.
    await run(page, `$("#C").jstree("open_node", "#C_0", false, true); $("#C").jstree("select_node", "#C_1", true)`);
    a.deepEqual(await run(page, `[$.cookie("tv_open"), $.cookie("tv_select")]`), ["#C_0", "#C_1"]);

    // The server's destroy script.
    await run(page, `if (typeof ($("#T").data("jstree_instance_id")) != "undefined") {;
$("#T").jstree("destroy");
$("#T").off("select_node.jstree");
}`);
    a.deepEqual(await run(page, `[typeof $("#T").data("jstree_instance_id"), $("#T").hasClass("jstree"), $.jstree.reference("#T")]`),
      ["undefined", false, null]);

    await page.reload();
    await page.waitForFunction(() => window.__events && window.__events.indexOf("loaded:T") !== -1);
    await page.waitForFunction(() => $("#C_0").hasClass("jstree-open"));
    a.deepEqual(await run(page, `$("#C .jstree-clicked").closest("li").attr("id")`), "C_1");
  }
  a.deepEqual(errors, []);
}
