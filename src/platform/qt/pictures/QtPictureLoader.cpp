#include "platform/qt/pictures/QtPictureLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

namespace horvane {
namespace {

// Marks Picture::data as an image of this loader: std::get_deleter finds it by type, so
// imageOf can refuse data that another loader stored.
struct ImageDeleter {
    void operator()(const QImage* image) const { delete image; }
};

// True when an image scaled down to fit `made` has pixels enough for a drawing of `wanted`; an
// empty size stands for the picture's own.
bool sizeCovers(QSize made, QSize wanted) {
    if (made.isEmpty()) {
        return true;
    }
    return !wanted.isEmpty() && made.width() >= wanted.width() && made.height() >= wanted.height();
}

QSize unitedSize(QSize a, QSize b) {
    return a.isEmpty() || b.isEmpty() ? QSize() : a.expandedTo(b);
}

} // namespace

// One caller's load: what it asked for, and whether it still wants it.
struct QtPictureLoader::Request {
    std::string path;
    Size largest;
    PictureLoaded loaded;
    bool dropped = false;
};

// One run of the worker on one file, for every load of that file that waits for it.
struct QtPictureLoader::Run {
    std::string path;
    QSize largest; // in the screen's pixels; empty for the picture's own size
    std::vector<std::shared_ptr<Request>> requests;
    std::unique_ptr<PictureProcess> process; // made when the run starts
    PictureProcess::Result result;
    DecodedPictures::Decoded decoded; // the picture, decoded by this run or found shown already
    std::thread thread;

    bool wanted() const {
        return std::any_of(requests.begin(), requests.end(),
                           [](const auto& request) { return !request->dropped; });
    }
};

namespace {

// Dropping the handle drops its load; the run ends early when no other load waits for it.
class QtPictureLoad : public PictureLoad {
public:
    using Drop = std::function<void()>;
    explicit QtPictureLoad(Drop drop) : m_drop(std::move(drop)) {}
    ~QtPictureLoad() override { m_drop(); }

private:
    Drop m_drop;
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
    for (const std::shared_ptr<Run>& run : m_running) {
        if (run->process) {
            run->process->killGroup();
        }
    }
    for (const std::shared_ptr<Run>& run : m_running) {
        if (run->thread.joinable()) {
            run->thread.join();
        }
    }
}

QSize QtPictureLoader::devicePixels(Size size) {
    if (!(size.width >= 1 && size.height >= 1)) {
        return {};
    }
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // More than the pixel cap on a side is never drawn; the bound keeps the figure an int.
    static constexpr double largestSide = 1'000'000;
    const auto side = [ratio](double logical) {
        return int(std::min(std::ceil(logical * ratio), largestSide));
    };
    return {side(size.width), side(size.height)};
}

std::unique_ptr<PictureLoad> QtPictureLoader::loadPicture(const std::string& path, Size largest,
                                                          PictureLoaded loaded) {
    auto request = std::make_shared<Request>(Request{path, largest, std::move(loaded)});
    const QSize wanted = devicePixels(largest);
    std::shared_ptr<Run> run;
    // A run not started yet grows to every size asked of it; one under way takes the loads it
    // has pixels enough for.
    for (const std::shared_ptr<Run>& waiting : m_waiting) {
        if (waiting->path == path) {
            run = waiting;
            run->largest = unitedSize(run->largest, wanted);
            break;
        }
    }
    for (auto it = m_running.begin(); !run && it != m_running.end(); ++it) {
        if ((*it)->path == path && sizeCovers((*it)->largest, wanted) && (*it)->wanted()) {
            run = *it;
        }
    }
    if (!run) {
        run = std::make_shared<Run>();
        run->path = path;
        run->largest = wanted;
        m_waiting.push_back(run);
    }
    run->requests.push_back(request);
    startRunsSoon();

    std::weak_ptr<Request> weakRequest = request;
    std::weak_ptr<Run> weakRun = run;
    return std::make_unique<QtPictureLoad>([weakRequest, weakRun] {
        if (const std::shared_ptr<Request> dropped = weakRequest.lock()) {
            dropped->dropped = true;
        }
        const std::shared_ptr<Run> run = weakRun.lock();
        if (run && run->process && !run->wanted()) {
            run->process->cancel();
        }
    });
}

// The queue moves on from the event loop, so that the loads one event asks for (every clock's at
// start-up) join into one run per file before any starts.
void QtPictureLoader::startRunsSoon() {
    if (m_startQueued) {
        return;
    }
    m_startQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_startQueued = false;
            startRuns();
        },
        Qt::QueuedConnection);
}

