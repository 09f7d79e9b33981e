// The telemetry reader: the MP4 box search and the ".korv" lines on plain
// bytes, whole files through the reader, and the reader thread's requests and
// signals.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "FixtureWriter.h"
#include "TelemetryTrack.h"
#include "telemetry/TelemetryParser.h"
#include "telemetry/parsingThread.h"

using telemetry::TelemetryData;

namespace {

// Telemetry boxes as bytes.
void putBigEndian32(std::string& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(char(value >> (8 * i)));
}

void putDouble(std::string& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i) out.push_back(char(bits >> (8 * i)));
}

std::string gxyzRecord(double x, double y, double z) {
    std::string r;
    putDouble(r, x);
    putDouble(r, y);
    putDouble(r, z);
    r.append(16, '\x7f');
    return r;
}

// A GPS record as the camera stores it: hundredths of a degree, knots.
std::string framRecordAt(double latitude, double longitude, double knots) {
    std::string r;
    putDouble(r, latitude * 100);
    putDouble(r, longitude * 100);
    putDouble(r, 99);
    putDouble(r, knots);
    r.append(56, '\x7f');
    return r;
}

// Record k of a GPS box: latitude 37 + k/1000, longitude 127 - k/1000, k knots.
std::string framRecord(int k) { return framRecordAt(37 + k / 1000.0, 127 - k / 1000.0, k); }

std::string box(const char* tag, uint32_t size, const std::string& records) {
    std::string b;
    putBigEndian32(b, size);
    return b + tag + records;
}

std::string gxyzBox(int records) {
    std::string r;
    for (int k = 0; k < records; ++k) r += gxyzRecord(k, -k, 1 + k);
    return box("gxyz", uint32_t(8 + 40 * records), r);
}

std::string framBox(int records) {
    std::string r;
    for (int k = 0; k < records; ++k) r += framRecord(k);
    return box("fram", uint32_t(8 + 88 * records), r);
}

TelemetryData parseTail(const std::string& bytes) {
    TelemetryData data;
    telemetry::parseMp4Tail(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0,
                            data);
    return data;
}

// Filler that holds no letter of either tag.
std::string filler(size_t n) { return std::string(n, '\x01'); }

}  // namespace

// A tag cut by the border of a 180-byte chunk, at every offset, is found and
// its box read as one inside a chunk.
TEST(Mp4Telemetry, TagsSplitAtEveryOffsetOfAChunkBorderAreFound) {
    for (size_t pad = 0; pad <= 2 * 180; ++pad) {
        const TelemetryData d = parseTail(filler(pad) + gxyzBox(2) + framBox(31));
        ASSERT_EQ(d.x.size(), 2u) << "padding " << pad;
        EXPECT_EQ(d.z[1], 2.0f) << "padding " << pad;
        ASSERT_EQ(d.gps.size(), 2u) << "padding " << pad;
        EXPECT_FLOAT_EQ(d.gps[1].latitude, 37.030f) << "padding " << pad;
    }
}

