// Frames over a still picture on an ImageCanvas (raster-internal: for
// raster/live_scene.cpp and the raster tests alone), for pointer moves,
// where a few small parts change between frames over a picture that stays.
//
// keep_still() keeps the kept image as it is now as the still picture
// (small: its all-white tiles are kept as a mark). begin() then acts as a
// Cls in persistent mode followed by drawing the still picture, in the
// pixels alone (the text position goes to (0, 0), the rest of the state
// stays): the still picture is put back only in the tiles that anything drew
// on since it was last in place. Until end() every drawing notes the tiles
// it touches, which make the canvas's changed_region(). A resize or
// forget_still() drops the still picture. The still picture and its tiles
// are kept in device pixels; at a device pixel ratio whose tiles do not
// cover whole device pixels (see available(); 1.25, 1.5 and 1.75 do) no
// still picture is kept and begin() is a Cls.
#pragma once

#include <QRect>

#include "raster/image_canvas.h"

namespace logikon {

class CanvasFrames {
public:
    explicit CanvasFrames(ImageCanvas& canvas) : canvas_(canvas) {}

    bool available() const;
    // The rectangle widened to the nearest canvas pixels whose edges are
    // device pixels' edges (at a whole ratio, itself), inside the canvas:
    // the clips and boxes of a frame are such rectangles.
    QRect aligned(const QRect& rect) const;
    void keep_still();
    void forget_still();
    bool has_still() const;
    void begin();
    void end();
    // Paints the rectangle white, in persistent mode (the state stays).
    void erase(const QRect& rect);
    // Drawing writes only the pixels inside the rectangle, the very pixels
    // that drawing without it would set there (at a device pixel ratio other
    // than 1, where QPainter draws lines and text, save in the pixels next
    // to its edges, where a slanted stroke may differ); until clear_clip().
    // In a frame over the still picture drawing inside notes its tiles as
    // anywhere, or with noted false nothing: the caller vouches that the
    // pixels end there as the still picture has them.
    void set_clip(const QRect& rect, bool noted = true);
    void clear_clip();
    // In a frame over the still picture, puts its pixels back inside the
    // rectangle, noting nothing: the caller vouches that the still picture
    // was in place there when the frame began and that nothing drawn since
    // is to stay there.
    void put_still_back(const QRect& rect);

private:
    ImageCanvas& canvas_;
};

}  // namespace logikon
