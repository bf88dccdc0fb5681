// The weather page in the browser, with the keyless service stubbed at the
// addresses ZQ_DEMO_WEATHER_URL and ZQ_DEMO_WEATHER_GEOCODE_URL name
// (Open-Meteo's own are never asked; without the first the page says the
// service is not configured and asks nothing, which the crawl sees): the
// widget shows the stub's place, temperature and four days; a place named
// "<b>x</b>" shows as text; the place changed in a callback makes the service
// see the new name; "Refresh" asks again; a failing service shows its message
// in the red line, and so does one that answers without the weather (never
// "NaN"); a ".woff" font served under the type registered at start-up is used
// for text.
const SERVICE = "https://forecast.weather.example/v1/forecast";
const GEOCODE = "https://places.weather.example/v1/search";
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"],
  env: { ZQ_DEMO_WEATHER_URL: SERVICE, ZQ_DEMO_WEATHER_GEOCODE_URL: GEOCODE },
};

// The forecast the service answers: 3.4 now, four days after today.
const FORECAST = {
  current_weather: { time: "2026-12-14T10:00", temperature: 3.4, windspeed: 11.2, winddirection: 250, weathercode: 3 },
  daily: { time: ["2026-12-14", "2026-12-15", "2026-12-16", "2026-12-17", "2026-12-18"], weathercode: [3, 61, 71, 0, 2],
    temperature_2m_max: [4.1, 5.2, 1.9, -0.4, 2.6], temperature_2m_min: [-1.2, 0.8, -2.3, -5.1, -3.0] },
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

export default async function (page, t) {
  const a = t.assert;
  const asked = { places: [], forecasts: 0 };
  let failing = false, empty = false;
  const cors = { "Access-Control-Allow-Origin": "*" };
  await page.route((url) => url.href.startsWith(GEOCODE + "?"), (route) => {
    const name = new URL(route.request().url()).searchParams.get("name");
    asked.places.push(name);
    const place = name === "Markup" ? "<b>x</b>" : name;
    route.fulfill({ status: 200, contentType: "application/json", headers: cors,
      body: JSON.stringify({ results: [{ name: place, admin1: "Region", country: "Country", latitude: 1, longitude: 2 }] }) });
  });
  let ownAsked = 0;
  await page.route(/^https:\/\/[a-z-]+\.open-meteo\.com\//, (route) => {
    ownAsked++;
    route.abort();
  });
  await page.route((url) => url.href.startsWith(SERVICE + "?"), (route) => {
    asked.forecasts++;
    if (failing) return route.fulfill({ status: 503, contentType: "text/plain", headers: cors, body: "down" });
    if (empty) return route.fulfill({ status: 200, contentType: "application/json", headers: cors, body: JSON.stringify({ current_weather: {}, daily: {} }) });
    route.fulfill({ status: 200, contentType: "application/json", headers: cors, body: JSON.stringify(FORECAST) });
  });
  const text = (s) => page.$eval(s, (e) => e.textContent);
  await page.goto(t.url("/weather"));
  await page.waitForSelector("#WEATHER .sw-weather");
  a.equal(await text("#WEATHER .sw-temp"), "3\u00b0C");
  a.equal(await text("#WEATHER .sw-currently"), "Overcast");
  a.equal(await text("#WEATHER .sw-place"), "Berlin, Region");
  a.equal(await text("#WEATHER .sw-wind"), "South-West 11 km/h");
  a.deepEqual(await page.$$eval("#WEATHER .sw-forecast li", (ls) => ls.map((l) => l.textContent)),
    ["Tuesday 5/1\u00b0C Light rain", "Wednesday 2/-2\u00b0C Light snow", "Thursday 0/-5\u00b0C Clear sky",
      "Friday 3/-3\u00b0C Partly cloudy"]);
  a.deepEqual(asked.places, ["Berlin"]);

  // Another place, from the server in a callback; a name holding markup shows as text.
  await page.fill("#EDPLACE", "Markup");
  await page.click("#BTNSHOW_JQ");
  await idle(page);
  await page.waitForFunction(() => document.querySelector("#WEATHER .sw-place")?.textContent === "<b>x</b>, Region");
  a.equal(await page.$$eval("#WEATHER b", (bs) => bs.length), 0);
  a.deepEqual(asked.places, ["Berlin", "Markup"]);

  // The unit, and Refresh asks the service again.
  await page.click("#BTNUNIT_JQ");
  await idle(page);
  await page.waitForFunction(() => /\u00b0F$/.test(document.querySelector("#WEATHER .sw-temp")?.textContent || ""));
  const before = asked.forecasts;
  await page.click("#BTNREFRESH_JQ");
  await idle(page);
  for (let i = 0; i < 200 && asked.forecasts === before; i++) await page.waitForTimeout(50);
  a.ok(asked.forecasts > before, "Refresh asks again");

  // A service that fails: its message in the red line.
  failing = true;
  await page.click("#BTNREFRESH_JQ");
  await idle(page);
  await page.waitForFunction(() => [...document.querySelectorAll("#WEATHER div")].some((d) => /^(red|rgb\(255, 0, 0\))$/.test(d.style.color)));
  a.match(await page.evaluate(() => [...document.querySelectorAll("#WEATHER div")].find((d) => /^(red|rgb\(255, 0, 0\))$/.test(d.style.color)).textContent),
    /^The weather service did not answer/);

  // A service that answers without the weather: the red line says so, and no "NaN" is shown.
  failing = false;
  empty = true;
  await page.click("#BTNREFRESH_JQ");
  await idle(page);
  const redLines = () => page.evaluate(() => [...document.querySelectorAll("#WEATHER div")]
    .filter((d) => /^(red|rgb\(255, 0, 0\))$/.test(d.style.color)).map((d) => d.textContent));
  await page.waitForFunction(() => [...document.querySelectorAll("#WEATHER div")].filter((d) => /^(red|rgb\(255, 0, 0\))$/.test(d.style.color)).length === 2);
  a.equal((await redLines())[1], "The weather service's answer holds no weather.");
  a.doesNotMatch(await page.textContent("#WEATHER"), /NaN/);
  empty = false;

  // A web font under the type registered at start-up, used for text.
  const font = await page.evaluate(async () => {
    const r = await fetch("/css/bootstrap/fonts/glyphicons-halflings-regular.woff");
    const face = await new FontFace("zqprobe", "url(/css/bootstrap/fonts/glyphicons-halflings-regular.woff)").load();
    document.fonts.add(face);
    const span = (family) => {
      const s = document.createElement("span");
      s.style.font = `40px ${family}`;
      s.textContent = "\ue001\ue002\ue003";
      document.body.append(s);
      const w = s.getBoundingClientRect().width;
      s.remove();
      return w;
    };
    return { status: r.status, type: r.headers.get("content-type"), differs: span("zqprobe, monospace") !== span("monospace") };
  });
  a.deepEqual(font, { status: 200, type: "application/x-font-woff", differs: true });
  a.equal(ownAsked, 0, "only the configured service is asked");
}

export const acceptStatus = (res) => res.status() === 503 && res.url().startsWith(SERVICE);
export const acceptConsoleError = (msg) => /status of 503/.test(msg.text());