TEST(Mp4Telemetry, BoxRules) {
    std::string overlong = gxyzBox(3);
    overlong.replace(0, 4, std::string("\0\0\x0f\xa8", 4));  // 4008 bytes: 100 records
    std::string cutRecord = framBox(2);
    cutRecord.resize(cutRecord.size() - 1);
    // 662 records make the size field 00 00 67 78, "\0\0gx": the tag follows
    // the letters that begin it.
    const std::string sizeEndsInGx = gxyzBox(662);
    ASSERT_EQ(sizeEndsInGx.substr(2, 2), "gx");

    const struct {
        const char* name;
        std::string bytes;
        size_t gsensor;
        size_t gps;
    } cases[] = {
        {"no boxes", filler(5000), 0, 0},
        {"G-sensor and GPS boxes", gxyzBox(3) + framBox(1), 3, 1},
        {"29 GPS records make one sample", framBox(29), 0, 1},
        {"31 GPS records make two samples", framBox(31), 0, 2},
        {"61 GPS records make three samples", framBox(61), 0, 3},
        {"every GPS box is read", gxyzBox(1) + framBox(31) + filler(7) + framBox(1), 1, 3},
        {"an empty G-sensor box ends the G-sensor search", box("gxyz", 8, "") + gxyzBox(2), 0, 0},
        {"a G-sensor box after a GPS box is not read", framBox(1) + gxyzBox(2), 0, 1},
        {"a size past the end reads the whole records there", overlong, 3, 0},
        {"a record cut by the end is not read", cutRecord, 0, 1},
        {"a tag at the file's start has no size", "gxyz" + gxyzRecord(1, 2, 3) + framBox(1), 0, 1},
        {"a size field ending in the tag's first letters", sizeEndsInGx, 662, 0},
        {"a file ending inside a tag", filler(179) + "fra", 0, 0},
        {"a whole chunk ending inside a tag at the file's end", filler(177) + "gxy", 0, 0},
    };
    for (const auto& c : cases) {
        const TelemetryData d = parseTail(c.bytes);
        EXPECT_EQ(d.x.size(), c.gsensor) << c.name;
        EXPECT_EQ(d.y.size(), d.x.size()) << c.name;
        EXPECT_EQ(d.z.size(), d.x.size()) << c.name;
        EXPECT_EQ(d.gps.size(), c.gps) << c.name;
    }
    // Box sizes below the header's 8 bytes hold no record; the search goes on.
    for (uint32_t size = 0; size < 8; ++size) {
        const TelemetryData d = parseTail(box("gxyz", size, "") + framBox(1));
        EXPECT_TRUE(d.x.empty()) << "size " << size;
        EXPECT_EQ(d.gps.size(), 1u) << "size " << size;
    }
}

TEST(Mp4Telemetry, RecordValues) {
    const TelemetryData d = parseTail(box("gxyz", 48, gxyzRecord(0.5, -0.25, 1e300)) + framBox(31));
    ASSERT_EQ(d.x.size(), 1u);
    EXPECT_EQ(d.x[0], 0.5f);
    EXPECT_EQ(d.y[0], -0.25f);
    EXPECT_TRUE(std::isnan(d.z[0]));  // no reading: missing
    ASSERT_EQ(d.gps.size(), 2u);
    // The 31st record: value / 100 degrees, knots x 1.852.
    EXPECT_FLOAT_EQ(d.gps[1].latitude, 37.030f);
    EXPECT_FLOAT_EQ(d.gps[1].longitude, 126.970f);
    EXPECT_FLOAT_EQ(d.gps[1].speedKmh, 30 * 1.852f);
}

namespace {

TelemetryData parseKorvText(const std::string& text, int* malformed = nullptr) {
    TelemetryData data;
    int bad = 0;
    const size_t used = telemetry::parseKorv(text.data(), text.size(), true, data, [&] { ++bad; });
    EXPECT_EQ(used, text.size());
    if (malformed) *malformed = bad;
    return data;
}

}  // namespace

TEST(KorvTelemetry, LineRules) {
    const std::string longLine = "1,0,0.5,-0.25,1.0" + std::string(200, ' ') + "\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<float> xyz;  // the G-sensor record, if one is read
        std::vector<float> gps;  // the GPS record, if one is read
        int malformed;
    } cases[] = {
        {"G-sensor line", "1,0,0.5,-0.25,1.0\n", {0.5f, -0.25f, 1.0f}, {}, 0},
        {"GPS line", "2,0,37.5,127.0,60\n", {}, {37.5f, 127.0f, 60.0f}, 0},
        {"CR LF end", "2,7,37.5,127.0,60\r\n", {}, {37.5f, 127.0f, 60.0f}, 0},
        {"no line end", "1,0,0.5,-0.25,1.0", {0.5f, -0.25f, 1.0f}, {}, 0},
        {"white space and plus signs",
         " 1 ,x, +0.5 ,\t-0.25\t, 1e0 \n",
         {0.5f, -0.25f, 1.0f},
         {},
         0},
        {"fields that are no numbers read 0", "1,0,abc,,0x10\n", {0, 0, 0}, {}, 0},
        {"another record type", "3,0,1,2,3\n", {}, {}, 0},
        {"a type that is no integer", "1.0,0,1,2,3\n", {}, {}, 0},
        {"three fields", "1,0,0.5\n", {}, {}, 1},
        {"six fields", "1,0,0.5,1,2,\n", {}, {}, 1},
        {"empty line", "\n", {}, {}, 1},
        // 179 bytes make a line; the rest of a longer one is a line of its own.
        {"long line", longLine, {0.5f, -0.25f, 1.0f}, {}, 1},
        {"line continued", std::string(179, 'x') + "2,0,1,2,3\n", {}, {1, 2, 3}, 1},
        {"binary garbage", std::string("\0\xff,\x80\n\0,,,,\n", 10), {}, {}, 1},
    };
    for (const auto& c : cases) {
        int malformed = 0;
        const TelemetryData d = parseKorvText(c.text, &malformed);
        EXPECT_EQ(malformed, c.malformed) << c.name;
        if (c.xyz.empty()) {
            EXPECT_TRUE(d.x.empty() && d.y.empty() && d.z.empty()) << c.name;
        } else {
            ASSERT_EQ(d.x.size(), 1u) << c.name;
            EXPECT_EQ((std::vector<float>{d.x[0], d.y[0], d.z[0]}), c.xyz) << c.name;
        }
        if (c.gps.empty()) {
            EXPECT_TRUE(d.gps.empty()) << c.name;
        } else {
            ASSERT_EQ(d.gps.size(), 1u) << c.name;
            EXPECT_EQ(
                (std::vector<float>{d.gps[0].latitude, d.gps[0].longitude, d.gps[0].speedKmh}),
                c.gps)
                << c.name;
        }
    }
}

