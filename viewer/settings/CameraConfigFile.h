#pragma once

#include <QByteArray>
#include <QString>

#include "CameraConfig.h"

class QIODevice;

// The text format of the camera's "bbox.cfg": a header line, then "key = value"
// lines, each followed by an empty line. The reader takes every blank out of a
// line and splits it at "=", so "ch1 bit rate = 8192" is the key "ch1bitrate".
class CameraConfigFile {
public:
    // What the settings dialog saves (CR LF line ends, all 57 keys) or what a
    // new card receives (LF line ends, "usegsensor" spelt without its blank,
    // no beep lines).
    enum class Style { Settings, Default };

    // Reads every line of the device into the record. Keys are compared
    // exactly (case matters); a key seen twice keeps its later value; unknown
    // lines are skipped. A known key without "=", or a schedule line with
    // fewer fields, leaves what it lacks at its previous value. LF and CR LF
    // line ends are both read.
    static void read(QIODevice& device, CameraConfig& config);

    // Reads only the "version" key; version starts as "1.0.0". Returns false
    // when the device holds no line at all (the version is then unchanged).
    static bool readVersion(QIODevice& device, QString& version);

    // The file's bytes for the record. The rear channel's audio line carries
    // the rear channel's own value in both styles.
    static QByteArray text(const CameraConfig& config, Style style);
};
