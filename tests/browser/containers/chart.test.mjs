// The Chart page of the showcase: every chart draws on canvas and the page links exactly the
// jqPlot files its charts need; the revenue bars stand on zero; the trend line is painted; a point
// dragged in the dragging chart moves (up and down only) and the server hears its new value; the
// charts fed by the data handler hold what their "GetData" URL answers (to their own session alone);
// a click on a bar reaches the server with its indexes and a forged click is answered safely; the
// buttons' chart actions (replot, another year, series to front, theme, zoom link and reset, moving
// a block, the chart drawn into an image) take effect;
// an action before the chart exists does nothing; a window resize replots the anchored chart.
import { call } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const CHARTS = [
  "CHARTORDERS", "CHARTOVERVIEW", "CHARTPIE", "CHARTBARS", "CHARTBLOCKS", "CHARTDONUT", "CHARTFUNNEL", "CHARTBUBBLE",
  "CHARTGAUGE", "CHARTOHLC", "CHARTMEKKO", "CHARTBEZIER", "CHARTLOG", "CHARTLEGEND", "CHARTDRAG",
];
// Every plugin but the JSON data parser, which no chart here asks for.
const PLUGINS = [
  "barRenderer", "BezierCurveRenderer", "blockRenderer", "bubbleRenderer", "canvasAxisLabelRenderer",
  "canvasAxisTickRenderer", "canvasOverlay", "canvasTextRenderer", "categoryAxisRenderer", "cursor",
  "dateAxisRenderer", "donutRenderer", "dragable", "enhancedLegendRenderer", "funnelRenderer", "highlighter",
  "logAxisRenderer", "mekkoAxisRenderer", "mekkoRenderer", "meterGaugeRenderer", "ohlcRenderer", "pieRenderer",
  "pointLabels", "trendline",
];

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function click(page, id) {
  await page.click("#" + id);
  await idle(page);
}

/// Counts the calls of a chart method (wrapped on the chart object) and keeps their arguments.
const spy = (page, chart, method) =>
  page.evaluate(([c, m]) => {
    const plot = window[c + "JQObj"];
    const calls = (window.__zqCalls = window.__zqCalls || {});
    const key = c + "." + m;
    calls[key] = [];
    const original = plot[m];
    plot[m] = function (...args) {
      calls[key].push(JSON.parse(JSON.stringify(args)));
      return original.apply(this, args);
    };
  }, [chart, method]);
const calls = (page, key) => page.evaluate((k) => window.__zqCalls[k], key);

