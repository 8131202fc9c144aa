// A pipe line from the points where its runs' centre lines meet: the elbows at the inner
// points and the pipe pieces between them, with each piece's cut length for the elbows of one
// fitting; and the pieces nested into stock lengths. Pure calculation: no I/O, no platform,
// no exceptions, for korvath-angle and the web page alike. Lengths in millimetres, angles in
// degrees.
#pragma once

#include "fittings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace line {

struct Point {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct LineOptions {
    // The elbows of the whole line; none: angles and centre-line lengths only, no marks, no
    // take-outs and no cut lengths.
    std::optional<fittings::Fitting> fitting;
    double gapMm = 0;          // root gap of each butt weld of a pipe end, 0 or more
    double kerfMm = 0;         // saw kerf, off each elbow's offcut (and between cuts of a bar)
    double minimumPieceMm = 0; // a cut length below this is kept with a warning
    std::size_t stations = 0;  // stations of each cut elbow's marks
};

// The shop minimum between butt welds when none is given: the larger of 50 mm and the pipe's
// outside diameter (50 mm without a fitting).
double DefaultMinimumPiece(const std::optional<fittings::Fitting>& fitting);
// The same for a pipe of that outside diameter, if known.
double DefaultMinimumPiece(std::optional<double> outsideDiameterMm);

enum class PieceKind { Pipe, Elbow };

// What a pipe or an elbow of the line is. Pieces are numbered from 1 in line order: pipe,
// elbow, pipe, ..., pipe.
struct Piece {
    PieceKind kind = PieceKind::Pipe;
    std::size_t number = 0;
    std::size_t firstPoint = 0;  // Elbow: its point; Pipe: the point it starts at (from 0)
    std::string label;           // Elbow: its point's label; Pipe: "FROM-TO" when both have one

    // Elbow. `angle`: the deflection as shown (two decimals; none when a run next to it is
    // shorter than 1). `marks` when there is a fitting and the angle is one elbows make: a
    // straight joint (0.00) has parentDeg 0 and take-out 0.
    std::optional<double> angleDeg;
    std::optional<fittings::CutMarks> marks;

    // Pipe: centre-line length; the take-outs of the elbows at its ends (0 at the line's
    // first and last point and at a straight joint); its welded ends (inner points: an elbow
    // or a straight joint; each takes one root gap); the cut length, none when refused or
    // without a fitting; `shortPiece` when the cut is below the minimum.
    double lengthMm = 0;
    double takeOutStartMm = 0;
    double takeOutEndMm = 0;
    int weldedEnds = 0;
    std::optional<double> cutMm;
    bool shortPiece = false;
    double overlapMm = 0;        // refused: the take-outs and gaps exceed the length by this

    // Why an elbow has no angle or elbows, or a pipe no cut for a refused elbow at its end;
    // empty otherwise (an overlap is told by overlapMm).
    std::string reason;
};

class PieceSink {
public:
    virtual ~PieceSink() = default;
    // Each piece, in line order, as soon as it is known; valid for the call.
    virtual void OnPiece(const Piece& piece) = 0;
};

// Builds the line a point at a time in one pass, with flat memory: the pipe before a point
// and the elbow at it come out when the point after it arrives, the last pipe at Finish.
//
// Elbow at inner point P (B before it, N after it): the angle of vector 1 = P - B and vector
// 2 = N - P as the calculation computes it (AngleBetween: refused when either is shorter than
// 1), shown with two decimals; 0.00 is a straight joint; 180.00 or more is refused (a return,
// not elbows); the marks and take-out of fittings::MarksFor at the angle shown.
// Pipe between two points: its centre-line length; cut = length - the take-outs at both ends
// - the gap at each welded end. Refused (no cut) when an elbow at either end is refused or the
// length is beyond the double range (coordinates near it, of opposite signs), and
// when the cut is below 0 (overlapMm); a cut below the minimum piece is kept and marked short.
// A line of fewer than two points has no pieces. Finish ends the line; points added after it
// start a new one.
class LineBuilder {
public:
    LineBuilder(LineOptions options, PieceSink& sink);
    LineBuilder(const LineBuilder&) = delete;
    LineBuilder& operator=(const LineBuilder&) = delete;

    void Add(const Point& point, std::string_view label = {});
    void Finish();
    std::size_t Points() const { return points_; }

private:
    struct Corner {
        Point point;
        std::string label;
    };
    // The elbow at corners_[1], between corners_[0] and `next`, into elbow_.
    void FigureElbow(const Point& next);
    void EmitPipe(double takeOutEndMm, bool endWelded, bool endRefused);
    void EmitElbow();

    LineOptions options_;
    PieceSink& sink_;
    std::size_t points_ = 0;
    std::size_t pieces_ = 0;
    Corner corners_[2];            // the last two points: corners_[1] the latest
    // The elbow at the start of the pipe to come, and whether it was refused.
    double takeOutStartMm_ = 0;
    bool startWelded_ = false;
    bool startRefused_ = false;
    Piece pipe_;
    Piece elbow_;
};

// The pipes' cut lengths nested into stock bars: first-fit decreasing, `kerfMm` between two
// cuts of a bar. A cut longer than the stock goes into no bar.
struct Nesting {
    // For each cut, in the order given: the bar it is cut from (1, 2, ...), 0 when none.
    std::vector<std::size_t> barOfCut;
    // For each bar: what is left after its cuts and the kerf after the last one (0 when the
    // cuts use it up).
    std::vector<double> offcutsMm;
};
Nesting NestCuts(const std::vector<double>& cutsMm, double stockMm, double kerfMm);
// The working memory of a nesting.
struct NestingWork {
    std::vector<std::size_t> order;
    std::vector<double> rooms;
};
// The same into `nesting`, its memory and that of `work` reused: for a caller that nests
// many small sets of cuts.
void NestCuts(const std::vector<double>& cutsMm, double stockMm, double kerfMm, Nesting& nesting, NestingWork& work);

}  // namespace line
