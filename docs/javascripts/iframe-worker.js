// Lets the site's search run from pages opened as files (file://).
//
// Browsers refuse to start a web worker from a file:// page, and the search
// runs in one. Where the page is a file, `Worker` is replaced by a stand-in
// that loads the worker's script into a hidden frame of this page and passes
// messages in both directions as events, as a worker would. Elsewhere the
// browser's own `Worker` is left alone.
(function () {
  "use strict";
  if (location.protocol !== "file:") return;

  function loadScript(frame, url) {
    return new Promise(function (resolve, reject) {
      var script = frame.document.createElement("script");
      script.src = url;
      script.onload = function () { resolve(); };
      script.onerror = function () { reject(new Error("cannot load " + url)); };
      frame.document.body.appendChild(script);
    });
  }

  function IFrameWorker(url) {
    var target = new EventTarget();
    var iframe = document.createElement("iframe");
    iframe.hidden = true;
    document.body.appendChild(iframe);
    var frame = iframe.contentWindow;
    frame.document.open();
    frame.document.write("<!doctype html><html><head></head><body></body></html>");
    frame.document.close();
    var pending = [];
    var started = false;

    target.onmessage = null;
    target.onerror = null;
    target.addEventListener("message", function (event) {
      if (typeof target.onmessage === "function") target.onmessage(event);
    });

    // The worker's side: what it posts reaches this object's listeners, and
    // importScripts loads into the frame (it returns a promise, which the
    // search worker awaits).
    frame.postMessage = function (data) {
      target.dispatchEvent(new MessageEvent("message", { data: data }));
    };
    frame.importScripts = function () {
      var urls = Array.prototype.slice.call(arguments);
      return urls.reduce(function (done, next) {
        return done.then(function () { return loadScript(frame, next); });
      }, Promise.resolve());
    };

    function deliver(data) {
      frame.dispatchEvent(new frame.MessageEvent("message", { data: data }));
    }

    target.postMessage = function (data) {
      if (started) deliver(data); else pending.push(data);
    };
    target.terminate = function () { iframe.remove(); };

    loadScript(frame, new URL(url, location.href).href).then(function () {
      started = true;
      pending.splice(0).forEach(deliver);
    }, function (error) {
      var event = new ErrorEvent("error", { message: String(error) });
      target.dispatchEvent(event);
      if (typeof target.onerror === "function") target.onerror(event);
    });
    return target;
  }

  window.IFrameWorker = IFrameWorker;
  window.Worker = IFrameWorker;
})();
