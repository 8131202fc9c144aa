#include "cut_list.h"

#include "csv_rows.h"
#include "line.h"
#include "line_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>

namespace pcf {
namespace {

bool IsElbow(std::string_view component) { return component == "ELBOW" || component == "ELBOW-TEED"; }

double Distance(const Point& a, const Point& b)
{
    const double x = a.x - b.x;
    const double y = a.y - b.y;
    const double z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The first joint of `joints` (sorted by x, all finite) whose x is not below the finite `x`,
// as std::lower_bound finds it; each step a choice that GCC makes without a branch, which the
// search's random turns would mostly mispredict.
const Joint* FirstAtOrAbove(const std::vector<Joint>& joints, double x)
{
    if (joints.empty()) return joints.data();
    const Joint* first = joints.data();
    for (std::size_t count = joints.size(); count > 1; count -= count / 2) {
        first = first[count / 2].point.x < x ? first + count / 2 : first;
    }
    return first->point.x < x ? first + 1 : first;
}

// The joint of `joints` (sorted by x) closest to `point` within kJointToleranceMm; null
// when none is.
const Joint* JointAt(const std::vector<Joint>& joints, const Point& point)
{
    const Joint* const end = joints.data() + joints.size();
    const Joint* closest = nullptr;
    double closestDistance = kJointToleranceMm;
    for (const Joint* joint = FirstAtOrAbove(joints, point.x - kJointToleranceMm);
         joint != end && joint->point.x <= point.x + kJointToleranceMm; ++joint) {
        // Most joints here share the x alone: one farther off in y or z is farther off in all.
        if (std::fabs(joint->point.y - point.y) > kJointToleranceMm ||
            std::fabs(joint->point.z - point.z) > kJointToleranceMm) {
            continue;
        }
        const double distance = Distance(joint->point, point);
        if (distance <= closestDistance) {
            closest = joint;
            closestDistance = distance;
        }
    }
    return closest;
}

std::string LengthWithUnit(double mm, bool inches)
{
    return line::LengthText(mm, inches) + (inches ? " in" : " mm");
}

// "elbow on line 1043 takes out 10.2 mm, not the file's 14.5 mm: cut 4.3 mm longer".
std::string TakeOutWarning(const Joint& joint, bool inches)
{
    const double difference = joint.legMm - joint.takeOutMm;
    return "elbow on line " + std::to_string(joint.elbowLine) + " takes out " +
           LengthWithUnit(joint.takeOutMm, inches) + ", not the file's " + LengthWithUnit(joint.legMm, inches) +
           ": cut " + LengthWithUnit(std::fabs(difference), inches) + (difference > 0 ? " longer" : " shorter");
}

void AppendWarning(std::string_view warning, std::string& warnings)
{
    if (warning.empty()) return;
    if (!warnings.empty()) warnings += "; ";
    warnings.append(warning.data(), warning.size());
}

// A length column: the figure in the rows' units, or the text as it is in mm.
void AppendLength(const std::string& text, double mm, bool inches, std::string& out)
{
    if (inches && !text.empty()) {
        line::AppendLengthText(mm, true, out);
    } else {
        out += text;
    }
    out.push_back(',');
}

void AppendField(std::string_view text, std::string& out)
{
    AppendCsvField(text, out);
    out.push_back(',');
}

// A row's bytes are put together in `room`, made big enough at once, then appended to `out`
// in one piece: most rows are pipes, and a pipe's fields are our numbers and short plain texts
// of the file. Each Put writes at `at` and returns where its bytes end.
[[gnu::always_inline]] inline char* Put(char* at, char c)
{
    *at = c;
    return at + 1;
}

[[gnu::always_inline]] inline char* Put(char* at, std::string_view text)
{
    CopyBytes(text, at);
    return at + text.size();
}

// A piece's number and its bar are mostly one digit.
[[gnu::always_inline]] inline char* PutDecimal(char* at, std::uint64_t value)
{
    if (value < 10) return Put(at, static_cast<char>('0' + value));
    const std::size_t length = DecimalLength(value);
    WriteDecimal(value, length, at + length);
    return at + length;
}

// "-0.4", "3071.7", as fittings::FormatMillimetres writes them.
[[gnu::always_inline]] inline char* PutTenths(char* at, std::uint64_t tenths, bool negative)
{
    if (negative) at = Put(at, '-');
    at = PutDecimal(at, tenths / 10);
    at = Put(at, '.');
    return Put(at, static_cast<char>('0' + tenths % 10));
}

// The most bytes a number of 64 bits takes in decimal; with a sign and a point.
constexpr std::size_t kLongestDecimal = 20;
constexpr std::size_t kLongestTenths = kLongestDecimal + 2;

// Whether AppendCsvField writes `text`, which needs quotes, between quotes as it is: ASCII
// without a quote, as the warnings of ours with a comma are.
bool IsQuotedAsIs(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '"'; });
}

// A pipe's row, in mm, in one piece after `rowStart`, put together where `room(most)` gives
// room for `most` bytes: where it ends; null, with nothing written, when a field needs quotes
// (but a warning AppendCsvField quotes as it is) or a length is beyond 64-bit tenths.
template <typename Room>
char* PutPlainPipePiece(std::string_view rowStart, const CutPiece& piece, Room room)
{
    const PipeFigures& pipe = *piece.pipe;
    const bool plainWarning = IsPlainField(piece.warning);
    if (!IsPlainField(piece.skey) || !IsPlainField(pipe.bore) || !IsPlainField(piece.reason) ||
        !(plainWarning || IsQuotedAsIs(piece.warning))) {
        return nullptr;
    }
    std::uint64_t length = 0;
    bool lengthNegative = false;
    std::uint64_t cut = 0;
    bool cutNegative = false;
    if (!pipe.refused && !fittings::MillimetreTenths(pipe.lengthMm, length, lengthNegative)) return nullptr;
    if (piece.cutMm && !fittings::MillimetreTenths(*piece.cutMm, cut, cutNegative)) return nullptr;
    // The row with every field empty, and the warning's quotes.
    constexpr std::string_view kCommas = ",,pipe,,,,,,,,,,,,,,,,,,\n\"\"";
    char* at = room(rowStart.size() + 3 * kLongestDecimal + 2 * kLongestTenths + kCommas.size() +
                    piece.component.size() + piece.skey.size() + pipe.bore.size() + piece.reason.size() +
                    piece.warning.size());
    at = Put(at, rowStart);
    at = PutDecimal(at, piece.line);
    at = Put(at, ',');
    at = PutDecimal(at, piece.number);
    at = Put(at, ",pipe,");
    for (const std::string_view text : {piece.component, piece.skey, std::string_view(pipe.bore)}) {
        at = Put(at, text);
        at = Put(at, ',');
    }
    at = Put(at, ",,,,,,,,,,");
    if (!pipe.refused) at = PutTenths(at, length, lengthNegative);
    at = Put(at, ',');
    if (piece.cutMm) at = PutTenths(at, cut, cutNegative);
    at = Put(at, ',');
    if (piece.bar != 0) at = PutDecimal(at, piece.bar);
    at = Put(at, ',');
    at = Put(at, piece.reason);
    at = Put(at, ',');
    if (!plainWarning) at = Put(at, '"');
    at = Put(at, piece.warning);
    if (!plainWarning) at = Put(at, '"');
    return Put(at, '\n');
}

// An elbow's row, as PutPlainPipePiece puts a pipe's; null, with nothing written, when a
// field of the file's text needs quotes. Its figures are numbers and names of ours.
template <typename Room>
char* PutPlainElbowPiece(std::string_view rowStart, const CutPiece& piece, Room room)
{
    const ElbowFigures& elbow = *piece.elbow;
    if (!IsPlainField(piece.skey) || !IsPlainField(elbow.bore) || !IsPlainField(elbow.reason)) return nullptr;
    const std::string* const texts[] = {&elbow.bore,   &elbow.angle, &elbow.fileAngle, &elbow.agreement,
                                        &elbow.radius, &elbow.radiusClass, &elbow.elbows, &elbow.heel,
                                        &elbow.centre, &elbow.throat, &elbow.takeOut};
    constexpr std::string_view kCommas = ",,elbow,,,,,,,,,,,,,,,,,,\n";
    const std::size_t most = std::accumulate(std::begin(texts), std::end(texts),
                                             rowStart.size() + 2 * kLongestDecimal + kCommas.size() +
                                                 piece.component.size() + piece.skey.size() + elbow.reason.size(),
                                             [](std::size_t sum, const std::string* text) { return sum + text->size(); });
    char* at = Put(room(most), rowStart);
    at = PutDecimal(at, piece.line);
    at = Put(at, ',');
    at = PutDecimal(at, piece.number);
    at = Put(at, ",elbow,");
    at = Put(at, piece.component);
    at = Put(at, ',');
    at = Put(at, piece.skey);
    for (const std::string* text : texts) {
        at = Put(at, ',');
        at = Put(at, *text);
    }
    at = Put(at, ",,,,");
    at = Put(at, elbow.reason);
    return Put(at, ",\n");
}

}  // namespace

