/*
 * Passes canvas calls on to a target while listing them, then plays the list back inside a chosen
 * box. Calls are grouped in runs of 64, so that a replay can skip a whole run and put its final
 * settings in place at once. Two bit sets keep track of the settings made so far and of those read
 * before being set, which decide whether a canvas suits the replay. The recorder's destructor
 * closes the last run, so a replay must wait until the recorder is gone.
 */
#include "drawing/recorded_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace logikon {

namespace {

constexpr unsigned SET_WIDTH = 1;
constexpr unsigned SET_STYLE = 2;
constexpr unsigned SET_FORE = 4;
constexpr unsigned SET_BOLD = 8;
constexpr unsigned SET_SIZE = 16;
constexpr unsigned SET_X = 32;
constexpr unsigned SET_Y = 64;
constexpr unsigned SET_FONT = SET_BOLD | SET_SIZE;
constexpr unsigned SET_PEN = SET_WIDTH | SET_STYLE;

constexpr double INF = std::numeric_limits<double>::infinity();

// Everything, for a call whose coordinates are not all finite.
constexpr PixelBox EVERYWHERE{-INF, -INF, INF, INF};

// Gives a float that is never above v, so storing a box in floats cannot shrink it. The float
// nearest to 0.1 lies slightly above it, so the next one down is taken. NaN opens the box on that
// side.
float down(double v) {
    if (std::isnan(v)) return -std::numeric_limits<float>::infinity();
    const float f = static_cast<float>(v);
    return static_cast<double>(f) <= v ? f : std::nextafter(f, -std::numeric_limits<float>::infinity());
}

float up(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::infinity();
    const float f = static_cast<float>(v);
    return static_cast<double>(f) >= v ? f : std::nextafter(f, std::numeric_limits<float>::infinity());
}

bool meets(const float (&box)[4], const PixelBox& within) {
    return box[2] >= within.left && box[0] <= within.right && box[3] >= within.top && box[1] <= within.bottom;
}

}  // namespace

CanvasSettings CanvasSettings::of(const Canvas& canvas) {
    CanvasSettings s;
    s.draw_width = canvas.DrawWidth();
    s.draw_style = canvas.DrawStyle();
    s.fore_colour = canvas.ForeColor();
    s.font_bold = canvas.FontBold();
    s.font_size = canvas.FontSize();
    s.current_x = canvas.CurrentX();
    s.current_y = canvas.CurrentY();
    return s;
}

void CanvasSettings::apply_to(Canvas& canvas) const {
    canvas.SetDrawWidth(draw_width);
    canvas.SetDrawStyle(draw_style);
    canvas.SetForeColor(fore_colour);
    canvas.SetFontBold(font_bold);
    canvas.SetFontSize(font_size);
    canvas.SetCurrentX(current_x);
    canvas.SetCurrentY(current_y);
}

void PixelBox::add(const PixelBox& o) {
    if (o.empty()) return;
    // An empty box must stay out of the minimum and maximum: the default one, joined that way with
    // 10 to 20, would give 1 to 20.
    if (empty()) {
        *this = o;
        return;
    }
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
}

void RecordedDrawing::clear() {
    calls_.clear();
    chunks_.clear();
    texts_.clear();
    bounds_ = PixelBox{};
    start_ = CanvasSettings{};
    inherited_ = 0;
    replayable_ = true;
}

void RecordedDrawing::add(const Call& call, const PixelBox& box) {
    calls_.push_back(call);
    Call& c = calls_.back();
    c.box[0] = down(box.left);
    c.box[1] = down(box.top);
    c.box[2] = up(box.right);
    c.box[3] = up(box.bottom);
    // A new chunk opens at calls 1, 65, 129 and so on: at call 65 one chunk covers 64 calls, which
    // is fewer than 65.
    if (chunks_.size() * CHUNK < calls_.size()) chunks_.emplace_back();
    chunks_.back().box.add(box);
    bounds_.add(box);
}

// Overwrites the last chunk's settings. Until this has run, the chunk claims that nothing was set,
// and a replay skipping it would lose its settings.
void RecordedDrawing::end_chunk(const CanvasSettings& after, unsigned set) {
    if (chunks_.empty()) return;
    chunks_.back().after = after;
    chunks_.back().set = set;
}

