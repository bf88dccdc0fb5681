// Callbacks of the test servers' pages, shared by the browser tests: calling a
// callback by name, waiting for the callbacks to be done and reading a label.

/** Calls the page's callback `name` with the parameters `params` ("&a=1") and waits until its answer is applied. */
export async function call(page, name, params) {
  await page.evaluate(([n, p]) => {
    window.__zqDone = false;
    executeAjaxEvent(p, null, n, true, () => { window.__zqDone = true; }, true);
  }, [name, params]);
  await page.waitForFunction(() => window.__zqDone === true);
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/** Calls "ZQREPORT.DoAjaxRequest" and answers the text of the label "#REPORT". */
export async function reportText(page) {
  await call(page, "ZQREPORT.DoAjaxRequest", "");
  return page.textContent("#REPORT");
}

/** The report "a=1|b=2" as an object. */
export async function report(page) {
  const text = await reportText(page);
  return Object.fromEntries(text.split("|").map((p) => [p.slice(0, p.indexOf("=")), p.slice(p.indexOf("=") + 1)]));
}

/** Waits until no callback runs and none is queued. */
export async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/**
 * Catches the callback errors the page reports from now on and answers `refusal(trigger)`: it runs `trigger`,
 * waits for the next reported error and the callbacks to be done, and answers that error's message.
 */
export async function refusals(page) {
  await page.evaluate(() => { window.__zqErrors = []; window.IWOnCallbackError = (m) => { window.__zqErrors.push(m); }; });
  return async (trigger) => {
    const before = await page.evaluate(() => window.__zqErrors.length);
    await trigger();
    await page.waitForFunction((n) => window.__zqErrors.length > n, before);
    await idle(page);
    return page.evaluate(() => window.__zqErrors[window.__zqErrors.length - 1]);
  };
}

/** Waits for the callbacks, then until the text of the element `id` matches `re` (a RegExp source); answers it. */
export async function labelMatches(page, id, re) {
  await idle(page);
  await page.waitForFunction(([i, s]) => new RegExp(s).test(document.getElementById(i).textContent), [id, re]);
  return page.textContent("#" + id);
}

/** Waits for the callbacks, then until the text of the element `id` is `text`. */
export async function labelIs(page, id, text) {
  await idle(page);
  await page.waitForFunction(([i, s]) => document.getElementById(i).textContent === s, [id, text]);
}

/**
 * Runs `action` (a click that posts the page in full) and waits for the page that answers it; the browser must
 * land on the page's own address by GET (the post answered with a redirect), so that a reload shows the page
 * again without posting and a bookmark opens that page.
 */
export async function posted(page, action) {
  const path = new URL(page.url()).pathname;
  const [response] = await Promise.all([page.waitForNavigation(), action()]);
  const request = response.request();
  const from = request.redirectedFrom();
  if (new URL(page.url()).pathname !== path || request.method() !== "GET" || from?.method() !== "POST")
    throw new Error(`a full post of ${path} ended at ${page.url()} by ${request.method()}` +
                    ` (redirected from ${from ? from.method() + " " + from.url() : "nothing"})`);
}