// Room for the pipes and elbows of a long pipeline from the start: a list grown step by step
// writes its memory over and over as it moves, and memory written the first time costs more
// than a pipe's work; memory reserved but not written costs nothing. Not in the page's
// WebAssembly module, where its code's size on the wire counts for more.
#if !defined(__wasm__)
constexpr std::size_t kPipesReserved = 1024;
constexpr std::size_t kElbowsReserved = 256;
#endif

CutList::CutList(const CutListOptions& options, CutPieceSink& sink) : options_(options), sink_(sink)
{
#if !defined(__wasm__)
    pipes_.reserve(kPipesReserved);
    elbows_.reserve(kElbowsReserved);
#endif
}

void CutList::StartPipeline(std::string_view pipeline)
{
    if (open_ && SameBytes(pipeline, pipeline_)) return;
    Flush();
    pipeline_.assign(pipeline.data(), pipeline.size());
    if (options_.materials) pipelines_.push_back(pipeline_);
    firstUsage_ = usage_.size();
    open_ = true;
}

void CutList::OnElbow(const ElbowRecord& record)
{
    StartPipeline(record.pipeline);
    if (elbowCount_ == elbows_.size()) elbows_.emplace_back();
    Elbow& elbow = elbows_[elbowCount_];
    elbow.line = record.line;
    elbow.component = record.component;
    elbow.skey = record.skey;
    // The tables' elbows of the last bore go with the list, not with the slot.
    std::swap(elbow.figures.tableElbows, tableElbows_);
    FigureElbow(record, options_.figures, elbow.figures);
    std::swap(elbow.figures.tableElbows, tableElbows_);
    order_.push_back({false, elbowCount_++});
    Use(record.itemCode, record.materialIdentifier, false, 1);
}

