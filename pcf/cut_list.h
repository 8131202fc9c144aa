// The cut list of PCF files: for each pipeline, in file order, every PIPE with its length and
// the length to cut it to, and every elbow and bend as korvath-angle --pcf lists it; the pipes
// nested into stock bars; and the materials the pipeline uses. Platform-free, no I/O, no
// exceptions: the reader hands records in, pieces come out a pipeline at a time (a pipeline is
// kept until the next one starts or the file ends; nothing more of the file is kept).
#pragma once

#include "elbow_figures.h"
#include "line.h"
#include "pcf_reader.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pcf {

inline constexpr std::string_view kCutListHeader =
    "file,pipeline,line,piece,kind,component,skey,bore,angle,file-angle,agreement,radius,class,elbows,heel,"
    "centre,throat,take-out,length,cut,bar,reason,warning\n";

inline constexpr std::string_view kMaterialsHeader = "file,pipeline,material,item-code,description,quantity,unit\n";

// A pipe's END-POINT and an ELBOW's END-POINT within this (mm) of each other are one weld:
// coordinates written to 0.01 mm, or 0.0001 in, lie far closer.
inline constexpr double kJointToleranceMm = 0.5;

// A real elbow's take-out that differs from the file's leg by this much or more (mm) is told
// on the pipe: it shows in a length with one decimal.
inline constexpr double kTakeOutWarningMm = 0.05;

struct CutListOptions {
    FigureOptions figures;
    double gapMm = 0;               // root gap at each pipe end welded to an ELBOW
    double kerfMm = 0;              // saw kerf between two cuts of a stock bar
    std::optional<double> stockMm;  // the stock bars' length; none: no nesting
    bool inches = false;            // lengths of the rows in inches, else mm
    bool materials = false;         // tally the materials used, for AppendMaterialRows
};

// One row of the cut list; its pointers and views are valid for the call that hands it on.
struct CutPiece {
    std::string_view pipeline;
    std::uint64_t line = 0;            // the line of the component's keyword
    std::size_t number = 0;            // 1, 2, ... in the pipeline, in file order
    std::string_view component;        // "PIPE", "ELBOW", "BEND", ...
    std::string_view skey;
    const ElbowFigures* elbow = nullptr;      // an elbow or bend: its figures
    const PipeFigures* pipe = nullptr;        // a pipe: its length and bore
    std::optional<double> cutMm;       // a pipe's cut length; none when refused
    std::size_t bar = 0;               // the stock bar it is cut from (1, 2, ... per bore); 0 none
    std::string reason;                // a pipe's: why it has no cut
    std::string warning;               // a pipe's: what to mind, "; " between several
};

class CutPieceSink {
public:
    virtual ~CutPieceSink() = default;
    virtual void OnPiece(const CutPiece& piece) = 0;
};

// An ELBOW's END-POINT, where a pipe may be welded to it.
struct Joint {
    Point point;
    std::uint64_t elbowLine;
    bool hasTakeOut;   // the elbow is a real elbow with a take-out
    double takeOutMm;
    double legMm;      // the file's leg on this side
};

// Builds the cut list of one file at a time from the records a Reader (ReadOptions::pipes;
// ::materials for the list of materials) hands on.
//
// A pipe's length is the distance of its END-POINTs. Its cut length is that length less, at
// each end whose END-POINT lies within kJointToleranceMm of an ELBOW's (or ELBOW-TEED's)
// END-POINT, the root gap and the real elbow's take-out less the file's leg on that side (a
// trimmed elbow placed with another geometry: the pipe takes up the difference, and its
// warning says by how much). Flanges, valves, tees, reducers and the rest are not cut: a pipe
// ends at their END-POINTs as its own say. A cut below 0 is refused ("elbows overlap"); one
// below the minimum piece (the larger of 50 mm and the pipe's outside diameter) or above the
// stock is kept with a warning. With stock, the cuts of a pipeline are nested bore by bore
// (line::NestCuts, the kerf between cuts).
class CutList : public ElbowSink {
public:
    CutList(const CutListOptions& options, CutPieceSink& sink);

    void OnElbow(const ElbowRecord& record) override;
    void OnComponent(const ComponentRecord& record) override;
    void OnMaterial(const MaterialRecord& item) override;

