#include "platform/qt/pictures/QtPictureLoader.h"

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictureworker/PictureLimits.h"
#include "platform/qt/widgets/QtPlatform.h"

// Tests the picture loader on sample files it writes into a fresh temporary directory: raster
// files saved by Qt or built byte by byte, and metafiles built byte by byte. Every readable
// sample is one flat colour (or one filled rectangle) so that a decoded pixel proves the file
// was really drawn, with its channels in the right order.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace horvane {
namespace {

using pictureLimits::kMaxLoadTime;

const QColor kInk(200, 40, 90);
constexpr quint32 kInkColorRef = 0x005A28C8; // kInk as a Windows COLORREF (0x00BBGGRR)

// Appends little-endian fields, the byte order of every format built here.
class Bytes {
public:
    Bytes& u8(int value) {
        m_data.append(char(value & 0xFF));
        return *this;
    }
    Bytes& u16(int value) { return u8(value).u8(value >> 8); }
    Bytes& u32(quint32 value) { return u16(int(value & 0xFFFF)).u16(int(value >> 16)); }
    Bytes& raw(const QByteArray& value) {
        m_data.append(value);
        return *this;
    }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

QByteArray saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QImage filled(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(kInk);
    return image;
}

// A 2 x 1 GIF89a whose two pixels are palette entry 0: LZW codes clear, 0, 0, end at three bits.
QByteArray gifBytes() {
    return Bytes()
        .raw("GIF89a")
        .u16(2)
        .u16(1)
        .u8(0x80) // a global colour table of two entries
        .u8(0)
        .u8(0)
        .u8(kInk.red())
        .u8(kInk.green())
        .u8(kInk.blue())
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0x2C) // image descriptor
        .u16(0)
        .u16(0)
        .u16(2)
        .u16(1)
        .u8(0)
        .u8(2) // LZW minimum code size
        .u8(2)
        .u8(0x04)
        .u8(0x0A)
        .u8(0)
        .u8(0x3B)
        .data();
}

// An icon file turned into a cursor: type 2, and the hotspot where the icon keeps its planes
// and bit count.
QByteArray cursorBytes(QByteArray icon) {
    icon[2] = 2;
    icon[10] = 3;
    icon[11] = 0;
    icon[12] = 4;
    icon[13] = 0;
    return icon;
}

// A placeable Windows metafile of width x height units at 960 units per inch whose window
// starts at left, top, holding records and an end record.
QByteArray placeableWmf(int left, int top, int width, int height, const QByteArray& records) {
    const QByteArray body = Bytes().raw(records).u32(3).u16(0x0000).data(); // EOF
    const int headerWords = 9;
    quint32 largestRecord = 0;
    for (qsizetype at = 0; at < body.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(body.constData()) + at;
        const quint32 words = p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
        largestRecord = std::max(largestRecord, words);
        at += qsizetype(words) * 2;
    }

    Bytes placeable;
    placeable.u32(0x9AC6CDD7).u16(0).u16(left).u16(top).u16(left + width).u16(top + height);
    placeable.u16(960).u32(0);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(placeable.data().constData());
        checksum ^= quint16(p[2 * i] | (p[2 * i + 1] << 8));
    }
    placeable.u16(checksum);

    return Bytes()
        .raw(placeable.data())
        .u16(1)
        .u16(headerWords)
        .u16(0x0300)
        .u32(quint32(headerWords + body.size() / 2))
        .u16(1) // objects
        .u32(largestRecord)
        .u16(0)
        .raw(body)
        .data();
}

// 200 x 100 pixels (2000 x 1000 units) with a kInk rectangle 20 pixels inside the frame and the
// rest left undrawn.
QByteArray wmfBytes(int left = 0, int top = 0) {
    Bytes records;
    records.u32(5).u16(0x020B).u16(top).u16(left);              // SETWINDOWORG y, x
    records.u32(5).u16(0x020C).u16(1000).u16(2000);             // SETWINDOWEXT y, x
    records.u32(7).u16(0x02FC).u16(0).u32(kInkColorRef).u16(0); // CREATEBRUSHINDIRECT solid
    records.u32(4).u16(0x012D).u16(0);                          // SELECTOBJECT 0
    records.u32(7).u16(0x041B).u16(top + 800).u16(left + 1800).u16(top + 200).u16(left + 200);
    return placeableWmf(left, top, 2000, 1000, records.data());
}