// A stored value that cannot be a reading is kept as missing (NaN) in its
// place: a G-sensor value on its own, a position's two values together, a
// speed on its own. The same rules hold for both formats.
TEST(Telemetry, ValuesThatCannotBeReadingsAreMissing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* korv;            // fields 2 to 4 of a ".korv" line
        std::vector<double> stored;  // the same as an MP4 stores them (km/h as knots)
        std::vector<float> values;   // as read; NaN: missing
    } gsensor[] =
        {
            {"400,-400,0.5", {400, -400, 0.5}, {400, -400, 0.5f}},
            {"400.5,-1e6,1e30", {400.5, -1e6, 1e30}, {nan, nan, nan}},
            {"nan,inf,-inf", {NAN, INFINITY, -INFINITY}, {nan, nan, nan}},
        },
      gps[] = {
          {"90,-180,0", {90, -180, 0}, {90, -180, 0}},
          {"-90,180,926", {-90, 180, 926}, {-90, 180, 926}},
          {"37.5,1e16,500", {37.5, 1e16, 500}, {nan, nan, 500}},
          {"90.001,127,500", {90.001, 127, 500}, {nan, nan, 500}},
          {"1e30,1e30,500", {1e30, 1e30, 500}, {nan, nan, 500}},
          {"nan,127,500", {NAN, 127, 500}, {nan, nan, 500}},
          {"37.5,127,-1", {37.5, 127, -1}, {37.5f, 127, nan}},
          {"37.5,127,1000", {37.5, 127, 1000}, {37.5f, 127, nan}},
          {"37.5,127,inf", {37.5, 127, INFINITY}, {37.5f, 127, nan}},
      };
    const auto same = [](const std::vector<float>& got, const std::vector<float>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (!(got[i] == want[i] || (std::isnan(got[i]) && std::isnan(want[i])))) return false;
        return true;
    };
    for (const auto& c : gsensor) {
        SCOPED_TRACE(c.korv);
        const TelemetryData k = parseKorvText(std::string("1,0,") + c.korv + "\n");
        const TelemetryData m =
            parseTail(box("gxyz", 48, gxyzRecord(c.stored[0], c.stored[1], c.stored[2])));
        for (const TelemetryData* d : {&k, &m}) {
            ASSERT_EQ(d->x.size(), 1u);
            EXPECT_TRUE(same({d->x[0], d->y[0], d->z[0]}, c.values));
        }
    }
    for (const auto& c : gps) {
        SCOPED_TRACE(c.korv);
        const TelemetryData k = parseKorvText(std::string("2,0,") + c.korv + "\n");
        const TelemetryData m =
            parseTail(box("fram", 96, framRecordAt(c.stored[0], c.stored[1], c.stored[2] / 1.852)));
        for (const TelemetryData* d : {&k, &m}) {
            ASSERT_EQ(d->gps.size(), 1u);
            const GpsSample& g = d->gps[0];
            EXPECT_TRUE(same({g.latitude, g.longitude}, {c.values[0], c.values[1]}));
            if (std::isnan(c.values[2]))
                EXPECT_TRUE(std::isnan(g.speedKmh));
            else
                EXPECT_NEAR(g.speedKmh, c.values[2], 1e-3);
        }
    }
}

