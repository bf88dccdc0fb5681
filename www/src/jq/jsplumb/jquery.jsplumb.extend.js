/*
 * The diagram's connection list for the server. A diagram calls
 * updateConnectionsArr from its "connection" and "connectionDetached"
 * handlers: every connection the instance holds (a detached one has left
 * it by then) is written as its two ends, the panel's element id and the
 * endpoint's uuid, into the diagram's hidden input, which is marked changed
 * so that the next post carries it:
 *   [{"source":{"panelItem":"P1","endpointUuid":"P1_0"},"target":{...}}, ...]
 */
(function () {
  if (typeof jsPlumbInstance === "undefined") return;

  function end(c, i) {
    var ep = c.endpoints && c.endpoints[i];
    return {
      panelItem: i === 0 ? c.sourceId : c.targetId,
      endpointUuid: ep && ep.getUuid ? (ep.getUuid() || "") : ""
    };
  }

  jsPlumbInstance.prototype.updateConnectionsArr = function (inputName, info, event) {
    var all = this.getAllConnections() || [];
    var list = [];
    for (var i = 0; i < all.length; i++) {
      var c = all[i];
      if (!c || !c.endpoints) continue;
      list.push({ source: end(c, 0), target: end(c, 1) });
    }
    ZQSetHiddenInputVal(inputName, JSON.stringify(list));
  };
})();