void CutList::OnComponent(const ComponentRecord& record)
{
    StartPipeline(record.pipeline);
    if (record.component != "PIPE") {
        Use(record.itemCode, record.materialIdentifier, false, 1);
        return;
    }
    if (pipeCount_ == pipes_.size()) pipes_.emplace_back();
    Pipe& pipe = pipes_[pipeCount_];
    pipe.line = record.line;
    AssignBytes(record.skey, pipe.skey);
    if (options_.materials) {
        pipe.itemCode = record.itemCode;
        pipe.materialIdentifier = record.materialIdentifier;
    }
    FigurePipe(record, options_.figures, pipe.figures, pipeBore_);
    order_.push_back({true, pipeCount_++});
}

void CutList::OnMaterial(const MaterialRecord& item) { materials_.push_back(item); }

void CutList::Finish()
{
    Flush();
    open_ = false;
}

void CutList::Reset()
{
    elbowCount_ = 0;
    pipeCount_ = 0;
    order_.clear();
    pipelines_.clear();
    usage_.clear();
    materials_.clear();
    open_ = false;
}

void CutList::Tally(std::string_view itemCode, std::string_view materialIdentifier, bool length, double quantity)
{
    if (itemCode.empty() && materialIdentifier.empty()) return;
    const std::size_t pipeline = pipelines_.size() - 1;
    for (std::size_t i = firstUsage_; i < usage_.size(); ++i) {
        Usage& usage = usage_[i];
        if (usage.length == length && usage.itemCode == itemCode && usage.materialIdentifier == materialIdentifier) {
            usage.quantity += quantity;
            return;
        }
    }
    usage_.push_back({pipeline, std::string(itemCode), std::string(materialIdentifier), length, quantity});
}

