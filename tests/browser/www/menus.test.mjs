// Our navgoco plugin (the vertical menu), plain and minified, on a static page: sub-lists numbered with
// data("index") and closed, a click calls onClickBefore with the anchor as `this`, opens the entry's
// list, marks it visited and calls onClickAfter; "toggle" opens and closes all lists or one by index
// (with its parents); "internalSelect" marks an entry; a disabled entry ignores clicks; the open lists
// come back from the cookie on the next load; the plain look draws its caret and the accordion keeps
// one branch open.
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
}
