/*
 * Turns a stream of points into alternating pipe and elbow pieces, holding only the last two
 * points and the state of the turn just passed. From the third point on, each Add figures the
 * elbow at the middle point first, because the pipe before it needs that elbow's take-out, then
 * hands the pipe and the elbow to the sink. The take-out and refusal of that elbow are carried
 * over to the start of the next pipe. Finish must be called to get the last pipe, which has no
 * weld at its far end.
 */
#include "line.h"

#include "angle_kernel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace line {
namespace {

constexpr double kShopMinimumMm = 50;
constexpr std::string_view kNoElbowAtStart = "no cut: the turn at its start has no elbow";
constexpr std::string_view kNoElbowAtEnd = "no cut: the turn at its end has no elbow";
constexpr std::string_view kBeyondRange = "no length: the run is beyond the range of numbers";

// Infinite only when a difference is beyond the double range: squares that overflow are
// taken again by std::hypot, which scales (and gives NaN for an infinite side).
double Distance(const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (std::isfinite(length)) return length;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return length;
    return std::hypot(dx, dy, dz);
}

std::string PipeLabel(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty()) return {};
    return from + "-" + to;
}

}  // namespace

double DefaultMinimumPiece(const std::optional<fittings::Fitting>& fitting)
{
    return DefaultMinimumPiece(fitting ? std::optional<double>(fitting->outsideDiameterMm) : std::nullopt);
}

double DefaultMinimumPiece(std::optional<double> outsideDiameterMm)
{
    return outsideDiameterMm ? std::max(kShopMinimumMm, *outsideDiameterMm) : kShopMinimumMm;
}

LineBuilder::LineBuilder(LineOptions options, PieceSink& sink) : options_(std::move(options)), sink_(sink)
{
    pipe_.kind = PieceKind::Pipe;
    elbow_.kind = PieceKind::Elbow;
}

void LineBuilder::Add(const Point& point, std::string_view label)
{
    if (points_ >= 2) {
        FigureElbow(point);
        const bool refused = !elbow_.reason.empty();
        const double takeOut = elbow_.marks ? elbow_.marks->takeOutMm : 0;
        EmitPipe(takeOut, true, refused);
        EmitElbow();
        takeOutStartMm_ = takeOut;
        startWelded_ = true;
        startRefused_ = refused;
    }
    // Swapping moves the latest corner to the front and reuses the older label's memory for the
    // new one.
    std::swap(corners_[0], corners_[1]);
    corners_[1].point = point;
    corners_[1].label.assign(label);
    ++points_;
}

void LineBuilder::Finish()
{
    if (points_ >= 2) EmitPipe(0, false, false);
    // The corners keep their old points, but with the count at 0 they are not read until two
    // further Adds have overwritten them.
    points_ = 0;
    pieces_ = 0;
    takeOutStartMm_ = 0;
    startWelded_ = false;
    startRefused_ = false;
}

void LineBuilder::FigureElbow(const Point& next)
{
    const Point& before = corners_[0].point;
    const Point& at = corners_[1].point;
    // The count does not yet include `next`: when the third point arrives it is 2, so the elbow is
    // at point 1 and the pipe before it starts at point 0.
    elbow_.firstPoint = points_ - 1;
    elbow_.label = corners_[1].label;
    elbow_.angleDeg.reset();
    elbow_.marks.reset();
    elbow_.reason.clear();
    const AngleValue angle =
        AngleBetween(at.x - before.x, at.y - before.y, at.z - before.z, next.x - at.x, next.y - at.y, next.z - at.z);
    if (!angle.accepted) {
        elbow_.reason = "a run shorter than 1: no angle";
        return;
    }
    // The rounded angle, not the exact one, decides refusal and marks, so that they agree with the
    // angle in the row.
    const double shown = fittings::ShownDeflection(angle.degrees);
    elbow_.angleDeg = shown;
    const std::string_view refusal = fittings::DeflectionRefusal(shown);
    if (!refusal.empty()) {
        // The angle stays set here, unlike for a run that is too short; Add takes a non-empty
        // reason as the refusal.
        elbow_.reason.assign(refusal);
        return;
    }
    if (options_.fitting) elbow_.marks = fittings::MarksFor(shown, *options_.fitting, options_.kerfMm, options_.stations);
}

void LineBuilder::EmitPipe(double takeOutEndMm, bool endWelded, bool endRefused)
{
    Piece& pipe = pipe_;
    pipe.number = ++pieces_;
    pipe.firstPoint = points_ - 2;
    pipe.label = PipeLabel(corners_[0].label, corners_[1].label);
    pipe.lengthMm = Distance(corners_[0].point, corners_[1].point);
    pipe.takeOutStartMm = takeOutStartMm_;
    pipe.takeOutEndMm = takeOutEndMm;
    pipe.weldedEnds = (startWelded_ ? 1 : 0) + (endWelded ? 1 : 0);
    pipe.cutMm.reset();
    pipe.shortPiece = false;
    pipe.overlapMm = 0;
    pipe.reason.clear();
    if (!std::isfinite(pipe.lengthMm)) {
        pipe.reason = kBeyondRange;
    } else if (startRefused_ || endRefused) {
        pipe.reason = startRefused_ ? kNoElbowAtStart : kNoElbowAtEnd;
    } else if (options_.fitting) {
        // For example, a 500 mm run with take-outs of 152.4 and 0, one welded end and a 3 mm gap
        // is cut to 344.6 mm. A cut of exactly 0 is kept.
        const double cut = pipe.lengthMm - takeOutStartMm_ - takeOutEndMm - options_.gapMm * pipe.weldedEnds;
        if (cut < 0) {
            pipe.overlapMm = -cut;
        } else {
            pipe.cutMm = cut;
            pipe.shortPiece = cut < options_.minimumPieceMm;
        }
    }
    sink_.OnPiece(pipe);
}

void LineBuilder::EmitElbow()
{
    elbow_.number = ++pieces_;
    sink_.OnPiece(elbow_);
}

}  // namespace line
