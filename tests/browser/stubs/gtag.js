// Test stub of the tag loader: it consumes nothing and sends nothing; the
// page's dataLayer keeps the commands for tests to read.
(function () {
  window.dataLayer = window.dataLayer || [];
  (window.__zqStubCalls = window.__zqStubCalls || []).push({ api: "gtag", name: "loaded", args: [] });
})();
