// The web page's line section: a pipe line's pieces and cut lengths from its points, by the
// same part as korvath-angle --line (line/), exported from the page's WebAssembly module.
// The page writes its texts as UTF-8 into the module's memory, asks, and reads back the CSV
// the program writes and the facts the section shows besides:
//
//     for each text i: room = line_input(i, bytes.length); copy the bytes there
//         (0 the points: one row a line, X TAB Y TAB Z [TAB label]; 1 the fitting's name;
//          2 the kerf, 3 the root gap, 4 the stock length, 5 the minimum piece, all in mm)
//     status = line_run(inches)
//     csv = line_csv_length() bytes at line_csv(); facts = line_facts_length() bytes at
//     line_facts(); points = 3 x line_point_count() numbers at line_points()
//
// Facts are lines "key<TAB>value...": on a refusal only "error" (see LineRun); otherwise
// "minimum", "travel", "cut-total", "elbows" by kind, "bar" each stock bar, and in inches
// "sixteenths" of each cut. Every figure is formatted here, by the fittings part's rounding.
//
// A pipeline of a PCF file instead of the points: the rows korvath-angle --pcf --cut-list
// prints for it, by the same pcf::CutList, the file's bytes handed over in chunks as the PCF
// section hands them to pcf_module.cpp:
//
//     texts 2, 3 and 4 as above; 6 the file's name as the rows name it; 7 the pipeline's name
//     status = line_pcf_open(series, inches)       (series as korvath-angle's --pipe-od:
//                                                   0 ASME, 1 EN, 2 KS/JIS)
//     for each chunk: room = line_input(8, chunk.length); copy the chunk there; line_pcf_push()
//     line_pcf_finish(), then the CSV (header and the pipeline's rows) and facts as above
//
// Its facts: "pipe-total" (the pipes' lengths), "cut-total", "elbows" by kind, "bar" each stock
// bar with its bore after the offcut, "sixteenths" in inches; "pieces" for each run of the
// pipeline in the file, counted from 1, its count of rows.
// Any call may grow the memory: the page takes a fresh view of it after each one.
#include "angle_kernel.h"
#include "cut_list.h"
#include "fittings.h"
#include "line.h"
#include "line_rows.h"
#include "pcf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

enum Text : unsigned { kPoints, kFitting, kKerf, kGap, kStock, kMinimumPiece, kFileName, kPipeline, kChunk, kTextCount };

enum Status : int { kAnswered = 0, kRefused = 1 };

std::string g_texts[kTextCount];
std::string g_csv;
std::string g_facts;
std::vector<double> g_points;

void Fact(std::string_view key, std::initializer_list<std::string_view> values)
{
    g_facts += key;
    for (const std::string_view value : values) {
        g_facts += '\t';
        g_facts += value;
    }
    g_facts += '\n';
}

// One number, as a coordinate reads, with nothing but white space around it.
std::optional<double> ReadNumber(std::string_view text)
{
    const CoordinateReading reading = ReadCoordinate(text);
    if (!reading.hasNumber || !IsBlank(text.substr(reading.numberEnd)) || !std::isfinite(reading.value)) {
        return std::nullopt;
    }
    return reading.value;
}

// A length option: blank gives `blank`; otherwise one number of 0 or more (above 0 when
// `positive`). False when the text is neither.
bool ReadLength(Text text, bool positive, std::optional<double> blank, std::optional<double>* mm)
{
    const std::string& typed = g_texts[text];
    if (IsBlank(typed)) {
        *mm = blank;
        return true;
    }
    *mm = ReadNumber(typed);
    return *mm && (positive ? **mm > 0 : **mm >= 0);
}

// ReadLength, with an "error <name>" fact when the text does not read.
bool ReadOption(Text text, std::string_view name, bool positive, std::optional<double> blank, std::optional<double>* mm)
{
    if (ReadLength(text, positive, blank, mm)) return true;
    Fact("error", {name});
    return false;
}

// The kerf and root gap (blank 0) and the stock (blank none) of the texts.
bool ReadCutLengths(std::optional<double>* kerf, std::optional<double>* gap, std::optional<double>* stock)
{
    return ReadOption(kKerf, "kerf", false, 0.0, kerf) && ReadOption(kGap, "gap", false, 0.0, gap) &&
           ReadOption(kStock, "stock", true, std::nullopt, stock);
}

