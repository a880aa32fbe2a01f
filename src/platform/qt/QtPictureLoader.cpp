#include "platform/qt/QtPictureLoader.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <thread>

namespace horvane {
namespace {

// Marks Picture::data as an image of this loader: std::get_deleter finds it by type, so
// imageOf can refuse data that another loader stored.
struct ImageDeleter {
    void operator()(const QImage* image) const { delete image; }
};

} // namespace

struct QtPictureLoader::Job {
    Job(const std::string& workerPath, const std::string& path, PictureLoaded done)
        : picturePath(path), loaded(std::move(done)), process(workerPath, path) {}
    const std::string picturePath;
    PictureLoaded loaded;
    PictureProcess process;
    PictureProcess::Result result;
    std::atomic<bool> dropped{false};
    std::thread thread;
};

namespace {

// Dropping the handle cancels the run; the job itself ends on the loader's side.
class QtPictureLoad : public PictureLoad {
public:
    using Cancel = std::function<void()>;
    explicit QtPictureLoad(Cancel cancel) : m_cancel(std::move(cancel)) {}
    ~QtPictureLoad() override { m_cancel(); }

private:
    Cancel m_cancel;
};

} // namespace

QString QtPictureLoader::defaultWorkerPath() {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + QStringLiteral("/horvane-picture"),
          here + QStringLiteral("/../libexec/horvane/horvane-picture")}) {
        if (QFileInfo(candidate).isExecutable()) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return here + QStringLiteral("/horvane-picture");
}

QtPictureLoader::QtPictureLoader(QString workerPath) : m_workerPath(workerPath.toStdString()) {}

QtPictureLoader::~QtPictureLoader() {
    // Kill first, then wait: each thread then only reaps its worker.
    for (const std::shared_ptr<Job>& job : m_jobs) {
        job->dropped = true;
        job->process.killGroup();
    }
    for (const std::shared_ptr<Job>& job : m_jobs) {
        job->thread.join();
    }
}

std::unique_ptr<PictureLoad> QtPictureLoader::loadPicture(const std::string& path,
                                                          PictureLoaded loaded) {
    auto job = std::make_shared<Job>(m_workerPath, path, std::move(loaded));
    // The thread only reaches the loader through a queued call, which Qt drops if the loader
    // is gone; the destructor joins every thread before that anyway. A thread that cannot be
    // made throws here, before the job is listed for joining.
    job->thread = std::thread([this, job] {
        job->result = job->process.run();
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job); }, Qt::QueuedConnection);
    });
    m_jobs.push_back(job);
    std::weak_ptr<Job> weak = job;
    return std::make_unique<QtPictureLoad>([weak] {
        if (const std::shared_ptr<Job> dropped = weak.lock()) {
            dropped->dropped = true;
            dropped->process.cancel();
        }
    });
}

void QtPictureLoader::finish(const std::shared_ptr<Job>& job) {
    job->thread.join();
    m_jobs.remove(job);
    if (job->dropped) {
        return;
    }
    if (onRunEnded) {
        onRunEnded(job->picturePath, job->result);
    }
    std::shared_ptr<Picture> picture;
    if (job->result.outcome == PictureProcess::Outcome::Picture) {
        QImage& image = job->result.image;
        picture = std::make_shared<Picture>();
        picture->path = job->picturePath;
        picture->widthHiMetric = hiMetricOfPixels(image.width());
        picture->heightHiMetric = hiMetricOfPixels(image.height());
        picture->data = std::shared_ptr<const QImage>(new QImage(std::move(image)), ImageDeleter{});
    }
    // The callback may drop its own load, which must not destroy it while it runs.
    const PictureLoaded loaded = job->loaded;
    loaded(std::move(picture));
}

const QImage* QtPictureLoader::imageOf(const Picture& picture) {
    if (std::get_deleter<ImageDeleter>(picture.data) == nullptr) {
        return nullptr;
    }
    return static_cast<const QImage*>(picture.data.get());
}

} // namespace horvane
