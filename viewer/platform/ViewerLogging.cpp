/*
 * Defines the categories declared in ViewerLogging.h. The last argument of each is the least
 * severe message type enabled by default: QtInfoMsg for six of them and QtWarningMsg for three.
 */
#include "ViewerLogging.h"

Q_LOGGING_CATEGORY(velmorPlaybackLog, "velmor.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorCopyLog, "velmor.copy", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorPopupLog, "velmor.popup", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorLayoutLog, "velmor.layout", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorWindowLog, "velmor.window", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorTelemetryLog, "velmor.telemetry", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorMapLog, "velmor.map", QtWarningMsg)
Q_LOGGING_CATEGORY(velmorReportLog, "velmor.report", QtWarningMsg)
Q_LOGGING_CATEGORY(velmorSettingsLog, "velmor.settings", QtWarningMsg)