/// The x axis range of a chart.
const xRange = (page, chart) =>
  page.evaluate((c) => {
    const a = window[c + "JQObj"].axes.xaxis;
    return [a.min, a.max];
  }, chart);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/chart"));
  a.equal(await page.title(), "Chart");
  await t.settled();
  await idle(page);

  // Every chart is drawn on canvas inside its element, laid out left to right.
  for (const id of CHARTS) {
    const drawn = await page.evaluate((c) => {
      const el = document.getElementById(c);
      const plot = window[c + "JQObj"];
      const painted = (cv) => cv.width > 0 && cv.height > 0;
      return {
        dir: el.getAttribute("dir"),
        plot: !!plot && plot.target[0] === el,
        grid: [...el.querySelectorAll("canvas.jqplot-grid-canvas")].filter(painted).length,
        series: !!plot && plot.series.every((s) => s.canvas._elem && $.contains(el, s.canvas._elem[0])),
      };
    }, id);
    a.deepEqual(drawn, { dir: "ltr", plot: true, grid: 1, series: true }, id);
  }

  // Each renderer and plugin is the one its options named.
  const kinds = await page.evaluate(() => {
    const renderer = (c, i) => window[c + "JQObj"].series[i || 0].renderer;
    return {
      pie: renderer("CHARTPIE") instanceof $.jqplot.PieRenderer,
      bars: renderer("CHARTBARS") instanceof $.jqplot.BarRenderer,
      block: renderer("CHARTBLOCKS") instanceof $.jqplot.BlockRenderer,
      donut: renderer("CHARTDONUT", 1) instanceof $.jqplot.DonutRenderer,
      funnel: renderer("CHARTFUNNEL") instanceof $.jqplot.FunnelRenderer,
      bubble: renderer("CHARTBUBBLE") instanceof $.jqplot.BubbleRenderer,
      gauge: renderer("CHARTGAUGE") instanceof $.jqplot.MeterGaugeRenderer,
      ohlc: renderer("CHARTOHLC") instanceof $.jqplot.OHLCRenderer && renderer("CHARTOHLC").candleStick,
      mekko: renderer("CHARTMEKKO") instanceof $.jqplot.MekkoRenderer &&
        CHARTMEKKOJQObj.axes.xaxis.renderer instanceof $.jqplot.MekkoAxisRenderer,
      bezier: renderer("CHARTBEZIER") instanceof $.jqplot.BezierCurveRenderer,
      date: CHARTORDERSJQObj.axes.xaxis.renderer instanceof $.jqplot.DateAxisRenderer,
      category: CHARTBARSJQObj.axes.xaxis.renderer instanceof $.jqplot.CategoryAxisRenderer,
      log: CHARTLOGJQObj.axes.yaxis.renderer instanceof $.jqplot.LogAxisRenderer,
      canvasTicks: CHARTBARSJQObj.axes.xaxis._ticks[0] instanceof $.jqplot.CanvasAxisTickRenderer &&
        $("#CHARTBARS canvas.jqplot-xaxis-tick").length > 0,
      canvasLabel: $("#CHARTLEGEND canvas.jqplot-yaxis-label").length === 1,
      legend: CHARTLEGENDJQObj.legend.renderer instanceof $.jqplot.EnhancedLegendRenderer &&
        $("#CHARTLEGEND table.jqplot-table-legend").length === 1,
      cursor: CHARTORDERSJQObj.plugins.cursor.zoom === true,
      highlighter: CHARTORDERSJQObj.plugins.highlighter.show === true,
      pointLabels: CHARTORDERSJQObj.series[0].plugins.pointLabels.show === true &&
        $("#CHARTORDERS .jqplot-point-label").length > 0,
      trendline: CHARTORDERSJQObj.series[0].trendline instanceof $.jqplot.Trendline &&
        CHARTORDERSJQObj.series[0].trendline.show === true && CHARTORDERSJQObj.series[1].trendline.show === false,
      dragable: typeof $.jqplot.Dragable === "function" && $("#CHARTDRAG canvas.jqplot-dragable-canvas").length === 1 &&
        CHARTDRAGJQObj.series[0].isDragable === true && CHARTDRAGJQObj.series[0].plugins.dragable.constrainTo === "y",
      overlay: CHARTDRAGJQObj.plugins.canvasOverlay.objects.length === 1,
    };
  });
  a.deepEqual(Object.entries(kinds).filter(([, v]) => !v).map(([k]) => k), []);

  // The revenue bars stand on zero, so that their heights compare as the revenues do.
  const floor = await page.evaluate(() => [CHARTBARSJQObj.axes.yaxis.min, CHARTBARSJQObj.axes.yaxis._ticks[0].value]);
  a.deepEqual(floor, [0, 0]);

  // The trend line is painted on its series' canvas: the canvas without it is another picture.
  const painted = await page.evaluate(() => {
    const plot = CHARTORDERSJQObj, series = plot.series[0], canvas = series.canvas._elem[0];
    const withLine = canvas.toDataURL();
    series.trendline.show = false;
    plot.drawSeries({}, 0);
    const without = canvas.toDataURL();
    series.trendline.show = true;
    plot.drawSeries({}, 0);
    return { differs: withLine !== without, again: canvas.toDataURL() === withLine };
  });
  a.deepEqual(painted, { differs: true, again: true });

  // A point of the dragging chart dragged down: the chart holds its new value and the server hears it.
  const drag = await page.evaluate(() => {
    const plot = CHARTDRAGJQObj;
    plot.target[0].scrollIntoView();
    const origin = $(plot.eventCanvas._elem).offset();
    const [x, y] = plot.series[0].gridData[2];
    return { x: origin.left + x - window.scrollX, y: origin.top + y - window.scrollY };
  });
  await page.mouse.move(drag.x, drag.y);
  await page.mouse.down();
  for (let step = 1; step <= 8; ++step) await page.mouse.move(drag.x + step, drag.y + step * 6);
  await page.mouse.up();
  await page.waitForFunction(() => /^Point 2 is at /.test(document.getElementById("LBLCLICKED").textContent));
  await idle(page);
  const moved = await page.evaluate(() => CHARTDRAGJQObj.series[0].data.map((p) => p[1]));
  a.deepEqual([moved[0], moved[1], moved[3], moved[4]], [3, 7, 1, 4]);
  a.ok(moved[2] < 8.5 && moved[2] > 2, "the point went down: " + moved[2]);
  const heard = Number((await page.textContent("#LBLCLICKED")).replace("Point 2 is at ", ""));
  a.ok(Math.abs(heard - moved[2]) <= 0.005, heard + " against " + moved[2]);
  // Only the value moved: the point stays on its x (constrained to y).
  a.equal(await page.evaluate(() => CHARTDRAGJQObj.series[0].data[2][0]), 3);
  for (const forged of ["&point=9&value=1", "&point=1&value=abc", "&value=2"]) {
    await call(page, "CHARTDRAG.DoAjaxRequest", "&ajaxevent=JQPlotEvents.OnDataClick" + forged);
    a.equal(await page.textContent("#LBLCLICKED"), "That is no point of the chart.", forged);
  }

  // Exactly the jqPlot files the charts need, each once, in the minified form.
  const files = await page.evaluate(() => ({
    scripts: [...document.querySelectorAll("script[src]")].map((s) => s.getAttribute("src").split("?")[0])
      .filter((s) => s.includes("/jqPlot/")),
    sheets: [...document.querySelectorAll('link[rel="stylesheet"]')].map((s) => s.getAttribute("href").split("?")[0])
      .filter((s) => s.includes("/jqPlot/")),
  }));
  a.deepEqual([...files.scripts].sort(),
    ["/jq/jqPlot/jquery.jqplot.min.js", ...PLUGINS.map((p) => "/jq/jqPlot/plugins/jqplot." + p + ".min.js")].sort());
  a.equal(new Set(files.scripts).size, files.scripts.length);
  a.deepEqual(files.sheets, ["/css/jqPlot/jquery.jqplot.min.css"]);

  // The static chart's series are the data written into the page.
  const orders = await page.evaluate(() => CHARTORDERSJQObj.series.map((s) => s.data.length));
  a.deepEqual(orders, [12, 12]);
  a.equal(await page.evaluate(() => CHARTORDERSJQObj.title.text), "Orders per month, 2024");

  // The charts fed by the data handler hold what the data URL answers; another session gets nothing.
  const url = await page.evaluate(() => {
    const m = /"(\\?\/IWZQJQ\\?\/[^"]*?GetData)"/.exec(document.documentElement.innerHTML);
    return m && m[1].replace(/\\\//g, "/");
  });
  a.ok(url, "the data URL is in the page");
  const answer = await page.evaluate(async (u) => {
    const r = await fetch(u);
    return { status: r.status, type: r.headers.get("content-type"), body: await r.json() };
  }, url);
  a.equal(answer.status, 200);
  a.match(answer.type, /^application\/json/);
  a.equal(answer.body.length, 1);
  a.equal(answer.body[0].length, 8);
  a.deepEqual(answer.body[0][0][0], "Beverages");
  for (const c of ["CHARTPIE", "CHARTBARS"]) {
    const held = await page.evaluate((id) => window[id + "JQObj"].series[0].data.map((p) => [p[0], p[1]]), c);
    if (c === "CHARTPIE") a.deepEqual(held, answer.body[0], c);
    else a.deepEqual(held.map((p) => p[1]), answer.body[0].map((p) => p[1]), c);
  }
  const other = await t.context.browser().newContext();
  try {
    a.equal((await other.request.get(t.url("/chart"))).status(), 200);
    const stranger = await other.request.get(t.url(url));
    a.ok(stranger.status() >= 400, "another session's request is refused: " + stranger.status());
    a.ok(!(await stranger.text()).includes("Beverages"));
  } finally {
    await other.close();
  }

  // A click on a bar reaches the server with its indexes.
  const at = await page.evaluate(() => {
    const plot = CHARTBARSJQObj;
    plot.target[0].scrollIntoView();
    const origin = $(plot.eventCanvas._elem).offset();
    const [x, y] = plot.series[0].gridData[2];
    return { x: origin.left + x - window.scrollX, y: origin.top + y + 15 - window.scrollY };
  });
  await page.mouse.click(at.x, at.y);
  await page.waitForFunction(() => /^Clicked: /.test(document.getElementById("LBLCLICKED").textContent));
  await idle(page);
  a.equal(await page.textContent("#LBLCLICKED"), "Clicked: " + answer.body[0][2][0] + " (series 0, point 2)");

  // Forged clicks (no number, a point beyond the data, a negative series) are answered safely.
  for (const forged of ["&series=abc&point=1", "&series=0&point=99", "&series=-1&point=0", "&point=1"]) {
    await call(page, "CHARTBARS.DoAjaxRequest", "&ajaxevent=JQPlotEvents.OnDataClick" + forged);
    a.equal(await page.textContent("#LBLCLICKED"), "That is no bar of the chart.", forged);
  }

  // Replot reaches the chart object with its options.
  await spy(page, "CHARTORDERS", "replot");
  await click(page, "BTNREPLOT");
  a.deepEqual(await calls(page, "CHARTORDERS.replot"), [[{ resetAxes: true }]]);

  // Another year: the chart is drawn again from the new points and title.
  const before = await page.evaluate(() => CHARTORDERSJQObj.series[0].data.map((p) => p[1]));
  await click(page, "BTNYEAR");
  await page.waitForFunction(() => CHARTORDERSJQObj.title.text === "Orders per month, 2023");
  const after = await page.evaluate(() => ({
    first: new Date(CHARTORDERSJQObj.series[0].data[0][0]).getFullYear(),
    counts: CHARTORDERSJQObj.series[0].data.map((p) => p[1]),
    series: CHARTORDERSJQObj.series.length,
  }));
  a.equal(after.first, 2023);
  a.equal(after.series, 2);
  a.equal(after.counts.length, 12);
  a.notDeepEqual(after.counts, before);

  // The cancelled series to the front.
  await click(page, "BTNFRONT");
  a.equal(await page.evaluate(() => CHARTORDERSJQObj.seriesStack[CHARTORDERSJQObj.seriesStack.length - 1]), 1);

  // The theme switch, there and back.
  await click(page, "BTNTHEME");
  a.deepEqual(await page.evaluate(() => [CHARTORDERSJQObj.themeEngine.activeTheme._name, CHARTORDERSJQObj.grid.backgroundColor]),
    ["Night", "#1f2a36"]);
  await click(page, "BTNTHEME");
  a.equal(await page.evaluate(() => CHARTORDERSJQObj.themeEngine.activeTheme._name), "Default");

  // Zoom: once linked, a drag over the overview zooms the orders chart; reset the axes undoes it.
  const full = await xRange(page, "CHARTORDERS");
  const overview = await xRange(page, "CHARTOVERVIEW");
  await click(page, "BTNLINKZOOM");
  const box = await page.evaluate(() => {
    const r = CHARTOVERVIEWJQObj.eventCanvas._elem[0].getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
  await page.mouse.move(box.x + box.w * 0.3, box.y + box.h * 0.5);
  await page.mouse.down();
  await page.mouse.move(box.x + box.w * 0.5, box.y + box.h * 0.6, { steps: 5 });
  await page.mouse.move(box.x + box.w * 0.6, box.y + box.h * 0.7, { steps: 5 });
  await page.mouse.up();
  const zoomed = await xRange(page, "CHARTORDERS");
  a.ok(zoomed[0] > overview[0] && zoomed[1] < overview[1], "the orders chart follows the overview's zoom: " + zoomed);
  a.deepEqual(await xRange(page, "CHARTOVERVIEW"), overview, "the overview only drives");
  await click(page, "BTNRESETAXES");
  a.deepEqual(await xRange(page, "CHARTORDERS"), full);

  // Moving a block (our hook on the chart object): its data and its place change.
  const blockBefore = await page.evaluate(() => (({ left, top }) => [left, top])(CHARTBLOCKSJQObj.series[0].canvas._elem.children()[0].style));
  await click(page, "BTNMOVEBLOCK");
  await page.waitForFunction(() => CHARTBLOCKSJQObj.series[0].data[0][0] === 60);
  a.deepEqual(await page.evaluate(() => CHARTBLOCKSJQObj.series[0].data[0].slice(0, 2)), [60, 300]);
  a.notDeepEqual(await page.evaluate(() => (({ left, top }) => [left, top])(CHARTBLOCKSJQObj.series[0].canvas._elem.children()[0].style)), blockBefore);
  // A block index that names none moves nothing and raises nothing.
  await page.evaluate(() => { CHARTBLOCKSJQObj.moveBlock(99, 1, 1); CHARTORDERSJQObj.moveBlock(0, 1, 1); });

  // The chart drawn into the image: a PNG data URL.
  await click(page, "BTNTOIMAGE");
  await page.waitForFunction(() => /^data:image\/png;base64,/.test(document.getElementById("IMGCHART_IMG").src));
  // The picture keeps the chart's aspect: it is shrunk into its box, never stretched.
  await page.waitForFunction(() => document.getElementById("IMGCHART_IMG").complete);
  const pic = await page.evaluate(() => {
    const img = document.getElementById("IMGCHART_IMG");
    const box = img.parentElement.getBoundingClientRect();
    return { w: img.clientWidth, h: img.clientHeight, nw: img.naturalWidth, nh: img.naturalHeight,
             bw: Math.round(box.width), bh: Math.round(box.height) };
  });
  a.ok(Math.abs(pic.w / pic.h - pic.nw / pic.nh) < 0.02 && pic.w <= pic.bw && pic.h <= pic.bh &&
       (pic.w === pic.bw || pic.h === pic.bh), JSON.stringify(pic));

  // An action before the chart exists (or after it is gone) does nothing.
  await page.evaluate(() => { window.__zqOrders = CHARTORDERSJQObj; CHARTORDERSJQObj = null; });
  await click(page, "BTNREPLOT");
  await click(page, "BTNFRONT");
  await page.evaluate(() => { CHARTORDERSJQObj = window.__zqOrders; });

  // A window resize replots the anchored chart with its axes reset.
  await spy(page, "CHARTORDERS", "replot");
  const width = await page.evaluate(() => document.getElementById("CHARTORDERS").offsetWidth);
  const vp = page.viewportSize();
  await page.setViewportSize({ width: vp.width + 200, height: vp.height });
  await page.waitForFunction((w) => document.getElementById("CHARTORDERS").offsetWidth > w, width);
  await page.waitForFunction(() => window.__zqCalls["CHARTORDERS.replot"].length > 0);
  a.deepEqual((await calls(page, "CHARTORDERS.replot"))[0], [{ resetAxes: true }]);
  await idle(page);
}