// Bold text in a font 0x5200 units wide: libwmf 0.2.12 dereferences a null pointer drawing
// it, which must cost no more than the picture.
QByteArray wmfCrashingLibwmf() {
    QByteArray face("Arial");
    face.resize(32, '\0');
    Bytes records;
    records.u32(3 + 9 + 16).u16(0x02FB); // CREATEFONTINDIRECT
    records.u16(-300).u16(0x5200).u16(0).u16(0).u16(700).u32(0).u32(0).raw(face);
    records.u32(4).u16(0x012D).u16(0); // SELECTOBJECT 0
    records.u32(3 + 1 + 4 + 2).u16(0x0521).u16(7).raw("Hi 50%s").u8(0).u16(500).u16(100); // TEXTOUT
    return placeableWmf(0, 0, 2000, 1000, records.data());
}

// An enhanced metafile of 192 x 96 pixels (a frame of 5080 x 2540 HiMetric) that draws a kInk
// rectangle 16 pixels inside its bounds and leaves the rest undrawn.
QByteArray emfBytes() {
    Bytes records;
    records.u32(39).u32(24).u32(1).u32(0).u32(kInkColorRef).u32(0); // CREATEBRUSHINDIRECT
    records.u32(37).u32(12).u32(1);                                 // SELECTOBJECT
    records.u32(43).u32(24).u32(16).u32(16).u32(176).u32(80);       // RECTANGLE
    records.u32(14).u32(20).u32(0).u32(16).u32(20);                 // EOF
    const int headerBytes = 88;
    const quint32 total = quint32(headerBytes + records.data().size());

    return Bytes()
        .u32(1)
        .u32(headerBytes)
        .u32(0)
        .u32(0)
        .u32(191)
        .u32(95) // bounds, inclusive, in reference-device pixels
        .u32(0)
        .u32(0)
        .u32(5080)
        .u32(2540) // frame, in HiMetric
        .u32(0x464D4520)
        .u32(0x10000)
        .u32(total)
        .u32(5) // records
        .u16(2) // handles
        .u16(0)
        .u32(0)
        .u32(0)
        .u32(0) // no description, no palette
        .u32(1920)
        .u32(1080) // reference device in pixels...
        .u32(508)
        .u32(286) // ...and in millimetres: 96 dots per inch
        .raw(records.data())
        .data();
}

// A BMP header that claims 60000 x 60000 pixels at 24 bits, with no pixels behind it.
QByteArray enormousBmpBytes() {
    return Bytes()
        .raw("BM")
        .u32(54)
        .u32(0)
        .u32(54)
        .u32(40)
        .u32(60000)
        .u32(60000)
        .u16(1)
        .u16(24)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .data();
}

// An enhanced metafile of side x side pixels that fills its whole frame `fills` times: a few
// bytes a record, a full-frame fill each to draw.
QByteArray emfFillingBytes(int side, int fills) {
    Bytes records;
    records.u32(39).u32(24).u32(1).u32(0).u32(kInkColorRef).u32(0); // CREATEBRUSHINDIRECT
    records.u32(37).u32(12).u32(1);                                 // SELECTOBJECT
    for (int i = 0; i < fills; ++i) {
        records.u32(43).u32(24).u32(0).u32(0).u32(side).u32(side); // RECTANGLE
    }
    records.u32(14).u32(20).u32(0).u32(16).u32(20); // EOF
    const int headerBytes = 88;
    const int hiMetric = int(std::lround(side * 2540.0 / 96));
    return Bytes()
        .u32(1)
        .u32(headerBytes)
        .u32(0)
        .u32(0)
        .u32(side - 1)
        .u32(side - 1)
        .u32(0)
        .u32(0)
        .u32(hiMetric)
        .u32(hiMetric)
        .u32(0x464D4520)
        .u32(0x10000)
        .u32(quint32(headerBytes + records.data().size()))
        .u32(quint32(fills + 4))
        .u16(2)
        .u16(0)
        .u32(0)
        .u32(0)
        .u32(0)
        .u32(1920)
        .u32(1080)
        .u32(508)
        .u32(286)
        .raw(records.data())
        .data();
}