// Touches only what the recording set. The other values in s belong to the target recorded on and
// must not replace the replay canvas's own.
void RecordedDrawing::apply(Canvas& canvas, const CanvasSettings& s, unsigned set) {
    if (set & SET_WIDTH) canvas.SetDrawWidth(s.draw_width);
    if (set & SET_STYLE) canvas.SetDrawStyle(s.draw_style);
    if (set & SET_FORE) canvas.SetForeColor(s.fore_colour);
    if (set & SET_BOLD) canvas.SetFontBold(s.font_bold);
    if (set & SET_SIZE) canvas.SetFontSize(s.font_size);
    if (set & SET_X) canvas.SetCurrentX(s.current_x);
    if (set & SET_Y) canvas.SetCurrentY(s.current_y);
}

void RecordedDrawing::play(Canvas& canvas, const Call& c) const {
    const double* v = c.v;
    switch (c.op) {
        case Op::Line:
            canvas.Line(v[0], v[1], v[2], v[3]);
            break;
        case Op::LineIn:
            canvas.Line(v[0], v[1], v[2], v[3], c.colour, false);
            break;
        case Op::Box:
            canvas.Line(v[0], v[1], v[2], v[3], c.colour, true);
            break;
        case Op::Circle:
            canvas.Circle(v[0], v[1], v[2], c.colour);
            break;
        case Op::Arc:
            canvas.Circle(v[0], v[1], v[2], c.colour, v[3], v[4]);
            break;
        case Op::Dot:
            canvas.PSet(v[0], v[1], c.colour);
            break;
        case Op::Width:
            canvas.SetDrawWidth(c.i);
            break;
        case Op::Style:
            canvas.SetDrawStyle(c.i);
            break;
        case Op::Fore:
            canvas.SetForeColor(c.colour);
            break;
        case Op::Bold:
            canvas.SetFontBold(c.i != 0);
            break;
        case Op::Size:
            canvas.SetFontSize(v[0]);
            break;
        case Op::X:
            canvas.SetCurrentX(v[0]);
            break;
        case Op::Y:
            canvas.SetCurrentY(v[0]);
            break;
        case Op::Print:
            canvas.Print(texts_[c.i]);
            break;
    }
}

void RecordedDrawing::replay(Canvas& canvas, const PixelBox& within) const {
    // Chunks that draw nothing inside within are passed over, their
    // settings put in place once before the next chunk that draws.
    const Chunk* pending = nullptr;
    for (std::size_t k = 0; k < chunks_.size(); ++k) {
        const Chunk& chunk = chunks_[k];
        if (!chunk.box.meets(within)) {
            // The latest skipped chunk is enough, because its values and bits cover all calls up
            // to its end: with chunks 0 and 1 skipped, only chunk 1's settings are applied before
            // chunk 2.
            pending = &chunk;
            continue;
        }
        if (pending) apply(canvas, pending->after, pending->set);
        pending = nullptr;
        const std::size_t end = std::min(calls_.size(), (k + 1) * CHUNK);
        for (std::size_t n = k * CHUNK; n < end; ++n) {
            const Call& c = calls_[n];
            // Op lists the shapes before Width, so the order of the enum decides what may be
            // dropped here. Print comes last and needs its own test.
            if (c.op < Op::Width && !meets(c.box, within)) continue;
            if (c.op == Op::Print && !meets(c.box, within)) {
                // v[0] and v[1] hold the position after the text, not its start, so the text that
                // follows begins in the right place.
                canvas.SetCurrentX(c.v[0]);
                canvas.SetCurrentY(c.v[1]);
                continue;
            }
            play(canvas, c);
        }
    }
    if (pending) apply(canvas, pending->after, pending->set);
}

bool RecordedDrawing::replays_on(const Canvas& canvas) const {
    if (!replayable_) return false;
    const CanvasSettings now = CanvasSettings::of(canvas);
    // A setting that was not read before it was set passes whatever its value: a recording that
    // sets the line width before its first line replays on a canvas of any width.
    const auto same = [&](unsigned bit, bool equal) { return (inherited_ & bit) == 0 || equal; };
    return same(SET_WIDTH, now.draw_width == start_.draw_width) &&
           same(SET_STYLE, now.draw_style == start_.draw_style) &&
           same(SET_FORE, now.fore_colour == start_.fore_colour) && same(SET_BOLD, now.font_bold == start_.font_bold) &&
           same(SET_SIZE, now.font_size == start_.font_size) && same(SET_X, now.current_x == start_.current_x) &&
           same(SET_Y, now.current_y == start_.current_y);
}

DrawingRecorder::DrawingRecorder(Canvas& target, RecordedDrawing& into, bool draw)
    : target_(target), into_(into), draw_(draw) {
    into_.clear();
    into_.start_ = CanvasSettings::of(target_);
}

