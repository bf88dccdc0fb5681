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
    a.deepEqual(acc, { value: "0=true,1=false,2=false", changed: ["ACC_STATE"] });
    await page.click(".acc1:nth-child(2) .ui-collapsible-heading-toggle");
    await page.waitForFunction(() => !$(".acc1").eq(1).hasClass("ui-collapsible-collapsed"));
    a.equal(await page.evaluate(() => { ZQUpdateAccHiddenInput("ACC_STATE", "acc1"); return $("#ACC_STATE").val(); }),
      "0=false,1=true,2=false");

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

    // Let the theme's pictures finish before the next variant, or their requests are cut off.
    await t.settled();
  }
}
