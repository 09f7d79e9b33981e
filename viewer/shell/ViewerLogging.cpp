/*
 * Defines the viewer's five trace categories that the header declares.
 */
#include "ViewerLogging.h"

// With QtInfoMsg, each category hides its debug messages by default.
Q_LOGGING_CATEGORY(velmorPlaybackLog, "velmor.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorCopyLog, "velmor.copy", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorPopupLog, "velmor.popup", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorLayoutLog, "velmor.layout", QtInfoMsg)
Q_LOGGING_CATEGORY(velmorWindowLog, "velmor.window", QtInfoMsg)
