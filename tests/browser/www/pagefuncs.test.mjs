// The page functions that the desktop components' generated code calls, each called the way
// the generated code calls it, with its visible effect asserted; plain and minified files.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  await page.addInitScript(() => {
    // Only the page itself: the print plugin's and html2canvas's frames are reached below.
    if (window !== window.top) return;
    window.__changed = [];
    window.AddChangedControl = (name) => window.__changed.push(name);
    // Printing is stubbed in every window the print plugin reaches (its own iframe included):
    // each call records the document that would have gone to the printer. The plugin tries
    // the document's "print" command first (Chromium carries it out), then window.print().
    window.__printed = [];
    const stubbed = new WeakSet();
    const stub = (w) => {
      if (!w || stubbed.has(w)) return w;
      stubbed.add(w);
      w.print = function () {
        window.__printed.push({ html: w.document.documentElement.outerHTML, frame: w !== window });
      };
      const exec = w.document.execCommand;
      w.document.execCommand = function (command) {
        if (String(command).toLowerCase() !== "print") return exec.apply(this, arguments);
        w.print();
        return true;
      };
      return w;
    };
    stub(window);
    const desc = Object.getOwnPropertyDescriptor(HTMLIFrameElement.prototype, "contentWindow");
    Object.defineProperty(HTMLIFrameElement.prototype, "contentWindow", {
      configurable: true,
      get() { return stub(desc.get.call(this)); },
    });
  });

  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/pagefuncs.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    t.log("checkGoogleApi" + variant);
    await checkGoogleApi(page, a, variant);
    t.log("checkHiddenInput" + variant);
    await checkHiddenInput(page, a, variant);
    t.log("checkDefaultButton" + variant);
    await checkDefaultButton(page, a, variant);
    t.log("checkDisabledDays" + variant);
    await checkDisabledDays(page, a, variant);
    t.log("checkProgressCaption" + variant);
    await checkProgressCaption(page, a, variant);
    t.log("checkLightboxLink" + variant);
    await checkLightboxLink(page, a, variant);
    t.log("checkOwnStyleAssets" + variant);
    await checkOwnStyleAssets(page, a, variant);
    t.log("checkPrintBridge" + variant);
    await checkPrintBridge(page, a, variant);
  }
}

// ZQSetHiddenInputVal (as the toggle button's script calls it): the value lands in the form
// field of that name, even when another element carries the name or the id.
async function checkHiddenInput(page, a, variant) {
  const r = await page.evaluate(() => {
    __changed.length = 0;
    ZQSetHiddenInputVal('TGL1_DATA', true);
    ZQSetHiddenInputVal('TGL2_DATA', false);
    const made = $("input[name=TGL2_DATA]");
    return { tgl1: $("input[name=TGL1_DATA]").val(), anchor: $("a[name=TGL1_DATA]").attr("value"), made: made.length,
      madeValue: made.val(), ids: $("[id=TGL2_DATA]").length, inForm: made.closest("form").attr("id"), changed: __changed.slice() };
  });
  a.deepEqual(r, { tgl1: "true", anchor: undefined, made: 1, madeValue: "false", ids: 1, inForm: "SubmitForm",
    changed: ["TGL1_DATA", "TGL2_DATA"] }, variant);
}

