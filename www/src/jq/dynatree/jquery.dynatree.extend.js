/*
 * The tree's companion script: how the server's node replies are read. A reply is the JSON of one
 * node or an array of nodes; an array may also hold strings (the server's line replies): a line
 * that is the JSON text of a node becomes that node, any other line a node whose title is the line
 * (as text). A reply of the one string "ERROR: <message>" is the server's failure: the node that
 * asked shows the tree's load-error node with the message (as text) and stays usable.
 */
(function ($) {
  "use strict";

  var ERROR = "ERROR: ";

  function lineNode(line) {
    var t = $.trim(line);
    if (t.charAt(0) === "{") {
      try {
        var node = JSON.parse(t);
        if (node && typeof node === "object" && !$.isArray(node)) { return node; }
      } catch (e) { /* a plain line */ }
    }
    return { title: String(line) };
  }

  function readReply(answer) {
    if (typeof answer === "string") {
      try { answer = JSON.parse(answer); } catch (e) { return { error: answer }; }
    }
    if ($.isArray(answer)) {
      if (answer.length === 1 && typeof answer[0] === "string" && answer[0].indexOf(ERROR) === 0) {
        return { error: answer[0].substring(ERROR.length) };
      }
      return $.map(answer, function (item) {
        return typeof item === "string" ? lineNode(item) : item;
      });
    }
    return answer;
  }

  $.ui = $.ui || {};
  $.ui.dynatree = $.extend($.ui.dynatree || {}, { zqReadReply: readReply });
}(jQuery));