// The same for a placeable Windows metafile (ten units a pixel).
QByteArray wmfFillingBytes(int side, int fills) {
    const int units = side * 10;
    Bytes records;
    records.u32(5).u16(0x020B).u16(0).u16(0);                   // SETWINDOWORG
    records.u32(5).u16(0x020C).u16(units).u16(units);           // SETWINDOWEXT
    records.u32(7).u16(0x02FC).u16(0).u32(kInkColorRef).u16(0); // CREATEBRUSHINDIRECT
    records.u32(4).u16(0x012D).u16(0);                          // SELECTOBJECT 0
    for (int i = 0; i < fills; ++i) {
        records.u32(7).u16(0x041B).u16(units).u16(units).u16(0).u16(0); // RECTANGLE
    }
    return placeableWmf(0, 0, units, units, records.data());
}

// A progressive JPEG of a flat grey square of side pixels, as Qt writes one.
QByteArray progressiveGreyJpegBytes(int side) {
    QImage flat(side, side, QImage::Format_Grayscale8);
    flat.fill(128);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(flat));
    return bytes;
}

// A progressive JPEG whose last scan, a refinement of every AC coefficient, comes `scans` times.
// Each copy costs a pass over every block of the picture; libjpeg only warns of the repeats.
QByteArray manyScanJpegBytes(int side, int scans) {
    QByteArray bytes = progressiveGreyJpegBytes(side);
    // The last scan with the Huffman table before it runs from that table's marker to the end
    // of image; markers inside scan data are always followed by 0x00 or a restart number.
    const qsizetype end = bytes.size() - 2;
    qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA", end);
    const qsizetype table = bytes.lastIndexOf("\xFF\xC4", lastScan);
    if (table >= 0) {
        lastScan = table;
    }
    EXPECT_GT(lastScan, 0);
    const QByteArray scan = bytes.mid(lastScan, end - lastScan);
    return bytes.left(end) + scan.repeated(scans) + bytes.mid(end);
}

// A progressive JPEG of a few kilobytes whose frame claims side x side pixels: its scans stop
// long before the frame is filled, and the decoder fills the rest with grey at the full size.
QByteArray claimedSizeJpegBytes(int side) {
    QByteArray bytes = progressiveGreyJpegBytes(64);
    const qsizetype frame = bytes.indexOf("\xFF\xC2");
    EXPECT_GT(frame, 0);
    bytes[frame + 5] = char(side >> 8);
    bytes[frame + 6] = char(side);
    bytes[frame + 7] = char(side >> 8);
    bytes[frame + 8] = char(side);
    return bytes;
}

// The worker processes of this program now.
int workersRunning(const QString& name) {
    int running = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!children.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& child : children.readAll().split(' ')) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child.trimmed())));
            if (!child.trimmed().isEmpty() && comm.open(QIODevice::ReadOnly) &&
                comm.readAll().trimmed() == name.left(15).toLatin1()) {
                ++running;
            }
        }
    }
    return running;
}

quint32 crc32Of(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// A small, sound file of each raster format whose header then claims side x side pixels.
std::vector<std::pair<QString, QByteArray>> enormousHeaders(int side) {
    const auto putBig16 = [](QByteArray& b, qsizetype at, int v) {
        b[at] = char(v >> 8);
        b[at + 1] = char(v);
    };
    const auto putBig32 = [&](QByteArray& b, qsizetype at, quint32 v) {
        putBig16(b, at, int(v >> 16));
        putBig16(b, at + 2, int(v & 0xFFFF));
    };
    const auto putLittle = [](QByteArray& b, qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = char(v >> (8 * i));
        }
    };

    QByteArray bmp = saved(filled(4, 4), "BMP");
    putLittle(bmp, 18, quint32(side));
    putLittle(bmp, 22, quint32(side));
    // Rows of a 24-bit bitmap this wide would need gigabytes; give the reader nothing to miss.
    bmp.resize(bmp.size() + 4096, '\0');

    QByteArray gif = gifBytes();
    putLittle(gif, 6, quint32(side) | (quint32(side) << 16));  // logical screen
    putLittle(gif, 24, quint32(side) | (quint32(side) << 16)); // and the frame

    QByteArray jpeg = saved(filled(8, 8), "JPG");
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    putBig16(jpeg, frame + 5, side);
    putBig16(jpeg, frame + 7, side);

    QByteArray png = saved(filled(8, 8), "PNG");
    putBig32(png, 16, quint32(side));
    putBig32(png, 20, quint32(side));
    putBig32(png, 29, crc32Of(png.mid(12, 17)));

    // An icon's directory holds sizes up to 256; its bitmap's own header (height twice over,
    // for the mask) decides.
    QByteArray ico = saved(filled(16, 16), "ICO");
    const qsizetype image = qsizetype(quint8(ico[18])) | (qsizetype(quint8(ico[19])) << 8);
    putLittle(ico, image + 4, quint32(side));
    putLittle(ico, image + 8, quint32(side) * 2);

    return {{"enormous.bmp", bmp}, {"enormous.gif", gif}, {"enormous.jpg", jpeg},
            {"enormous.png", png}, {"enormous.ico", ico}, {"enormous.cur", cursorBytes(ico)}};
}

