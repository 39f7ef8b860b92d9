// The page's side of the web backend (web_backend.cpp): the program hands its
// cells over here and waits here for the page's events. The page itself
// (Module.qpHost) draws, queues events with Module.qpPostEvent and syncs the
// files; this part only moves data across.
mergeInto(LibraryManager.library, {
  $QpEvents__postset: 'QpEvents.install();',
  $QpEvents: {
    queue: [],
    wake: null,
    install: function () {
      Module['qpPostEvent'] = function (event) {
        QpEvents.queue.push(event);
        if (QpEvents.wake) {
          var wake = QpEvents.wake;
          QpEvents.wake = null;
          wake();
        }
      };
      Module['qpClearEvents'] = function () { QpEvents.queue.length = 0; };
    },
  },

  qp_web_draw__deps: ['$QpEvents'],
  qp_web_draw: function (cells, count, cursorRow, cursorCol, cursorShape, blink) {
    var view = HEAPU32.subarray(cells >> 2, (cells >> 2) + count * 2);
    Module['qpHost'].draw(view, cursorRow, cursorCol, cursorShape, blink !== 0);
  },

  qp_web_wait_event__deps: ['$QpEvents', '$Asyncify'],
  qp_web_wait_event: function (timeoutMs) {
    // Nothing to wait for when an event is queued; but while the program's
    // stack is being wound back after a wait, handleSleep must be reached
    // again to finish that.
    if (Asyncify.state === Asyncify.State.Normal && QpEvents.queue.length > 0) return;
    return Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      var timer = null;
      var finish = function () {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        QpEvents.wake = null;
        wakeUp();
      };
      // A completed save reaches the user's folder before the program
      // waits on: the page writes back what changed, then waits for input.
      Promise.resolve(Module['qpHost'].idle()).then(function () {
        if (QpEvents.queue.length > 0) return finish();
        QpEvents.wake = finish;
        if (timeoutMs >= 0) timer = setTimeout(finish, timeoutMs);
      }, finish);
    });
  },

  qp_web_take_event__deps: ['$QpEvents'],
  qp_web_take_event: function (code, codeSize, key, keySize, info) {
    var event = QpEvents.queue.shift();
    if (!event) return 0;
    stringToUTF8(event.code || '', code, codeSize);
    stringToUTF8(event.key || '', key, keySize);
    HEAP32[info >> 2] = event.mods | 0;
    HEAP32[(info >> 2) + 1] = event.row | 0;
    HEAP32[(info >> 2) + 2] = event.col | 0;
    return event.kind;
  },

  qp_web_beep: function (hz, ms) { Module['qpHost'].beep(hz, ms); },

  qp_web_plain: function (text, length) {
    Module['qpHost'].plain(UTF8ToString(text, length));
  },

  qp_web_mouse: function (on) { Module['qpHost'].mouse(on !== 0); },
});
