/*
 * IWPage.js: the web framework's page script.
 *
 * Loaded by every page after the framework's jQuery ("js/jquery_1.8.2.js").
 * It posts callbacks and full submits to the server, applies the callback
 * answers, tracks which inputs the user changed and lays the page's
 * controls out when the window is resized. The protocol is described in
 * docs/wire-protocol.md.
 */

/* Progress hooks: a page that sets one of these to true defines the matching
 * function, called around callbacks (PreAsyncProgressScript /
 * PostAsyncProgressScript) and full posts (PreProgressScript /
 * PostProgressScript) with the parameters and the handler's name. */
var PreAsyncScript = false;
var PostAsyncScript = false;
var PreScript = false;
var PostScript = false;

/* The form's client object (made by the page's InitIWCLObjects()). */
var IWCLForm = null;
/* URLs of the script files the page has loaded. */
var GLoadedScripts = [];

var GIWAppURL = "";
var GIWChangedControls = [];
var GIWCallbackQueue = [];
var GIWCallbackBusy = false;
var GIWDesignWidth = 0;
var GIWDesignHeight = 0;

/** Sets the URL callbacks and posts go to (written by the page). */
function IWSetAppURL(url) {
  GIWAppURL = url;
}

/* ------------------------------------------------------------------------
 * The request token
 *
 * Every request that changes state carries the page's request token (the
 * hidden input IW_Token the server writes into the submit form): callbacks
 * and submits as the form field, the page's own jQuery requests as the
 * X-IW-Token header, frame and form posts a script builds as the field
 * (IWTokenForm), a GET with a side effect as the query field (IWTokenURL).
 * These functions are the one place that writes it; see IWRequestToken.h.
 * ---------------------------------------------------------------------- */

var IW_TOKEN_FIELD = "IW_Token";
var IW_TOKEN_HEADER = "X-IW-Token";

/** The page's request token ("" on a page without one). */
function IWToken() {
  var el = document.getElementById(IW_TOKEN_FIELD);
  return el && el.value ? String(el.value) : "";
}

/** The URL with the token added to its query (a GET with a side effect). */
function IWTokenURL(url) {
  url = String(url);
  var hash = url.indexOf("#"), tail = "";
  if (hash >= 0) {
    tail = url.substring(hash);
    url = url.substring(0, hash);
  }
  var sep = url.indexOf("?") < 0 ? "?" : /[?&]$/.test(url) ? "" : "&";
  return url + sep + IW_TOKEN_FIELD + "=" + encodeURIComponent(IWToken()) + tail;
}

/** Puts the token into a form (a DOM element or a jQuery selection) as a
 *  hidden field; answers the form. */
function IWTokenForm(form) {
  var f = form && form.jquery ? form[0] : form;
  if (!f) return form;
  var el = null;
  for (var i = 0; i < f.elements.length; i++) if (f.elements[i].name === IW_TOKEN_FIELD) el = f.elements[i];
  if (!el) {
    el = document.createElement("input");
    el.type = "hidden";
    el.name = IW_TOKEN_FIELD;
    f.appendChild(el);
  }
  el.value = IWToken();
  return form;
}

/** Sets the token header on an XMLHttpRequest (after open). */
function IWTokenHeaders(xhr) {
  xhr.setRequestHeader(IW_TOKEN_HEADER, IWToken());
  return xhr;
}

/* The page's jQuery requests to its own server carry the header (also with
 * a jQuery that a component's files loaded after this script). */
function IWInstallTokenPrefilter() {
  var jq = window.jQuery;
  if (!jq || !jq.ajaxPrefilter || jq.IWTokenPrefilter) return;
  jq.IWTokenPrefilter = true;
  jq.ajaxPrefilter(function (options, original, jqXHR) {
    if (!options.crossDomain && IWToken()) jqXHR.setRequestHeader(IW_TOKEN_HEADER, IWToken());
  });
}
IWInstallTokenPrefilter();
document.addEventListener("DOMContentLoaded", IWInstallTokenPrefilter);

/* ------------------------------------------------------------------------
 * Changed inputs
 * ---------------------------------------------------------------------- */