DrawingRecorder::~DrawingRecorder() {
    // Closes a partly filled chunk. The target is read here, so it must outlive the recorder.
    into_.end_chunk(CanvasSettings::of(target_), set_);
    // A large recording is kept as long as its picture: without the room
    // its growth left (a small one is made again at every move, in the room
    // it has).
    if (into_.calls_.capacity() - into_.calls_.size() > 4096) into_.calls_.shrink_to_fit();
}

void DrawingRecorder::uses(unsigned bits) const {
    // After SetDrawWidth, a plain line marks style and fore colour as inherited but not width,
    // since the recording supplies that itself.
    into_.inherited_ |= bits & ~set_;
}

void DrawingRecorder::sets(unsigned bits) {
    set_ |= bits;
}

void DrawingRecorder::record(RecordedDrawing::Op op, const double (&v)[5], int32_t i, Rgb colour, const PixelBox& box) {
    // The chunk ends before its last call is added: the settings after
    // every call of a full chunk are read once the chunk is full.
    RecordedDrawing::Call call{};
    std::copy(std::begin(v), std::end(v), call.v);
    call.i = i;
    call.colour = colour;
    call.op = op;
    into_.add(call, box);
    // Callers must change the target and set_ before they record, because the 64th call takes the
    // chunk's final settings from both.
    if (into_.calls_.size() % RecordedDrawing::CHUNK == 0) into_.end_chunk(CanvasSettings::of(target_), set_);
}

PixelBox DrawingRecorder::around(double x, double y, double reach) const {
    // A NaN edge would make the box count as empty and the call would be skipped, so such a call
    // gets an unbounded box instead.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(reach)) return EVERYWHERE;
    // The margin is the line width, at least 1, plus 2 pixels: width 1 and reach 0 give a point at
    // (10, 10) a box from 7 to 13.
    const double r = reach + std::max(1, target_.DrawWidth()) + 2;
    return {x - r, y - r, x + r, y + r};
}

void DrawingRecorder::Line(double x1, double y1, double x2, double y2) {
    uses(SET_PEN | SET_FORE);
    if (draw_) target_.Line(x1, y1, x2, y2);
    PixelBox box = around(x1, y1, 0);
    box.add(around(x2, y2, 0));
    record(RecordedDrawing::Op::Line, {x1, y1, x2, y2, 0}, 0, 0, box);
}

void DrawingRecorder::Line(double x1, double y1, double x2, double y2, Rgb colour, bool box_form) {
    uses(SET_PEN);
    if (draw_) target_.Line(x1, y1, x2, y2, colour, box_form);
    PixelBox box = around(x1, y1, 0);
    box.add(around(x2, y2, 0));
    record(box_form ? RecordedDrawing::Op::Box : RecordedDrawing::Op::LineIn, {x1, y1, x2, y2, 0}, 0, colour, box);
}

void DrawingRecorder::Circle(double cx, double cy, double r, Rgb colour) {
    uses(SET_PEN);
    if (draw_) target_.Circle(cx, cy, r, colour);
    record(RecordedDrawing::Op::Circle, {cx, cy, r, 0, 0}, 0, colour, around(cx, cy, std::abs(r)));
}

void DrawingRecorder::Circle(double cx, double cy, double r, Rgb colour, double start, double end) {
    uses(SET_PEN);
    if (draw_) target_.Circle(cx, cy, r, colour, start, end);
    // The box is that of the full circle, whatever the angles; the absolute value keeps a negative
    // radius from turning it inside out.
    record(RecordedDrawing::Op::Arc, {cx, cy, r, start, end}, 0, colour, around(cx, cy, std::abs(r)));
}

void DrawingRecorder::PSet(double x, double y, Rgb colour) {
    uses(SET_PEN);
    if (draw_) target_.PSet(x, y, colour);
    record(RecordedDrawing::Op::Dot, {x, y, 0, 0, 0}, 0, colour, around(x, y, target_.DrawWidth() / 2.0));
}

void DrawingRecorder::SetDrawWidth(int width) {
    sets(SET_WIDTH);
    // Setters reach the target even when draw_ is false, because later boxes, text sizes and chunk
    // settings are read from it. Their empty box leaves the bounds as they are.
    target_.SetDrawWidth(width);
    record(RecordedDrawing::Op::Width, {0, 0, 0, 0, 0}, width, 0, PixelBox{});
}

int DrawingRecorder::DrawWidth() const {
    // Reading counts as depending on the value: the caller may choose later calls by the answer,
    // so a replay needs the same value on its canvas.
    uses(SET_WIDTH);
    return target_.DrawWidth();
}

