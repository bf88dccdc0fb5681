// Each of the system's own page functions, called once, with its visible effect asserted.
// The framework's page script is not part of these files: the few framework calls that our
// helpers make (AddChangedControl, Release_IWCL) are recorded by stand-ins installed first.
import { scaled } from "../time.mjs";

export const server = { static: ["www/files", "tests/browser/www/pages"] };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export default async function (page, t) {
  const a = t.assert;
  await page.addInitScript(() => {
    window.__changed = [];
    window.AddChangedControl = (name) => window.__changed.push(name);
    window.__released = [];
    window.Release_IWCL = (obj) => window.__released.push(obj.tag);
  });
  let posted = null;
  await page.route("**/zq-large-data", async (route) => {
    posted = route.request().postData();
    await route.fulfill({ status: 200, contentType: "text/plain", body: "ok" });
  });
  await page.goto(t.url("/desktop.html"));
  await page.waitForFunction(() => document.readyState === "complete");

  // ZQSetHiddenInputVal: arrays joined by ",", the input marked changed; a missing input is made.
  const hidden = await page.evaluate(() => {
    ZQSetHiddenInputVal("H1", [12, 34]);
    const first = { value: document.getElementById("H1").value, changed: __changed.slice() };
    ZQSetHiddenInputVal("NEW_INPUT", true);
    const made = document.getElementsByName("NEW_INPUT")[0];
    return { first, made: made && made.value, inForm: made && made.form && made.form.id, changed: __changed.slice() };
  });
  a.deepEqual(hidden.first, { value: "12,34", changed: ["H1"] });
  a.equal(hidden.made, "true");
  a.equal(hidden.inForm, "SubmitForm");
  a.deepEqual(hidden.changed, ["H1", "NEW_INPUT"]);

  // ZQShowAndHide: visible at once, hidden after the delay.
  // Read in the same turn as the call: on a loaded machine the next round trip can come after the delay.
  a.equal(await page.evaluate(() => {
    ZQShowAndHide("#sh", 1000, {}, {});
    const el = document.querySelector("#sh");
    return getComputedStyle(el).display !== "none" && el.getClientRects().length > 0;
  }), true);
  await page.waitForSelector("#sh", { state: "hidden", timeout: scaled(3000) });

  // ZQRelease_IWCL: the framework releases the object, the global is cleared.
  const rel = await page.evaluate(() => {
    window.BTN1IWCL = { tag: "BTN1" };
    ZQRelease_IWCL("BTN1IWCL");
    return { released: __released, now: window.BTN1IWCL };
  });
  a.deepEqual(rel, { released: ["BTN1"], now: null });

  // ZQSendLargeDataToUrl: the pairs arrive as one form post.
  const big = "x".repeat(100000);
  await page.evaluate((big) => ZQSendLargeDataToUrl([{ name: "imageBase64", value: big }, { name: "filename", value: "a b.png" }],
    "/zq-large-data"), big);
  await page.waitForFunction(() => true);
  for (let i = 0; i < 50 && posted === null; i++) await sleep(50);
  a.equal(posted, "imageBase64=" + big + "&filename=a+b.png");

  // ZQFilterLoadedFiles / AddLinkTags / AddScriptTags: only what the page lacks.
  const files = await page.evaluate(() => ({
    css: ZQFilterLoadedFiles(["/css/zqcss.css?v=2.8.0.181", "/probe.css", "/probe.css"], true),
    js: ZQFilterLoadedFiles(["/jq/zq.jquery.helper.js?v=2.8.0.181", "/probe.js"], false),
    link1: AddLinkTags("/probe.css"), link2: AddLinkTags("/probe.css"),
    script1: AddScriptTags("/jq/lazyload.js"), script2: AddScriptTags("/other.js"),
  }));
  a.deepEqual(files.css, ["/probe.css"]);
  a.deepEqual(files.js, ["/probe.js"]);
  a.equal(files.link1, '<link rel="stylesheet" type="text/css" href="/probe.css" />');
  a.equal(files.link2, "");
  a.equal(files.script1, "");
  a.equal(files.script2, '<script type="text/javascript" src="/other.js"></script>');

  // ZQLoadFile (script and style sheet, then the callback), ZQUnloadFile, ZQLoadAndMarkFile.
  const loaded = await page.evaluate(() => new Promise((resolve) => {
    ZQLoadFile("/probe.js", () => {
      ZQLoadFile("/probe.js", () => { // a second load runs the callback without loading again
        const div = $("<div id='probe-css-target'>").appendTo("body");
        ZQLoadFile("/probe.css?v=1", () => {
          const color = div.css("color");
          ZQUnloadFile("/probe.css");
          const after = div.css("color");
          ZQLoadAndMarkFile("/probe.css", "markitupfile", () => resolve({
            count: window.zqProbeLoaded, color, after, marked: $("link.markitupfile").length,
          }));
        });
      });
    });
  }));
  a.deepEqual(loaded, { count: 1, color: "rgb(1, 2, 3)", after: "rgb(0, 0, 0)", marked: 1 });

  // OnControlContentChange: the control is marked changed.
  const occ = await page.evaluate(() => {
    __changed.length = 0;
    OnControlContentChange({ target: document.getElementById("EDIT1") });
    return { changed: __changed.slice(), cls: $("#EDIT1").hasClass("zq-content-changed") };
  });
  a.deepEqual(occ, { changed: ["EDIT1"], cls: true });

  // ZQAddCMCustomIcon: a UI icon class, or a sized picture.
  const icons = await page.evaluate(() => {
    ZQAddCMCustomIcon("#cmlist", 1, "ui-icon-disk");
    ZQAddCMCustomIcon("#cmlist", 2, "/pixel200x100.png", true, 16, 8);
    const li = $("#cmlist li");
    return { icon: li.eq(1).children("span.ui-icon.ui-icon-disk").length, img: li.eq(2).children("img").attr("width") + "x" +
      li.eq(2).children("img").attr("height"), none: li.eq(0).children(".zq-cm-icon").length };
  });
  a.deepEqual(icons, { icon: 1, img: "16x8", none: 0 });

  // "zqcustom" item type and the "uiTheme" option.
  await page.evaluate(() => $.contextMenu({
    selector: "#cmtarget", uiTheme: true,
    items: { first: { name: "First" }, custom: { type: "zqcustom", zqcustomId: "cmcustom" } },
  }));
  await page.click("#cmtarget", { button: "right" });
  const menu = await page.evaluate(() => {
    const m = $(".context-menu-list:visible");
    return { themed: m.hasClass("ui-widget") && m.hasClass("zq-cm-uitheme"), custom: m.find("#cmcustom b").text() };
  });
  a.deepEqual(menu, { themed: true, custom: "custom item" });
  await page.keyboard.press("Escape");
  await page.waitForSelector(".context-menu-list", { state: "hidden" });
  await page.click("#cmtarget", { button: "right" }); // a second opening shows the same item
  a.equal(await page.evaluate(() => $(".context-menu-list:visible").find("#cmcustom b").text()), "custom item");
  await page.keyboard.press("Escape");

  // Resize hooks around the layout (resize fix), and ZQIWUpdateRects (re-measure, no events).
  const hooks = await page.evaluate(() => {
    const calls = [];
    window.INNERIWCL = {
      OnZQBeforeResize() { calls.push("before"); },
      OnZQResize(r) { calls.push("resize " + r.Width + "x" + r.Height + " trigger=" + ZQTriggerEvent); },
      OnZQAfterResize() { calls.push("after"); },
    };
    window.Body_OnResize = () => calls.push("layout");
    ZQResizeFixHandler();
    ZQIWUpdateRects(document.getElementById("dlgarea"));
    return { calls, rect: INNERIWCL.ZQRect, trigger: ZQTriggerEvent };
  });
  a.deepEqual(hooks.calls, ["before", "layout", "resize 50x20 trigger=true", "after", "resize 50x20 trigger=false"]);
  a.equal(hooks.rect.Width, 50);
  a.equal(hooks.trigger, true);

  // ZQInsertImageByUrl: the picture goes in front of the caption, styled and centred vertically (vertAlign is
  // a Boolean); a second call updates it.
  const ins = await page.evaluate(() => {
    const o = { $parent: $("#imgparent"), imageUrl: "/pixel200x100.png", imageTagId: "PIC", imageTagClass: "zq-image-align-center",
      vertAlign: true, fixedSize: { width: 20, height: 10 }, $captionSpan: $("#caption"), captionStyle: "color:red" };
    ZQInsertImageByUrl(o);
    ZQInsertImageByUrl($.extend(o, { imageUrl: "/pixel200x100.png?2" }));
    const img = $("#imgparent").children().first();
    const r = img[0].getBoundingClientRect(), p = $("#imgparent")[0].getBoundingClientRect();
    return { id: img.attr("id"), count: $("#imgparent img").length, src: img.attr("src"), cls: img.attr("class"),
      size: img.attr("width") + "x" + img.attr("height"), middle: Math.round(r.top + r.height / 2 - p.top),
      caption: $("#caption").css("color") };
  });
  a.deepEqual(ins, { id: "PIC", count: 1, src: "/pixel200x100.png?2", cls: "zq-image-align-center", size: "20x10",
    middle: 50, caption: "rgb(255, 0, 0)" });

  // $.fn.resizeProportional: a 200x100 picture in a 100x100 box becomes 100x50.
  const fit = await page.evaluate(() => new Promise((resolve) => {
    const img = $("#fitimg");
    const go = () => { img.resizeProportional(); resolve(img.width() + "x" + img.height()); };
    img[0].complete ? go() : img.one("load", go);
  }));
  a.equal(fit, "100x50");
  const fit2 = await page.evaluate(() => {
    $("#fitimg").css({ width: "", height: "" }).resizeProportional({ pictureWidth: 50, pictureHeight: 100 });
    return $("#fitimg").width() + "x" + $("#fitimg").height();
  });
  a.equal(fit2, "50x100");

  // CheckRadioGroupItem: the picture's radio button gets checked.
  const radio = await page.evaluate(() => {
    __changed.length = 0;
    CheckRadioGroupItem({ target: document.getElementById("radiopic") });
    return { r1: $("#RADIO1").prop("checked"), r2: $("#RADIO2").prop("checked"), changed: __changed.slice() };
  });
  a.deepEqual(radio, { r1: false, r2: true, changed: ["RG"] });

  // LazyLoad: style sheets, then scripts in order, then the callback with its argument.
  const lazy = await page.evaluate(() => new Promise((resolve) => {
    window.zqProbeLoaded = 0;
    LazyLoad.css(ZQFilterLoadedFiles(["/probe.css?lazy"], true), () => {
      LazyLoad.js(["/probe.js?a", "/probe.js?b"], (arg) => resolve({ count: window.zqProbeLoaded, arg }), "done");
    });
  }));
  a.deepEqual(lazy, { count: 2, arg: "done" });

  // Fast click: a tap clicks at once, the browser's later click is swallowed.
  const tap = await page.evaluate(() => {
    let clicks = 0;
    const b = document.getElementById("tapme");
    b.addEventListener("click", () => clicks++);
    ZQFastClick.attach(document.body);
    const touch = new Touch({ identifier: 1, target: b, clientX: 5, clientY: 5 });
    b.dispatchEvent(new TouchEvent("touchstart", { touches: [touch], bubbles: true, cancelable: true }));
    b.dispatchEvent(new TouchEvent("touchend", { touches: [], changedTouches: [touch], bubbles: true, cancelable: true }));
    const afterTap = clicks;
    b.click(); // the delayed click the browser would send
    return { afterTap, total: clicks };
  });
  a.deepEqual(tap, { afterTap: 1, total: 1 });

  // The lock indicator's pictures: every colour, every size.
  const sizes = [[220, 19], [32, 32], [66, 66], [100, 100], [54, 55], [128, 15], [50, 50], [35, 35], [28, 28], [24, 24],
    [140, 18], [65, 65], [75, 75], [50, 50], [24, 24], [160, 20], [100, 100], [50, 50], [80, 27], [75, 75]];
  const got = await page.evaluate((n) => Promise.all(["black", "blue", "green", "pink", "red"].flatMap((c) =>
    Array.from({ length: n }, (_, i) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve([c, i + 1, img.naturalWidth, img.naturalHeight]);
      img.onerror = () => resolve([c, i + 1, 0, 0]);
      img.src = "/css/loading-animation/" + c + "/Loading" + (i + 1) + ".gif?v=2.8.0.181";
    })))), sizes.length);
  for (const [c, n, w, h] of got) a.deepEqual([w, h], sizes[n - 1], c + " Loading" + n);
}
