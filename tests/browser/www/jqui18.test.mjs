// The jQuery UI 1.8 calls generated pages make, on the served jQuery UI build: tabs, accordion,
// dialog and the datepicker's language files, with 1.8's event arguments and class names.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/jqui18.html" + variant));
    await page.evaluate(() => document.cookie.split(";").forEach((c) => {
      document.cookie = c.split("=")[0].trim() + "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/";
    }));

    // Tabs: "selected", the select and show events with ui.tab/ui.panel/ui.index, "ui-tabs-hide".
    const tabs = await page.evaluate(() => {
      const log = [];
      const ui = (u) => [u.index, u.panel.id, u.tab.nodeName, $(u.tab).attr("href")].join(" ");
      $("#tabs").tabs({
        selected: 1,
        select: (e, u) => { log.push("select " + ui(u)); return u.index !== 2; },
        show: (e, u) => log.push("show " + ui(u)),
      });
      const hidden = () => $("#tabs > div.ui-tabs-hide").map(function () { return this.id; }).get().join(",");
      const r = { atStart: hidden(), selectedLi: $("#tabs li.ui-tabs-selected a").attr("href") };
      $("#tabs").tabs("select", 0);
      r.afterSelect0 = hidden();
      $("#tabs").tabs("select", 2); // refused by the select handler
      r.afterRefused = $("#tabs").tabs("option", "selected");
      $("#tabs").tabs("select", "#t2");
      r.afterHref = $("#tabs").tabs("option", "selected");
      r.length = $("#tabs").tabs("length");
      r.log = log;
      r.data = !!$("#tabs").data("tabs");
      return r;
    });
    a.equal(tabs.atStart, "t1,t3");
    a.equal(tabs.selectedLi, "#t2");
    a.equal(tabs.afterSelect0, "t2,t3");
    a.equal(tabs.afterRefused, 0);
    a.equal(tabs.afterHref, 1);
    a.equal(tabs.length, 3);
    a.equal(tabs.data, true);
    a.deepEqual(tabs.log, ["show 1 t2 A #t2", "select 0 t1 A #t1", "show 0 t1 A #t1", "select 2 t3 A #t3",
      "select 1 t2 A #t2", "show 1 t2 A #t2"]);

    // add with tabTemplate and idPrefix, remove, the add/remove events.
    const addRemove = await page.evaluate(() => {
      const log = [];
      $("#tabs").bind("tabsadd", (e, u) => log.push("add " + u.index + " " + u.panel.id + " " + $(u.tab).text()))
        .bind("tabsremove", (e, u) => log.push("remove " + u.index + " " + u.panel.id));
      $("#tabs").tabs("option", "tabTemplate", "<li class='tpl'><a href='#{href}'><b>#{label}</b></a></li>");
      $("#tabs").tabs("add", "#t4", "Four");
      $("#tabs").tabs("add", "#t0", "Zero", 0);
      const r = {
        labels: $("#tabs li").map(function () { return $(this).text(); }).get().join(","),
        tpl: $("#tabs li.tpl b").length,
        panel: $("#t4").hasClass("ui-tabs-panel") && $("#t4").hasClass("ui-tabs-hide"),
        selected: $("#tabs").tabs("option", "selected"),
      };
      $("#tabs").tabs("remove", 0);
      r.afterRemove = $("#tabs li").map(function () { return $(this).text(); }).get().join(",");
      r.t0 = $("#t0").length;
      r.log = log;
      return r;
    });
    a.deepEqual(addRemove, {
      labels: "Zero,One,Two,Three,Four", tpl: 2, panel: true, selected: 2, afterRemove: "One,Two,Three,Four", t0: 0,
      log: ["add 3 t4 Four", "add 0 t0 Zero", "remove 0 t0"],
    });

    // enable(i)/disable(i) raise their events (once per change), "abort" answers, "deselectable"
    // lets the active tab be closed by a click, and a list inside a panel is not taken for the bar.
    const more = await page.evaluate(() => {
      const log = [];
      $("#tabs").bind("tabsenable", (e, u) => log.push("enable " + u.index + " " + $(u.tab).attr("href")))
        .bind("tabsdisable", (e, u) => log.push("disable " + u.index + " " + $(u.tab).attr("href")));
      $("#tabs").tabs("disable", 2).tabs("disable", 2).tabs("enable", 2).tabs("enable", 2);
      const r = { log, abort: $("#tabs").tabs("abort") instanceof $ || $("#tabs").tabs("abort") === undefined };
      $("#t2").append("<ul class='inner'><li>x</li></ul>");
      $("#tabs").tabs("refresh");
      r.tabs = $("#tabs").tabs("length");
      $("#tabs").tabs("option", "deselectable", true);
      r.collapsible = $("#tabs").tabs("option", "collapsible");
      $("#t2 ul.inner").remove();
      $("#tabs").tabs("option", "deselectable", false);
      return r;
    });
    a.deepEqual(more, { log: ["disable 2 #t3", "enable 2 #t3"], abort: true, tabs: 4, collapsible: true });

    // url: a tab turns remote; the spinner stands in the caption while it loads; load gives the 1.8 ui.
    const remote = await page.evaluate(() => new Promise((resolve) => {
      const $t = $("#tabs");
      $t.tabs("option", "select", null); // the handler above refuses the third tab
      $t.tabs("option", "spinner", "<em>Wait</em>");
      $t.bind("tabsload", (e, u) => resolve({ index: u.index, panel: u.panel.id, tab: u.tab.nodeName,
        html: $("#t3").find("#remote-content").text(), caption: $(u.tab).text() }));
      $t.tabs("url", 2, "/remote-tab.html");
      $t.tabs("select", 2);
      window.__spinner = $t.find("li").eq(2).text();
    }));
    a.deepEqual(remote, { index: 2, panel: "t3", tab: "A", html: "remote tab content", caption: "Three" });
    a.equal(await page.evaluate(() => window.__spinner), "Wait");

    // rotate: the tabs move on by themselves; rotate(null) stops.
    const rot = await page.evaluate(() => new Promise((resolve) => {
      const $t = $("#tabs"), seen = [];
      $t.tabs("select", 0);
      $t.bind("tabsshow.rot", (e, u) => {
        seen.push(u.index);
        if (seen.length === 2) { $t.tabs("rotate", null); $t.unbind(".rot"); resolve(seen); }
      });
      $t.tabs("rotate", 30, true);
    }));
    a.deepEqual(rot, [1, 2]);

    // cookie and idPrefix: a new set remembers its tab; a remote tab gets its panel id from idPrefix.
    const cookie = await page.evaluate(() => {
      $("body").append("<div id='ct'><ul><li><a href='#c1'>1</a></li><li><a href='#c2'>2</a></li></ul>" +
        "<div id='c1'>1</div><div id='c2'>2</div></div>");
      $("#ct").tabs({ cookie: { expires: 1 }, idPrefix: "zqtab-" });
      $("#ct").tabs("select", 1);
      const stored = $.cookie("ui-tabs-ct");
      $("#ct").tabs("destroy");
      $("#ct").tabs({ cookie: { expires: 1 }, idPrefix: "zqtab-" });
      const r = { stored, restored: $("#ct").tabs("option", "selected") };
      $("#ct").tabs("add", "/remote-tab.html", "R");
      r.remoteId = $("#ct > div").last().attr("id");
      return r;
    });
    a.equal(cookie.stored, "1");
    a.equal(cookie.restored, 1);
    a.match(cookie.remoteId, /^zqtab-\d+$/);

    // Accordion: changestart/change with newHeader/oldHeader/newContent/oldContent; autoHeight false.
    const acc = await page.evaluate(() => {
      const log = [];
      const d = (u) => [$(u.newHeader).text(), $(u.oldHeader).text(), $(u.newContent).attr("id") || "", $(u.oldContent).attr("id") || ""].join("|");
      $("#acc").accordion({ autoHeight: false, changestart: (e, u) => log.push("changestart " + d(u)),
        change: (e, u) => log.push("change " + d(u)), animated: false });
      const r = { heightStyle: $("#acc").accordion("option", "heightStyle") };
      $("#acc").accordion("activate", 2);
      $("#acc").accordion("activate", "h3:eq(1)");
      r.active = $("#acc").accordion("option", "active");
      r.log = log;
      r.heights = $("#accA").height() > $("#accB").height();
      $("#acc").accordion("option", "fillSpace", true);
      r.fill = $("#acc").accordion("option", "heightStyle");
      return r;
    });
    a.deepEqual(acc, {
      heightStyle: "content", active: 1, heights: true, fill: "fill",
      log: ["changestart C|A|accC|accA", "change C|A|accC|accA", "changestart B|C|accB|accC", "change B|C|accB|accC"],
    });

    // changestart sees the pane being opened in options.active (false while collapsing),
    // "first child" opens the first pane, 1.8's animation names become 1.10 animations.
    const acc2 = await page.evaluate(() => {
      $("#acc").accordion("destroy");
      const log = [];
      $("#acc").accordion({ active: "first child", collapsible: true, animated: "bounceslide", header: "> h3",
        changestart: (e, u) => log.push("start " + u.options.active),
        change: (e, u) => log.push("change " + u.options.active) });
      const r = { start: $("#acc").accordion("option", "active"), bounce: $("#acc").accordion("option", "animate") };
      $("#acc").accordion("option", "animated", false);
      r.off = $("#acc").accordion("option", "animate");
      $("#acc").accordion("activate", 2);
      $("#acc").accordion("activate", false);
      r.collapsed = $("#acc").accordion("option", "active");
      $("#acc").accordion("option", "active", "first child");
      r.first = $("#acc").accordion("option", "active");
      $("#acc").accordion("option", "animated", "slide");
      r.slide = $("#acc").accordion("option", "animate");
      r.log = log;
      return r;
    });
    a.deepEqual(acc2, {
      start: 0, bounce: { duration: 200, easing: "swing", down: { duration: 1000, easing: "easeOutBounce" } },
      off: false, collapsed: false, first: 0, slide: {},
      log: ["start 2", "change 2", "start false", "change false", "start 0", "change 0"],
    });

    // navigation: the section holding the link to this page opens.
    const nav = await page.evaluate(() => {
      $("#nav").accordion({ navigation: true, navigationFilter: function () { return this.id === "here"; } });
      return $("#nav").accordion("option", "active");
    });
    a.equal(nav, 1);

    // Paging of a long tab bar: as many tabs as fit per page, the buttons move between pages (cycling
    // or not), "follow" activates the new page's first tab, the active tab brings its page with it,
    // an added tab becomes active, a fixed number per page; the tabs' numbers stay those of the items.
    const paging = await page.evaluate(() => {
      const $p = $("#ptabs"), ul = $p.children("ul");
      for (let i = 0; i < 12; i++) {
        ul.append("<li><a href='#pt" + i + "'>Tab " + i + "</a></li>");
        $p.append("<div id='pt" + i + "'>panel " + i + "</div>");
      }
      $p.tabs({ selected: 5 });
      $p.tabs("paging", { followOnActive: true });
      const shown = () => $p.find("> ul > li").filter(function () { return $(this).css("display") !== "none"; })
        .map(function () { return $(this).index("#ptabs > ul > li"); }).get();
      const state = () => ({ shown: shown(), page: $p.attr("data-paging-page"), pages: $p.attr("data-paging-pages"),
        prevOff: $p.find(".ui-tabs-paging-prev").hasClass("ui-state-disabled"),
        nextOff: $p.find(".ui-tabs-paging-next").hasClass("ui-state-disabled"),
        active: $p.tabs("option", "selected"), oneRow: $p.find("> ul > li:visible").filter(function () {
          return this.offsetTop !== $p.find("> ul > li:visible")[0].offsetTop; }).length === 0 });
      const r = { start: state(), items: $p.find("> ul > li").length, tabs: $p.tabs("length") };
      const prev = $p.find(".ui-tabs-paging-prev"), next = $p.find(".ui-tabs-paging-next");
      prev.click(); r.back = state();
      while (!prev.hasClass("ui-state-disabled")) prev.click();
      r.first = state();
      prev.click(); r.stays = state().page;
      $p.tabs("option", "cycle", true);
      prev.click(); r.cycled = state();
      $p.tabs("option", "follow", true);
      next.click(); r.followed = state();
      $p.tabs("select", 11); r.toEleven = state();
      $p.tabs("paging", { tabsPerPage: 5, activeOnAdd: true });
      r.five = state();
      $p.append("<div id='pt12'>panel 12</div>");
      $p.tabs("add", "#pt12", "Tab 12");
      r.added = state();
      $p.tabs("destroy");
      r.destroyed = { buttons: $p.find(".ui-tabs-paging-button").length, hidden: $p.find("li.ui-tabs-paging-hidden").length };
      $p.remove();
      return r;
    });
    a.equal(paging.items, 12, "the buttons are no items of the bar");
    a.equal(paging.tabs, 12);
    a.ok(Number(paging.start.pages) > 1, "twelve tabs do not fit in 330 px");
    a.ok(paging.start.shown.includes(5) && paging.start.oneRow, JSON.stringify(paging.start));
    a.equal(paging.back.page, String(Number(paging.start.page) - 1));
    a.equal(paging.back.active, 5, "paging alone activates nothing");
    a.deepEqual([paging.first.page, paging.first.prevOff, paging.first.shown[0]], ["0", true, 0]);
    a.equal(paging.stays, "0", "no cycling: the first page stays");
    a.deepEqual([paging.cycled.page, paging.cycled.prevOff, paging.cycled.nextOff],
      [String(Number(paging.start.pages) - 1), false, false]);
    a.ok(paging.cycled.shown.includes(11));
    a.equal(paging.followed.page, "0");
    a.equal(paging.followed.active, 0, "follow: the new page's first tab");
    a.ok(paging.toEleven.shown.includes(11) && paging.toEleven.active === 11, JSON.stringify(paging.toEleven));
    a.deepEqual([paging.five.shown, paging.five.pages], [[10, 11], "3"]);
    a.deepEqual([paging.added.shown, paging.added.active], [[10, 11, 12], 12]);
    a.deepEqual(paging.destroyed, { buttons: 0, hidden: 0 });

    // Dialog: data("dialog").uiDialog and the title id.
    const dlg = await page.evaluate(() => {
      $("#dlg").dialog({ autoOpen: true });
      const inst = $("#dlg").data("dialog");
      return { ui: inst && inst.uiDialog.hasClass("ui-dialog"), title: $("#ui-dialog-title-dlg").text(),
        labelled: $("div[aria-labelledby=ui-dialog-title-dlg]").length };
    });
    a.deepEqual(dlg, { ui: true, title: "Hello", labelled: 1 });

    // Dialog: the title as HTML, zIndex at open and moveToTop (the overlay below the box),
    // disabled with enable/disable, "stack" accepted.
    const dlg2 = await page.evaluate(() => {
      $("#dlg").dialog("destroy");
      $("#dlg").dialog({ title: "<b>Bold</b> title", zIndex: 5000, modal: true, stack: false, disabled: true });
      const box = $("#dlg").dialog("widget");
      const z = () => +box.css("z-index");
      const r = { bold: box.find(".ui-dialog-title b").text(), text: box.find(".ui-dialog-title").text(),
        z: z(), overlay: +$(".ui-widget-overlay").css("z-index"), disabledAtStart: box.hasClass("ui-state-disabled") };
      $("#dlg").dialog("enable");
      r.enabled = !box.hasClass("ui-dialog-disabled") && !box.hasClass("ui-state-disabled");
      $("#dlg").dialog("disable");
      r.disabled = box.hasClass("ui-dialog-disabled") && box.hasClass("ui-state-disabled") &&
        $("#dlg").dialog("option", "disabled") === true;
      $("#dlg").dialog("option", "disabled", false);
      r.optionOff = !box.hasClass("ui-state-disabled");
      $("#dlg").dialog("moveToTop");
      r.top = z();
      $("#dlg").dialog("option", "title", "");
      r.empty = box.find(".ui-dialog-title").html();
      $("#dlg").dialog("close").dialog("option", { modal: false, zIndex: 10 }).dialog("open");
      r.reopened = z();
      $("#dlg").dialog("close");
      return r;
    });
    a.equal(dlg2.bold, "Bold");
    a.equal(dlg2.text, "Bold title");
    a.ok(dlg2.z >= 5002 && dlg2.overlay === dlg2.z - 1, JSON.stringify(dlg2));
    a.equal(dlg2.disabledAtStart, true);
    a.equal(dlg2.enabled, true);
    a.equal(dlg2.disabled, true);
    a.equal(dlg2.optionOff, true);
    a.equal(dlg2.top, dlg2.z + 2); // the overlay moves up with the box
    a.equal(dlg2.empty, "&nbsp;");
    a.equal(dlg2.reopened, dlg2.top + 1); // the last one used wins over a lower zIndex

    // dialogExtend: title-bar buttons, the four states with their before-events (one refused), the
    // double click, a hidden title bar, and its events on the element.
    const dx = await page.evaluate(() => {
      const log = [];
      $("#dlx").dialog({ width: 300, height: 200 });
      $("#dlx").dialogExtend({ maximize: true, minimize: true, dblclick: "collapse", titlebar: false,
        icons: { maximize: "ui-icon-arrow-4" },
        events: {
          load: () => log.push("load"),
          beforeMinimize: () => { log.push("beforeMinimize"); return window.__allowMin === true; },
          maximize: (e, dlg) => log.push("maximize " + dlg.attr("id")),
          restore: () => log.push("restore"),
          collapse: () => log.push("collapse"),
        } });
      const w = $("#dlx").dialog("widget"), shown = (c) => w.find(".ui-dialog-titlebar-" + c).is(":visible");
      const r = { init: Math.round(w.outerWidth()), buttons: [shown("maximize"), shown("minimize"), shown("restore"), shown("close")],
        icon: w.find(".ui-dialog-titlebar-maximize .ui-icon").hasClass("ui-icon-arrow-4") };
      $("#dlx").on("dialogextendrestore", () => log.push("restore on the element"));
      w.find(".ui-dialog-titlebar-maximize").click();
      r.max = [$("#dlx").dialogExtend("state"), w.outerWidth() >= $(window).width() - 10, shown("restore"), shown("maximize")];
      $("#dlx").dialogExtend("restore");
      r.back = [$("#dlx").dialogExtend("state"), Math.round(w.outerWidth()) === r.init];
      $("#dlx").dialogExtend("minimize");
      r.refused = $("#dlx").dialogExtend("state");
      window.__allowMin = true;
      $("#dlx").dialogExtend("minimize");
      r.min = [$("#dlx").dialogExtend("state"), $("#dlx").is(":visible")];
      $("#dlx").dialogExtend("restore");
      w.find(".ui-dialog-titlebar").dblclick();
      r.collapsed = [$("#dlx").dialogExtend("state"), $("#dlx").is(":visible")];
      w.find(".ui-dialog-titlebar").dblclick();
      r.after = $("#dlx").dialogExtend("state");
      $("#dlx").dialogExtend({ titlebar: "none", close: false });
      r.bar = w.find(".ui-dialog-titlebar").is(":visible");
      try { $("#dlx").dialogExtend("_save"); r.privateCall = "allowed"; } catch (e) { r.privateCall = "refused"; }
      $("#dlx").dialog("close");
      r.log = log;
      return r;
    });
    delete dx.init;
    // As in jQuery UI's widgets, the event reaches the element before the option's handler.
    a.deepEqual(dx, {
      buttons: [true, true, false, true], icon: true,
      max: ["maximized", true, true, false], back: ["normal", true], refused: "normal", min: ["minimized", false],
      collapsed: ["collapsed", false], after: "normal", bar: false, privateCall: "refused",
      log: ["load", "maximize dlx", "restore on the element", "restore", "beforeMinimize", "beforeMinimize",
        "restore on the element", "restore", "collapse", "restore on the element", "restore"],
    });

    // Datepicker: the 1.8 language file name works.
    const dp = await page.evaluate(() => {
      $("#dp").datepicker($.datepicker.regional.de);
      return [$.datepicker.regional.de.monthNames[2], $("#dp").datepicker("option", "dateFormat")];
    });
    a.deepEqual(dp, ["März", "dd.mm.yy"]);
    // Let the theme's pictures finish before the next variant, or their requests are cut off.
    await t.settled();
  }
}