// A source is read up to a day's worth of records (30 G-sensor records and
// one GPS sample a second), however long it is; the reader says so in a trace.
TEST(Telemetry, ADaysWorthIsRead) {
    const size_t gsensor = telemetry::maxGSensorRecords;
    const size_t gps = telemetry::maxGpsSamples;
    std::string text;
    text.reserve((gsensor + gps + 20) * 10);
    for (size_t i = 0; i < gsensor + 10; ++i) text += "1,0,1,2,3\n";
    for (size_t i = 0; i < gps + 10; ++i) text += "2,0,4,5,6\n";
    const TelemetryData k = parseKorvText(text);
    EXPECT_EQ(k.x.size(), gsensor);
    EXPECT_EQ(k.z.size(), gsensor);
    EXPECT_EQ(k.gps.size(), gps);
    EXPECT_TRUE(k.capped);
    EXPECT_FALSE(parseKorvText("1,0,1,2,3\n2,0,4,5,6\n").capped);

    QTemporaryDir dir;
    const QString path = dir.path() + "/day.korv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text.data(), qint64(text.size())), qint64(text.size()));
    file.close();
    static QStringList traces;
    traces.clear();
    QLoggingCategory::setFilterRules("velmor.telemetry.debug=true");
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { traces << text; });
    const TelemetryData read = parsingThread::readSource(path);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules("velmor.telemetry.debug=false");
    EXPECT_EQ(read.x.size(), gsensor);
    EXPECT_EQ(read.gps.size(), gps);
    ASSERT_EQ(traces.size(), 1);
    EXPECT_TRUE(traces[0].startsWith("telemetry cut: " + path)) << traces[0].toStdString();
}

// A file read block by block gives what it gives read at once, wherever the
// blocks end.
TEST(KorvTelemetry, BlocksGiveWhatTheWholeFileGives) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "1," + std::to_string(i) + ",0.0" + std::to_string(i) + ",-1,1\r\n";
        if (i % 7 == 0)
            text += "2,0,37.5,127." + std::to_string(i) + ",6" + std::string(i * 5, ' ') + "\n";
    }
    const TelemetryData whole = parseKorvText(text);
    ASSERT_EQ(whole.x.size(), 40u);
    for (size_t block : {1u, 2u, 17u, 178u, 179u, 180u, 1000u}) {
        TelemetryData d;
        std::string held;
        for (size_t at = 0; at <= text.size(); at += block) {
            held += text.substr(at, block);
            const bool end = at + block > text.size();
            held.erase(0, telemetry::parseKorv(held.data(), held.size(), end, d));
        }
        EXPECT_TRUE(held.empty()) << "block " << block;
        EXPECT_EQ(d.x, whole.x) << "block " << block;
        EXPECT_EQ(d.z, whole.z) << "block " << block;
        ASSERT_EQ(d.gps.size(), whole.gps.size()) << "block " << block;
        EXPECT_EQ(d.gps.back().longitude, whole.gps.back().longitude) << "block " << block;
    }
}

// ---------------------------------------------------------------------------
// Files

namespace {

class TelemetryFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dir = new QTemporaryDir; }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    static QString path(const QString& name) { return dir->path() + "/" + name; }

    static QString write(const QString& name, const std::string& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
        return f.fileName();
    }

    static QTemporaryDir* dir;
};

QTemporaryDir* TelemetryFiles::dir = nullptr;

}  // namespace