    // The end of the file: the last pipeline's pieces.
    void Finish();
    // With CutListOptions::materials, the materials each pipeline of the file used (after
    // Finish): per pipeline, in the
    // order of first use, each item with its MATERIALS item code and description, the count
    // of components or the total cut length of pipe. Rows as kMaterialsHeader names them.
    void AppendMaterialRows(std::string_view fileName, std::string& out) const;
    // Ready for another file.
    void Reset();

private:
    struct Elbow {
        std::uint64_t line;
        std::string_view component;
        std::string skey;
        ElbowFigures figures;
    };
    struct Pipe {
        std::uint64_t line;
        std::string skey;
        PipeFigures figures;
        std::string itemCode;
        std::string materialIdentifier;
        // Worked out as the pipeline ends: the cut (none when refused or overlapped), how far
        // the elbows overlap, the stock bar, and the elbow joints at its two ends (null: none).
        std::optional<double> cutMm;
        double overlapMm;
        std::size_t bar;
        const Joint* joints[2];
    };
    struct Entry {
        bool pipe;
        std::size_t index;  // in pipes_ or elbows_
    };
    struct Usage {
        std::size_t pipeline;  // index in pipelines_
        std::string itemCode;
        std::string materialIdentifier;
        bool length;           // pipe: quantity is a length
        double quantity;
    };
    void StartPipeline(std::string_view pipeline);
    void Flush();
    // The steps of Flush: the elbows' END-POINTs, each pipe's cut, the stock bars, the rows.
    void GatherJoints();
    void CutPipe(Pipe& pipe);
    void NestBores();
    void HandOnPiece(const Entry& entry, std::size_t number);
    const std::string& PieceWarning(double cutMm, double minimumMm);
    // With CutListOptions::materials, tallies what a component or a pipe used.
    void Use(std::string_view itemCode, std::string_view materialIdentifier, bool length, double quantity)
    {
        if (options_.materials) Tally(itemCode, materialIdentifier, length, quantity);
    }
    void Tally(std::string_view itemCode, std::string_view materialIdentifier, bool length, double quantity);

    CutListOptions options_;
    CutPieceSink& sink_;
    std::string pipeline_;
    bool open_ = false;
    // The pipeline's elbows and pipes: the first elbowCount_ and pipeCount_ of these, whose
    // memory the next pipelines reuse.
    std::vector<Elbow> elbows_;
    std::vector<Pipe> pipes_;
    std::size_t elbowCount_ = 0;
    std::size_t pipeCount_ = 0;
    std::vector<Entry> order_;
    std::size_t firstUsage_ = 0;  // the current pipeline's first entry in usage_
    ElbowFigures::TableElbows tableElbows_;
    PipeBoreMemo pipeBore_;
    // Flush's work, whose memory the next pipelines reuse: the joints sorted by x; the
    // pipeline's bores in order of first cut, with the pipes cut in each, and the one of the
    // last pipe cut; the piece handed on.
    std::vector<Joint> joints_;
    std::vector<std::string_view> bores_;
    std::size_t lastBore_ = 0;
    std::vector<std::vector<Pipe*>> cutsOfBore_;
    std::vector<double> cuts_;
    line::Nesting nesting_;
    line::NestingWork nestingWork_;
    CutPiece piece_;
    // The last piece warning made, and what it follows from: -1 for a cut longer than the
    // stock, else the minimum piece.
    std::string pieceWarning_;
    double pieceWarningKey_ = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::string> pipelines_;
    std::vector<Usage> usage_;
    std::vector<MaterialRecord> materials_;
};

// Writes the rows of the cut list of one file at a time, as kCutListHeader names their
// columns, lengths in the units of the options: the file and pipeline fields made once for
// all the rows of a pipeline (its pieces come together, numbered from 1, as CutList hands
// them on), and most rows put together whole where they are held, to be appended to the
// output some kilobytes at a time.
class CutListRowWriter {
public:
    explicit CutListRowWriter(const CutListOptions& options);
    // The rows of the file named `fileName` (UTF-8, as the user gave it) from now on.
    void StartFile(std::string_view fileName);
    // The row of `piece`, after the rows before it: appended to `out`, or held with those
    // before it until Release or a later Append with the same `out` appends them.
    void Append(const CutPiece& piece, std::string& out);
    // Appends the rows held to `out`.
    void Release(std::string& out);

private:
    static constexpr std::size_t kHeldBytes = std::size_t{1} << 14;

    void AppendPiece(const CutPiece& piece, std::string& out);
    // Room for `most` bytes after the rows held, those appended to `out` first when it lacks.
    char* HeldRoom(std::size_t most, std::string& out);

    CutListOptions options_;
    std::string fileName_;
    bool started_ = false;  // a row of the file was written
    std::string rowStart_;  // the file and pipeline fields with their commas
    std::string held_;      // the rows held (the first heldSize_ bytes), and room for more
    std::size_t heldSize_ = 0;
};

// The row of `piece` of the file named `fileName`, as CutListRowWriter writes it.
void AppendCutListRow(std::string_view fileName, const CutPiece& piece, const CutListOptions& options,
                      std::string& out);

}  // namespace pcf
