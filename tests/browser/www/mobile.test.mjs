// The mobile page's browser files, plain and minified, load without a failed request or a
// script or console error; the mobile helper's functions work on an enhanced page.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  await page.addInitScript(() => {
    window.__changed = [];
    window.AddChangedControl = (name) => window.__changed.push(name);
  });
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/mobile.html" + variant));
    await page.waitForFunction(() => window.jQuery && jQuery.mobile && jQuery("#PAGE1").hasClass("ui-page-active"));
    const env = await page.evaluate(() => ({
      jquery: jQuery.fn.jquery, browser: typeof jQuery.browser, chrome: !!(jQuery.browser && jQuery.browser.chrome),
      ajaxForm: typeof jQuery.fn.ajaxForm, changePage: typeof jQuery.mobile.changePage,
      showMsg: typeof jQuery.mobile.showPageLoadingMsg, collapsible: $("#SET1 .ui-collapsible").length,
      button: $("#BTN1").hasClass("ui-btn"),
      own: ["ZQSetHiddenInputVal", "ZQLoadFile", "ZQUnloadFile", "ZQLoadAndMarkFile", "ZQFilterLoadedFiles", "checkClickEvent",
        "DoFullContentHeight", "ZQUpdateAccHiddenInput", "ZQLoadGoogleAPI"].filter((f) => typeof window[f] !== "function"),
      debug: typeof debug.log, icons: getComputedStyle(document.querySelector(".ui-collapsible-heading-toggle"), ":after")
        .backgroundImage.slice(0, 3),
    }));
    a.equal(env.jquery, "1.11.0"); // served as the mobile pages' jQuery "1.10.2"
    a.deepEqual(env, { ...env, browser: "object", chrome: true, ajaxForm: "function", changePage: "function",
      showMsg: "function", collapsible: 3, button: true, own: [], debug: "function", icons: "url" });

    // checkClickEvent: the fast tap event where the page has it; selects keep "change".
    a.deepEqual(await page.evaluate(() => [checkClickEvent("BTN1"), checkClickEvent("SEL1")]), ["fastclick", "change"]);
    const fast = await page.evaluate(() => {
      let n = 0;
      $("#BTN1").bind("fastclick", () => n++);
      $("#BTN1")[0].click();
      return n;
    });
    a.equal(fast, 1);

    // Swatches c, d and e (1.3's, which the mobile controls default to) are in the theme sheet.
    const swatches = await page.evaluate(() => ["c", "d", "e"].map((l) => {
      const el = $("<div>").addClass("ui-body-" + l).appendTo("body");
      const bg = getComputedStyle(el[0]).backgroundColor;
      el.remove();
      return bg;
    }));
    a.deepEqual(swatches, ["rgb(255, 255, 255)", "rgb(255, 255, 255)", "rgb(252, 237, 167)"]);
    const pageE = await page.evaluate(() => {
      const el = $("<div>").addClass("ui-page-theme-e").appendTo("body");
      const bg = getComputedStyle(el[0]).backgroundColor;
      el.remove();
      return bg;
    });
    a.equal(pageE, "rgb(255, 249, 223)");

    // ZQUpdateAccHiddenInput: "<the block's index>=<collapsed>" for every block, the input marked changed.
    // 1.3's button classes that the mobile upload and pad write take 1.4's look.
    const oldButton = await page.evaluate(() => ["c", "b", "e"].map((l) => {
      const el = $("<div class='ui-btn ui-shadow ui-btn-corner-all ui-btn-up-" + l + "'><span class='ui-btn-inner'>x</span></div>")
        .appendTo("#PAGE1");
      const s = getComputedStyle(el[0]);
      const r = [s.backgroundColor, s.borderTopLeftRadius, getComputedStyle(el.find(".ui-btn-inner")[0]).display];
      el.remove();
      return r;
    }));
    a.deepEqual(oldButton, [["rgb(246, 246, 246)", "5px", "block"], ["rgb(51, 51, 51)", "5px", "block"],
      ["rgb(252, 237, 167)", "5px", "block"]]);

    // ZQUpdateAccHiddenInput: "index=expanded" for every block, the input marked changed.
    const acc = await page.evaluate(() => {
      __changed.length = 0;
      ZQUpdateAccHiddenInput("ACC_STATE", "acc1");
      return { value: $("#ACC_STATE").val(), changed: __changed.slice() };
    });
    a.deepEqual(acc, { value: "2=false,0=true,1=true", changed: ["ACC_STATE"] });
    // 1.3's "collapse" and "expand" reach the set, where the generated scripts bind them.
    await page.evaluate(() => { window.__acc = []; $("#SET1").on("collapse expand", (e) => __acc.push(e.type)); });
    await page.click(".acc1:nth-child(2) .ui-collapsible-heading-toggle");
    await page.waitForFunction(() => !$(".acc1").eq(1).hasClass("ui-collapsible-collapsed"));
    a.equal(await page.evaluate(() => { ZQUpdateAccHiddenInput("ACC_STATE", "acc1"); return $("#ACC_STATE").val(); }),
      "2=true,0=false,1=true");
    a.deepEqual((await page.evaluate(() => __acc)).sort(), ["collapse", "expand"]);

    // The text input (with its clear button) and the flip switch as the mobile controls write them.
    a.deepEqual(await page.evaluate(() => [$("#EDIT1_JQM").parent().hasClass("ui-input-text"), $(".zq-jqm-form .ui-input-clear").length,
      $("#FLIP1 div.ui-slider-switch").length]), [true, 1, 1]);

    // DoFullContentHeight: the content fills what header and footer leave.
    const h = await page.evaluate(() => {
      DoFullContentHeight({ data: "#CONTENT1" });
      const c = $("#CONTENT1");
      return { sum: $(".ui-header").outerHeight() + c.outerHeight() + $(".ui-footer").outerHeight(), win: $(window).height() };
    });
    a.equal(h.sum, h.win);

    // The 1.3 loading message calls.
    const msg = await page.evaluate(() => {
      $.mobile.showPageLoadingMsg("a", "Working");
      const shown = $(".ui-loader h1").text() + " " + $("html").hasClass("ui-loading");
      $.mobile.hidePageLoadingMsg();
      return shown + " " + $("html").hasClass("ui-loading");
    });
    a.equal(msg, "Working true false");
    // 1.3's caption markup on link, input and toolbar buttons, kept by an input's refresh; 1.3's
    // .button() on an anchor makes a link button (not an input's wrapper) and takes its calls.
    const captions = await page.evaluate(() => {
      const text = (sel) => $(sel).find("> .ui-btn-inner > .ui-btn-text").text();
      const r = { link: text("#BTN1"), input: text($("#INP1").parent()), toolbar: text("#HBTN1"),
        old: typeof $.fn.zqButtonText };
      $("#INP1").val("Don't").button("refresh");
      r.refreshed = text($("#INP1").parent());
      const $a = $("<a href='#' id='NEWL' data-icon='star'>New</a>").appendTo("#CONTENT1").button();
      r.made = [$a.hasClass("ui-btn"), $a.hasClass("ui-icon-star"), $a.parent().is("#CONTENT1"), text($a)];
      $a.button("disable");
      r.disabled = $a.hasClass("ui-disabled");
      $a.button("enable").button("option", "mini", true);
      r.enabled = [$a.hasClass("ui-disabled"), $a.hasClass("ui-mini"), text($a)];
      $a.remove();
      return r;
    });
    a.deepEqual(captions, { link: "Button", input: "Input", toolbar: "Left", old: "undefined", refreshed: "Don't",
      made: [true, true, true, "New"], disabled: true, enabled: [false, true, "New"] });

    // The scroll view (ours, on iScroll 4): made on a marked element of a new page, options from
    // data attributes and setters, its methods and its "iscroll_*" events.
    await page.evaluate(() => {
      const $p = $('<div data-role="page" id="SVPAGE"><div data-role="content" id="SV" data-iscroll data-iscroll-pull' +
        ' data-pull-down-reset-text="Pull me"></div></div>').appendTo($("#PAGE1").parent());
      for (let i = 1; i <= 50; i++) $("<p>").attr("id", "SVROW" + i).text("Row " + i).appendTo("#SV");
      window.__sv = [];
      $("#SV").bind("iscroll_onafterrefresh iscroll_onscrollend", (e) => __sv.push(e.type));
      $.mobile.changePage($p, { transition: "none" });
    });
    await page.waitForFunction(() => $("#SVPAGE").hasClass("ui-page-active") && __sv.indexOf("iscroll_onafterrefresh") >= 0);
    const sv = await page.evaluate(() => {
      const $sv = $("#SV"), w = $sv.data("mobile-iscrollview");
      const r = { wrapper: $sv.hasClass("iscroll-wrapper"), scroller: $sv.children(".iscroll-scroller").length,
        label: $sv.find(".iscroll-pulldown .iscroll-pull-label").text(), fits: $sv[0].getBoundingClientRect().bottom <= window.innerHeight + 1,
        top: w.iscroll.y === -$sv.find(".iscroll-pulldown").outerHeight(true) };
      $sv.iscrollview("option", "pullDownResetText", "Pull again");
      r.setter = $sv.find(".iscroll-pull-label").first().text();
      $sv.iscrollview("scrollToElement", "#SVROW30", 0);
      const row = $("#SVROW30")[0].getBoundingClientRect(), box = $sv[0].getBoundingClientRect();
      r.row30 = row.top >= box.top - 1 && row.bottom <= box.bottom + 1;
      $sv.iscrollview("scrollTo", 0, 100000, 0, false);
      r.clamped = w.iscroll.y === w.iscroll.minScrollY;
      $sv.iscrollview("stop");
      $sv.iscrollview("zoom", 0, 0, 1, 0);
      return r;
    });
    a.deepEqual(sv, { wrapper: true, scroller: 1, label: "Pull me", fits: true, top: true, setter: "Pull again", row30: true,
      clamped: true });
    // Pull blocks the page wrote round its content (as the list view does) become the scroller's own.
    await page.evaluate(() => {
      const block = (cls) => '<div class="' + cls + '"><span class="iscroll-pull-icon"></span><span class="iscroll-pull-label"></span></div>';
      const $p = $('<div data-role="page" id="SVPAGE2"><div id="SV2" data-iscroll>' + block("iscroll-pulldown") +
        '<ul id="SV2L"></ul>' + block("iscroll-pullup") + '</div></div>').appendTo($("#PAGE1").parent());
      for (let i = 1; i <= 30; i++) $("<li>").text("Row " + i).appendTo("#SV2L");
      $.mobile.changePage($p, { transition: "none" });
    });
    await page.waitForFunction(() => $("#SVPAGE2").hasClass("ui-page-active") && $("#SV2").data("mobile-iscrollview"));
    const written = await page.evaluate(() => {
      const $s = $("#SV2 > .iscroll-scroller");
      return { order: $s.children().map(function () { return this.className; }).get(),
        blocks: $("#SV2 .iscroll-pulldown, #SV2 .iscroll-pullup").length,
        labels: $("#SV2 .iscroll-pull-label").map(function () { return $(this).text(); }).get(),
        top: $("#SV2").data("mobile-iscrollview").iscroll.y === -$("#SV2 .iscroll-pulldown").outerHeight(true) };
    });
    a.deepEqual(written, { order: ["iscroll-pulldown", "iscroll-content", "iscroll-pullup"], blocks: 2,
      labels: ["Pull down to refresh...", "Pull up to refresh..."], top: true });
    await page.evaluate(() => $.mobile.changePage("#PAGE1", { transition: "none" }));
    await page.waitForFunction(() => $("#PAGE1").hasClass("ui-page-active"));
    // The list view: 1.3's childPages answers no pages and the filter form carries 1.3's class; the
    // remote filter's helper asks its URL with "q" from the minimum length on, keeps only the newest
    // reply, shows strings as text and binds the handlers of item objects.
    const lv = await page.evaluate(() => ({ pages: $("#LV1").listview("childPages").length,
      filter: $("#LV1").prev("form").hasClass("ui-listview-filter") }));
    a.deepEqual(lv, { pages: 0, filter: true });
    const asked = [];
    await page.route("**/lvsource**", (route) => {
      const q = new URL(route.request().url()).searchParams.get("q");
      asked.push(q);
      const body = q === "bb" ? ["<b>b</b>", { lvitemhtml: "<li id='LVI'>item</li>", lvitemevents: { vclick: "function(){ window.__lv = 'tapped'; }" } }] : ["old"];
      // The older text's reply comes last: it is dropped.
      setTimeout(() => route.fulfill({ contentType: "application/json", body: JSON.stringify(body) }), q === "b" ? 10 : 300);
    });
    const filled = await page.evaluate(async () => {
      const call = (v) => { const input = $("<input>").val(v); ZQListviewGetRemoteSource($("#LV1")[0], null, { input: input }, "/lvsource", 2); };
      call("b");
      const short = $("#LV1 li").length;
      call("bb");
      call("b");
      call("bb");
      await new Promise((r) => setTimeout(r, 800));
      $("#LVI").trigger("vclick");
      return { short, items: $("#LV1 li").map(function () { return $(this).text(); }).get(), bold: $("#LV1 b").length, tap: window.__lv };
    });
    a.deepEqual(filled, { short: 0, items: ["<b>b</b>", "item"], bold: 0, tap: "tapped" });
    a.deepEqual(asked.filter((q) => q !== null).sort(), ["bb", "bb"]);
    await page.unroute("**/lvsource**");

    // Let the theme's pictures finish before the next variant, or their requests are cut off.
    await t.settled();
  }
  await simpleDialog(page, t);
  await wheelPicker(page, t);
  await wheelPicker25(page, t);
  await wheelPresets25(page, t);
}