class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path.toStdString();
    }

    // Loads one picture and waits for it, as the user-interface thread never does. An empty
    // `largest` asks for the picture at its own size.
    std::shared_ptr<const Picture> load(const std::string& path, Size largest = {}) {
        std::shared_ptr<const Picture> result;
        bool arrived = false;
        QEventLoop wait;
        const std::unique_ptr<PictureLoad> loading =
            m_loader.loadPicture(path, largest, [&](std::shared_ptr<const Picture> picture) {
                result = std::move(picture);
                arrived = true;
                wait.quit();
            });
        QTimer::singleShot(2 * kMaxLoadTime, &wait, &QEventLoop::quit);
        wait.exec();
        EXPECT_TRUE(arrived) << path;
        return result;
    }

    QTemporaryDir m_dir;
    QtPictureLoader m_loader;
};

TEST_F(PictureLoaderTest, ReadsEveryFormatAtItsOwnSizeAndColour) {
    const QByteArray bmp = saved(filled(640, 480), "BMP");
    const QByteArray ico = saved(filled(32, 32), "ICO");
    struct Case {
        QString name;
        QByteArray bytes;
        int width;
        int height;
        int tolerance;    // per channel: JPEG is lossy
        bool clearCorner; // a metafile leaves what it does not draw transparent
    };
    const std::vector<Case> cases = {
        {"picture.bmp", bmp, 640, 480, 0, false},
        {"picture.dib", bmp, 640, 480, 0, false},
        {"picture.gif", gifBytes(), 2, 1, 0, false},
        {"picture.jpg", saved(filled(64, 48), "JPG"), 64, 48, 8, false},
        {"picture.png", saved(filled(64, 48), "PNG"), 64, 48, 0, false},
        {"picture.ico", ico, 32, 32, 0, false},
        {"picture.cur", cursorBytes(ico), 32, 32, 0, false},
        {"picture.wmf", wmfBytes(), 200, 100, 0, true},
        {"shifted.wmf", wmfBytes(-500, 300), 200, 100, 0, true},
        {"picture.emf", emfBytes(), 192, 96, 0, true},
        // The content decides, not the name.
        {"bitmap.gif", bmp, 640, 480, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::string path = write(c.name, c.bytes);
        const std::shared_ptr<const Picture> picture = load(path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->path, path);
        EXPECT_EQ(std::lround(picture->widthHiMetric * 96 / 2540), c.width);
        EXPECT_EQ(std::lround(picture->heightHiMetric * 96 / 2540), c.height);
        const QImage* image = QtPictureLoader::imageOf(*picture);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->size(), QSize(c.width, c.height));
        const QColor centre = image->pixelColor(c.width / 2, c.height / 2);
        EXPECT_NEAR(centre.red(), kInk.red(), c.tolerance);
        EXPECT_NEAR(centre.green(), kInk.green(), c.tolerance);
        EXPECT_NEAR(centre.blue(), kInk.blue(), c.tolerance);
        EXPECT_EQ(centre.alpha(), 255);
        EXPECT_EQ(qAlpha(image->pixel(0, 0)), c.clearCorner ? 0 : 255);
    }
}

// Whole hundredths of a millimetre, halves away from zero: 4607 pixels are 121893.54, 36 are
// exactly 952.5.
TEST_F(PictureLoaderTest, ReportsWholeHiMetricRoundedHalfAwayFromZero) {
    const std::shared_ptr<const Picture> picture =
        load(write("wide.bmp", saved(filled(4607, 36), "BMP")));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->widthHiMetric, 121894);
    EXPECT_EQ(picture->heightHiMetric, 953);
}

