#pragma once

// Naming rules of snapshots and accident reports, without a window: the
// picture name of a play position, the channel files the engines write, the
// report page and rear picture that belong to a front capture, and what a
// capture command can carry.

#include <QDateTime>
#include <QString>

namespace report {

// Date and time of a play position: the recording's time stamp from its file
// name (fields 1 to 6 of the "_" split when the name holds "e_", "u_" or "m_",
// else fields 0 to 5) plus frameIndex x 33.33333 ms, truncated. Invalid when
// the name holds no usable time stamp.
QDateTime pictureDateTime(const QString& recordingName, int frameIndex);

// "year_month_day_hour_minute_second_tenths.jpeg", plain decimals
// (2015_3_7_9_5_3_3.jpeg). A recording without a time stamp proposes its own
// name with ".jpeg" in place of its extension.
QString pictureName(const QString& recordingName, int frameIndex);

// The file a channel's engine writes for a chosen picture path: "_ch0" (front)
// or "_ch1" (rear) before a picture extension (".jpg", ".jpeg", ".png",
// ".bmp", any case), or "_ch0.jpeg" appended when the name has none, so the
// two channels never share a file.
QString channelPicturePath(const QString& path, int channel);

// Why a channel file cannot be handed to an engine, or None.
enum class PathProblem { None, TooLong, Unusable };
// The engine keeps 127 characters of a capture path and reads 511 bytes of a
// command; it takes absolute paths only and ends the path at a double quote.
PathProblem capturePathProblem(const QString& channelPath);

// The report page beside a front capture: the last "jpeg" of the file name
// becomes "html" (2015_3_7_9_5_3_3_ch0.jpeg gives 2015_3_7_9_5_3_3_ch0.html).
// Only the file name changes, never a folder that happens to contain the word.
QString reportPagePath(const QString& frontPicturePath);

// The rear capture of a front capture: the last "ch0" of the file name (the
// channel tag) becomes "ch1", or "CH0" becomes "CH1".
QString rearPicturePath(const QString& frontPicturePath);

// The part of a path after its last "/".
QString fileNameOf(const QString& path);

// "yyyy-MM-dd HH:mm:ss" of the first six "_" fields of the file name, or empty
// when there are fewer or they form no date and time.
QString accidentDateFromFileName(const QString& path);

// The font family of the report's tables for a language code.
QString reportFontFamily(const QString& language);

}  // namespace report
