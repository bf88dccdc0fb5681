/*
 * The diagram's connection list for the server. A diagram calls
 * updateConnectionsArr from its "connection" and "connectionDetached"
 * handlers: every connection the instance holds (a detached one has left
 * it by then) is written as its two ends, the panel's element id and the
 * endpoint's uuid, into the diagram's hidden input, which is marked changed
 * so that the next post carries it:
 *   [{"source":{"panelItem":"P1","endpointUuid":"P1_0"},"target":{...}}, ...]
 *
 * The server names the items of that list "conn_" and their place in it:
 * ZQJsPlumbConnUniqueId(connection) gives a connection's name, the same for
 * one the server drew and one the user drew ("" when its instance no longer
 * holds it). The "connection" handler posts it as "connUniqueId".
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

  /* The connections updateConnectionsArr posts, in its order. */
  function posted(inst) {
    var all = inst.getAllConnections() || [];
    var list = [];
    for (var i = 0; i < all.length; i++) {
      if (all[i] && all[i].endpoints) list.push(all[i]);
    }
    return list;
  }

  jsPlumbInstance.prototype.updateConnectionsArr = function (inputName, info, event) {
    var all = posted(this);
    var list = [];
    for (var i = 0; i < all.length; i++) list.push({ source: end(all[i], 0), target: end(all[i], 1) });
    ZQSetHiddenInputVal(inputName, JSON.stringify(list));
  };

  jsPlumbInstance.prototype.connUniqueId = function (conn) {
    var all = posted(this);
    for (var i = 0; i < all.length; i++) {
      if (all[i] === conn) return "conn_" + i;
    }
    return "";
  };

  window.ZQJsPlumbConnUniqueId = function (conn) {
    var inst = conn && conn._jsPlumb && conn._jsPlumb.instance;
    return inst && inst.connUniqueId ? inst.connUniqueId(conn) : "";
  };
})();
