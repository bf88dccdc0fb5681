// The desktop page's browser files, plain and minified, load without a failed request or
// a script or console error, and define what generated code calls.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/desktop.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    const report = await page.evaluate(() => ({
      jquery: jQuery.fn.jquery,
      live: typeof jQuery.fn.live,
      ui: ["draggable", "droppable", "resizable", "sortable", "selectable", "accordion", "autocomplete", "button",
        "datepicker", "dialog", "progressbar", "slider", "tabs"].filter((w) => typeof jQuery.fn[w] !== "function"),
      spinner: typeof jQuery.fn.spinner,
      tooltip: typeof jQuery.fn.tooltip,
      effect: typeof jQuery.fn.effect,
      position: typeof jQuery.fn.position,
      plugins: {
        cookie: typeof jQuery.cookie, removeCookie: typeof jQuery.removeCookie, ajaxForm: typeof jQuery.fn.ajaxForm,
        tabNext: typeof jQuery.tabNext, focusPrev: typeof jQuery.focusPrev, blockUI: typeof jQuery.blockUI,
        validator: typeof jQuery.validator, additional: typeof (jQuery.validator && jQuery.validator.methods.iban),
        mask: typeof jQuery.fn.mask, maskDefinitions: typeof jQuery.mask, contextMenu: typeof jQuery.contextMenu,
        introJs: typeof window.introJs, debounce: typeof jQuery.debounce, LazyLoad: typeof window.LazyLoad,
        touchPunch: typeof jQuery.support.touch, JSON: typeof JSON.parse, checkbox: typeof jQuery.fn.checkbox,
      },
      own: ["ZQSetHiddenInputVal", "ZQShowAndHide", "ZQRelease_IWCL", "ZQSendLargeDataToUrl", "ZQFilterLoadedFiles",
        "ZQAddCMCustomIcon", "OnControlContentChange", "AddLinkTags", "AddScriptTags", "ZQLoadFile", "ZQUnloadFile",
        "ZQLoadAndMarkFile", "ZQInsertImageByUrl", "ZQIWUpdateRects", "CheckRadioGroupItem",
        "ZQCheckDisabledDays", "DisplayPBValue", "prepareFancySlimElem", "ZQLoadGoogleAPI"]
        .filter((f) => typeof window[f] !== "function"),
      resizeProportional: typeof jQuery.fn.resizeProportional,
      vclDefaultButton: typeof jQuery.fn.vclDefaultButton,
      globals: { GEventIndicators: typeof window.GEventIndicators, IWZQDEBUG: window.IWZQDEBUG,
        debug: typeof (window.debug && window.debug.error), ZQTriggerEvent: window.ZQTriggerEvent },
      zqloading: getComputedStyle(document.getElementById("ctl")).visibility,
      theme: getComputedStyle(document.createElement("div")) && jQuery("<div class='ui-widget-header'>").appendTo("body").css("font-weight"),
    }));
    t.assert.equal(report.jquery, "1.8.2", variant);
    t.assert.equal(report.live, "function");
    t.assert.deepEqual(report.ui, [], "jQuery UI widgets missing " + variant);
    // The pages' own spinner plugin takes that name; 1.8 had no tooltip.
    t.assert.equal(report.spinner, "undefined");
    t.assert.equal(report.tooltip, "undefined");
    t.assert.equal(report.effect, "function");
    for (const [name, type] of Object.entries(report.plugins)) {
      t.assert.notEqual(type, "undefined", name + " " + variant);
    }
    t.assert.deepEqual(report.own, [], "own functions missing " + variant);
    t.assert.equal(report.resizeProportional, "function");
    t.assert.equal(report.vclDefaultButton, "function");
    t.assert.deepEqual(report.globals, { GEventIndicators: "object", IWZQDEBUG: true, debug: "function", ZQTriggerEvent: true });
    t.assert.equal(report.zqloading, "hidden");
    t.assert.equal(report.theme, "700"); // the start theme's sheet applied
    // The debug console is on (IWZQDEBUG): its panel shows what scripts log.
    await page.evaluate(() => debug.info("hello from the page"));
    t.assert.match(await page.textContent("#zq-debug-console .zq-debug-list"), /info hello from the page/);
    // Let the theme's pictures finish before the next variant, or their requests are cut off.
    await t.settled();
  }
}