TEST_F(PictureLoaderTest, RefusesWhatIsNoReadablePicture) {
    const QByteArray bmp = saved(filled(640, 480), "BMP");
    const QByteArray wmf = wmfBytes();
    const QByteArray emf = emfBytes();
    QByteArray wmfRunaway = wmf;
    wmfRunaway[22 + 18] = char(0xFF); // the first record claims more words than the file has
    QByteArray emfRunaway = emf;
    emfRunaway[88 + 4] = char(0xF0); // the first record claims more bytes than the file has
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) {
        garbage.append(char((i * 7919 + 13) & 0xFF));
    }
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.bmp"));

    struct Case {
        std::string label;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"empty path", ""},
        {"missing file", m_dir.filePath("missing.bmp").toStdString()},
        {"directory", m_dir.filePath("folder.bmp").toStdString()},
        {"empty file", write("empty.bmp", {})},
        {"text named .bmp", write("text.bmp", "This is not a picture.\n")},
        {"truncated BMP", write("truncated.bmp", bmp.left(bmp.size() / 2))},
        {"enormous BMP", write("enormous.bmp", enormousBmpBytes())},
        {"garbage named .wmf", write("garbage.wmf", garbage)},
        {"garbage named .emf", write("garbage.emf", garbage)},
        {"WMF whose record runs off the end", write("runaway.wmf", wmfRunaway)},
        {"WMF without its end record", write("open.wmf", wmf.left(wmf.size() - 6))},
        {"WMF header only", write("header.wmf", wmf.left(22 + 18))},
        {"WMF without its placeable header", write("bare.wmf", wmf.mid(22))},
        {"WMF that crashes libwmf", write("crash.wmf", wmfCrashingLibwmf())},
        {"EMF whose record runs off the end", write("runaway.emf", emfRunaway)},
        {"EMF cut before its end record", write("open.emf", emf.left(emf.size() - 20))},
        {"EMF header only", write("header.emf", emf.left(88))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(load(c.path), nullptr);
    }
}

// Files made to exhaust a decoder, and files that are no files, all loading at once: each worker
// run ends as no picture within the time cap, no worker grows past the memory cap, and the clock's
// timer keeps ticking on time throughout. The loads queue for the workers, so the three that reach
// the time cap take two rounds of it.
TEST_F(PictureLoaderTest, HostileFilesEndWithinTheCapsWhileTheClockTicks) {
    const QString fifo = m_dir.filePath("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.bmp"));
    std::vector<std::string> paths = {
        write("fills.emf", emfFillingBytes(4000, 10000)),
        write("fills.wmf", wmfFillingBytes(3000, 5000)),
        write("scans.jpg", manyScanJpegBytes(4096, 20000)),
        "/proc/self/pagemap",
        fifo.toStdString(),
        m_dir.filePath("folder.bmp").toStdString(),
    };
    for (const auto& [name, bytes] : enormousHeaders(60000)) {
        paths.push_back(write(name, bytes));
    }

    QtTcpClient socket;
    QtPlatform platform(m_loader, socket);
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastTick = Clock::now();
    Clock::duration longestGap{};
    platform.startClockTimer([&] {
        longestGap = std::max(longestGap, Clock::now() - lastTick);
        lastTick = Clock::now();
    });
    std::map<std::string, PictureProcess::Result> runs;
    m_loader.onRunEnded = [&](const std::string& path, const PictureProcess::Result& run) {
        runs[path] = run;
    };
    std::map<std::string, std::shared_ptr<const Picture>> pictures;
    std::vector<std::unique_ptr<PictureLoad>> loads;
    QEventLoop wait;
    const Clock::time_point start = Clock::now();
    lastTick = start;
    for (const std::string& path : paths) {
        loads.push_back(m_loader.loadPicture(path, {}, [&, path](std::shared_ptr<const Picture> p) {
            pictures[path] = std::move(p);
            if (pictures.size() == paths.size()) {
                wait.quit();
            }
        }));
    }
    QTimer::singleShot(4 * kMaxLoadTime, &wait, &QEventLoop::quit);
    wait.exec();
    const auto took = Clock::now() - start;

    EXPECT_LT(took, 2 * kMaxLoadTime + std::chrono::seconds(2));
    EXPECT_LT(longestGap, std::chrono::milliseconds(1100));
    EXPECT_GE(took, kMaxLoadTime) << "nothing reached the time cap: the files are too easy";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_EQ(pictures.count(path), 1u);
        EXPECT_EQ(pictures[path], nullptr);
        EXPECT_LT(runs[path].elapsed, kMaxLoadTime + std::chrono::seconds(1));
        EXPECT_LE(runs[path].peakMemoryKiB, pictureLimits::kMaxWorkerAddressSpace / 1024);
    }
    for (const char* timed : {"fills.emf", "fills.wmf", "scans.jpg"}) {
        EXPECT_EQ(runs[m_dir.filePath(timed).toStdString()].outcome,
                  PictureProcess::Outcome::TimedOut)
            << timed;
    }
}

