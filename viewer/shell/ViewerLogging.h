#pragma once

#include <QLoggingCategory>

// The viewer's traces. Their debug messages are off unless switched on, for
// example with QT_LOGGING_RULES="velmor.*.debug=true"; the terminal otherwise
// shows only warnings and errors. A new trace category is defined the same
// way, with QtInfoMsg as its lowest level shown by default.
Q_DECLARE_LOGGING_CATEGORY(velmorPlaybackLog)  // "velmor.playback": engines and their reports
Q_DECLARE_LOGGING_CATEGORY(velmorCopyLog)      // "velmor.copy": display copies
Q_DECLARE_LOGGING_CATEGORY(velmorPopupLog)     // "velmor.popup": the viewer's pop-ups
Q_DECLARE_LOGGING_CATEGORY(velmorLayoutLog)    // "velmor.layout": widget geometry per resize
Q_DECLARE_LOGGING_CATEGORY(velmorWindowLog)    // "velmor.window": windows kept above the engines
