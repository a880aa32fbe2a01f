/*
 * Converts the metafile to SVG text with libemf2svg, then has Qt SVG paint that text onto a
 * transparent premultiplied image of the asked size. A failure at any step yields a null image,
 * and the converter's buffer is freed on every way out.
 */
#include "platform/qt/pictureworker/EmfRenderer.h"

#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>

#include <cstdlib>
#include <memory>

namespace horvane {

QImage EmfRenderer::render(const QByteArray& bytes, QSize size) {
    static char noNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = noNamespace;
    options.verbose = false;
    // Files with EMF+ records carry plain EMF drawing beside them; the plain records are the
    // better-tried path through the converter.
    options.emfplus = false;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char* text = nullptr;
    size_t textLength = 0;
    const int converted = emf2svg(const_cast<char*>(bytes.constData()), size_t(bytes.size()), &text,
                                  &textLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    if (converted == 0 || text == nullptr) {
        return {};
    }
    // fromRawData does not copy, so the buffer must outlive the renderer; owned is declared first,
    // so it is destroyed last.
    QSvgRenderer renderer(QByteArray::fromRawData(text, qsizetype(textLength)));
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its pixels cannot be allocated.
    if (image.isNull()) {
        return {};
    }
    // A new QImage's pixels are uninitialised; filling them leaves undrawn areas transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

} // namespace horvane