std::string_view Field(std::string_view& row)
{
    const std::size_t tab = row.find('\t');
    const std::string_view field = row.substr(0, tab);
    row.remove_prefix(tab == std::string_view::npos ? row.size() : tab + 1);
    return field;
}

struct Collected final : line::PieceSink {
    void OnPiece(const line::Piece& piece) override { pieces.push_back(piece); }
    std::vector<line::Piece> pieces;
};

// Reads the rows into the builder; false with an "error point <row> <X|Y|Z>" fact at the first
// coordinate that is not one number. Blank rows are passed over; rows count from 1.
bool AddPoints(line::LineBuilder& builder)
{
    static constexpr const char* kAxes[] = {"X", "Y", "Z"};
    std::string_view rest = g_texts[kPoints];
    for (std::size_t rowNumber = 1; !rest.empty(); ++rowNumber) {
        const std::size_t end = rest.find('\n');
        std::string_view row = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (IsBlank(row)) continue;
        double xyz[3];
        for (int axis = 0; axis < 3; ++axis) {
            const std::optional<double> value = ReadNumber(Field(row));
            if (!value) {
                Fact("error", {"point", std::to_string(rowNumber), kAxes[axis]});
                return false;
            }
            xyz[axis] = *value;
        }
        builder.Add({xyz[0], xyz[1], xyz[2]}, Field(row));
        g_points.insert(g_points.end(), {xyz[0], xyz[1], xyz[2]});
    }
    return true;
}

// Elbows counted by what they are made from ("90", "90+45"; cut or whole), in line order of
// the first of each kind.
class ElbowTally {
public:
    void Add(const std::string& kind, bool cut)
    {
        auto same = [&](const Count& c) { return c.kind == kind && c.cut == cut; };
        const auto found = std::find_if(counts_.begin(), counts_.end(), same);
        if (found == counts_.end()) counts_.push_back({kind, cut, 1});
        else ++found->count;
    }

    void AddFacts() const
    {
        for (const Count& c : counts_) Fact("elbows", {c.kind, c.cut ? "cut" : "whole", std::to_string(c.count)});
    }

private:
    struct Count {
        std::string kind;
        bool cut;
        std::size_t count;
    };
    std::vector<Count> counts_;
};

// Travel, total cut, elbows counted by what they are made from (in line order of the first
// of each kind), each bar's offcut.
void SummaryFacts(const std::vector<line::Piece>& pieces, const line::Nesting& nesting, bool inches)
{
    double travelMm = 0;
    double cutMm = 0;
    ElbowTally elbows;
    for (const line::Piece& piece : pieces) {
        if (piece.kind == line::PieceKind::Pipe) {
            travelMm += piece.lengthMm;
            if (piece.cutMm) cutMm += *piece.cutMm;
            if (piece.cutMm && inches) {
                Fact("sixteenths", {std::to_string(piece.number), fittings::FormatSixteenths(*piece.cutMm)});
            }
        } else if (piece.marks && piece.marks->parentDeg > 0) {
            elbows.Add(fittings::StockElbowsText(*piece.marks), piece.marks->cut);
        }
    }
    Fact("travel", {line::LengthText(travelMm, inches)});
    Fact("cut-total", {line::LengthText(cutMm, inches)});
    elbows.AddFacts();
    for (std::size_t bar = 0; bar < nesting.offcutsMm.size(); ++bar) {
        Fact("bar", {std::to_string(bar + 1), line::LengthText(nesting.offcutsMm[bar], inches)});
    }
}

// The rows and facts of the pipeline text kPipeline names, as the cut list hands its pieces on.
class PipelineRows final : public pcf::CutPieceSink {
public:
    explicit PipelineRows(const pcf::CutListOptions& options) : options_(options) {}

