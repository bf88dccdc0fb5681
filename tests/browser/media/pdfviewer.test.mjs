// The PDF viewer page of the showcase: PDF.js's viewer page in a frame of
// the site shows the three-page document at page 1 of 3; "Last page" and
// "First page" go to 3 and back to 1; "Print button" hides the toolbar's
// print button and shows it again; the language list's "Deutsch" starts the
// viewer again with German tooltips; "Print" runs the frame's print (stubbed
// here) between the page's two print functions; "Download" hands the
// document over; "Load odd name" loads a name holding quotes and a script end
// tag, which stays the name's text (no script error, the address carries it;
// the test answers that address with a three-page PDF Chromium prints from a
// page of its own); "Load other PDF" shows the one-page document.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

/// The viewer's frame once PDF.js has opened a document in it (a new frame after the viewer starts again).
async function viewer(page, pages) {
  await page.waitForFunction((n) => {
    const f = document.querySelector("#VIEWER iframe");
    const app = f && f.contentWindow && f.contentWindow.PDFViewerApplication;
    return app && app.pdfDocument && app.pagesCount === n;
  }, pages);
  const handle = await page.$("#VIEWER iframe");
  return handle.contentFrame();
}

const pageNumber = (frame) => frame.$eval("#pageNumber", (e) => e.value);

/// A PDF of three pages, printed by Chromium from a page of the test's own.
async function printedPdf(context) {
  const printer = await context.newPage();
  await printer.setContent([1, 2, 3].map((n) => `<h1 style="page-break-after:always">Printed page ${n}</h1>`).join(""));
  const pdf = await printer.pdf({ format: "A5" });
  await printer.close();
  return pdf;
}

export default async function (page, t) {
  await page.goto(t.url("/pdfviewer"));
  t.assert.equal(await page.title(), "PDF viewer");
  await idle(page);

  // The viewer page of this site, the document as its file, page 1 of 3.
  let frame = await viewer(page, 3);
  const address = new URL(frame.url());
  t.assert.equal(address.origin, t.origin);
  t.assert.equal(address.pathname, "/jq/pdf.js/web/viewer.pdfv");
  t.assert.equal(address.searchParams.get("file"), t.origin + "/samples/media/three-pages.pdf");
  t.assert.equal(await page.getAttribute("#VIEWER iframe", "title"), "PDF document");
  t.assert.equal(await pageNumber(frame), "1");
  t.assert.equal(await frame.textContent("#numPages"), "of 3");

  // Last and first page from the server.
  await click(page, "#BTNLASTPAGE_JQ");
  await frame.waitForFunction(() => document.getElementById("pageNumber").value === "3");
  await click(page, "#BTNFIRSTPAGE_JQ");
  await frame.waitForFunction(() => document.getElementById("pageNumber").value === "1");

  // The print button switched off and on again.
  t.assert.equal(await frame.$eval("#print", (b) => getComputedStyle(b).display !== "none"), true);
  await click(page, "#BTNPRINTBUTTON_JQ");
  await frame.waitForFunction(() => getComputedStyle(document.getElementById("print")).display === "none");
  t.assert.equal(await page.textContent("#LBLBUTTONS"), "Print button hidden, download button shown");
  await click(page, "#BTNPRINTBUTTON_JQ");
  await frame.waitForFunction(() => getComputedStyle(document.getElementById("print")).display !== "none");

  // German: the viewer starts again in that language.
  t.assert.equal(await frame.getAttribute("#print", "title"), "Print");
  await page.selectOption("#CMBLANGUAGE", { label: "Deutsch" });
  await idle(page);
  await page.waitForFunction(() => {
    const f = document.querySelector("#VIEWER iframe");
    const p = f && f.contentDocument && f.contentDocument.getElementById("print");
    return p && p.title === "Drucken";
  });
  frame = await viewer(page, 3);
  t.assert.equal(await frame.textContent("#numPages"), "von 3");
  t.assert.equal(await frame.getAttribute("#lastPage", "title"), "Letzte Seite anzeigen");

  // Print: the page's functions before and after the frame's print.
  await frame.evaluate(() => { window.print = () => parent.ZQPrintLog.push("print"); });
  await page.evaluate(() => { window.ZQPrintLog = []; });
  await click(page, "#BTNPRINT_JQ");
  await page.waitForFunction(() => window.ZQPrintLog.length === 3);
  t.assert.deepEqual(await page.evaluate(() => window.ZQPrintLog), ["before", "print", "after"]);
  t.assert.equal(await page.textContent("#LBLPRINT"), "Printed");

  // Download: the document is handed over as a file.
  const [download] = await Promise.all([page.waitForEvent("download"), click(page, "#BTNDOWNLOAD_JQ")]);
  t.assert.equal(download.suggestedFilename(), "three-pages.pdf");

  // A name with quotes and a script end tag stays text: it reaches the server as the address's query,
  // answered here with the printed document.
  const printed = await printedPdf(t.context);
  let note = null;
  await page.route((url) => url.pathname === "/samples/media/other.pdf" && url.searchParams.has("note"), (route) => {
    note = new URL(route.request().url()).searchParams.get("note");
    return route.fulfill({ status: 200, contentType: "application/pdf", body: printed });
  });
  await click(page, "#BTNLOADODDNAME_JQ");
  frame = await viewer(page, 3);
  t.assert.equal(note, "it's \"odd\" </script>");
  t.assert.equal(await frame.textContent("#numPages"), "von 3");
  await page.unrouteAll();

  // Another document, and back to the first page of it.
  await click(page, "#BTNLASTPAGE_JQ");
  await frame.waitForFunction(() => document.getElementById("pageNumber").value === "3");
  await click(page, "#BTNLOADOTHERPDF_JQ");
  await page.waitForFunction(() => {
    const app = document.querySelector("#VIEWER iframe").contentWindow.PDFViewerApplication;
    return app.url === location.origin + "/samples/media/other.pdf";
  });
  frame = await viewer(page, 1);
  t.assert.equal(await pageNumber(frame), "1");
}