// ZQLoadGoogleAPI: two captchas on one page load the service's script once, and both render.
async function checkGoogleApi(page, a, variant) {
  await page.waitForFunction(() => document.getElementsByName("REC2_GRUID")[0].value !== "");
  const r = await page.evaluate(() => ({
    scripts: [...document.scripts].filter((s) => /\/recaptcha\/api\.js/.test(s.src)).length,
    renders: __zqStubCalls.filter((c) => c.name === "render").map((c) => [c.args[0].id, c.args[1].sitekey]),
    ids: [document.getElementsByName("REC1_GRUID")[0].value, document.getElementsByName("REC2_GRUID")[0].value],
    changed: __changed.filter((n) => /GRUID/.test(n)),
  }));
  a.deepEqual(r, { scripts: 1, renders: [["REC1_G", "k1"], ["REC2_G", "k2"]], ids: ["0", "1"],
    changed: ["REC1_GRUID", "REC2_GRUID"] }, variant);
  // Asked again for the same address: nothing new is inserted, no callback runs twice.
  const again = await page.evaluate(() => new Promise((resolve) => {
    const el = ZQLoadGoogleAPI("https://www.google.com/recaptcha/api.js?onload=REC1_onloadCallback&render=explicit");
    setTimeout(() => resolve({
      same: el === [...document.scripts].find((s) => /\/recaptcha\/api\.js/.test(s.src)),
      scripts: [...document.scripts].filter((s) => /\/recaptcha\/api\.js/.test(s.src)).length,
      renders: __zqStubCalls.filter((c) => c.name === "render").length,
    }), 50);
  }));
  a.deepEqual(again, { same: true, scripts: 1, renders: 2 }, variant);
  // A third captcha after the API is in: its callback runs without a new load.
  const late = await page.evaluate(() => new Promise((resolve) => {
    window.REC3_onloadCallback = () => resolve({
      scripts: [...document.scripts].filter((s) => /\/recaptcha\/api\.js/.test(s.src)).length,
    });
    ZQLoadGoogleAPI("https://www.google.com/recaptcha/api.js?onload=REC3_onloadCallback&render=explicit");
  }));
  a.deepEqual(late, { scripts: 1 }, variant);
}

// vclDefaultButton: Enter in an edit clicks the registered button with the lowest order;
// removing the registration (as the generated removal script does) stops it.
async function checkDefaultButton(page, a, variant) {
  await page.evaluate(() => {
    window.__clicks = [];
    $("#BTN1_JQ").button({ label: "Save" }).on("click", () => __clicks.push("BTN1"));
    $("#BTN2_JQ").button({ label: "Search" }).on("click", () => __clicks.push("BTN2"));
    // as the buttons' initialisation scripts register them
    $("#BTN1_JQ").vclDefaultButton({ order: 2 });
    $("#BTN2_JQ").vclDefaultButton({ order: 1 });
    // a submit would leave the page (and the static server refuses the post): it must not happen
    $("#SubmitForm").on("submit", () => { __clicks.push("submit"); return false; });
  });
  const clicks = () => page.evaluate(() => __clicks.splice(0));
  await page.fill("#EDIT1", "abc");
  await page.press("#EDIT1", "Enter");
  a.deepEqual(await clicks(), ["BTN2"], "lowest order " + variant);
  a.equal(await page.evaluate(() => typeof $("#BTN2_JQ").data("vclDefaultButton").remove), "function");

  // Enter in a text area is a new line, not a click.
  await page.press("#MEMO1", "Enter");
  a.deepEqual(await clicks(), [], "text area " + variant);

  // A disabled default button is passed over.
  await page.evaluate(() => $("#BTN2_JQ").button("disable"));
  await page.press("#EDIT1", "Enter");
  a.deepEqual(await clicks(), ["BTN1"], "disabled " + variant);
  await page.evaluate(() => $("#BTN2_JQ").button("enable"));

  // The generated removal script.
  await page.evaluate(() => {
    var _data = $("#BTN2_JQ").data("vclDefaultButton");
    if (_data) { _data.remove(); }
  });
  a.equal(await page.evaluate(() => $("#BTN2_JQ").data("vclDefaultButton")), undefined);
  await page.press("#EDIT1", "Enter");
  a.deepEqual(await clicks(), ["BTN1"], "after removal " + variant);
  await page.evaluate(() => $("#BTN1_JQ").data("vclDefaultButton").remove());
  await page.press("#EDIT1", "Enter");
  a.deepEqual(await clicks(), [], "none left " + variant);

  // Registering again replaces the earlier registration (one click, the new order counts).
  await page.evaluate(() => {
    $("#BTN1_JQ").vclDefaultButton({ order: 5 });
    $("#BTN1_JQ").vclDefaultButton({ order: 0 });
    $("#BTN2_JQ").vclDefaultButton({ order: 3 });
  });
  await page.press("#EDIT1", "Enter");
  a.deepEqual(await clicks(), ["BTN1"], "re-registered " + variant);
  a.equal(await page.evaluate(() => $.fn.vclDefaultButton.registrations().length), 2);
  await page.evaluate(() => { $("#BTN1_JQ").data("vclDefaultButton").remove(); $("#BTN2_JQ").data("vclDefaultButton").remove(); });
}