// The wheel picker's files (ours): the debug set and the one-file build start the same plugin;
// the server's wheel values (hour 0 to 23) set a 12-hour wheel and its am/pm wheel; "Set" writes
// the text and fires "change"; options, enable/disable, getDate and destroy; texts stay text.
async function wheelPicker(page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/mobiscroll.html" + variant));
    await page.waitForFunction(() => window.jQuery && jQuery.fn.scroller && jQuery.scroller.themes.jqm);
    const r = await page.evaluate(() => {
      const out = {}, changes = [];
      $("#DT").on("change", () => changes.push($("#DT").val()));
      $("#DT").scroller({ preset: "datetime", startYear: 2010, theme: "android-ics light", setText: "<b>Set</b>",
        onSelect: (text) => changes.push("select " + text) });
      $("#DT").scroller("show");
      out.read = $(".dw-modal .dw-sel").map(function () { return $(this).text(); }).get();
      $("#DT").scroller("setValue", [0, 15, 2015, 8, 5, 1], true);
      out.morning = [$("#DT").val(), $(".dw-modal .dwwc:last .dw-sel").text()];
      $("#DT").scroller("setValue", [0, 15, 2015, 0, 5, 1], true);
      out.midnight = $("#DT").val();
      out.setText = $(".dw-modal .dwb-s").text() + "|" + $(".dw-modal .dwb-s b").length;
      out.theme = $(".dw-modal").hasClass("dw-android-ics") && $(".dw-modal").hasClass("dw-light");
      const d = $("#DT").scroller("getDate");
      out.date = [d.getFullYear(), d.getMonth(), d.getDate(), d.getHours(), d.getMinutes()];
      $(".dw-modal .dwb-s").trigger("click");
      out.changes = changes;
      out.closed = $(".dw-modal").length;
      $("#DT").scroller("disable");
      out.disabled = [$("#DT").scroller("isDisabled"), $("#DT").prop("disabled")];
      $("#DT").scroller("show");
      out.shownWhileDisabled = $(".dw-modal").length;
      $("#DT").scroller("enable");
      out.enabled = $("#DT").scroller("isDisabled");
      $("#DT").scroller("option", "display", "inline");
      out.inline = $(".dw-inline").length;
      $("#DT").scroller("destroy");
      out.destroyed = [$(".dw").length, $("#DT").data("scroller") === undefined];
      // A 24-hour time with leading zeros and a step of 15 minutes.
      $("#TM").scroller({ preset: "time", timeFormat: "HH:ii", timeWheels: "HHii", stepMinute: 15, display: "inline" });
      $("#TM").scroller("setValue", [8, 5], true);
      out.time = [$("#TM").val(), $("#TM").next(".dw-inline").find(".dwwc").eq(1).find(".dw-li").length];
      return out;
    });
    a.deepEqual(r, {
      read: ["12", "31", "2014", "10", "30", "PM"],
      morning: ["01/15/2015 08:05 AM", "AM"], midnight: "01/15/2015 12:05 AM", setText: "<b>Set</b>|0", theme: true,
      date: [2015, 0, 15, 0, 5], changes: ["01/15/2015 12:05 AM", "select 01/15/2015 12:05 AM"], closed: 0,
      disabled: [true, true], shownWhileDisabled: 0, enabled: false, inline: 1, destroyed: [0, true],
      time: ["08:00", 4],
    }, variant);
  }
}

