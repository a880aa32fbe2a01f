#pragma once

#include "platform/qt/pictures/DecodedPictures.h"
#include "platform/qt/pictures/PictureProcess.h"
#include "ports/PictureLoader.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>

namespace horvane {

// Loads the picture files the program shows (BMP, also named .dib, GIF, JPEG, PNG, ICO, CUR,
// placeable WMF and EMF) without ever making the user-interface thread wait: each load runs the
// picture worker (PictureProcess) from a thread of its own and hands the image back on the
// user-interface thread, as a QImage held by Picture::data, scaled down to the largest size it is
// drawn at (on the screen with the most pixels to a point). Loads wait in a queue for one of a
// few workers; loads of one file asked for together share one run; a file whose picture is still
// shown somewhere is not decoded again (DecodedPictures), and every load of it shares that one
// image. A dropped load is cancelled, and its worker killed when no other load waits for it.
// When the loader ends, every worker ends with it. It decodes nothing itself.
//
// The size is reported the way the clock's core measures pictures, in whole HiMetric (0.01 mm),
// and is the picture's own, however far its image was scaled down.
class QtPictureLoader : public QObject, public PictureLoader {
    Q_OBJECT
public:
    // The worker is the program "horvane-picture" beside this program, or in
    // ../libexec/horvane/ from it; another one can be named.
    explicit QtPictureLoader(QString workerPath = defaultWorkerPath());
    ~QtPictureLoader() override;

    std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                             PictureLoaded loaded) override;

    // The decoded image of a picture this loader made; null for any other picture.
    static const QImage* imageOf(const Picture& picture);

    static QString defaultWorkerPath();

    // Workers running at once. A worker may take a core and, decoding a picture at the pixel cap,
    // a gigabyte of memory for seconds: with eight clocks starting at once, eight of them would
    // take the machine. Two keep a second picture from waiting behind a slow one, and leave a
    // core of a two-core machine to the desktop.
    static constexpr std::size_t maxWorkersAtOnce = 2;

    // Runs on the user-interface thread after each run of a worker that a load still waits for,
    // before the loads' callbacks: how the run ended, for measurements.
    std::function<void(const std::string& path, const PictureProcess::Result&)> onRunEnded;

private:
    struct Request;
    struct Run;
    void startRunsSoon();
    void startRuns();
    void start(const std::shared_ptr<Run>& run);
    void finish(const std::shared_ptr<Run>& run);
    // A size in the user's pixels as the screen's pixels; empty for an empty size.
    static QSize devicePixels(Size size);

    const std::string m_workerPath;
    DecodedPictures m_decoded;
    std::deque<std::shared_ptr<Run>> m_waiting;
    std::list<std::shared_ptr<Run>> m_running;
    bool m_startQueued = false;
};

} // namespace horvane