void CutList::Flush()
{
    if (order_.empty()) return;
    GatherJoints();
    bores_.clear();
    lastBore_ = 0;
    for (std::vector<Pipe*>& cuts : cutsOfBore_) cuts.clear();
    for (std::size_t p = 0; p < pipeCount_; ++p) CutPipe(pipes_[p]);
    if (options_.stockMm) NestBores();
    for (std::size_t i = 0; i < order_.size(); ++i) HandOnPiece(order_[i], i + 1);
    elbowCount_ = 0;
    pipeCount_ = 0;
    order_.clear();
}

void CutList::GatherJoints()
{
    joints_.clear();
    for (std::size_t e = 0; e < elbowCount_; ++e) {
        const Elbow& elbow = elbows_[e];
        const ElbowFigures& figures = elbow.figures;
        if (!IsElbow(elbow.component) || figures.refused) continue;
        const bool hasTakeOut = !figures.takeOut.empty();
        joints_.push_back({figures.endPoint1, elbow.line, hasTakeOut, figures.takeOutMm, figures.leg1Mm});
        joints_.push_back({figures.endPoint2, elbow.line, hasTakeOut, figures.takeOutMm, figures.leg2Mm});
    }
    std::sort(joints_.begin(), joints_.end(), [](const Joint& a, const Joint& b) { return a.point.x < b.point.x; });
}

void CutList::CutPipe(Pipe& pipe)
{
    pipe.cutMm.reset();
    pipe.overlapMm = 0;
    pipe.bar = 0;
    pipe.joints[0] = pipe.joints[1] = nullptr;
    if (pipe.figures.refused) return;
    double cutMm = pipe.figures.lengthMm;
    const Point* const ends[] = {&pipe.figures.endPoint1, &pipe.figures.endPoint2};
    for (std::size_t end = 0; end < 2; ++end) {
        const Joint* joint = JointAt(joints_, *ends[end]);
        pipe.joints[end] = joint;
        if (joint == nullptr) continue;
        cutMm -= options_.gapMm;
        if (joint->hasTakeOut) cutMm -= joint->takeOutMm - joint->legMm;
    }
    if (cutMm < 0) {
        pipe.overlapMm = -cutMm;
        return;
    }
    pipe.cutMm = cutMm;
    const std::string_view bore = pipe.figures.bore;
    // Pipes of one bore mostly follow each other: the last pipe's bore first.
    std::size_t index = lastBore_;
    if (index == bores_.size() || !SameBytes(bores_[index], bore)) {
        index = static_cast<std::size_t>(
            std::find_if(bores_.begin(), bores_.end(), [&](std::string_view kept) { return SameBytes(kept, bore); }) -
            bores_.begin());
    }
    if (index == bores_.size()) {
        bores_.push_back(bore);
        if (cutsOfBore_.size() < bores_.size()) cutsOfBore_.emplace_back();
    }
    lastBore_ = index;
    cutsOfBore_[index].push_back(&pipe);
}

