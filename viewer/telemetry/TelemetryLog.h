#pragma once

#include <QLoggingCategory>

// Traces of the telemetry reader and its panels; off unless switched on with
// QT_LOGGING_RULES="velmor.telemetry.debug=true".
Q_DECLARE_LOGGING_CATEGORY(telemetryLog)