TEST_F(TelemetryFiles, SourceKindFollowsThePath) {
    const std::string boxes = gxyzBox(2) + framBox(1);
    const std::string lines = "1,0,1,2,3\n2,0,37.5,127,60\n";
    const struct {
        const char* name;
        std::string bytes;
        size_t gsensor;
    } cases[] =
        {
            {"a.mp4", boxes, 2},      {"b.MP4", boxes, 2},  {"c.Mp4", boxes, 2},
            {"d.korv", lines, 1},     {"e.korv", boxes, 0}, {"f.mp4", lines, 0},
            {"g.mp4.korv", boxes, 2},  // the path contains ".mp4"
        };
    for (const auto& c : cases) {
        const TelemetryData d = parsingThread::readSource(write(c.name, c.bytes));
        EXPECT_EQ(d.x.size(), c.gsensor) << c.name;
    }
    EXPECT_TRUE(parsingThread::readSource(path("missing.korv")).x.empty());
    EXPECT_TRUE(parsingThread::readSource(dir->path()).x.empty());
}

// Only the last 1,267,200 bytes are searched; a box whose tag opens that
// window still finds its size field just before it.
TEST_F(TelemetryFiles, OnlyTheTailOfAnMp4IsSearched) {
    const std::string gps = framBox(2);
    // The GPS box's tag starts exactly where the last 1,267,200 bytes begin;
    // a G-sensor box lies a megabyte before.
    const std::string bytes = gxyzBox(5) + filler(1000000) + gps +
                              filler(size_t(telemetry::mp4TailBytes) + 4 - gps.size());
    const size_t start = size_t(telemetry::mp4TailStart(qint64(bytes.size())));
    ASSERT_EQ(bytes.compare(start, 4, "fram"), 0);
    const TelemetryData d = parsingThread::readSource(write("tail.mp4", bytes));
    EXPECT_TRUE(d.x.empty());
    EXPECT_EQ(d.gps.size(), 1u);
}

// What the fixture writer and the demo card write, the reader reads: an MP4
// recording that still plays with its boxes appended, and an hour of
// ".korv" lines.
TEST_F(TelemetryFiles, CameraFilesRoundTrip) {
    const fixture::TelemetryTrack track = fixture::demoDrive(3600, 1800);
    ASSERT_EQ(track.size(), 108000u);

    const QString korv = path("hour.korv");
    ASSERT_TRUE(fixture::writeKorv(korv.toStdString(), track, true));
    const TelemetryData k = parsingThread::readSource(korv);
    ASSERT_EQ(k.x.size(), 108000u);
    ASSERT_EQ(k.gps.size(), 3600u);
    EXPECT_NEAR(k.gps[1800].latitude, track[54000].latitude, 1e-5);
    EXPECT_NEAR(k.gps[1800].speedKmh, track[54000].speedKmh, 0.01);
    EXPECT_NEAR(k.x[54000], track[54000].x, 1e-4);

    fixture::RecordingOptions o;
    o.path = path("clip.mp4").toStdString();
    o.width = 64;
    o.height = 48;
    o.frames = 60;
    ASSERT_TRUE(fixture::writeRecording(o));
    const fixture::TelemetryTrack clip = fixture::trackSlice(track, 1799, 2);
    ASSERT_TRUE(fixture::appendMp4Telemetry(o.path, clip));
    fixture::RecordingInfo info;
    ASSERT_TRUE(fixture::probeRecording(o.path, info));
    EXPECT_EQ(info.nbFrames, 60);
    const TelemetryData m = parsingThread::readSource(path("clip.mp4"));
    ASSERT_EQ(m.x.size(), 60u);
    ASSERT_EQ(m.gps.size(), 2u);
    EXPECT_NEAR(m.gps[1].latitude, clip[30].latitude, 1e-5);
    EXPECT_NEAR(m.gps[1].longitude, clip[30].longitude, 1e-5);
    EXPECT_NEAR(m.gps[1].speedKmh, clip[30].speedKmh, 1e-3);
    EXPECT_NEAR(m.z[45], clip[45].z, 1e-6);
}

// ---------------------------------------------------------------------------
// The reader thread

namespace {

// Stands in for the main window, whose selectFile signal drives the reader.
class Window : public QObject {
    Q_OBJECT
signals:
    void selectFile(QString path);
};

// What the lists held when each completion signal was emitted, in order.
struct Completion {
    char signal;  // 'P' GPS, 'G' G-sensor
    int gps;
    int gsensor;
};

class ReaderThread : public TelemetryFiles {
protected:
    void SetUp() override {
        reader = new parsingThread(&window);
        // Direct connections: the lists are looked at in the reader's thread
        // right when it reports.
        QObject::connect(
            reader, &parsingThread::parsingGPSDatacomplete, reader, [this] { record('P'); },
            Qt::DirectConnection);
        QObject::connect(
            reader, &parsingThread::parsingGSENSDatacomplete, reader, [this] { record('G'); },
            Qt::DirectConnection);
    }
    void TearDown() override { delete reader; }