/** Marks an input (by its name) as changed, so its value is posted with the
 *  next callback or submit. The server applies only marked inputs. */
function AddChangedControl(name) {
  if (!name) return;
  for (var i = 0; i < GIWChangedControls.length; i++)
    if (GIWChangedControls[i] === name) return;
  GIWChangedControls.push(name);
}

/* Anything the user types or picks marks its input. */
(function () {
  function mark(e) {
    var el = e.target;
    if (el && el.name && /^(INPUT|SELECT|TEXTAREA)$/.test(el.nodeName)) AddChangedControl(el.name);
  }
  document.addEventListener("input", mark, true);
  document.addEventListener("change", mark, true);
  // A widget that writes the value itself (an input mask, a completion, a
  // wheel) announces it with jQuery's change, which runs jQuery's handlers
  // only and no listener above: such a change marks its input as well.
  function watchJQuery() {
    var libs = [window.ZQJQuery, window.jQuery];
    for (var i = 0; i < libs.length; i++) {
      var $ = libs[i];
      if (!$ || !$.fn || !$.fn.on || $.zqMarksTriggeredChange) continue;
      $.zqMarksTriggeredChange = true;
      $(document).on("change", "input,select,textarea", function (e) {
        if (e.isTrigger) mark(e);
      });
    }
  }
  watchJQuery();
  document.addEventListener("DOMContentLoaded", watchJQuery);
})();

/** The value the browser posts for an input name; null for file inputs or
 *  a name no element has. Line breaks are posted as CR LF, as forms do. */
function IWControlValue(name) {
  var els = document.getElementsByName(name);
  if (!els.length) return null;
  var first = els[0];
  var type = (first.type || "").toLowerCase();
  if (type === "file") return null;
  if (type === "radio") {
    for (var i = 0; i < els.length; i++) if (els[i].checked) return els[i].value;
    return "";
  }
  if (type === "checkbox") return first.checked ? "on" : "off";
  if (first.nodeName === "SELECT" && first.multiple) {
    var vals = [];
    for (var j = 0; j < first.options.length; j++) if (first.options[j].selected) vals.push(first.options[j].value);
    return vals.join(",");
  }
  var v = first.value == null ? "" : String(first.value);
  if (first.nodeName === "TEXTAREA") v = v.replace(/\r?\n/g, "\r\n");
  return v;
}

/* ------------------------------------------------------------------------
 * Callbacks
 * ---------------------------------------------------------------------- */

/**
 * Posts a browser event to a server callback.
 *   params       extra fields, URL-encoded: "&name=value&..." (may be "")
 *   sender       the client object or element the event came from, or null
 *   callbackName "<HTMLName>.<Method>", e.g. "EDIT1.DoAjaxRequest"
 *   queue        true: wait behind a callback in progress; false: dropped
 *                when one is in progress (mouse-move like events)
 *   onComplete   function(xmlDocument) run after the answer was applied, or null
 *   async        false: the browser waits for the answer
 * Callbacks never overlap: they run one after another in call order. The
 * values of the marked inputs are taken when the call is sent.
 */
function executeAjaxEvent(params, sender, callbackName, queue, onComplete, async) {
  if (GIWCallbackBusy && queue === false) return false;
  GIWCallbackQueue.push({
    params: params || "",
    sender: sender,
    name: callbackName,
    onComplete: typeof onComplete === "function" ? onComplete : null,
    async: async !== false
  });
  IWProcessCallbackQueue();
  return true;
}

function IWEncode(s) {
  return encodeURIComponent(s).replace(/%20/g, "+");
}

function IWBuildCallbackBody(item, sent) {
  var form = document.getElementById("IW_FormName");
  var parts = ["callback=" + IWEncode(item.name), "IW_FormName=" + IWEncode(form ? form.value : ""),
    IW_TOKEN_FIELD + "=" + IWEncode(IWToken())];
  var names = [];
  for (var i = 0; i < sent.length; i++) {
    var v = IWControlValue(sent[i]);
    if (v === null) continue;
    names.push(sent[i]);
    parts.push(IWEncode(sent[i]) + "=" + IWEncode(v));
  }
  parts.push("IW_Changed=" + IWEncode(names.join(",")));
  var body = parts.join("&");
  var p = String(item.params);
  if (p.length) body += p.charAt(0) === "&" ? p : "&" + p;
  return body;
}

