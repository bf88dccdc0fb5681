/*
 * A small version of the payment service's older "MiniCart" with only what
 * the server's older cart component calls: PAYPAL.apps.MiniCart.render(config)
 * (displayEdge, edgeDistance, peekEnabled, paypalURL, strings, events, parent),
 * addToCart(item), show(), hide(e, fully), toggle(), reset(), UI.button.click()
 * and the events onRender/afterRender, onShow/afterShow, onHide/afterHide,
 * onAddToCart(item)/afterAddToCart, onRemoveFromCart/afterRemoveFromCart,
 * onCheckout, onReset/afterReset, afterChangeQuantity(item_name, newvalue) and
 * onExceedMaxQuantity(item_name, userquantity, maxquantity). An "on" handler
 * that answers false stops its action. Checkout posts the service's cart form
 * to paypalURL. Item texts are shown as text.
 */
(function (window, document) {
  "use strict";

  var cfg = {};
  var items = [];
  var root = null;
  var showing = false;

  function fire(name, args) {
    var ev = cfg.events || {};
    return typeof ev[name] === "function" ? ev[name].apply(MiniCart, args || []) : undefined;
  }
  function s(name, def) {
    var t = (cfg.strings || {})[name];
    return typeof t === "string" ? t : def;
  }
  function qty(item) {
    var q = parseInt(item.quantity, 10);
    return q > 0 ? q : 1;
  }

  function redraw() {
    if (!root) return;
    var list = root.querySelector(".ppcart-items");
    list.textContent = "";
    var total = 0;
    items.forEach(function (item, i) {
      var li = document.createElement("li");
      li.className = "ppcart-item";
      var name = document.createElement("span");
      name.className = "ppcart-name";
      name.textContent = item.item_name || "";
      var input = document.createElement("input");
      input.type = "number";
      input.min = "0";
      input.value = String(qty(item));
      input.setAttribute("aria-label", "Quantity of " + (item.item_name || "item"));
      input.addEventListener("change", function () { changeQuantity(i, parseInt(input.value, 10) || 0); });
      var price = document.createElement("span");
      price.className = "ppcart-price";
      price.textContent = (Number(item.amount || 0) * qty(item)).toFixed(2) + " " + (item.currency_code || "");
      li.appendChild(name);
      li.appendChild(input);
      li.appendChild(price);
      list.appendChild(li);
      total += Number(item.amount || 0) * qty(item);
    });
    root.querySelector(".ppcart-subtotal").textContent = s("subtotal", "Subtotal: ") + total.toFixed(2);
    root.querySelector(".ppcart-shipping").textContent = s("shipping", "does not include shipping & tax");
    root.classList.toggle("ppcart-empty", !items.length);
  }

  // The item's maximum holds however the quantity grew: typed in its box or added again.
  function capped(item, value) {
    var max = parseInt(item.maxquantity, 10);
    if (max > 0 && value > max) {
      fire("onExceedMaxQuantity", [item.item_name, value, max]);
      return max;
    }
    return value;
  }

  function changeQuantity(i, value) {
    var item = items[i];
    if (!item) return;
    value = capped(item, value);
    if (value <= 0) {
      if (fire("onRemoveFromCart", [item]) === false) return redraw();
      items.splice(i, 1);
      redraw();
      fire("afterRemoveFromCart", [item]);
      return;
    }
    item.quantity = value;
    redraw();
    fire("afterChangeQuantity", [item.item_name, value]);
  }

  function checkout() {
    if (fire("onCheckout", []) === false || !items.length) return;
    var form = document.createElement("form");
    form.method = "post";
    form.action = cfg.paypalURL || "https://www.paypal.com/cgi-bin/webscr";
    form.style.display = "none";
    var add = function (n, v) {
      if (v === undefined || v === null || v === "") return;
      var input = document.createElement("input");
      input.type = "hidden";
      input.name = n;
      input.value = String(v);
      form.appendChild(input);
    };
    add("cmd", "_cart");
    add("upload", "1");
    add("business", items[0].business);
    add("currency_code", items[0].currency_code);
    items.forEach(function (item, i) {
      add("item_name_" + (i + 1), item.item_name);
      add("amount_" + (i + 1), item.amount);
      add("quantity_" + (i + 1), qty(item));
    });
    root.querySelector(".ppcart-button").textContent = s("processing", "Processing...");
    document.body.appendChild(form);
    form.submit();
  }

  var MiniCart = {
    UI: { button: { click: function () { checkout(); } } },
    render: function (config) {
      cfg = config || {};
      if (fire("onRender", []) === false) return;
      if (root && root.parentNode) root.parentNode.removeChild(root);
      root = document.createElement("div");
      root.id = "PPMiniCartOld";
      root.setAttribute("role", "region");
      root.setAttribute("aria-label", "Shopping cart");
      root.className = "ppcart-edge-" + (cfg.displayEdge === "left" ? "left" : "right");
      root.style[cfg.displayEdge === "left" ? "left" : "right"] = cfg.edgeDistance || "50px";
      var list = document.createElement("ul");
      list.className = "ppcart-items";
      var sub = document.createElement("p");
      sub.className = "ppcart-subtotal";
      var ship = document.createElement("p");
      ship.className = "ppcart-shipping";
      var button = document.createElement("button");
      button.type = "button";
      button.className = "ppcart-button";
      button.textContent = s("button", "Checkout");
      button.addEventListener("click", checkout);
      root.appendChild(list);
      root.appendChild(sub);
      root.appendChild(ship);
      root.appendChild(button);
      (cfg.parent || document.body).appendChild(root);
      showing = false;
      redraw();
      fire("afterRender", []);
    },
    addToCart: function (item) {
      if (!item || fire("onAddToCart", [item]) === false) return false;
      var copy = {};
      for (var k in item) if (Object.prototype.hasOwnProperty.call(item, k)) copy[k] = item[k];
      var same = items.filter(function (it) { return it.item_name === copy.item_name && String(it.amount) === String(copy.amount); })[0];
      if (same) {
        same.quantity = capped(same, qty(same) + qty(copy));
      } else {
        var allowed = capped(copy, qty(copy));
        if (allowed !== qty(copy)) copy.quantity = allowed;
        items.push(copy);
      }
      redraw();
      MiniCart.show();
      fire("afterAddToCart", [copy]);
      return true;
    },
    show: function () {
      if (!root || fire("onShow", []) === false) return;
      showing = true;
      root.classList.add("ppcart-showing");
      fire("afterShow", []);
    },
    hide: function (e, fully) {
      if (!root || fire("onHide", []) === false) return;
      showing = false;
      root.classList.remove("ppcart-showing");
      root.classList.toggle("ppcart-hidden", !!fully);
      fire("afterHide", []);
    },
    toggle: function () { if (showing) MiniCart.hide(null); else MiniCart.show(); },
    isShowing: function () { return showing; },
    items: function () { return items.slice(); },
    reset: function () {
      if (fire("onReset", []) === false) return;
      items = [];
      redraw();
      fire("afterReset", []);
    }
  };

  window.PAYPAL = window.PAYPAL || {};
  window.PAYPAL.apps = window.PAYPAL.apps || {};
  window.PAYPAL.apps.MiniCart = MiniCart;
})(window, document);