void CutList::NestBores()
{
    for (std::size_t b = 0; b < bores_.size(); ++b) {
        const std::vector<Pipe*>& pipes = cutsOfBore_[b];
        cuts_.resize(pipes.size());
        std::transform(pipes.begin(), pipes.end(), cuts_.begin(), [](const Pipe* pipe) { return *pipe->cutMm; });
        line::NestCuts(cuts_, *options_.stockMm, options_.kerfMm, nesting_, nestingWork_);
        for (std::size_t k = 0; k < pipes.size(); ++k) pipes[k]->bar = nesting_.barOfCut[k];
    }
}

void CutList::HandOnPiece(const Entry& entry, std::size_t number)
{
    CutPiece& piece = piece_;
    piece.pipeline = pipeline_;
    piece.number = number;
    piece.reason.clear();
    piece.warning.clear();
    if (!entry.pipe) {
        const Elbow& elbow = elbows_[entry.index];
        piece.line = elbow.line;
        piece.component = elbow.component;
        piece.skey = elbow.skey;
        piece.elbow = &elbow.figures;
        piece.pipe = nullptr;
        piece.cutMm.reset();
        piece.bar = 0;
        sink_.OnPiece(piece);
        return;
    }
    const Pipe& pipe = pipes_[entry.index];
    piece.line = pipe.line;
    piece.component = "PIPE";
    piece.skey = pipe.skey;
    piece.elbow = nullptr;
    piece.pipe = &pipe.figures;
    piece.cutMm = pipe.cutMm;
    piece.bar = pipe.bar;
    for (const Joint* joint : pipe.joints) {
        if (joint != nullptr && joint->hasTakeOut && std::fabs(joint->takeOutMm - joint->legMm) >= kTakeOutWarningMm) {
            AppendWarning(TakeOutWarning(*joint, options_.inches), piece.warning);
        }
    }
    if (pipe.figures.refused) {
        piece.reason = pipe.figures.reason;
    } else if (!pipe.cutMm) {
        line::Piece cut;
        cut.overlapMm = pipe.overlapMm;
        piece.reason = line::PieceReason(cut, options_.inches);
    } else {
        const double minimumMm = line::DefaultMinimumPiece(pipe.figures.outsideDiameterMm);
        const double cutMm = *pipe.cutMm;
        if (cutMm < minimumMm || (options_.stockMm && cutMm > *options_.stockMm)) {
            AppendWarning(PieceWarning(cutMm, minimumMm), piece.warning);
        }
        Use(pipe.itemCode, pipe.materialIdentifier, true, cutMm);
    }
    sink_.OnPiece(piece);
}

// line::PieceWarning of a cut that is short or longer than the stock: its text follows from
// which, and from the minimum piece for a short one, so the pieces after mostly reuse it.
const std::string& CutList::PieceWarning(double cutMm, double minimumMm)
{
    const double key = options_.stockMm && cutMm > *options_.stockMm ? -1 : minimumMm;
    if (key != pieceWarningKey_) {
        line::Piece cut;
        cut.cutMm = cutMm;
        cut.shortPiece = cutMm < minimumMm;
        pieceWarning_ = line::PieceWarning(cut, {options_.inches, minimumMm, options_.stockMm});
        pieceWarningKey_ = key;
    }
    return pieceWarning_;
}

void CutList::AppendMaterialRows(std::string_view fileName, std::string& out) const
{
    for (const Usage& usage : usage_) {
        const MaterialRecord* item = nullptr;
        for (const MaterialRecord& material : materials_) {
            const bool same = usage.itemCode.empty() ? material.materialIdentifier == usage.materialIdentifier
                                                     : material.itemCode == usage.itemCode;
            if (same) {
                item = &material;
                break;
            }
        }
        AppendField(fileName, out);
        AppendField(pipelines_[usage.pipeline], out);
        AppendField(usage.materialIdentifier, out);
        AppendField(!usage.itemCode.empty() || item == nullptr ? std::string_view(usage.itemCode)
                                                                : std::string_view(item->itemCode),
                    out);
        AppendField(item == nullptr ? std::string_view() : std::string_view(item->description), out);
        if (usage.length) {
            out += line::LengthText(usage.quantity, options_.inches);
            out += options_.inches ? ",in\n" : ",mm\n";
        } else {
            out += fittings::FormatDecimals(usage.quantity, 0);
            out += ",pcs\n";
        }
    }
}