void DrawingRecorder::SetDrawStyle(int style) {
    sets(SET_STYLE);
    target_.SetDrawStyle(style);
    record(RecordedDrawing::Op::Style, {0, 0, 0, 0, 0}, style, 0, PixelBox{});
}

int DrawingRecorder::DrawStyle() const {
    uses(SET_STYLE);
    return target_.DrawStyle();
}

void DrawingRecorder::SetForeColor(Rgb colour) {
    sets(SET_FORE);
    target_.SetForeColor(colour);
    record(RecordedDrawing::Op::Fore, {0, 0, 0, 0, 0}, 0, colour, PixelBox{});
}

Rgb DrawingRecorder::ForeColor() const {
    uses(SET_FORE);
    return target_.ForeColor();
}

void DrawingRecorder::SetFontBold(bool bold) {
    sets(SET_BOLD);
    target_.SetFontBold(bold);
    record(RecordedDrawing::Op::Bold, {0, 0, 0, 0, 0}, bold ? 1 : 0, 0, PixelBox{});
}

bool DrawingRecorder::FontBold() const {
    uses(SET_BOLD);
    return target_.FontBold();
}

void DrawingRecorder::SetFontSize(double points) {
    sets(SET_SIZE);
    target_.SetFontSize(points);
    record(RecordedDrawing::Op::Size, {points, 0, 0, 0, 0}, 0, 0, PixelBox{});
}

double DrawingRecorder::FontSize() const {
    uses(SET_SIZE);
    return target_.FontSize();
}

void DrawingRecorder::SetCurrentX(double x) {
    sets(SET_X);
    target_.SetCurrentX(x);
    record(RecordedDrawing::Op::X, {x, 0, 0, 0, 0}, 0, 0, PixelBox{});
}

void DrawingRecorder::SetCurrentY(double y) {
    sets(SET_Y);
    target_.SetCurrentY(y);
    record(RecordedDrawing::Op::Y, {y, 0, 0, 0, 0}, 0, 0, PixelBox{});
}

double DrawingRecorder::CurrentX() const {
    uses(SET_X);
    return target_.CurrentX();
}

double DrawingRecorder::CurrentY() const {
    uses(SET_Y);
    return target_.CurrentY();
}

void DrawingRecorder::Print(const std::string& text) {
    uses(SET_FONT | SET_X | SET_Y | SET_FORE);
    const double x = target_.CurrentX();
    const double y = target_.CurrentY();
    const double w = target_.TextWidth(text);
    const double h = target_.TextHeight(text);
    if (draw_) {
        target_.Print(text);
    } else {
        // Makes the move that a Print makes, to x 0 and one text height down, so that the next
        // text is recorded at the same place without drawing.
        target_.SetCurrentX(0);
        target_.SetCurrentY(y + h);
    }
    sets(SET_X | SET_Y);
    PixelBox box = EVERYWHERE;
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h)) {
        // The box leaves one text height and a pixel free on every side: text at (100, 50), 30
        // wide and 12 high, gets 87 to 143 across and 37 to 75 down.
        box = {x - h - 1, y - h - 1, x + w + h + 1, y + 2 * h + 1};
    }
    into_.texts_.push_back(text);
    record(RecordedDrawing::Op::Print, {target_.CurrentX(), target_.CurrentY(), 0, 0, 0},
           static_cast<int32_t>(into_.texts_.size() - 1), 0, box);
}

double DrawingRecorder::TextWidth(const std::string& text) const {
    uses(SET_FONT);
    return target_.TextWidth(text);
}

double DrawingRecorder::TextHeight(const std::string& text) const {
    uses(SET_FONT);
    return target_.TextHeight(text);
}

void DrawingRecorder::Cls() {
    // One such call bars the whole recording from replay until clear, as it has no Op to be stored
    // under.
    into_.replayable_ = false;
    target_.Cls();
}

void DrawingRecorder::SetAutoRedraw(bool on) {
    into_.replayable_ = false;
    target_.SetAutoRedraw(on);
}

bool DrawingRecorder::AutoRedraw() const {
    // Even reading the mode bars a replay: the caller may act on it, and it is not among the
    // settings that replays_on compares.
    into_.replayable_ = false;
    return target_.AutoRedraw();
}

double DrawingRecorder::ScaleWidth() const {
    return target_.ScaleWidth();
}

double DrawingRecorder::ScaleHeight() const {
    return target_.ScaleHeight();
}

}  // namespace logikon