// ZQCheckDisabledDays: a listed day and, with the flag, a day before today cannot be picked.
async function checkDisabledDays(page, a, variant) {
  await page.evaluate(() => $("#DATE1_JQ").datepicker({
    dateFormat: "mm/dd/yy", defaultDate: "06/01/2031",
    beforeShowDay: function (date) { return ZQCheckDisabledDays(date, ['15-06-2031', '1-7-2031'], false); },
  }));
  await page.click("#DATE1_JQ");
  await page.waitForSelector("#ui-datepicker-div td");
  const cell = (day) => `#ui-datepicker-div td:not(.ui-datepicker-other-month) >> text="${day}"`;
  const cls = await page.evaluate(() => $("#ui-datepicker-div td").filter(function () {
    return !$(this).hasClass("ui-datepicker-other-month") && $(this).text() === "15";
  }).attr("class"));
  a.match(cls, /ui-datepicker-unselectable/, variant);
  a.match(cls, /zq-disabled-day/, variant);
  await page.click(cell(15), { force: true });
  a.equal(await page.inputValue("#DATE1_JQ"), "", "disabled day picked " + variant);
  await page.click('#ui-datepicker-div td:not(.ui-datepicker-other-month) a >> text="14"');
  a.equal(await page.inputValue("#DATE1_JQ"), "06/14/2031", variant);
  await page.evaluate(() => $("#DATE1_JQ").datepicker("destroy"));

  const flag = await page.evaluate(() => {
    const now = new Date(), y = now.getFullYear(), m = now.getMonth(), d = now.getDate();
    return {
      yesterday: ZQCheckDisabledDays(new Date(y, m, d - 1, 23, 59), [], true)[0],
      todayEarly: ZQCheckDisabledDays(new Date(y, m, d, 0, 0), [], true)[0],
      todayLate: ZQCheckDisabledDays(new Date(y, m, d, 23, 59), null, true)[0],
      yesterdayNoFlag: ZQCheckDisabledDays(new Date(y, m, d - 1), [], false),
      tomorrowListed: ZQCheckDisabledDays(new Date(y, m, d + 1), [$.datepicker.formatDate("dd-mm-yy", new Date(y, m, d + 1))], true)[0],
      unpadded: ZQCheckDisabledDays(new Date(2031, 6, 1), ["1-7-2031"], false)[0],
      otherYear: ZQCheckDisabledDays(new Date(2030, 5, 15), ["15-06-2031"], false)[0],
    };
  });
  a.deepEqual(flag, { yesterday: false, todayEarly: true, todayLate: true, yesterdayNoFlag: [true, ""],
    tomorrowListed: false, unpadded: false, otherYear: true }, variant);
}