// The 2.5 names on the same picker: $(el).mobiscroll().datetime(options) with a language file's
// texts, the wheel values the server sends (the hour as typed, am/pm as "0"/"1"), days that cannot
// be chosen, "Now", the bubble and the wp light theme.
async function wheelPicker25(page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/mobiscroll2.html" + variant));
    await page.waitForFunction(() => window.jQuery && jQuery.fn.mobiscroll && jQuery.mobiscroll.i18n.de);
    const r = await page.evaluate(() => {
      const out = {}, selected = [];
      $("#DT").mobiscroll().datetime({ lang: "DE", theme: "wp light", display: "bubble", showNow: true, startYear: 2010,
        invalid: { dates: [new Date(2014, 11, 24), new Date(2014, 11, 25)] }, maxDate: new Date("2015-01-01"),
        onSelect: (text, inst) => selected.push(text + "|" + typeof inst.getDate) });
      $("#DT").mobiscroll("setValue", [11, 31, 2014, 10, 30, "1"], true);
      out.pm = $("#DT").val();
      $("#DT").mobiscroll("setValue", [11, 24, 2014, 9, 5, "0"], true);
      out.invalid = $("#DT").val();
      $("#DT").mobiscroll("setValue", [5, 1, 2016, 9, 5, "0"], true);
      out.max = $("#DT").val();
      $("#DT").mobiscroll("show");
      out.box = ["dw-bubble", "dw-wp", "dw-light", "dw-anim-fade"].filter((c) => !$(".dw-modal").hasClass(c));
      out.labels = $(".dw-modal .dwl").map(function () { return $(this).text(); }).get();
      out.buttons = $(".dw-modal .dwb").map(function () { return $(this).text(); }).get();
      $(".dw-modal .dwb-n").trigger("click");
      const now = new Date(), d = $("#DT").mobiscroll("getDate");
      out.nowIsLimited = d.getTime() <= new Date("2015-01-01").getTime();
      $(".dw-modal .dwb-s").trigger("click");
      out.selected = selected;
      $("#DT").mobiscroll("destroy");
      return out;
    });
    a.deepEqual(r, { pm: "12/31/2014 10:30 PM", invalid: "12/26/2014 09:05 AM", max: "01/01/2015 12:00 AM", box: [],
      labels: ["Monat", "Tag", "Jahr", "Stunde", "Minuten", "\u00a0"], buttons: ["OK", "Abbrechen", "Jetzt"],
      nowIsLimited: true, selected: [r.selected[0].split("|")[0] + "|function"] }, variant);
  }
}