    void OnPiece(const pcf::CutPiece& piece) override
    {
        if (piece.pipeline != g_texts[kPipeline]) return;
        if (piece.number == 1) StartRun();
        pcf::AppendCutListRow(g_texts[kFileName], piece, options_, g_csv);
        ++runs_.back();
        if (piece.elbow != nullptr) {
            const std::string& kind = piece.elbow->elbows;
            if (!kind.empty() && kind != "none") elbows_.Add(kind, piece.elbow->trimmed);
            return;
        }
        if (!piece.pipe->refused) pipeMm_ += piece.pipe->lengthMm;
        if (!piece.cutMm) return;
        cutMm_ += *piece.cutMm;
        CutsOfBore(piece.pipe->bore).push_back(*piece.cutMm);
        if (options_.inches) {
            Fact("sixteenths", {std::to_string(piece.number), fittings::FormatSixteenths(*piece.cutMm)});
        }
    }

    void Finish()
    {
        EndRun();
        Fact("pipe-total", {line::LengthText(pipeMm_, options_.inches)});
        Fact("cut-total", {line::LengthText(cutMm_, options_.inches)});
        elbows_.AddFacts();
        for (std::size_t run = 0; run < runs_.size(); ++run) Fact("pieces", {std::to_string(run + 1), std::to_string(runs_[run])});
    }

private:
    void StartRun()
    {
        EndRun();
        runs_.push_back(0);
    }

    std::vector<double>& CutsOfBore(const std::string& bore)
    {
        const auto found = std::find(bores_.begin(), bores_.end(), bore);
        if (found != bores_.end()) return cuts_[static_cast<std::size_t>(found - bores_.begin())];
        bores_.push_back(bore);
        return cuts_.emplace_back();
    }

    // The offcut of each bar of the run: the cut list nests the same cuts, bore by bore, in
    // the same order.
    void EndRun()
    {
        if (options_.stockMm) {
            for (std::size_t b = 0; b < bores_.size(); ++b) {
                const line::Nesting nesting = line::NestCuts(cuts_[b], *options_.stockMm, options_.kerfMm);
                for (std::size_t bar = 0; bar < nesting.offcutsMm.size(); ++bar) {
                    Fact("bar", {std::to_string(bar + 1), line::LengthText(nesting.offcutsMm[bar], options_.inches), bores_[b]});
                }
            }
        }
        bores_.clear();
        cuts_.clear();
    }

    pcf::CutListOptions options_;
    double pipeMm_ = 0;
    double cutMm_ = 0;
    ElbowTally elbows_;
    std::vector<std::size_t> runs_;  // rows of each run of the pipeline in the file
    std::vector<std::string> bores_;
    std::vector<std::vector<double>> cuts_;  // of each bore of bores_
};

struct PcfReading {
    explicit PcfReading(const pcf::CutListOptions& options)
        : rows(options), list(options, rows), reader(list, pcf::ReadOptions{false, true, false})
    {
    }

    PipelineRows rows;
    pcf::CutList list;
    pcf::Reader reader;
};

std::unique_ptr<PcfReading> g_pcf;

fittings::PipeSeries SeriesOf(unsigned series)
{
    return series <= static_cast<unsigned>(fittings::PipeSeries::Ks) ? static_cast<fittings::PipeSeries>(series)
                                                                     : fittings::PipeSeries::Asme;
}

} // namespace

// Room for text `index` (see above) of `length` UTF-8 bytes, to be filled by the caller; null
// for an index out of range.
extern "C" __attribute__((export_name("line_input"))) char* LineInput(unsigned index, std::size_t length)
{
    if (index >= kTextCount) return nullptr;
    g_texts[index].assign(length, '\0');
    return g_texts[index].data();
}

