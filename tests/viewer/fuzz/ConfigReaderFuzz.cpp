// libFuzzer target: any bytes read as a camera configuration file must
// neither crash nor store a value that holds a blank or "=" (the reader takes
// those apart), and the version reader must agree with the full reader.
#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ConfigTestSupport.h"
#include "settings/CameraConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    CameraConfig config = defaultRecord();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CameraConfigFile::read(buffer, config);

    for (const QString& field : fieldsOf(config)) {
        const QString value = field.mid(field.indexOf('=') + 1);
        if (value.contains(' ') || value.contains('=')) std::abort();
    }

    QString version = QStringLiteral("1.0.0");
    QBuffer again(&bytes);
    again.open(QIODevice::ReadOnly);
    CameraConfigFile::readVersion(again, version);
    if (version != config.version) std::abort();

    // What was read can always be written.
    CameraConfigFile::text(config, CameraConfigFile::Style::Settings);
    return 0;
}