// The select and tree-list presets: a hidden select's groups and options on two wheels (disabled
// options left out), the caption in the dummy input and the option's value from getSelectVal();
// a nested list on one wheel per level, the path as the text.
async function wheelPresets25(page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/mobiscroll2.html" + variant));
    await page.waitForFunction(() => window.jQuery && jQuery.mobiscroll && jQuery.mobiscroll.presets.treelist);
    const r = await page.evaluate(() => {
      const out = {}, picked = [];
      $("#SEL").mobiscroll().select({ group: true, groupLabel: "Groups", inputClass: "pick",
        onSelect: (text, inst) => picked.push(text + "=" + inst.getSelectVal()) });
      out.dummy = [$("#SEL_dummy").val(), $("#SEL_dummy").hasClass("pick"), $("#SEL").is(":visible")];
      $("#SEL").mobiscroll("setValue", [1], true);
      out.set = $("#SEL_dummy").val();
      $("#SEL").mobiscroll("show");
      out.wheels = $(".dw-modal .dwwc").map(function () {
        return $(this).find(".dw-li").map(function () { return $(this).text(); }).get().join("|");
      }).get();
      $(".dw-modal .dwb-s").trigger("click");
      out.picked = picked;
      out.native = $("#SEL").val();
      $("#TREE").mobiscroll().treelist({});
      $("#TREE").mobiscroll("setValue", ["fr", "par"], true);
      out.tree = $("#TREE_dummy").val();
      $("#TREE").mobiscroll("show");
      out.levels = $(".dw-modal .dwwc").length;
      $(".dw-modal .dwb-c").trigger("click");
      return out;
    });
    a.deepEqual(r, { dummy: ["Juice", true, false], set: "Tea & milk", wheels: ["Hot|Cold", "Tea & milk|Coffee"],
      picked: ["Tea & milk=1"], native: "1", tree: "fr par ", levels: 2 }, variant);
  }
}

