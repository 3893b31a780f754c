// A picture drawn by a drawing routine, encoded as a PNG, SVG or PDF file's
// bytes: the raster canvas for PNG, the vector canvas for SVG and PDF (its
// lines as paths, its labels as real text, fonts embedded in the PDF).
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>

#include "drawing/canvas.h"

namespace logikon {

enum class PictureFormat { Png, Svg, Pdf };

// A drawing routine: draws the whole picture on the canvas it is given.
using PictureScene = std::function<void(Canvas&)>;

// The format named by the file name's extension, in any case (".png",
// ".SVG", ".Pdf"); none for any other name.
std::optional<PictureFormat> picture_format_for(const std::string& path);

// The bytes of a picture of width x height canvas pixels. The SVG and the
// PDF page are the canvas's size at 96 dots per inch; title names the
// document inside them. Empty on failure.
QByteArray encode_picture(PictureFormat format, int width, int height, const PictureScene& scene,
                          const std::string& title);

}  // namespace logikon
