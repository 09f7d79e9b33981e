#pragma once

#include <QLoggingCategory>

// The viewer's traces, one category per concern, named "velmor.<concern>".
// Their debug messages are off unless switched on, for example with
// QT_LOGGING_RULES="velmor.*.debug=true"; the terminal otherwise shows only
// warnings and errors (and the informational lines of the first six). The
// map service's own categories, "velmor.map.service" and "velmor.map.data",
// are in its library.
Q_DECLARE_LOGGING_CATEGORY(velmorPlaybackLog)   // "velmor.playback": engines and their reports
Q_DECLARE_LOGGING_CATEGORY(velmorCopyLog)       // "velmor.copy": display and backup copies
Q_DECLARE_LOGGING_CATEGORY(velmorPopupLog)      // "velmor.popup": the viewer's pop-ups
Q_DECLARE_LOGGING_CATEGORY(velmorLayoutLog)     // "velmor.layout": widget geometry per resize
Q_DECLARE_LOGGING_CATEGORY(velmorWindowLog)     // "velmor.window": windows kept above the engines
Q_DECLARE_LOGGING_CATEGORY(velmorTelemetryLog)  // "velmor.telemetry": telemetry reader and panels
Q_DECLARE_LOGGING_CATEGORY(velmorMapLog)        // "velmor.map": the map panel
Q_DECLARE_LOGGING_CATEGORY(velmorReportLog)     // "velmor.report": snapshot and report
Q_DECLARE_LOGGING_CATEGORY(velmorSettingsLog)   // "velmor.settings": the card's configuration
