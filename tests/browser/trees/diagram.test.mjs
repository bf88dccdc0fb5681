// The Diagram page of the showcase: three table panels and a state-machine panel on jQuery 1.8.2 with
// jsPlumb 1.7.9; the connection the server made at the start is drawn as a line. Detaching it and a
// callback: the server's list is empty; dragging from the customers' source endpoint to the orders' target
// endpoint and a callback: the server holds exactly that connection, which reached OnConnection with its
// "connUniqueId", the id the server's list knows it by. A forged connection list is refused where it names no endpoint, and text that is no JSON
// array changes nothing. After a reload, "Connect orders → products" adds one on the server and draws the
// diagram again in its place; dragging a panel moves it with its connections; a line the user draws after
// the first is detached reaches OnConnection as "conn_1", its place in the list; that line's end dragged with
// the mouse from its endpoint onto empty ground removes it in the browser and on the server; the state panel's
// caption with quotes and "</script>" shows as text.
import { idle, labelIs } from "../callbacks.mjs";
import { drag } from "../pointer.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const LIST = "LBLCONNECTIONS";
const LAST = "LBLLASTEVENT";

/** The centre of the endpoint whose uuid is `uuid` (its drawn element), in page coordinates. */
async function endpointAt(page, uuid) {
  return page.evaluate((u) => {
    const r = DIAGRAM_inst.getEndpoint(u).canvas.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, uuid);
}

/** The connections the browser's instance holds, as "source uuid → target uuid". */
async function drawn(page) {
  return page.evaluate(() => DIAGRAM_inst.getAllConnections().map((c) => c.endpoints[0].getUuid() + " → " + c.endpoints[1].getUuid()));
}

async function text(page, selector) {
  return (await page.textContent(selector)).trim();
}

async function showConnections(page) {
  await page.click("#BTNSHOW_JQ");
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.goto(t.url("/diagram"));
  a.equal(await page.title(), "Diagram");
  await page.waitForFunction(() => typeof DIAGRAM_inst !== "undefined" && DIAGRAM_inst.getAllConnections().length === 1);
  await idle(page);
  a.equal(await page.evaluate(() => jQuery.fn.jquery), "1.8.2");

  // The panels carry the tables' names and row counts; the server's connection is a drawn line.
  a.match(await text(page, "#PNLCUSTOMERS"), /^customers \(\d+ rows\)$/);
  a.match(await text(page, "#PNLORDERS"), /^orders \(\d+ rows\)$/);
  a.match(await text(page, "#PNLPRODUCTS"), /^products \(\d+ rows\)$/);
  a.deepEqual(await drawn(page), ["PNLCUSTOMERS_0 → PNLORDERS_1"]);
  a.ok(await page.evaluate(() => $("#DIAGRAM svg._jsPlumb_connector").length >= 1));
  await labelIs(page, LIST, "Connections on the server: PNLCUSTOMERS_0 → PNLORDERS_1");

  // The caption with quotes and a closing script tag is text, and nothing ran.
  a.equal(await text(page, "#PNLSTATE"), "Review \"draft\" </script>");
  a.equal(await page.evaluate(() => $("#PNLSTATE script").length), 0);
  a.equal(await page.evaluate(() => $(".StateLoop_sm_ep").length), 1);

  // Detaching the server's connection in the browser and a callback: the server's list is empty.
  await page.evaluate(() => DIAGRAM_inst.getAllConnections().slice().forEach((c) => DIAGRAM_inst.detach(c)));
  await page.waitForFunction(() => DIAGRAM_inst.getAllConnections().length === 0);
  await showConnections(page);
  await labelIs(page, LIST, "Connections on the server: none");

  // The user draws customers → orders: the server holds exactly that connection, which reached OnConnection.
  await drag(page, await endpointAt(page, "PNLCUSTOMERS_0"), await endpointAt(page, "PNLORDERS_1"));
  await page.waitForFunction(() => DIAGRAM_inst.getAllConnections().length === 1);
  await labelIs(page, LAST, "Last connection event: conn_0 (PNLCUSTOMERS_0 → PNLORDERS_1)");
  await showConnections(page);
  await labelIs(page, LIST, "Connections on the server: PNLCUSTOMERS_0 → PNLORDERS_1");

  // A forged list: an endpoint that does not exist is passed over, text that is no JSON array changes nothing.
  await page.evaluate(() => ZQSetHiddenInputVal("DIAGRAM_conn_data", JSON.stringify([
    { source: { panelItem: "PNLCUSTOMERS", endpointUuid: "PNLCUSTOMERS_0" }, target: { panelItem: "PNLORDERS", endpointUuid: "nowhere" } },
    { source: { panelItem: "PNLORDERS", endpointUuid: "PNLORDERS_0" } },
    { source: { panelItem: "PNLPRODUCTS", endpointUuid: "PNLPRODUCTS_0" }, target: { panelItem: "PNLCUSTOMERS", endpointUuid: "PNLCUSTOMERS_1" } }])));
  await showConnections(page);
  await labelIs(page, LIST, "Connections on the server: PNLPRODUCTS_0 → PNLCUSTOMERS_1");
  await page.evaluate(() => ZQSetHiddenInputVal("DIAGRAM_conn_data", "x');alert(1);//"));
  await showConnections(page);
  await labelIs(page, LIST, "Connections on the server: PNLPRODUCTS_0 → PNLCUSTOMERS_1");
  // The browser's own list puts the server back in step.
  await page.evaluate(() => DIAGRAM_inst.updateConnectionsArr("DIAGRAM_conn_data"));
  await showConnections(page);
  await labelIs(page, LIST, "Connections on the server: PNLCUSTOMERS_0 → PNLORDERS_1");

  // After a reload the page draws what the server holds; the server connects orders → products and draws the
  // diagram again in its place, every line on show (not under the showcase's header).
  await page.reload();
  await page.waitForFunction(() => typeof DIAGRAM_inst !== "undefined" && DIAGRAM_inst.getAllConnections().length === 1);
  await idle(page);
  a.deepEqual(await drawn(page), ["PNLCUSTOMERS_0 → PNLORDERS_1"]);
  const place = () => page.evaluate(() => [$("#DIAGRAM").parent().attr("id"), Math.round($("#DIAGRAM").offset().top)]);
  const placeBefore = await place();
  a.equal(placeBefore[0], "zq-content");
  await page.click("#BTNCONNECT_JQ");
  await idle(page);
  await page.waitForFunction(() => typeof DIAGRAM_inst !== "undefined" && DIAGRAM_inst.getAllConnections().length === 2);
  a.deepEqual(await drawn(page), ["PNLCUSTOMERS_0 → PNLORDERS_1", "PNLORDERS_0 → PNLPRODUCTS_1"]);
  a.deepEqual(await place(), placeBefore);
  // Each line's middle shows the line itself.
  a.deepEqual(await page.evaluate(() => $("#DIAGRAM svg._jsPlumb_connector").map(function () {
    const r = this.getBoundingClientRect(), hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return !!hit && $(hit).closest("#DIAGRAM").length === 1;
  }).get()), [true, true]);
  await labelIs(page, LIST, "Connections on the server: PNLCUSTOMERS_0 → PNLORDERS_1; PNLORDERS_0 → PNLPRODUCTS_1");

  // Dragging a panel moves it, and its connection's end follows.
  const before = await page.evaluate(() => $("#PNLORDERS").position().left);
  const endBefore = await endpointAt(page, "PNLORDERS_0");
  const box = await page.locator("#PNLORDERS").boundingBox();
  await drag(page, { x: box.x + 20, y: box.y + 8 }, { x: box.x + 80, y: box.y + 48 });
  await idle(page);
  const after = await page.evaluate(() => $("#PNLORDERS").position().left);
  a.ok(after > before + 40, `the panel moved from ${before} to ${after}`);
  const endAfter = await endpointAt(page, "PNLORDERS_0");
  a.ok(endAfter.x > endBefore.x + 40 && endAfter.y > endBefore.y + 20, "the endpoint moved with its panel");

  // A connection the user draws is named by its place in the list the browser posts, the name the server's
  // list gives it: after the first line is detached, products → customers is the second, "conn_1" (the
  // scope of the server's orders → products line, drawn as "conn_1", names no connection any more).
  await page.evaluate(() => DIAGRAM_inst.detach(DIAGRAM_inst.getAllConnections()[0]));
  await page.waitForFunction(() => DIAGRAM_inst.getAllConnections().length === 1);
  await drag(page, await endpointAt(page, "PNLPRODUCTS_0"), await endpointAt(page, "PNLCUSTOMERS_1"));
  await page.waitForFunction(() => DIAGRAM_inst.getAllConnections().length === 2);
  await labelIs(page, LAST, "Last connection event: conn_1 (PNLPRODUCTS_0 → PNLCUSTOMERS_1)");
  await labelIs(page, LIST, "Connections on the server: PNLORDERS_0 → PNLPRODUCTS_1; PNLPRODUCTS_0 → PNLCUSTOMERS_1");
  a.deepEqual(await page.evaluate(() => DIAGRAM_inst.getAllConnections().map((c) => ZQJsPlumbConnUniqueId(c))),
    ["conn_0", "conn_1"]);

  // The user removes a line with the mouse: its end dragged from the middle of the orange endpoint it ends on
  // (where the arrow's tip points) and dropped on empty ground leaves the browser, and a callback the server.
  const ground = await page.locator("#DIAGRAM").boundingBox();
  await drag(page, await endpointAt(page, "PNLCUSTOMERS_1"), { x: ground.x + 60, y: ground.y + 300 });
  a.deepEqual(await drawn(page), ["PNLORDERS_0 → PNLPRODUCTS_1"]);
  await showConnections(page);
  await labelIs(page, LIST, "Connections on the server: PNLORDERS_0 → PNLPRODUCTS_1");

  a.deepEqual(errors, []);
}
