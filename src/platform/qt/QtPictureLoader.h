#pragma once

#include "platform/Platform.h"
#include "platform/qt/PictureProcess.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace horvane {

// Loads the picture files the program shows (BMP, also named .dib, GIF, JPEG, PNG, ICO, CUR,
// placeable WMF and EMF) without ever making the user-interface thread wait: each load runs the
// picture worker (PictureProcess) from a thread of its own and hands the image back on the
// user-interface thread, as a QImage held by Picture::data. Loads run side by side; a dropped
// load is cancelled and its worker killed. When the loader ends, every worker ends with it.
// It decodes nothing itself.
//
// The size is reported the way the clock's core measures pictures, in whole HiMetric (0.01 mm).
class QtPictureLoader : public QObject, public PictureLoader {
    Q_OBJECT
public:
    // The worker is the program "horvane-picture" beside this program, or in
    // ../libexec/horvane/ from it; another one can be named.
    explicit QtPictureLoader(QString workerPath = defaultWorkerPath());
    ~QtPictureLoader() override;

    std::unique_ptr<PictureLoad> loadPicture(const std::string& path,
                                             PictureLoaded loaded) override;

    // The decoded image of a picture this loader made; null for any other picture.
    static const QImage* imageOf(const Picture& picture);

    static QString defaultWorkerPath();

    // Runs on the user-interface thread after each load that was not dropped, before its
    // callback: how the worker's run ended, for measurements.
    std::function<void(const std::string& path, const PictureProcess::Result&)> onRunEnded;

private:
    struct Job;
    void finish(const std::shared_ptr<Job>& job);

    const std::string m_workerPath;
    std::list<std::shared_ptr<Job>> m_jobs;
};

} // namespace horvane