// DisplayPBValue: the caption follows the value, as percentage or as value.
async function checkProgressCaption(page, a, variant) {
  // The progress bar's initialisation script with a percentage caption (value 50 of 200).
  const caption = () => page.textContent("#PB1 .progresslabel");
  await page.evaluate(() => {
    $("#PB1").progressbar({ value: 50, max: 200, change: function (event, ui) { DisplayPBValue($(this), 1); } });
    var $pb = $("#PB1").children().first();
    var $pl = $("<span></span>").addClass("progresslabel");
    $pl.text("25 %");
    $pl.css({}).appendTo($pb);
  });
  a.equal(await caption(), "25 %");
  const seen = await page.evaluate(() => {
    const out = [];
    // a callback's setters: the option line, then the caption call
    var ui = $("#PB1");
    ui.progressbar("option", "max", 8);
    out.push($("#PB1 .progresslabel").text());
    for (const v of [1, 3, 4, 5, 8, 0]) {
      ui.progressbar("option", "value", v);
      out.push($("#PB1 .progresslabel").text());
    }
    DisplayPBValue($("#PB1"), 2);
    out.push($("#PB1 .progresslabel").text());
    ui.progressbar("option", "max", 0);
    DisplayPBValue($("#PB1"), 1);
    out.push($("#PB1 .progresslabel").text());
    return out;
  });
  // 50 of 8 is clamped by the widget to 8; halves go to the even neighbour: 12.5 -> 12, 37.5 -> 38, 62.5 -> 62
  a.deepEqual(seen, ["100 %", "12 %", "38 %", "50 %", "62 %", "100 %", "0 %", "0", "0 %"], variant);

  // A bar rendered without caption gets one when the caption type is switched on (callback).
  await page.evaluate(() => {
    $("#PB2").progressbar({ value: 7, max: 10 });
    var pbl = $("#PB2 .progresslabel");
    pbl.css("display", "block");
    DisplayPBValue($("#PB2"), 2);
  });
  a.equal(await page.textContent("#PB2 .ui-progressbar-value .progresslabel"), "7");
  a.equal(await page.isVisible("#PB2 .progresslabel"), true);
}

// prepareFancySlimElem: the hidden link points at the control, and clicking the control opens it.
async function checkLightboxLink(page, a, variant) {
  const r = await page.evaluate(() => {
    const opened = [];
    // What the label's script writes, with FancyBox's binding stood in by a click handler
    // (FancyBox 1.3.4 binds "click.fb" on the link and reads its address).
    prepareFancySlimElem('LBL1_JQ', 'LBL1_JQ_FancyBox_A');
    prepareFancySlimElem('LBL1_JQ', 'LBL1_JQ_FancyBox_A'); // a group repeats the call
    $("a#LBL1_JQ_FancyBox_A").on("click.fb", function () { opened.push($(this).attr("href")); return false; });
    $("#LBL1_JQ").trigger("click");
    prepareFancySlimElem('IMG1', 'FB_CTRL_0');
    $("a#FB_CTRL_0").on("click.fb", function () { opened.push($(this).attr("href")); return false; });
    $("#IMG1").trigger("click");
    prepareFancySlimElem('', 'FB_CTRL_0'); // an item without control: nothing to prepare, no error
    prepareFancySlimElem('LBL1_JQ', 'NO_SUCH_LINK');
    return { opened, hash: location.hash };
  });
  a.deepEqual(r, { opened: ["#LBL1_JQ", "/pixel200x100.png"], hash: "" }, variant);
  // A real click on the label opens the link once.
  await page.evaluate(() => { window.__opened = 0; $("a#LBL1_JQ_FancyBox_A").on("click.count", () => { __opened++; return false; }); });
  await page.click("#LBL1_JQ");
  a.equal(await page.evaluate(() => __opened), 1, variant);
}

// ZQLoadFile / ZQUnloadFile as the scroll bar component swaps its sheets during a callback, and
// the progress bar's stripe picture.
async function checkOwnStyleAssets(page, a, variant) {
  const min = variant ? ".min" : "";
  const r = await page.evaluate((min) => new Promise((resolve) => {
    // Headless Chromium hides scroll bars: read the width rule of the sheet the page applies.
    const bar = () => {
      const sheet = [...document.styleSheets].find((x) => x.href && /zqscrollbars/.test(x.href));
      const rule = sheet && [...sheet.cssRules].find((x) => x.selectorText === "::-webkit-scrollbar");
      return rule ? rule.style.width : "none";
    };
    const sheets = () => [...document.querySelectorAll("link[href*=zqscrollbars]")].map((l) => l.getAttribute("href"));
    const out = {};
    ZQLoadFile("/css/zqscrollbars/style2" + min + ".css", () => {
      out.style2 = bar();
      // style 2 -> style 4, then back to the default (whose sheet is style0)
      ZQUnloadFile('/css/zqscrollbars/style2' + min + '.css'); ZQLoadFile('/css/zqscrollbars/style4' + min + '.css', () => {
        out.style4 = bar();
        out.sheets = sheets();
        ZQUnloadFile('/css/zqscrollbars/style4' + min + '.css'); ZQLoadFile('/css/zqscrollbars/style0' + min + '.css', (ok) => {
          out.back = ok && sheets();
          const img = new Image();
          img.onload = () => { out.stripes = img.naturalWidth + "x" + img.naturalHeight; resolve(out); };
          img.onerror = () => { out.stripes = "missing"; resolve(out); };
          img.src = "/css/pbar-ani.gif";
        });
      });
    });
  }), min);
  a.deepEqual(r, { style2: "12px", style4: "6px", sheets: ["/css/zqscrollbars/style4" + min + ".css"],
    back: ["/css/zqscrollbars/style0" + min + ".css"], stripes: "40x40" }, variant);
  await page.evaluate((min) => ZQUnloadFile("/css/zqscrollbars/style0" + min + ".css"), min);
}