// The line of the points with the fitting named, lengths in inches when `inches` is not 0.
// Refused (status 1, no CSV) with one fact: "error point <row> <X|Y|Z>", "error fitting
// <message>", or "error <kerf|gap|stock|minimum>" for a length that is not one number of 0
// or more (the stock above 0). A blank kerf or gap is 0, a blank stock none, a blank
// minimum line::DefaultMinimumPiece.
extern "C" __attribute__((export_name("line_run"))) int LineRun(int inches)
{
    g_csv.clear();
    g_facts.clear();
    g_points.clear();
    std::string error;
    const std::optional<fittings::Fitting> fitting = fittings::FindFitting(g_texts[kFitting], &error);
    if (!fitting) {
        Fact("error", {"fitting", error});
        return kRefused;
    }
    std::optional<double> kerf, gap, stock, minimum;
    if (!ReadCutLengths(&kerf, &gap, &stock) ||
        !ReadOption(kMinimumPiece, "minimum", false, line::DefaultMinimumPiece(fitting), &minimum)) {
        return kRefused;
    }

    line::LineOptions options;
    options.fitting = fitting;
    options.kerfMm = *kerf;
    options.gapMm = *gap;
    options.minimumPieceMm = *minimum;
    Collected collected;
    line::LineBuilder builder(options, collected);
    if (!AddPoints(builder)) return kRefused;
    builder.Finish();

    std::vector<double> cuts;
    std::vector<std::size_t> cutPieces;
    for (std::size_t i = 0; i < collected.pieces.size(); ++i) {
        if (!collected.pieces[i].cutMm) continue;
        cuts.push_back(*collected.pieces[i].cutMm);
        cutPieces.push_back(i);
    }
    line::Nesting nesting;
    if (stock) nesting = line::NestCuts(cuts, *stock, *kerf);
    std::vector<std::size_t> bars(collected.pieces.size(), 0);
    for (std::size_t k = 0; k < nesting.barOfCut.size(); ++k) bars[cutPieces[k]] = nesting.barOfCut[k];

    line::RowOptions rows;
    rows.inches = inches != 0;
    rows.minimumPieceMm = *minimum;
    rows.stockMm = stock;
    g_csv = line::kCsvHeader;
    for (std::size_t i = 0; i < collected.pieces.size(); ++i) line::AppendCsvRow(collected.pieces[i], bars[i], rows, g_csv);
    Fact("minimum", {line::LengthText(*minimum, rows.inches)});
    SummaryFacts(collected.pieces, nesting, rows.inches);
    return kAnswered;
}

extern "C" __attribute__((export_name("line_csv"))) const char* LineCsv() { return g_csv.data(); }

extern "C" __attribute__((export_name("line_csv_length"))) std::size_t LineCsvLength() { return g_csv.size(); }

extern "C" __attribute__((export_name("line_facts"))) const char* LineFacts() { return g_facts.data(); }

extern "C" __attribute__((export_name("line_facts_length"))) std::size_t LineFactsLength() { return g_facts.size(); }

// The points read, x y z each, for the drawing.
extern "C" __attribute__((export_name("line_points"))) const double* LinePoints() { return g_points.data(); }

extern "C" __attribute__((export_name("line_point_count"))) std::size_t LinePointCount() { return g_points.size() / 3; }

// Starts reading a PCF file for the pipeline of text kPipeline with the outside diameters of
// `series`, lengths in inches when `inches` is not 0; any earlier reading ends. Refused
// (status 1) with one fact "error <kerf|gap|stock>" as LineRun is.
extern "C" __attribute__((export_name("line_pcf_open"))) int LinePcfOpen(unsigned series, int inches)
{
    g_pcf.reset();
    g_csv.clear();
    g_facts.clear();
    g_points.clear();
    std::optional<double> kerf, gap, stock;
    if (!ReadCutLengths(&kerf, &gap, &stock)) return kRefused;
    pcf::CutListOptions options;
    options.figures.pipeSeries = SeriesOf(series);
    options.kerfMm = *kerf;
    options.gapMm = *gap;
    options.stockMm = stock;
    options.inches = inches != 0;
    g_csv = pcf::kCutListHeader;
    g_pcf = std::make_unique<PcfReading>(options);
    return kAnswered;
}

// Reads the chunk in text kChunk.
extern "C" __attribute__((export_name("line_pcf_push"))) void LinePcfPush()
{
    if (g_pcf) g_pcf->reader.Push(g_texts[kChunk]);
}

// The end of the file: the CSV and the facts are complete.
extern "C" __attribute__((export_name("line_pcf_finish"))) void LinePcfFinish()
{
    if (!g_pcf) return;
    g_pcf->reader.Finish();
    g_pcf->list.Finish();
    g_pcf->rows.Finish();
    g_pcf.reset();
    g_texts[kChunk].clear();
    g_texts[kChunk].shrink_to_fit();
}
