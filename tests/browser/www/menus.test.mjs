// Our navgoco plugin (the vertical menu), plain and minified, on a static page: sub-lists numbered with
// data("index") and closed, a click calls onClickBefore with the anchor as `this`, opens the entry's
// list, marks it visited and calls onClickAfter; "toggle" opens and closes all lists or one by index
// (with its parents); "internalSelect" marks an entry; a disabled entry ignores clicks; the open lists
// come back from the cookie on the next load; the plain look draws its caret and the accordion keeps
// one branch open. Our toolbar plugin: the holder's buttons move into a hidden bar, a click on the
// element opens it above (or where "position" says) and calls toolbarShown, "show"/"hide" work, a
// click on a bar button keeps its own handler and id, hideOnClick closes the bar on a click elsewhere,
// useUITheme puts jQuery UI's classes on.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.context().clearCookies();
    await page.goto(t.url("/menus.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    const start = () => page.evaluate(() => {
      window.__log = [];
      $("#NAV").navgoco({
        slide: { duration: 0 },
        cookie: { name: "navtest" },
        onClickBefore: function (e, sub) { window.__log.push("before:" + $(this).attr("id") + ":" + (sub ? sub.data("index") : "none")); },
        onClickAfter: function (e, sub) { window.__log.push("after:" + this.id); },
        onToggleAfter: function (sub, open) { window.__log.push("toggle:" + sub.data("index") + ":" + open); }
      });
    });
    await start();
    const shown = () => page.evaluate(() => $("#NAV ul").map(function () {
      return $(this).data("index") + ":" + ($(this).css("display") !== "none");
    }).get().join(","));
    const log = () => page.evaluate(() => window.__log.splice(0));

    // Sub-lists numbered in tree order and closed; the themed look with jQuery UI icons for the carets.
    a.equal(await shown(), "0:false,1:false,2:false");
    a.deepEqual(await page.evaluate(() => [$("#NAV").hasClass("ui-widget"), $("#NAV_1 .navgoco-caret").hasClass("ui-icon-triangle-1-s"),
      $("#NAV_1").next("ul").data("index"), $("#NAV_0 .navgoco-caret").length]), [true, true, 0, 0]);

    // A click: the handler sees the anchor as `this` and its sub-list; the list opens; the entry is visited.
    await page.click("#NAV_1");
    a.deepEqual(await log(), ["before:NAV_1:0", "toggle:0:true", "after:NAV_1"]);
    a.equal(await shown(), "0:true,1:false,2:false");
    a.deepEqual(await page.evaluate(() => [$("#NAV_1").hasClass("ui-state-active"), $("#NAV_1").parent().hasClass("ui-state-active"),
      $("#NAV_1 .navgoco-caret").hasClass("ui-icon-triangle-1-n")]), [true, true, true]);
    await page.click("#NAV_1_0");
    a.deepEqual(await log(), ["before:NAV_1_0:none", "after:NAV_1_0"]);
    a.deepEqual(await page.evaluate(() => [$("#NAV_1").hasClass("ui-state-active"), $("#NAV_1_0").hasClass("ui-state-active")]), [false, true]);

    // A disabled entry: no handler, its list stays shut.
    await page.click("#NAV_2", { force: true });
    a.deepEqual(await log(), []);
    a.equal(await shown(), "0:true,1:false,2:false");

    // "toggle": one list by index opens its parents too; all lists close; all open.
    await page.evaluate(() => $("#NAV").navgoco("toggle", false));
    a.equal(await shown(), "0:false,1:false,2:false");
    await page.evaluate(() => { window.__log = []; $("#NAV").navgoco("toggle", true, 1); });
    a.equal(await shown(), "0:true,1:true,2:false");
    await page.evaluate(() => $("#NAV").navgoco("toggle", true));
    a.equal(await shown(), "0:true,1:true,2:true");
    await page.evaluate(() => $("#NAV").navgoco("toggle", false, 2));
    a.equal(await shown(), "0:true,1:true,2:false");

    // "internalSelect" marks an entry visited without a click handler.
    await page.evaluate(() => { window.__log = []; $("#NAV_1_1_0").trigger("internalSelect"); });
    a.deepEqual(await page.evaluate(() => [$("#NAV_1_1_0").hasClass("ui-state-active"), $("#NAV_1_0").hasClass("ui-state-active"),
      window.__log.length]), [true, false, 0]);

    // The open lists come back from the cookie on the next load.
    const cookie = (await page.context().cookies()).find((c) => c.name === "navtest");
    a.ok(cookie, "the cookie is written");
    await page.reload();
    await page.waitForFunction(() => document.readyState === "complete");
    await start();
    a.equal(await shown(), "0:true,1:true,2:false");

    // The plain look: its own caret, and the accordion keeps one branch open.
    await page.evaluate(() => $("#PLAIN").navgoco({ uiThemeroller: false, accordion: true, save: false, slide: { duration: 0 }, openClass: "open" }));
    a.deepEqual(await page.evaluate(() => [$("#PLAIN").hasClass("ui-widget"), $("#PLAIN_0 .navgoco-caret .caret").length]), [false, 1]);
    await page.click("#PLAIN_0");
    await page.click("#PLAIN_1");
    a.deepEqual(await page.evaluate(() => $("#PLAIN ul").map(function () { return $(this).css("display") !== "none"; }).get()), [false, true]);
    a.equal(await page.evaluate(() => $("#PLAIN_1 .navgoco-caret").hasClass("navgoco-caret-open")), true);
  }

  // The toolbar, plain and minified.
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/menus.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    await page.evaluate(() => {
      window.__tb = [];
      $("#TB_0").on("click", function () { window.__tb.push("bold:" + this.id); });
      $("#TBTN").toolbar({ content: "#TBTN_BUTTONS", toolbarShown: function (e) { window.__tb.push("shown:" + this.id + ":" + e.type); },
        toolbarHidden: function () { window.__tb.push("hidden"); } });
      $("#TEDIT").toolbar({ content: "#TEDIT_BUTTONS", position: "bottom", hideOnClick: true, useUITheme: true });
    });
    const tb = () => page.evaluate(() => window.__tb.splice(0));
    a.deepEqual(await page.evaluate(() => [$("#TBTN_BUTTONS").is(":visible"), $("#TBTN_TOOLBAR .tool-item").length,
      $("#TBTN_TOOLBAR").is(":visible"), $("#TB_0").attr("title"), $("#TB_0").closest(".tool-container").attr("id")]),
      [false, 2, false, "Bold", "TBTN_TOOLBAR"]);
    await page.click("#TBTN");
    await page.waitForSelector("#TBTN_TOOLBAR", { state: "visible" });
    a.deepEqual(await tb(), ["shown:TBTN:toolbarShown"]);
    a.ok(await page.evaluate(() => $("#TBTN_TOOLBAR").offset().top + $("#TBTN_TOOLBAR").outerHeight() <= $("#TBTN").offset().top),
      "the bar opens above its element");
    await page.click("#TB_0");
    a.deepEqual(await tb(), ["bold:TB_0"]);
    // Without hideOnClick a click elsewhere leaves the bar open; a second click on the element closes it.
    await page.click("#OUTSIDE");
    a.equal(await page.isVisible("#TBTN_TOOLBAR"), true);
    await page.click("#TBTN");
    await page.waitForSelector("#TBTN_TOOLBAR", { state: "hidden" });
    a.deepEqual(await tb(), ["hidden"]);
    await page.evaluate(() => $("#TBTN").toolbar("show"));
    a.equal(await page.isVisible("#TBTN_TOOLBAR"), true);
    await page.evaluate(() => $("#TBTN").toolbar("hide"));
    a.equal(await page.isVisible("#TBTN_TOOLBAR"), false);
    a.deepEqual(await tb(), ["shown:TBTN:toolbarShown", "hidden"]);

    // Below the edit, in jQuery UI's classes; a click elsewhere closes it.
    await page.click("#TEDIT");
    await page.waitForSelector("#TEDIT_TOOLBAR", { state: "visible" });
    a.deepEqual(await page.evaluate(() => [$("#TEDIT_TOOLBAR").offset().top >= $("#TEDIT").offset().top + $("#TEDIT").outerHeight(),
      $("#TEDIT_TOOLBAR").hasClass("ui-widget"), $("#TE_0").hasClass("ui-state-default")]), [true, true, true]);
    await page.click("#OUTSIDE");
    await page.waitForSelector("#TEDIT_TOOLBAR", { state: "hidden" });
  }
}
