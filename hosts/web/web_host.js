// The browser side of the web host: the canvas, its place on the page, and
// the waits that hand control back to the browser while the program polls.
mergeInto(LibraryManager.library, {
  $sixteenWeb: {
    canvas: null,
    context: null,
    image: null,
    wake: null,  // ends the wait in progress, if any
  },

  sixteen_web_open__deps: ['$sixteenWeb'],
  sixteen_web_open: function(width, height) {
    var canvas = document.getElementById('screen');
    canvas.width = width;
    canvas.height = height;
    // The right button is the program's, not the browser's menu.
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    sixteenWeb.canvas = canvas;
    sixteenWeb.context = canvas.getContext('2d', {alpha: false});
    sixteenWeb.image = sixteenWeb.context.createImageData(width, height);
  },

  // Scales the canvas by a whole factor: the one asked for, or else the
  // largest (at least 1) that fits the room its parent element gives it,
  // measured with the canvas out of the way.
  sixteen_web_layout__deps: ['$sixteenWeb'],
  sixteen_web_layout: function(scale) {
    var canvas = sixteenWeb.canvas;
    var factor = scale;
    if (factor < 1) {
      canvas.style.width = canvas.style.height = '0px';
      var room = canvas.parentElement.getBoundingClientRect();
      factor = Math.max(1, Math.min(Math.floor(room.width / canvas.width),
                                    Math.floor(room.height / canvas.height)));
    }
    canvas.style.width = canvas.width * factor + 'px';
    canvas.style.height = canvas.height * factor + 'px';
  },

  // Where the canvas lies on the page, in CSS pixels: left, top, width,
  // height as four doubles.
  sixteen_web_canvas_rect__deps: ['$sixteenWeb'],
  sixteen_web_canvas_rect: function(out) {
    var rect = sixteenWeb.canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
  },

  // Shows a frame of width x height RGBA pixels from the heap.
  sixteen_web_present__deps: ['$sixteenWeb'],
  sixteen_web_present: function(pixels) {
    var image = sixteenWeb.image;
    image.data.set(HEAPU8.subarray(pixels, pixels + image.data.length));
    sixteenWeb.context.putImageData(image, 0, 0);
  },

  // Suspends the program (Asyncify) until sixteen_web_wake or for at most
  // ms milliseconds, so the browser runs its events, frames and timers.
  sixteen_web_wait__deps: ['$sixteenWeb', '$callUserCallback'],
  sixteen_web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = setTimeout(resume, ms);
      function resume() {
        clearTimeout(timer);
        sixteenWeb.wake = null;
        callUserCallback(wakeUp);
      }
      sixteenWeb.wake = resume;
    });
  },

  // Called from event handlers, which run inside the program's own code:
  // the wait ends once they have returned.
  sixteen_web_wake__deps: ['$sixteenWeb'],
  sixteen_web_wake: function() {
    var resume = sixteenWeb.wake;
    if (resume === null) return;
    sixteenWeb.wake = null;
    Promise.resolve().then(resume);
  },

  // Tells the page how the program ended.
  sixteen_web_ended: function(status, ending, length) {
    var text = UTF8ToString(ending, length);
    if (Module['onProgramEnd']) Module['onProgramEnd'](status, text);
  },
});