    void record(char signal) {
        const Completion c{signal, reader->gpsSamples().size(), reader->gsensorZ().size()};
        QMutexLocker lock(&logMutex);
        log.push_back(c);
    }

    // Waits until the reader has answered `count` requests in all.
    bool waitCompletions(size_t count) {
        return QTest::qWaitFor([&] { return completions() >= count && !reader->isRunning(); },
                               20000);
    }
    size_t completions() {
        QMutexLocker lock(&logMutex);
        size_t n = 0;
        for (const Completion& c : log) n += c.signal == 'G';
        return n;
    }

    static QString bigKorv() {
        static QString file;
        if (file.isEmpty()) {
            file = path("big.korv");
            fixture::writeKorv(file.toStdString(), fixture::demoDrive(1200, 600));
        }
        return file;
    }

    Window window;
    parsingThread* reader = nullptr;
    QMutex logMutex;
    std::vector<Completion> log;
};

}  // namespace

TEST_F(ReaderThread, ReadsAndReportsGpsFirst) {
    emit window.selectFile(write("one.mp4", gxyzBox(40) + framBox(31)));
    ASSERT_TRUE(waitCompletions(1));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].signal, 'P');
    EXPECT_EQ(log[1].signal, 'G');
    EXPECT_EQ(log[0].gps, 2);
    EXPECT_EQ(log[1].gsensor, 40);
    EXPECT_EQ(reader->gsensorY().size(), 40);

    // No source: emptied and reported at once, without the thread.
    log.clear();
    emit window.selectFile(QString());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].signal, 'P');
    EXPECT_EQ(log[1].signal, 'G');
    EXPECT_EQ(log[0].gps + log[0].gsensor + log[1].gps + log[1].gsensor, 0);
    EXPECT_FALSE(reader->isRunning());

    // An unreadable source reports too.
    log.clear();
    emit window.selectFile(path("missing.korv"));
    ASSERT_TRUE(waitCompletions(1));
    EXPECT_TRUE(reader->gpsSamples().isEmpty());
}

// A new recording chosen while the last one's source is still being read:
// the panels end with the new recording's data, and the old data never show.
TEST_F(ReaderThread, TheNewestRequestDecidesWhatTheListsEndWith) {
    const QString big = bigKorv();
    const QString small = write("small.mp4", gxyzBox(90) + framBox(61));

    emit window.selectFile(big);
    emit window.selectFile(small);
    ASSERT_TRUE(waitCompletions(2));
    EXPECT_EQ(reader->gsensorX().size(), 90);
    EXPECT_EQ(reader->gpsSamples().size(), 3);
    ASSERT_GE(log.size(), 4u);
    for (const Completion& c : log) EXPECT_NE(c.gsensor, 36000) << "the old recording's data";
    EXPECT_EQ(log.back().gsensor, 90);
    EXPECT_EQ(log[log.size() - 2].gps, 3);

    // No telemetry for the next recording, chosen while a read runs: the
    // lists end empty, after the read.
    log.clear();
    emit window.selectFile(big);
    emit window.selectFile(QString());
    ASSERT_TRUE(waitCompletions(2));
    EXPECT_TRUE(reader->gsensorX().isEmpty());
    EXPECT_TRUE(reader->gpsSamples().isEmpty());
    for (const Completion& c : log) EXPECT_EQ(c.gsensor + c.gps, 0);
}

TEST_F(ReaderThread, EndsWhileReading) {
    emit window.selectFile(bigKorv());
    delete reader;  // waits for the read, which stops early
    reader = nullptr;
    // The read is answered once, whole or cut short, and both answers see
    // the same lists.
    QMutexLocker lock(&logMutex);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].signal, 'P');
    EXPECT_EQ(log[1].signal, 'G');
    EXPECT_EQ(log[0].gps, log[1].gps);
    EXPECT_EQ(log[0].gsensor, log[1].gsensor);
}

#include "TelemetryReaderTest.moc"