CutListRowWriter::CutListRowWriter(const CutListOptions& options) : options_(options) {}

void CutListRowWriter::StartFile(std::string_view fileName)
{
    fileName_.assign(fileName.data(), fileName.size());
    started_ = false;
}

void CutListRowWriter::Append(const CutPiece& piece, std::string& out)
{
    if (!started_ || piece.number == 1) {
        started_ = true;
        rowStart_.clear();
        AppendField(fileName_, rowStart_);
        AppendField(piece.pipeline, rowStart_);
    }
    AppendPiece(piece, out);
}

void CutListRowWriter::Release(std::string& out)
{
    out.append(held_.data(), heldSize_);
    heldSize_ = 0;
}

void AppendCutListRow(std::string_view fileName, const CutPiece& piece, const CutListOptions& options,
                      std::string& out)
{
    CutListRowWriter writer(options);
    writer.StartFile(fileName);
    writer.Append(piece, out);
    writer.Release(out);
}

// The room for rows grows from what the first row needs to kHeldBytes (or a row's most, when
// it needs more): a writer for one row takes no more.
char* CutListRowWriter::HeldRoom(std::size_t most, std::string& out)
{
    if (held_.size() - heldSize_ < most) {
        Release(out);
        const std::size_t room = std::max(most, std::min(2 * held_.size(), kHeldBytes));
        if (held_.size() < room) held_.resize(room);
    }
    return &held_[heldSize_];
}

void CutListRowWriter::AppendPiece(const CutPiece& piece, std::string& out)
{
    if (!options_.inches) {
        const auto room = [&](std::size_t most) { return HeldRoom(most, out); };
        const char* const end = piece.pipe != nullptr ? PutPlainPipePiece(rowStart_, piece, room)
                                                      : PutPlainElbowPiece(rowStart_, piece, room);
        if (end != nullptr) {
            heldSize_ = static_cast<std::size_t>(end - held_.data());
            return;
        }
    }
    // Rows of another form are appended after those held.
    Release(out);
    const bool inches = options_.inches;
    out += rowStart_;
    out += std::to_string(piece.line);
    out.push_back(',');
    out += std::to_string(piece.number);
    out += piece.pipe != nullptr ? ",pipe," : ",elbow,";
    AppendField(piece.component, out);
    AppendField(piece.skey, out);
    if (piece.pipe != nullptr) {
        const PipeFigures& pipe = *piece.pipe;
        AppendField(pipe.bore, out);
        out += ",,,,,,,,,,";
        if (!pipe.refused) line::AppendLengthText(pipe.lengthMm, inches, out);
        out.push_back(',');
        if (piece.cutMm) line::AppendLengthText(*piece.cutMm, inches, out);
        out.push_back(',');
        if (piece.bar != 0) out += std::to_string(piece.bar);
        out.push_back(',');
        AppendField(piece.reason, out);
        AppendCsvField(piece.warning, out);
        out.push_back('\n');
        return;
    }
    const ElbowFigures& elbow = *piece.elbow;
    for (const std::string* text : {&elbow.bore, &elbow.angle, &elbow.fileAngle, &elbow.agreement}) {
        AppendField(*text, out);
    }
    AppendLength(elbow.radius, elbow.radiusMm, inches, out);
    AppendField(elbow.radiusClass, out);
    AppendField(elbow.elbows, out);
    AppendLength(elbow.heel, elbow.heelMm, inches, out);
    AppendLength(elbow.centre, elbow.centreMm, inches, out);
    AppendLength(elbow.throat, elbow.throatMm, inches, out);
    AppendLength(elbow.takeOut, elbow.takeOutMm, inches, out);
    out += ",,,";
    AppendCsvField(elbow.reason, out);
    out += ",\n";
}

}  // namespace pcf
