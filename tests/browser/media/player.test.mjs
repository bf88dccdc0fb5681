// The Player page of the showcase: the video player is a MediaElement.js
// player on the WebM clip; "Play" starts it from the server's callback (its
// time runs on) and its "play" event reaches the server, which lists it;
// "Pause" stops it; "Ted skin" gives the player the ted look and "Default
// skin" takes it back; the audio player plays a tone (a WAV the test writes
// and answers the player's address with) from its own play button and the
// server hears that too, to its end; a forged callback naming no event of
// the player is refused and changes nothing.
import { toneWav } from "../../../www/tools/media.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The server starts the video from a callback, without a click on the video itself.
export const chromiumArgs = ["--autoplay-policy=no-user-gesture-required"];

// A media element cancels its own fetch of the clip when it asks for another range of it (seen
// on a busy machine): no fault of the page.
export const acceptFailedRequest = (req) =>
  req.failure()?.errorText === "net::ERR_ABORTED" && new URL(req.url()).pathname === "/samples/media/clip.webm";

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

const media = (page, id) => page.$eval(id, (m) => ({ time: m.currentTime, paused: m.paused }));

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

// A callback the page never sends: a member of the player that is no event.
const forged = (page) => page.evaluate(async () => {
  const enc = encodeURIComponent;
  const body = ["callback=" + enc("VIDEO.DoAjaxRequest"),
    "IW_FormName=" + enc(document.getElementById("IW_FormName").value),
    "ajaxevent=" + enc("JQPlayerOptions.AutoSize"),
    IW_TOKEN_FIELD + "=" + enc(IWToken())];
  const res = await fetch(GIWAppURL || location.pathname, {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded; charset=UTF-8" },
    body: body.join("&"),
  });
  return [res.status, await res.text()];
});

export default async function (page, t) {
  const tone = toneWav(0.8, 660);
  let toneAsked = false;
  await page.route((url) => url.pathname === "/samples/media/tone.wav", (route) => {
    toneAsked = true;
    return route.fulfill({ status: 200, contentType: "audio/wav", body: tone });
  });
  await page.goto(t.url("/player"));
  t.assert.equal(await page.title(), "Player");
  await idle(page);

  // Both players are built around their media elements, with their sources and the player's sheets.
  await page.waitForSelector("#VIDEO .mejs-container #VIDEO_MEDIA", { state: "attached" });
  await page.waitForSelector("#AUDIO .mejs-container #AUDIO_MEDIA", { state: "attached" });
  t.assert.deepEqual(await page.$eval("#VIDEO_MEDIA source", (s) => [new URL(s.src).pathname, s.type]),
    ["/samples/media/clip.webm", "video/webm"]);
  t.assert.equal(await page.$eval("#AUDIO_MEDIA", (a) => a.tagName), "AUDIO");
  t.assert.equal(await page.textContent("#LBLEVENTS"), "Media events: none yet");
  const start = await media(page, "#VIDEO_MEDIA");
  t.assert.deepEqual(start, { time: 0, paused: true });

  // Play from the server: the clip runs and its "play" event comes back to the server.
  await click(page, "#BTNPLAY_JQ");
  await page.waitForFunction(() => document.getElementById("VIDEO_MEDIA").currentTime > 0.5);
  await page.waitForFunction(() => /Video play$/.test(document.getElementById("LBLEVENTS").textContent));
  t.assert.equal(await page.textContent("#LBLEVENTS"), "Media events: Video play");

  // Pause from the server: it stops where it was, and the server hears that.
  await click(page, "#BTNPAUSE_JQ");
  await page.waitForFunction(() => document.getElementById("VIDEO_MEDIA").paused);
  const stopped = (await media(page, "#VIDEO_MEDIA")).time;
  await page.waitForTimeout(500);
  t.assert.equal((await media(page, "#VIDEO_MEDIA")).time, stopped);
  await page.waitForFunction(() => /Video play, Video pause$/.test(document.getElementById("LBLEVENTS").textContent));

  // The ted skin: the container takes its class and the skin's control bar picture.
  await click(page, "#BTNTEDSKIN_JQ");
  await page.waitForFunction(() => document.querySelector("#VIDEO .mejs-container").classList.contains("mejs-ted"));
  t.assert.match(await page.$eval("#VIDEO .mejs-ted .mejs-controls .mejs-button button",
    (b) => getComputedStyle(b).backgroundImage), /controls-ted\.png/);
  await click(page, "#BTNDEFAULTSKIN_JQ");
  await page.waitForFunction(() => !document.querySelector("#VIDEO .mejs-container").classList.contains("mejs-ted"));

  // The audio player plays the tone from its own button.
  await page.click("#AUDIO .mejs-playpause-button button");
  await page.waitForFunction(() => document.getElementById("AUDIO_MEDIA").currentTime > 0.2);
  await page.waitForFunction(() => /Audio play/.test(document.getElementById("LBLEVENTS").textContent));
  await page.waitForFunction(() => /Audio ended$/.test(document.getElementById("LBLEVENTS").textContent));
  t.assert.ok(toneAsked);
  t.assert.ok(Math.abs(await page.$eval("#AUDIO_MEDIA", (a) => a.duration) - 0.8) < 0.01);
  await idle(page);

  // A forged callback for a member that is no event is refused and changes nothing.
  const label = await page.textContent("#LBLEVENTS");
  const [status, body] = await forged(page);
  t.assert.equal(status, 200);
  t.assert.equal(body, '<?xml version="1.0" encoding="UTF-8"?>\r\n' +
    '<response><error><![CDATA[Ajax event "JQPlayerOptions.AutoSize" not found!]]></error></response>');
  await idle(page);
  t.assert.equal(await page.textContent("#LBLEVENTS"), label);
  t.assert.equal((await media(page, "#VIDEO_MEDIA")).paused, true);
}
