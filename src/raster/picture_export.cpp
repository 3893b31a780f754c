/*
 * Runs a drawing routine on a canvas made for the wanted format and collects the encoded file in
 * memory. The size is raised to at least 1 x 1 before any canvas sees it. On the vector ways the
 * canvas borrows a QPainter that is open on a Qt document device, so the canvas must go first,
 * then the painter must end, and only then are the bytes complete.
 */
#include "raster/picture_export.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>

#include "raster/image_canvas.h"
#include "raster/vector_canvas.h"

namespace logikon {

namespace {

constexpr int CANVAS_DPI = 96;
// 0.75: a picture 800 pixels wide makes a page 600 points wide.
constexpr double POINTS_PER_PIXEL = 72.0 / CANVAS_DPI;
constexpr const char* CREATOR = "LOGIKON";

bool ends_with(const std::string& text, const std::string& tail) {
    // The length test comes first: sizes are unsigned, and with a text shorter than the tail the
    // difference would wrap round.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

QByteArray png(int width, int height, const PictureScene& scene) {
    ImageCanvas canvas(width, height);
    scene(canvas);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Only the kept image is encoded, so the scene must have persistent mode on while it draws;
    // the transient layer does not reach the PNG.
    if (!writer.write(canvas.persistent_image())) return {};
    return bytes;
}

QByteArray svg(int width, int height, const PictureScene& scene, const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(CANVAS_DPI);
    generator.setTitle(QString::fromStdString(title));
    generator.setDescription(QString::fromUtf8(CREATOR));
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    {
        // The canvas's destructor restores the painter's state, so this block ends its life while
        // the painter is still active.
        VectorCanvas canvas(painter, width, height);
        scene(canvas);
    }
    // The generator writes the document to the buffer when painting ends, so this must precede the
    // return.
    painter.end();
    return bytes;
}

QByteArray pdf(int width, int height, const PictureScene& scene, const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(CANVAS_DPI);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QString::fromUtf8(CREATOR));
        // ExactMatch keeps Qt from replacing the size by a standard paper size close to it.
        const QPageSize page(QSizeF(width * POINTS_PER_PIXEL, height * POINTS_PER_PIXEL), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        {
            VectorCanvas canvas(painter, width, height);
            scene(canvas);
        }
        painter.end();
    }
    return bytes;
}

}  // namespace

std::optional<PictureFormat> picture_format_for(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ends_with(lower, ".png")) return PictureFormat::Png;
    if (ends_with(lower, ".svg")) return PictureFormat::Svg;
    if (ends_with(lower, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

QByteArray encode_picture(PictureFormat format, int width, int height, const PictureScene& scene,
                          const std::string& title) {
    width = std::max(1, width);
    height = std::max(1, height);
    switch (format) {
        case PictureFormat::Png:
            return png(width, height, scene);
        case PictureFormat::Svg:
            return svg(width, height, scene, title);
        case PictureFormat::Pdf:
            return pdf(width, height, scene, title);
    }
    return {};
}

}  // namespace logikon