void QtPictureLoader::startRuns() {
    while (m_running.size() < maxWorkersAtOnce && !m_waiting.empty()) {
        const std::shared_ptr<Run> run = m_waiting.front();
        m_waiting.pop_front();
        if (run->wanted()) {
            start(run);
        }
    }
}

void QtPictureLoader::start(const std::shared_ptr<Run>& run) {
    const QSize largest = run->largest;
    // Asked on the run's thread, which the run outlives; the destructor joins every run before
    // the pictures go.
    Run* const asking = run.get();
    run->process = std::make_unique<PictureProcess>(
        m_workerPath, run->path, largest, [this, asking, largest](const PictureFileIdentity& file) {
            std::optional<DecodedPictures::Decoded> shown = m_decoded.find(file, largest);
            if (shown) {
                asking->decoded = std::move(*shown);
            }
            return shown.has_value();
        });
    m_running.push_back(run);
    // The thread only reaches the loader through a queued call, which Qt drops if the loader
    // is gone; the destructor joins every thread before that anyway.
    try {
        run->thread = std::thread([this, run] {
            PictureProcess::Result& result = run->result;
            result = run->process->run();
            if (result.outcome == PictureProcess::Outcome::Picture && result.identity) {
                run->decoded.image = std::shared_ptr<const QImage>(
                    new QImage(std::move(result.image)), ImageDeleter{});
                run->decoded.ownSize = result.ownSize;
                m_decoded.keep(*result.identity, run->decoded);
            }
            QMetaObject::invokeMethod(
                this, [this, run] { finish(run); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the run ends as a failure, through the same way as any other.
        QMetaObject::invokeMethod(
            this, [this, run] { finish(run); }, Qt::QueuedConnection);
    }
}

void QtPictureLoader::finish(const std::shared_ptr<Run>& run) {
    if (run->thread.joinable()) {
        run->thread.join();
    }
    m_running.remove(run);
    startRunsSoon();
    if (!run->wanted()) {
        return;
    }
    if (onRunEnded) {
        onRunEnded(run->path, run->result);
    }
    const DecodedPictures::Decoded& decoded = run->decoded;
    const std::vector<std::shared_ptr<Request>> requests = run->requests;
    for (const std::shared_ptr<Request>& request : requests) {
        if (request->dropped) {
            continue;
        }
        std::shared_ptr<Picture> picture;
        if (decoded.image) {
            picture = std::make_shared<Picture>();
            picture->path = request->path;
            picture->widthHiMetric = hiMetricOfPixels(decoded.ownSize.width());
            picture->heightHiMetric = hiMetricOfPixels(decoded.ownSize.height());
            if (decoded.image->size() != decoded.ownSize) {
                picture->scaledTo = request->largest;
            }
            picture->data = decoded.image;
        }
        // A callback may drop any load, its own included, which must not destroy it while it
        // runs.
        const PictureLoaded loaded = request->loaded;
        loaded(std::move(picture));
    }
}

const QImage* QtPictureLoader::imageOf(const Picture& picture) {
    if (std::get_deleter<ImageDeleter>(picture.data) == nullptr) {
        return nullptr;
    }
    return static_cast<const QImage*>(picture.data.get());
}

} // namespace horvane