function IWProcessCallbackQueue() {
  if (GIWCallbackBusy || !GIWCallbackQueue.length) return;
  var item = GIWCallbackQueue.shift();
  GIWCallbackBusy = true;
  var sent = GIWChangedControls;
  GIWChangedControls = [];
  var body = IWBuildCallbackBody(item, sent);
  if (PreAsyncScript && typeof PreAsyncProgressScript === "function") {
    try { PreAsyncProgressScript(item.params, item.name); } catch (e) { IWCallbackError(e.message); }
  }
  var xhr = new XMLHttpRequest();
  var done = false;
  function finish() {
    if (done) return;
    done = true;
    var doc = null;
    try {
      if (xhr.status !== 200) {
        for (var i = 0; i < sent.length; i++) AddChangedControl(sent[i]);
        IWCallbackError(xhr.getResponseHeader("X-Status-Text") || xhr.statusText || ("HTTP " + xhr.status));
      } else {
        doc = xhr.responseXML;
        if (!doc || !doc.documentElement) doc = new DOMParser().parseFromString(xhr.responseText, "text/xml");
        IWProcessResponse(doc);
      }
    } finally {
      if (PostAsyncScript && typeof PostAsyncProgressScript === "function") {
        try { PostAsyncProgressScript(item.params, item.name); } catch (e2) { IWCallbackError(e2.message); }
      }
      GIWCallbackBusy = false;
      if (item.onComplete) {
        try { item.onComplete(doc); } catch (e3) { IWCallbackError(e3.message); }
      }
      IWProcessCallbackQueue();
    }
  }
  xhr.open("POST", GIWAppURL || window.location.pathname, item.async);
  xhr.setRequestHeader("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
  if (item.async) {
    xhr.onreadystatechange = function () {
      if (xhr.readyState === 4) finish();
    };
  }
  try {
    xhr.send(body);
  } catch (e) {
    GIWCallbackBusy = false;
    IWCallbackError(e.message);
    return;
  }
  if (!item.async) finish();
}

/** Reports a failed callback: the page's IWOnCallbackError(message) when it
 *  defines one, else an alert. */
function IWCallbackError(message) {
  if (typeof window.IWOnCallbackError === "function") window.IWOnCallbackError(message);
  else alert("Error: " + message);
}

function IWText(node) {
  return node.textContent == null ? "" : node.textContent;
}

/** Applies a callback answer: its "control" updates and scripts, in order. */
function IWProcessResponse(doc) {
  var root = doc && doc.documentElement;
  if (!root || root.nodeName !== "response") {
    IWCallbackError("The server's answer could not be read");
    return;
  }
  for (var n = root.firstChild; n; n = n.nextSibling) {
    if (n.nodeType !== 1) continue;
    switch (n.nodeName) {
      case "reload":
        // The session has ended (or its server is gone): the page starts
        // again in a new one, at its own address.
        ReleaseLock();
        window.location.href = window.location.pathname + window.location.search;
        return;
      case "error":
        IWCallbackError(IWText(n));
        break;
      case "execute":
        IWExecuteScript(IWText(n));
        break;
      case "control":
        IWApplyControlUpdate(n);
        break;
    }
  }
}

function IWExecuteScript(text) {
  try {
    (0, eval)(text);
  } catch (e) {
    IWCallbackError("Script error: " + e.message);
  }
}

/** Applies one "control" element to the element with its id. */
function IWApplyControlUpdate(node) {
  var target = document.getElementById(node.getAttribute("id"));
  if (!target) return;
  for (var c = node.firstChild; c; c = c.nextSibling) {
    if (c.nodeType !== 1) continue;
    var name = c.getAttribute("name");
    var value = c.getAttribute("value");
    switch (c.nodeName) {
      case "innerHTML":
        target.innerHTML = IWText(c);
        break;
      case "value":
        $(target).val(IWText(c));
        break;
      case "css":
        target.className = IWText(c);
        break;
      case "style":
        target.style.setProperty(name, value);
        break;
      case "visibility":
        target.style.visibility = IWText(c) === "hidden" ? "hidden" : "inherit";
        break;
      case "attr":
        if (c.getAttribute("remove")) target.removeAttribute(name);
        else target.setAttribute(name, value);
        break;
      case "prop":
        target[name] = value === "true" ? true : value === "false" ? false : value;
        break;
    }
  }
}

/** Lets a full post go ahead: queued callbacks are dropped and the
 *  callback lock is released. */
function ReleaseLock() {
  GIWCallbackQueue = [];
  GIWCallbackBusy = false;
}

/* ------------------------------------------------------------------------
 * Full posts
 * ---------------------------------------------------------------------- */

/** The page's submit form; made (holding the hidden inputs) when the page
 *  was rendered without a form tag of the framework. */
function getSubmitForm() {
  var form = document.getElementById("SubmitForm");
  if (form) return form;
  form = document.createElement("form");
  form.id = "SubmitForm";
  form.name = "SubmitForm";
  form.method = "POST";
  form.action = GIWAppURL || window.location.pathname;
  form.enctype = "multipart/form-data";
  form.style.display = "none";
  var hidden = document.getElementById("IW_HIDDEN_INPUTS");
  if (hidden) form.appendChild(hidden);
  else IWTokenForm(form);
  document.body.appendChild(form);
  return form;
}

function IWSetField(form, name, value) {
  var els = form.elements;
  for (var i = 0; i < els.length; i++) {
    if (els[i].name === name && els[i].type !== "file" && form.contains(els[i])) {
      els[i].value = value;
      return;
    }
  }
  var input = document.createElement("input");
  input.type = "hidden";
  input.name = name;
  input.value = value;
  form.appendChild(input);
}

/** Whether an element is one of the submit form's own fields: the
 *  framework's and the controls' hidden inputs, direct children of the form
 *  (or of the hidden inputs' DIV of a page without a form tag). */
function IWIsPageField(form, el) {
  var p = el.parentNode;
  return (el.type || "").toLowerCase() === "hidden" && (p === form || (p && p.id === "IW_HIDDEN_INPUTS"));
}

/** Whether a field is one of the framework's own ("IW_..."), posted always. */
function IWIsFrameworkField(name) {
  return /^IW_/.test(name);
}

/**
 * Posts the page to the server (a full submit).
 *   name        HTML name of the control the post is for ("" = none)
 *   params      parameter text handed to the control's Submit
 *   doValidate  check required inputs first
 *   confirmText a question to confirm first ("" = none)
 * The page's controls sit inside the submit form, but the post carries only
 * the framework's own fields ("IW_...") and the changed inputs (each in the
 * form the wire protocol gives: check boxes "on"/"off", selections joined by
 * ","): every other field, the controls' unchanged hidden inputs among them,
 * is switched off while the browser collects the post, which it does at
 * once, and switched on again right after.
 */
function SubmitClickConfirm(name, params, doValidate, confirmText) {
  if (confirmText && !window.confirm(confirmText)) return false;
  if (doValidate && !IWValidateForm()) return false;
  if (PreScript && typeof PreProgressScript === "function") PreProgressScript(params, name);
  var form = getSubmitForm();
  IWSetField(form, "IW_Action", name || "");
  // A parameter 0 (the first sheet or pane) is posted as "0", not as empty.
  IWSetField(form, "IW_ActionParam", params === null || params === undefined ? "" : String(params));
  var off = [], added = [], names = [], i, j;
  var fields = form.elements;
  for (i = 0; i < fields.length; i++) {
    var f = fields[i];
    if (!f.name || f.disabled) continue;
    var keep = IWIsPageField(form, f) && (IWIsFrameworkField(f.name) || IWIndexOf(GIWChangedControls, f.name) >= 0);
    if (!keep) off.push(f);
  }
  for (i = 0; i < off.length; i++) off[i].disabled = true;
  for (i = 0; i < GIWChangedControls.length; i++) {
    var n = GIWChangedControls[i];
    var els = document.getElementsByName(n);
    if (!els.length) continue;
    names.push(n);
    var own = true;
    for (j = 0; j < els.length; j++) if (!IWIsPageField(form, els[j])) own = false;
    if (own) continue;
    if ((els[0].type || "").toLowerCase() === "file") {
      // Files travel as themselves: the input takes part in the post.
      for (j = 0; j < els.length; j++) {
        if (form.contains(els[j])) els[j].disabled = false;
        else els[j].setAttribute("form", form.id);
      }
    } else {
      var input = document.createElement("input");
      input.type = "hidden";
      input.name = n;
      input.value = IWControlValue(n);
      form.appendChild(input);
      added.push(input);
    }
  }
  IWSetField(form, "IW_Changed", names.join(","));
  try {
    // Through the prototype: a control named "submit" inside the form would
    // hide the form's own method.
    HTMLFormElement.prototype.submit.call(form);
  } finally {
    for (i = 0; i < off.length; i++) off[i].disabled = false;
    for (i = 0; i < added.length; i++) form.removeChild(added[i]);
  }
  if (PostScript && typeof PostProgressScript === "function") PostProgressScript(params, name);
  return true;
}

/** The submit form's onsubmit handler. The page posts only through
 *  SubmitClickConfirm: a submit of the form itself (a BUTTON element of a
 *  control, the browser's implicit submission) must never post the page by
 *  accident, so it answers false. Script handlers bound to the form's submit
 *  event (the validation plug-in's) still run. */
function FormDefaultSubmit() {
  return false;
}

/** Checks the inputs marked required; answers whether the post may go. */
function IWValidateForm() {
  var req = document.querySelectorAll("[data-iw-required]");
  for (var i = 0; i < req.length; i++) {
    if (!String(req[i].value || "").replace(/^\s+|\s+$/g, "").length) {
      alert("A value is required");
      try { req[i].focus(); } catch (e) {}
      return false;
    }
  }
  return true;
}

/* ------------------------------------------------------------------------
 * Keys and focus
 * ---------------------------------------------------------------------- */

function IWKeyCode(e) {
  // A key code itself (the "keyup" handlers pass e.keyCode).
  if (typeof e === "number") return e;
  e = e || window.event;
  return e ? (e.which || e.keyCode || 0) : 0;
}

function IWIsEnterKey(e) {
  return IWKeyCode(e) === 13;
}

/** Whether a key press is a digit or a control key (for numeric inputs). */
function IsNumericKey(e) {
  var k = IWKeyCode(e);
  return k < 32 || (k >= 48 && k <= 57);
}

/** Whether a key press is a letter, a digit or a control key. */
function IsAlphaNumericKey(e) {
  var k = IWKeyCode(e);
  if (k < 32 || (k >= 48 && k <= 57) || (k >= 65 && k <= 90) || (k >= 97 && k <= 122)) return true;
  return k > 127 && /[^\W_]/.test(String.fromCharCode(k));
}

/** Gives the focus to an element (a jQuery selection or a DOM element). */
function SetFocusOnElement(el) {
  try {
    if (el && el.jquery) {
      if (el.length) el.first().focus();
    } else if (el && el.focus) {
      el.focus();
    }
  } catch (e) {
    // An element that cannot take the focus keeps the page working.
  }
}

/* ------------------------------------------------------------------------
 * Scripts and style sheets added after load
 * ---------------------------------------------------------------------- */

function IWCollectLoadedScripts() {
  var s = document.getElementsByTagName("script");
  for (var i = 0; i < s.length; i++) {
    var src = s[i].getAttribute("src");
    if (src && IWIndexOf(GLoadedScripts, src) < 0) GLoadedScripts.push(src);
  }
}

function IWIndexOf(list, v) {
  for (var i = 0; i < list.length; i++) if (list[i] === v) return i;
  return -1;
}

function IWAttrText(s) {
  return String(s).replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
}

/** A script tag for a file the page has not loaded yet, else "". */
function AddScriptTags(url) {
  IWCollectLoadedScripts();
  if (IWIndexOf(GLoadedScripts, url) >= 0) return "";
  GLoadedScripts.push(url);
  return '<script type="text/javascript" src="' + IWAttrText(url) + '"></' + 'script>';
}

/** A link tag for a style sheet the page does not have yet, else "". */
function AddLinkTags(url) {
  var links = document.getElementsByTagName("link");
  for (var i = 0; i < links.length; i++) if (links[i].getAttribute("href") === url) return "";
  return '<link rel="stylesheet" type="text/css" href="' + IWAttrText(url) + '">';
}

/* ------------------------------------------------------------------------
 * Client objects and layout
 * ---------------------------------------------------------------------- */

/** A rectangle: left, top, width, height in pixels. */
function Rect(l, t, w, h) {
  this.Left = l;
  this.Top = t;
  this.Width = w;
  this.Height = h;
}

/**
 * The client object of a control ("<HTMLName>IWCL"). It knows the control's
 * design rectangle, anchors and alignment and places the control's element
 * when its parent's size changes. Hooks (this = the control's element, see
 * IWCLRunHook):
 *   OnZQBeforeResize()   before the element is placed
 *   OnZQResize(ARect)    answers true to place the element itself
 *   OnZQAfterResize()    after it was placed
 */
function IWCLObject(parent, name, isForm) {
  this.Parent = parent || null;
  this.Name = name;
  this.IsForm = !!isForm;
  this.Children = [];
  this.Rect = null;
  this.DesignRect = null;
  this.Anchors = "akLeft,akTop";
  this.Align = "alNone";
  this.OnZQBeforeResize = null;
  this.OnZQResize = null;
  this.OnZQAfterResize = null;
  this.Placing = false;
}

IWCLObject.prototype.Element = function () {
  return IWCLBindElement(this, document.getElementById(this.Name));
};

/**
 * Lets a control's element answer for its client object, so that hooks and
 * scripts that hold the element ($(this), a selector) can lay it out:
 *   el.Rect              the object's current rectangle
 *   el.SetRect(r)        places the element (see IWCLObject.SetRect)
 *   el.UpdateRects(r)    places the children in a Rect's size, or
 *   el.UpdateRects(w, h) in width x height
 *   el.IWCL              the client object
 * Answers the element (null stays null).
 */
function IWCLBindElement(obj, el) {
  if (!el || !obj || el.IWCL === obj) return el;
  el.IWCL = obj;
  try {
    Object.defineProperty(el, "Rect", {
      configurable: true,
      get: function () { return this.IWCL ? this.IWCL.Rect : null; },
      set: function (r) { if (this.IWCL) this.IWCL.Rect = r; }
    });
  } catch (e) {
    // An element that refuses the property still answers the methods.
  }
  el.SetRect = function (r) {
    if (this.IWCL && r) this.IWCL.SetRect(r);
  };
  el.UpdateRects = function (a, b) {
    if (!this.IWCL) return;
    if (a && typeof a === "object") this.IWCL.UpdateRects(a.Width, a.Height);
    else this.IWCL.UpdateRects(a, b);
  };
  return el;
}

/** Runs one of a client object's hooks with `this` = the control's element
 *  (the object itself while the element is missing); answers its result. */
function IWCLRunHook(obj, name, arg) {
  var f = obj ? obj[name] : null;
  if (typeof f !== "function") return undefined;
  var el = obj.Element ? obj.Element() : IWCLBindElement(obj, document.getElementById(obj.Name));
  // An OnZQResize hook places the element: SetRect in it leaves the design
  // rectangle alone (see SetRect).
  var placing = obj.Placing;
  if (name === "OnZQResize") obj.Placing = true;
  try {
    return arguments.length > 2 ? f.call(el || obj, arg) : f.call(el || obj);
  } finally {
    obj.Placing = placing;
  }
}

/**
 * Places the element at `r` (relative to the parent's client area). Outside
 * a layout pass it also becomes the design rectangle (a splitter, a script
 * that moves the control); inside its own OnZQResize hook, which took over
 * the placement, it only places: the design rectangle stays the anchors'
 * base, so that the next window size is measured from it, not from this one.
 */
IWCLObject.prototype.SetRect = function (r) {
  this.Rect = new Rect(r.Left, r.Top, r.Width, r.Height);
  if (!this.Placing) this.DesignRect = new Rect(r.Left, r.Top, r.Width, r.Height);
  var el = this.Element();
  if (el && IWPlacedAbsolutely(el)) {
    el.style.left = r.Left + "px";
    el.style.top = r.Top + "px";
    el.style.width = r.Width + "px";
    el.style.height = r.Height + "px";
  }
};

IWCLObject.prototype.HasAnchor = function (a) {
  return ("," + this.Anchors + ",").indexOf("," + a + ",") >= 0;
};

/** Places the children in a client area of `width` x `height`. */
IWCLObject.prototype.UpdateRects = function (width, height) {
  var design = this.IsForm ? new Rect(0, 0, GIWDesignWidth, GIWDesignHeight) : this.DesignRect;
  if (!design) return;
  var dx = width - design.Width, dy = height - design.Height;
  var client = { l: 0, t: 0, r: width, b: height };
  var order = ["alTop", "alBottom", "alLeft", "alRight", "alClient"];
  var i, c, d;
  for (var k = 0; k < order.length; k++) {
    for (i = 0; i < this.Children.length; i++) {
      c = this.Children[i];
      d = c.DesignRect;
      if (!d || c.Align !== order[k] || !c.IsShown()) continue;
      var r;
      switch (c.Align) {
        case "alTop": r = new Rect(client.l, client.t, client.r - client.l, d.Height); client.t += d.Height; break;
        case "alBottom": r = new Rect(client.l, client.b - d.Height, client.r - client.l, d.Height); client.b -= d.Height; break;
        case "alLeft": r = new Rect(client.l, client.t, d.Width, client.b - client.t); client.l += d.Width; break;
        case "alRight": r = new Rect(client.r - d.Width, client.t, d.Width, client.b - client.t); client.r -= d.Width; break;
        default: r = new Rect(client.l, client.t, Math.max(0, client.r - client.l), Math.max(0, client.b - client.t));
      }
      c.ApplyRect(r);
    }
  }
  for (i = 0; i < this.Children.length; i++) {
    c = this.Children[i];
    d = c.DesignRect;
    if (!d || (c.Align !== "alNone" && c.Align !== "alCustom")) continue;
    var l = d.Left, w = d.Width, t = d.Top, h = d.Height;
    if (c.HasAnchor("akRight")) {
      if (c.HasAnchor("akLeft")) w = Math.max(0, d.Width + dx);
      else l = d.Left + dx;
    } else if (!c.HasAnchor("akLeft")) {
      l = d.Left + Math.round(dx / 2);
    }
    if (c.HasAnchor("akBottom")) {
      if (c.HasAnchor("akTop")) h = Math.max(0, d.Height + dy);
      else t = d.Top + dy;
    } else if (!c.HasAnchor("akTop")) {
      t = d.Top + Math.round(dy / 2);
    }
    c.ApplyRect(new Rect(l, t, w, h));
  }
};

IWCLObject.prototype.IsShown = function () {
  var el = this.Element();
  return !el || el.style.display !== "none";
};

/** Places the element at `r` (through the hooks), then its children. */
IWCLObject.prototype.ApplyRect = function (r) {
  var el = this.Element();
  if (el && (" " + el.className + " ").indexOf(" IWNORESIZABLE ") >= 0) return;
  IWCLRunHook(this, "OnZQBeforeResize");
  var taken = IWCLRunHook(this, "OnZQResize", r) === true;
  if (!taken && el && IWPlacedAbsolutely(el)) {
    el.style.left = r.Left + "px";
    el.style.top = r.Top + "px";
    el.style.width = r.Width + "px";
    el.style.height = r.Height + "px";
  }
  this.Rect = r;
  IWCLRunHook(this, "OnZQAfterResize");
  this.UpdateRects(r.Width, r.Height);
};

/** Makes the client object of a control under its parent's object. */
function NewIWCL(parent, name, isForm) {
  var o = new IWCLObject(parent, name, isForm);
  if (parent) parent.Children.push(o);
  o.Element();
  return o;
}

/**
 * Makes the client objects of placed controls under `parent` from a table
 * of a row a control: its name, then its rectangle's left, top, width and
 * height, or the name alone when the control's element is placed by its
 * style (the rectangle is read from there). Each object is the global named
 * by the name and "IWCL", as if
 *   NIWCL = NewIWCL(parent, "N", false); NIWCL.SetRect(new Rect(l, t, w, h));
 * had been written for it.
 */
function NewIWCLRects(parent, table) {
  // The rectangles are all read before any is set: an element placed by a
  // rule of the page is measured, and measuring after a change of another
  // element's style would lay the page out again for each element.
  var rows = [], i, r;
  for (i = 0; i < table.length;) {
    var name = table[i++];
    if (typeof table[i] === "number") {
      r = new Rect(table[i], table[i + 1], table[i + 2], table[i + 3]);
      i += 4;
    } else {
      r = IWStyleRect(document.getElementById(name));
    }
    rows.push(name, r);
  }
  for (i = 0; i < rows.length; i += 2) {
    var o = NewIWCL(parent, rows[i], false);
    window[rows[i] + "IWCL"] = o;
    if (rows[i + 1]) o.SetRect(rows[i + 1]);
  }
}

/** Whether a rule of the page places the element (its class "iwp<n>": the
 *  position, left, width and height), its own style giving none of them. */
function IWPlacedByRule(el) {
  return el.style.position === "" && /(^|\s)iwp[0-9]+(\s|$)/.test(el.className);
}

/** Whether the element is placed absolutely by its style or by a rule of the
 *  page. */
function IWPlacedAbsolutely(el) {
  return el.style.position === "absolute" || IWPlacedByRule(el);
}

/** The rectangle an element's style gives in pixels (left, top, width and
 *  height), or null when one of them is not so given. What the element's own
 *  style leaves out comes from the page's rule that places it. */
function IWStyleRect(el) {
  if (!el) return null;
  var v = [el.style.left, el.style.top, el.style.width, el.style.height];
  var computed = IWPlacedByRule(el) ? window.getComputedStyle(el) : null;
  for (var k = 0; k < 4; k++) {
    if (v[k] === "" && computed) v[k] = computed[["left", "top", "width", "height"][k]];
    if (!/^-?[0-9.]+px$/.test(v[k])) return null;
    v[k] = parseFloat(v[k]);
  }
  return new Rect(v[0], v[1], v[2], v[3]);
}

/** The names the page's last IWCLDeclare listed (a table of NewIWCLRects
 *  that names the same controls takes this list). */
var IWCLDeclared = [];

/** Declares the client-object globals of controls: "<name>IWCL" = null for
 *  each name of `names` (until InitIWCLObjects makes the objects). */
function IWCLDeclare(names) {
  for (var i = 0; i < names.length; i++) window[names[i] + "IWCL"] = null;
  IWCLDeclared = names;
}

/** Takes a client object out of the layout (its control was removed). */
function Release_IWCL(obj) {
  if (!obj) return;
  if (obj.Parent) {
    var list = obj.Parent.Children;
    for (var i = 0; i < list.length; i++) {
      if (list[i] === obj) {
        list.splice(i, 1);
        break;
      }
    }
  }
  obj.Parent = null;
  obj.Children = [];
  var el = document.getElementById(obj.Name);
  if (el && el.IWCL === obj) el.IWCL = null;
}

/** The form's design size, from which anchors and alignment are measured. */
function InitRects(width, height) {
  GIWDesignWidth = width;
  GIWDesignHeight = height;
}

function IWClientSize() {
  var d = document.documentElement;
  return { w: d.clientWidth || window.innerWidth, h: d.clientHeight || window.innerHeight };
}

/** Lays the page out for the window's size. */
function IWUpdateLayout() {
  if (!IWCLForm) return;
  var s = IWClientSize();
  IWCLForm.Rect = new Rect(0, 0, s.w, s.h);
  IWCLForm.UpdateRects(s.w, s.h);
}

/** The body's resize handler. */
function Body_OnResize(event) {
  IWUpdateLayout();
  return true;
}

IWCollectLoadedScripts();
