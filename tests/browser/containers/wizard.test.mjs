// The Wizard page of the showcase: four steps drawn by our jQuery Steps variant on jQuery 1.8.2, the
// first step's icon in its header from the first render; the plugin's Next twice reaches the server's
// OnStepChanging with dir=next, opens the catalogue step whose body comes from its "ActionGetStep" data
// URL (and whose button works), and a later callback finds the server's active step at 2; Previous sends
// dir=prev; the server's Next and Previous move the browser, and the label of the server's active step names
// the step the browser shows once the browser has reported it (never the step before); express delivery
// disables the catalogue on the server and Next and Previous skip it, and a report of the catalogue sent
// before the browser knew is not taken (the browser goes back to the server's step); Remove leaves the
// current step (the label says why), and from the summary it takes step 3 away in the browser and from the
// server's numbering; the icon changes after a callback; a posted "_CURRSTEP" of "x" keeps the server's step.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function textIs(page, id, text) {
  await idle(page);
  await page.waitForFunction(([i, s]) => document.getElementById(i).textContent === s, [id, text]);
}

/** The wizard as the user sees it: header titles, the current one, the shown body's region. */
const state = (page) => page.evaluate(() => ({
  headers: $("#WIZORDER > .steps li").map(function () { return $(this).text().replace(/^current step: /, ""); }).get(),
  current: $("#WIZORDER > .steps li.current").index(),
  shown: $("#WIZORDER > .content > .body:visible").children("[id]").attr("id") || "",
  input: $("input[name=WIZORDER_CURRSTEP]").val(),
}));

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const stepLoads = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  page.on("response", (r) => { if (/ActionGetStep/.test(r.url())) stepLoads.push(r.status()); });
  await page.goto(t.url("/wizard"));
  a.equal(await page.title(), "Wizard");
  await page.waitForSelector("#WIZORDER > .steps li");
  await idle(page);

  // Four headers with their anchors "<name>-t-<n>", the first step open, the buttons in the theme.
  let s = await state(page);
  a.deepEqual(s.headers, ["1. Address", "2. Options", "3. Catalogue", "4. Summary"]);
  a.equal(s.current, 0);
  a.equal(s.shown, "STEPADDRESS");
  a.ok(await page.evaluate(() => $("#WIZORDER-t-3").parent().is("li") && $('#WIZORDER a[href="#next"]').length === 1 &&
    $('#WIZORDER a[href="#next"]').hasClass("ui-state-default") && jQuery.fn.jquery === "1.8.2"));
  a.equal(await page.locator("#EDNAME").inputValue() !== "", true);
  // The icon stands in its header from the first render.
  a.ok(await page.evaluate(() => $("#WIZORDER-t-0 #STEPADDRESS_A span.zq-icon").hasClass("ui-icon-home")));

  // Next: the server hears dir=next; the browser stores the new step.
  await page.click('#WIZORDER a[href="#next"]');
  await textIs(page, "LBLDIR", "Last step change: next");
  s = await state(page);
  a.equal(s.current, 1);
  a.equal(s.input, "1");
  // The browser's report of the changed step tells the server, whose label names it.
  await textIs(page, "LBLACTIVE", "Active step on the server: 1 (Options)");

  await t.step("express delivery: the disabled catalogue is skipped", async () => {
    // The server disables the catalogue; the answer of the tick tells the browser, whose Next goes on to
    // the summary: the catalogue is never opened, its content never loaded, no header marked in error.
    await page.click("#CBEXPRESS");
    await textIs(page, "LBLACTIVE", "Step 3 disabled on the server");
    await page.click('#WIZORDER a[href="#next"]');
    await textIs(page, "LBLACTIVE", "Active step on the server: 3 (Summary)");
    s = await state(page);
    a.equal(s.current, 3);
    a.equal(s.shown, "STEPSUMMARY");
    a.equal(s.input, "3");
    a.deepEqual(stepLoads, []);
    a.equal(await page.evaluate(() => $("#WIZORDER > .steps li.error").length), 0);
    a.ok((await page.textContent("#LBLSUMMARY")).endsWith(", express"));
    // Previous skips it back.
    await page.click('#WIZORDER a[href="#previous"]');
    await textIs(page, "LBLACTIVE", "Active step on the server: 1 (Options)");
    a.equal((await state(page)).current, 1);
    a.deepEqual(stepLoads, []);
  });

  await t.step("a report of the disabled catalogue is not taken", async () => {
    // A browser that has not heard of the disabling yet (its mark taken away here) opens the catalogue and
    // reports it: the server stays on the options, and its answer takes the browser back there.
    await page.evaluate(() => $("#STEPCATALOGUE").parent().removeClass("zq-step-disabled"));
    const posted = (n) => page.waitForRequest((r) => new RegExp("WIZORDER_CURRSTEP=" + n + "(&|$)").test(r.postData() || ""));
    const reported = posted(2), back = posted(1);
    await page.click('#WIZORDER a[href="#next"]');
    // The server's answer to the report leaves its label on the options and moves the browser.
    const answer = await (await (await reported).response()).text();
    a.ok(!answer.includes("(Catalogue)") && answer.includes('($("#WIZORDER"),1);'), answer);
    await back;
    await textIs(page, "LBLACTIVE", "Active step on the server: 1 (Options)");
    s = await state(page);
    a.equal(s.current, 1);
    a.equal(s.input, "1");
    // That browser did open it and load its content.
    a.deepEqual(stepLoads, [200]);
    stepLoads.length = 0;
    // Enabled again: Next opens the catalogue.
    await page.click("#CBEXPRESS");
    await textIs(page, "LBLACTIVE", "Step 3 enabled on the server");
  });

  // Next again: the catalogue's body comes from its data URL, with the server's products.
  await page.click('#WIZORDER a[href="#next"]');
  await page.waitForFunction(() => $("#WIZORDER > .content > .body:visible #LBLPRODUCTS").length === 1);
  await idle(page);
  a.deepEqual(stepLoads, [200]);
  a.ok((await page.textContent("#LBLPRODUCTS")).startsWith("Products: "));
  a.equal((await state(page)).input, "2");
  // A later callback: the server's active step is the third.
  await page.click("#BTNACTIVE_JQ");
  await textIs(page, "LBLACTIVE", "Active step on the server: 2 (Catalogue)");
  // The loaded step's own button reaches the server.
  await page.click("#BTNCOUNT_JQ");
  await page.waitForFunction(() => /^Products in the catalogue: \d+$/.test(document.getElementById("LBLCOUNTED").textContent));

  // Previous: dir=prev.
  await page.click('#WIZORDER a[href="#previous"]');
  await textIs(page, "LBLDIR", "Last step change: prev");
  a.equal((await state(page)).current, 1);

  // The server's Next moves the wizard in the browser.
  // The label then names the step the browser shows, not the one before the move.
  await page.click("#BTNNEXT_JQ");
  await page.waitForFunction(() => $("#WIZORDER > .steps li.current").index() === 2);
  await textIs(page, "LBLACTIVE", "Active step on the server: 2 (Catalogue)");
  await page.click("#BTNPREVIOUS_JQ");
  await page.waitForFunction(() => $("#WIZORDER > .steps li.current").index() === 1);
  await textIs(page, "LBLACTIVE", "Active step on the server: 1 (Options)");
  await idle(page);

  await t.step("remove step 3: never the current step, and the numbering follows", async () => {
    // The catalogue is the current step: it stays, and the label says why.
    await page.click('#WIZORDER a[href="#next"]');
    await textIs(page, "LBLACTIVE", "Active step on the server: 2 (Catalogue)");
    await page.click("#BTNREMOVE_JQ");
    await textIs(page, "LBLACTIVE", "Step 3 (Catalogue) is the current step and stays: move to another step to remove it");
    s = await state(page);
    a.equal(s.headers.length, 4);
    a.equal(s.current, 2);
    // From the summary a Remove queued in a callback takes it away.
    await page.click('#WIZORDER a[href="#next"]');
    await textIs(page, "LBLACTIVE", "Active step on the server: 3 (Summary)");
    await page.click("#BTNREMOVE_JQ");
    await page.waitForFunction(() => $("#WIZORDER > .steps li").length === 3);
    // The server numbers its steps as the browser does: the summary is the third, in the input too.
    await textIs(page, "LBLACTIVE", "Active step on the server: 2 (Summary)");
    s = await state(page);
    a.deepEqual(s.headers, ["1. Address", "2. Options", "3. Summary"]);
    a.equal(s.current, 2);
    a.equal(s.input, "2");
    await page.click("#BTNACTIVE_JQ");
    await textIs(page, "LBLACTIVE", "Active step on the server: 2 (Summary)");
    // Another click removes no other step.
    await page.click("#BTNREMOVE_JQ");
    await textIs(page, "LBLACTIVE", "Step 3 (Catalogue) is removed already");
    a.equal((await state(page)).headers.length, 3);
  });
  a.ok((await page.textContent("#LBLSUMMARY")).startsWith("Deliver to "));
  // The last step finishes: the finish button carries the page's label and reaches OnFinished.
  a.equal(await page.textContent('#WIZORDER a[href="#finish"]'), "Place order");
  await page.click('#WIZORDER a[href="#finish"]');
  await textIs(page, "LBLDIR", "Order placed");
  await page.click('#WIZORDER a[href="#previous"]');
  await textIs(page, "LBLDIR", "Last step change: prev");

  // The icon changes after a callback.
  await page.click("#BTNICON_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#STEPADDRESS_A span.zq-icon").hasClass("ui-icon-star"));
  a.equal(await page.evaluate(() => $("#STEPADDRESS_A span.zq-icon").length), 1);

  // A posted "_CURRSTEP" that is no number keeps the server's step.
  await page.click("#BTNACTIVE_JQ");
  await textIs(page, "LBLACTIVE", "Active step on the server: 1 (Options)");
  await page.evaluate(() => ZQSetHiddenInputVal("WIZORDER_CURRSTEP", "x"));
  // The icon switching back shows that this callback ran; its label names the server's step.
  await page.click("#BTNICON_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#STEPADDRESS_A span.zq-icon").hasClass("ui-icon-home"));
  await textIs(page, "LBLACTIVE", "Active step on the server: 1 (Options)");

  a.deepEqual(errors, []);
}
