// Shared by the web framework's browser tests: the server command and the
// text that must travel every road unchanged (the server holds the same).
export const serverCommand = (...extra) => ({
  command: ["${ZQ_BIN_DIR}/zq_web_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files", ...extra],
});

export const TRICKY = "He said \"hi\" & 'bye' <b>x</b> ]]> a=b=c\r\nZweite Zeile: Ärger, Ωμέγα, 日本";

/** Waits until no callback is queued or running. */
export async function callbacksIdle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}