// ZQPrintBridge: the target is drawn to a canvas (whole scrolled content, print look applied,
// the no-print part left out) and the picture goes to the print plugin; the page is unchanged.
async function checkPrintBridge(page, a, variant) {
  const before = await page.evaluate(() => ({ cls: $("#PRINTME").attr("class"), style: $("#PRINTME").attr("style") }));
  const r = await page.evaluate(() => new Promise((resolve, reject) => {
    __printed.length = 0;
    ZQPrintBridge($("#PRINTME"), {
      printOptions: { addGlobalStyles: true, mediaPrint: false, noPrintSelector: ".no-print", iframe: true,
        html2canvasclonecss: "printing", html2canvasclonestyle: { "background-color": "rgb(0, 0, 255)" } },
      scrollable: true,
    }).then((canvas) => {
      const wait = () => {
        if (!__printed.length) { setTimeout(wait, 20); return; }
        const doc = new DOMParser().parseFromString(__printed[0].html, "text/html");
        const img = doc.querySelector(".zq-print-bridge img");
        const pic = new Image();
        pic.onload = () => {
          const c = document.createElement("canvas");
          c.width = pic.naturalWidth; c.height = pic.naturalHeight;
          const g = c.getContext("2d");
          g.drawImage(pic, 0, 0);
          const px = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)).join(",");
          resolve({ canvas: canvas && canvas.nodeName, frame: __printed[0].frame, count: __printed.length,
            size: pic.naturalWidth + "x" + pic.naturalHeight, corner: px(40, 40), bottom: px(100, 290),
            text: doc.body.textContent.indexOf("printed text") >= 0 });
        };
        pic.onerror = () => reject(new Error("the printed picture does not load"));
        pic.src = img ? img.getAttribute("src") : "";
      };
      wait();
    }, (e) => reject(new Error("print bridge failed: " + e)));
  }));
  // 300 px of content in a 100 px high box: all of it is drawn; the no-print square is not,
  // the print look (blue) is.
  a.deepEqual(r, { canvas: "CANVAS", frame: true, count: 1, size: "200x300", corner: "0,0,255", bottom: "0,0,255", text: false },
    variant);
  const after = await page.evaluate(() => ({ cls: $("#PRINTME").attr("class"), style: $("#PRINTME").attr("style"),
    ignored: $("#PRINTME [data-html2canvas-ignore]").length, scrollTop: $("#PRINTME").scrollTop() }));
  a.deepEqual(after, { ...before, ignored: 0, scrollTop: 0 }, variant);

  // With html2canvas switched off the element itself is printed, in the plugin's option names.
  const plain = await page.evaluate(() => new Promise((resolve) => {
    __printed.length = 0;
    $("#PRINTME").print({ addGlobalStyles: false, noPrintSelector: ".no-print", iframe: true });
    const wait = () => {
      if (!__printed.length) { setTimeout(wait, 20); return; }
      const doc = new DOMParser().parseFromString(__printed[0].html, "text/html");
      resolve({ text: doc.body.textContent.trim(), sheets: doc.querySelectorAll("link[rel=stylesheet]").length,
        noPrint: doc.querySelectorAll(".no-print").length });
    };
    wait();
  }));
  a.deepEqual(plain, { text: "printed text", sheets: 0, noPrint: 0 }, variant);
}
