// The check box Ex, the edit, the drop-down, the radio button Ex and the select menu Ex as grid cell editors, driven by the grid double (its value accessor, focus and
// attach scripts on the page), and a box that lists two hidden inputs (dragged position and state):
// each input is on the page once, also after its region was rendered again during a callback, and
// the box posts its state before and after.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_inputs_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function report(page) {
  await idle(page);
  await page.evaluate(() => {
    window.__zqReported = false;
    executeAjaxEvent("", null, "ZQREPORT.DoAjaxRequest", true, () => { window.__zqReported = true; }, true);
  });
  await page.waitForFunction(() => window.__zqReported === true);
  const text = await page.textContent("#REPORT");
  lastDropDown = text.slice(text.lastIndexOf(" dd=") + 4);
  const rest = text.slice(0, text.lastIndexOf(" dd="));
  lastRadio = rest.slice(rest.lastIndexOf(" radio=") + 7);
  return rest.slice(0, rest.lastIndexOf(" radio="));
}

// The drop-down's value and the radio button's state in the last report.
let lastDropDown = "", lastRadio = "";

const inputs = (page, name) => page.locator(`input[name="${name}"]`).count();

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/"));
  a.equal(await page.title(), "Inputs test");
  await page.waitForSelector("#CBGRID_JQ.ui-checkbox-input");
  await idle(page);

  // The grid's accessor: "get" answers the texts, anything else sets the box from one.
  const grid = await page.evaluate(() => {
    const g = ZQGridDouble.CbGrid, r = [g.value("get")];
    g.value("set", "Y");
    r.push(g.value("get"), document.getElementById("CBGRID_JQ").checked,
      $("#CBGRID_JQ").parent().find(".ui-checkbox-box").hasClass("ui-state-active"));
    g.value("set", "maybe");
    r.push(g.value("get"));
    g.value("set", "Y");
    g.focus();
    r.push(document.activeElement.id, g.beforeDetach(), g.afterAttach());
    return r;
  });
  a.deepEqual(grid, ["N", "Y", true, true, "N", "CBGRID_JQ", undefined, undefined]);
  // Setting through the accessor is the server's kind of change: nothing is marked to post.
  a.equal(await report(page), "grid=0 move=0 at=10,10 edit=");
  // A click of the user is posted.
  await page.click("#CBGRID_JQ");
  a.equal(await report(page), "grid=0 move=0 at=10,10 edit=");
  await page.click("#CBGRID_JQ");
  a.equal(await report(page), "grid=1 move=0 at=10,10 edit=");

  // The edit as a cell editor: "get" reads the INPUT, anything else writes it; focus goes to the INPUT;
  // what the user types afterwards reaches the server.
  const edit = await page.evaluate(() => {
    const g = ZQGridDouble.EdGrid, r = [g.value("get")];
    g.value("set", "cell \"one\"");
    r.push(g.value("get"), document.getElementById("EDGRIDINNER").value);
    g.focus();
    r.push(document.activeElement.id, g.beforeDetach(), g.afterAttach());
    return r;
  });
  a.deepEqual(edit, ["", "cell \"one\"", "cell \"one\"", "EDGRIDINNER", undefined, undefined]);
  await page.keyboard.type("!");
  await page.press("#EDGRIDINNER", "Tab");
  a.equal(await report(page), "grid=1 move=0 at=10,10 edit=cell \"one\"!");

  // The drop-down as a cell editor: "get" reads the widget, anything else selects a value in it and in
  // its hidden input (not marked to post); what the user chooses afterwards reaches the server.
  const dropDown = await page.evaluate(() => {
    const g = ZQGridDouble.DdGrid, r = [g.value("get")];
    g.value("set", "3");
    r.push(g.value("get"), $("#s2id_DDGRID_JQ .select2-chosen").text(), $('input[name="DDGRID_JQ_INDEX"]').val(),
      g.beforeDetach(), g.afterAttach());
    return r;
  });
  a.deepEqual(dropDown, ["1", "3", "Three", "3", undefined, undefined]);
  await report(page);
  a.equal(lastDropDown, "1");
  await page.click("#s2id_DDGRID_JQ .select2-choice");
  await page.locator("#select2-drop li.select2-result-selectable").nth(1).click();
  await report(page);
  a.equal(lastDropDown, "2");
  // The slider as a cell editor: the handle's value is read and set.
  const slider = await page.evaluate(() => {
    const g = ZQGridDouble.SlGrid, r = [g.value("get")];
    g.value("set", 30);
    r.push(g.value("get"), $("#SLGRID").slider("value"));
    return r;
  });
  a.deepEqual(slider, [0, 30, 30]);

  // Both inputs the moving box lists are on the page once.
  a.equal(await inputs(page, "CBMOVE_JQ_DATA"), 1);
  a.equal(await inputs(page, "CBMOVE_JQ_POS"), 1);
  await page.click("#CBMOVE_JQ");
  a.equal(await report(page), "grid=1 move=1 at=10,10 edit=cell \"one\"!");

  // Rendered again during a callback (a new element in place of the marked one): still once each,
  // and the box still posts.
  const rerender = async () => {
    await page.evaluate(() => { document.getElementById("CBMOVE_JQ").__old = true; });
    await page.click("#BTNRERENDER_JQ");
    await idle(page);
    await page.waitForFunction(() => {
      const el = document.getElementById("CBMOVE_JQ");
      return el && !el.__old && $(el).hasClass("ui-checkbox-input");
    });
  };
  await rerender();
  a.equal(await inputs(page, "CBMOVE_JQ_DATA"), 1);
  a.equal(await inputs(page, "CBMOVE_JQ_POS"), 1);
  a.equal(await page.evaluate(() => document.getElementById("CBMOVE_JQ").checked), true);
  await page.click("#CBMOVE_JQ");
  a.equal(await report(page), "grid=1 move=0 at=10,10 edit=cell \"one\"!");
  await rerender();
  a.equal(await inputs(page, "CBMOVE_JQ_DATA"), 1);
  a.equal(await inputs(page, "CBMOVE_JQ_POS"), 1);
  a.equal(await page.evaluate(() => $("#CBMOVE_JQ").checkbox("option", "checked")), false);

  // The radio button Ex as a cell editor: the same contract on a radio INPUT; a click of the user is posted.
  const radio = await page.evaluate(() => {
    const g = ZQGridDouble.RbGrid, r = [g.value("get")];
    g.value("set", "S");
    r.push(g.value("get"), document.getElementById("RBGRID_JQ").checked);
    g.value("set", "x\"</script>");
    r.push(g.value("get"), document.getElementById("RBGRID_JQ").checked);
    g.focus();
    r.push(document.activeElement.id, g.beforeDetach(), g.afterAttach());
    return r;
  });
  a.deepEqual(radio, ["M", "S", true, "M", false, "RBGRID_JQ", undefined, undefined]);
  await report(page);
  a.equal(lastRadio, "0");
  await page.click("#RBGRID_JQ");
  await report(page);
  a.equal(lastRadio, "1");

  // The select menu Ex as a cell editor: "get" reads the chosen value, anything else chooses by value;
  // focus goes to the widget's button.
  const menu = await page.evaluate(() => {
    const g = ZQGridDouble.SmGrid, r = [g.value("get")];
    g.value("set", "two");
    r.push(g.value("get"), $("#SMGRID_JQ-button .ui-selectmenu-status").text());
    g.focus();
    r.push(document.activeElement.id, g.beforeDetach(), g.afterAttach());
    return r;
  });
  a.deepEqual(menu, ["one", "two", "Two", "SMGRID_JQ-button", undefined, undefined]);
}