// The simple dialog plugin: button mode with its input (typed text in $.mobile.sdLastInput), a button's
// click with its args and a button kept open by "close: false", the callbacks with their args; blank mode
// with markup, updateBlank and close; captions and the prompt as text.
async function simpleDialog(page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/mobile.html" + variant));
    await page.waitForFunction(() => window.jQuery && jQuery.fn.simpledialog2 && jQuery("#PAGE1").hasClass("ui-page-active"));
    const r = await page.evaluate(() => {
      const out = { log: [] };
      $("#CONTENT1").simpledialog2({ mode: "button", headerText: "Name <b>?</b>", buttonPrompt: "Type <i>it</i>",
        buttonInput: true, buttonInputDefault: "x", zindex: 900,
        callbackOpen: (...args) => out.log.push("open:" + args.join(",")), callbackOpenArgs: ["o1"],
        callbackClose: (...args) => out.log.push("close:" + args.join(",")), callbackCloseArgs: ["c1", "c2"],
        button: { "OK <b>": { id: "SDOK", args: ["a1"], close: false, click(arg) { out.log.push("ok:" + arg + ":" + $.mobile.sdLastInput); } },
          Cancel: { id: "SDCANCEL", icon: "delete" } } });
      out.title = $(".ui-simpledialog-header .ui-title").text();
      out.prompt = $(".ui-simpledialog-subtitle").text();
      out.captions = $(".ui-simpledialog-button").map(function () { return $(this).text(); }).get();
      out.z = $(".ui-simpledialog-container").css("z-index");
      out.modal = $(".ui-simpledialog-screen-modal").length;
      $(".ui-simpledialog-input").val("Tea").trigger("input");
      $("#SDOK").trigger("click");
      out.kept = !!$.mobile.sdCurrentDialog;
      $("#SDCANCEL").trigger("click");
      out.closed = [$.mobile.sdCurrentDialog, $(".ui-simpledialog-container").length, $(".ui-simpledialog-screen").length];
      $("#CONTENT1").simpledialog2({ blankContent: "<p id='B1'>one</p>", headerText: false });
      out.blank = $(".ui-simpledialog-content #B1").text();
      out.header = $(".ui-simpledialog-header").length;
      $.mobile.sdCurrentDialog.updateBlank("<p id='B2'>\"two\" &lt;/script&gt;</p>");
      out.updated = [$("#B1").length, $("#B2").text()];
      $.mobile.sdCurrentDialog.close();
      out.left = $(".ui-simpledialog-container").length;
      return out;
    });
    a.deepEqual(r, { log: ["open:o1", "ok:a1:Tea", "close:c1,c2"], title: "Name <b>?</b>", prompt: "Type <i>it</i>",
      captions: ["OK <b>", "Cancel"], z: "900", modal: 1, kept: true, closed: [null, 0, 0], blank: "one", header: 0,
      updated: [0, "\"two\" </script>"], left: 0 }, variant);
  }
}