// A picture whose header claims 8000 x 8000 pixels in a file of a few kilobytes, shown by three
// clocks: one worker decodes it once, and every clock gets the same image, scaled down to the
// size it is drawn at, so that the program holds kilobytes, not a quarter of a gigabyte a clock.
// A clock asking again while the picture is shown gets it without a second decoding.
TEST_F(PictureLoaderTest, OneDecodeServesEveryClockShowingAFile) {
    const std::string path = write("claimed.jpg", claimedSizeJpegBytes(8000));
    std::vector<PictureProcess::Outcome> runs;
    m_loader.onRunEnded = [&](const std::string&, const PictureProcess::Result& run) {
        runs.push_back(run.outcome);
    };
    std::vector<std::shared_ptr<const Picture>> pictures;
    std::vector<std::unique_ptr<PictureLoad>> loads;
    QEventLoop wait;
    for (int clock = 0; clock < 3; ++clock) {
        loads.push_back(
            m_loader.loadPicture(path, {400, 300}, [&](std::shared_ptr<const Picture> picture) {
                pictures.push_back(std::move(picture));
                if (pictures.size() == 3) {
                    wait.quit();
                }
            }));
    }
    QTimer::singleShot(4 * kMaxLoadTime, &wait, &QEventLoop::quit);
    wait.exec();
    ASSERT_EQ(pictures.size(), 3u);

    const long decodes = std::count(runs.begin(), runs.end(), PictureProcess::Outcome::Picture);
    EXPECT_EQ(decodes, 1);
    for (const std::shared_ptr<const Picture>& picture : pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::lround(picture->widthHiMetric * 96 / 2540), 8000);
        EXPECT_EQ(QtPictureLoader::imageOf(*picture), QtPictureLoader::imageOf(*pictures.front()));
    }
    const QImage* image = QtPictureLoader::imageOf(*pictures.front());
    ASSERT_NE(image, nullptr);
    EXPECT_LE(image->width(), 400);
    EXPECT_LE(image->height(), 300);

    const std::shared_ptr<const Picture> again = load(path, {400, 300});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(QtPictureLoader::imageOf(*again), image);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), PictureProcess::Outcome::Picture), 1);
}

// Six clocks with six pictures starting together run two workers at a time, and every load
// still ends.
TEST_F(PictureLoaderTest, AtMostTwoWorkersRunAtOnce) {
    const QString worker = m_dir.filePath("slowworker");
    {
        QFile script(worker);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nsleep 0.5\nexit 1\n");
    }
    ASSERT_EQ(::chmod(worker.toLocal8Bit().constData(), 0700), 0);
    QtPictureLoader loader(worker);
    int ended = 0;
    int mostAtOnce = 0;
    std::vector<std::unique_ptr<PictureLoad>> loads;
    QEventLoop wait;
    for (int clock = 0; clock < 6; ++clock) {
        const std::string path = write(QStringLiteral("picture%1.bmp").arg(clock), "BM");
        loads.push_back(loader.loadPicture(path, {}, [&](std::shared_ptr<const Picture>) {
            if (++ended == 6) {
                wait.quit();
            }
        }));
    }
    QTimer count;
    QObject::connect(&count, &QTimer::timeout,
                     [&] { mostAtOnce = std::max(mostAtOnce, workersRunning("slowworker")); });
    count.start(10);
    QTimer::singleShot(6 * kMaxLoadTime, &wait, &QEventLoop::quit);
    wait.exec();

    EXPECT_EQ(ended, 6);
    EXPECT_GE(mostAtOnce, 1);
    EXPECT_LE(mostAtOnce, 2);
}

TEST(PictureLoaderImageOf, RefusesDataItDidNotLoad) {
    Picture none;
    EXPECT_EQ(QtPictureLoader::imageOf(none), nullptr);
    Picture foreign;
    foreign.data = std::make_shared<const QImage>(4, 4, QImage::Format_ARGB32);
    EXPECT_EQ(QtPictureLoader::imageOf(foreign), nullptr);
}

} // namespace
} // namespace horvane
