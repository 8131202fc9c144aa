#include "cut_list.h"

#include "csv_rows.h"
#include "line.h"
#include "line_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// An ELBOW's END-POINT, where a pipe may be welded to it.
struct Joint {
    Point point;
    std::uint64_t elbowLine;
    bool hasTakeOut;   // the elbow is a real elbow with a take-out
    double takeOutMm;
    double legMm;      // the file's leg on this side
};

// The joint of `joints` (sorted by x) closest to `point` within kJointToleranceMm; null
// when none is.
const Joint* JointAt(const std::vector<Joint>& joints, const Point& point)
{
    const auto first = std::lower_bound(joints.begin(), joints.end(), point.x - kJointToleranceMm,
                                        [](const Joint& joint, double x) { return joint.point.x < x; });
    const Joint* closest = nullptr;
    double closestDistance = kJointToleranceMm;
    for (auto joint = first; joint != joints.end() && joint->point.x <= point.x + kJointToleranceMm; ++joint) {
        const double distance = Distance(joint->point, point);
        if (distance <= closestDistance) {
            closest = &*joint;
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

// A row's bytes written into room made for them at once: most rows are pipes, and a pipe's
// fields are our numbers and short plain texts of the file.
class RowBytes {
public:
    RowBytes(std::string& out, std::size_t most) : out_(out), start_(out.size())
    {
        out_.resize(start_ + most);
        at_ = &out_[start_];
    }
    RowBytes(const RowBytes&) = delete;
    RowBytes& operator=(const RowBytes&) = delete;
    ~RowBytes() { out_.resize(start_ + static_cast<std::size_t>(at_ - &out_[start_])); }

    void Put(char c) { *at_++ = c; }
    void Put(std::string_view text)
    {
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    void PutDecimal(std::uint64_t value)
    {
        const std::size_t length = DecimalLength(value);
        at_ += length;
        WriteDecimal(value, length, at_);
    }
    // "-0.4", "3071.7", as fittings::FormatMillimetres writes them.
    void PutTenths(std::uint64_t tenths, bool negative)
    {
        if (negative) Put('-');
        PutDecimal(tenths / 10);
        Put('.');
        Put(static_cast<char>('0' + tenths % 10));
    }

private:
    std::string& out_;
    std::size_t start_;
    char* at_;
};

// The most bytes a number of 64 bits takes in decimal; with a sign and a point.
constexpr std::size_t kLongestDecimal = 20;
constexpr std::size_t kLongestTenths = kLongestDecimal + 2;

// A pipe's row after the pipeline, in mm, in one piece; false, with nothing written, when a
// field needs quotes or a length is beyond 64-bit tenths.
bool AppendPlainPipePiece(const CutPiece& piece, std::string& out)
{
    const PipeFigures& pipe = *piece.pipe;
    const std::string_view texts[] = {piece.component, piece.skey, pipe.bore, piece.reason, piece.warning};
    std::size_t most = 3 * kLongestDecimal + 2 * kLongestTenths + std::string_view(",pipe,,,,,,,,,,,,,,,,,,\n").size();
    for (const std::string_view text : texts) {
        if (!IsPlainField(text)) return false;
        most += text.size();
    }
    std::uint64_t length = 0;
    bool lengthNegative = false;
    std::uint64_t cut = 0;
    bool cutNegative = false;
    if (!pipe.refused && !fittings::MillimetreTenths(pipe.lengthMm, length, lengthNegative)) return false;
    if (piece.cutMm && !fittings::MillimetreTenths(*piece.cutMm, cut, cutNegative)) return false;
    RowBytes row(out, most);
    row.PutDecimal(piece.line);
    row.Put(',');
    row.PutDecimal(piece.number);
    row.Put(",pipe,");
    for (const std::string_view text : {piece.component, piece.skey, std::string_view(pipe.bore)}) {
        row.Put(text);
        row.Put(',');
    }
    row.Put(",,,,,,,,,,");
    if (!pipe.refused) row.PutTenths(length, lengthNegative);
    row.Put(',');
    if (piece.cutMm) row.PutTenths(cut, cutNegative);
    row.Put(',');
    if (piece.bar != 0) row.PutDecimal(piece.bar);
    row.Put(',');
    row.Put(piece.reason);
    row.Put(',');
    row.Put(piece.warning);
    row.Put('\n');
    return true;
}

}  // namespace

CutList::CutList(const CutListOptions& options, CutPieceSink& sink) : options_(options), sink_(sink) {}

void CutList::StartPipeline(std::string_view pipeline)
{
    if (open_ && pipeline == pipeline_) return;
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
    elbow.itemCode = record.itemCode;
    elbow.materialIdentifier = record.materialIdentifier;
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
    pipe.skey = record.skey;
    pipe.itemCode = record.itemCode;
    pipe.materialIdentifier = record.materialIdentifier;
    FigurePipe(record, options_.figures, pipe.figures);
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

void CutList::Use(std::string_view itemCode, std::string_view materialIdentifier, bool length, double quantity)
{
    if (!options_.materials || (itemCode.empty() && materialIdentifier.empty())) return;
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
    std::vector<Joint> joints;
    for (std::size_t e = 0; e < elbowCount_; ++e) {
        const Elbow& elbow = elbows_[e];
        const ElbowFigures& figures = elbow.figures;
        if (!IsElbow(elbow.component) || figures.refused) continue;
        const bool hasTakeOut = !figures.takeOut.empty();
        joints.push_back({figures.endPoint1, elbow.line, hasTakeOut, figures.takeOutMm, figures.leg1Mm});
        joints.push_back({figures.endPoint2, elbow.line, hasTakeOut, figures.takeOutMm, figures.leg2Mm});
    }
    std::sort(joints.begin(), joints.end(), [](const Joint& a, const Joint& b) { return a.point.x < b.point.x; });
    std::vector<CutPiece> pieces(order_.size());
    // Cuts of the pipeline by bore text, for nesting: the piece each cut belongs to.
    std::vector<std::string_view> bores;
    std::vector<std::vector<std::size_t>> piecesOfBore;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Entry& entry = order_[i];
        CutPiece& piece = pieces[i];
        piece.pipeline = pipeline_;
        piece.number = i + 1;
        if (!entry.pipe) {
            const Elbow& elbow = elbows_[entry.index];
            piece.line = elbow.line;
            piece.component = elbow.component;
            piece.skey = elbow.skey;
            piece.elbow = &elbow.figures;
            continue;
        }
        const Pipe& pipe = pipes_[entry.index];
        piece.line = pipe.line;
        piece.component = "PIPE";
        piece.skey = pipe.skey;
        piece.pipe = &pipe.figures;
        if (pipe.figures.refused) {
            piece.reason = pipe.figures.reason;
            continue;
        }
        line::Piece cut;
        double cutMm = pipe.figures.lengthMm;
        for (const Point* end : {&pipe.figures.endPoint1, &pipe.figures.endPoint2}) {
            const Joint* joint = JointAt(joints, *end);
            if (joint == nullptr) continue;
            cutMm -= options_.gapMm;
            if (!joint->hasTakeOut) continue;
            cutMm -= joint->takeOutMm - joint->legMm;
            if (std::fabs(joint->takeOutMm - joint->legMm) >= kTakeOutWarningMm) {
                AppendWarning(TakeOutWarning(*joint, options_.inches), piece.warning);
            }
        }
        if (cutMm < 0) {
            cut.overlapMm = -cutMm;
            piece.reason = line::PieceReason(cut, options_.inches);
            continue;
        }
        piece.cutMm = cutMm;
        const std::string_view bore = pipe.figures.bore;
        const auto boreIndex = static_cast<std::size_t>(std::find(bores.begin(), bores.end(), bore) - bores.begin());
        if (boreIndex == bores.size()) {
            bores.push_back(bore);
            piecesOfBore.emplace_back();
        }
        piecesOfBore[boreIndex].push_back(i);
    }
    if (options_.stockMm) {
        for (const std::vector<std::size_t>& ofBore : piecesOfBore) {
            std::vector<double> cuts(ofBore.size());
            std::transform(ofBore.begin(), ofBore.end(), cuts.begin(), [&](std::size_t i) { return *pieces[i].cutMm; });
            const line::Nesting nesting = line::NestCuts(cuts, *options_.stockMm, options_.kerfMm);
            for (std::size_t k = 0; k < ofBore.size(); ++k) pieces[ofBore[k]].bar = nesting.barOfCut[k];
        }
    }
    for (std::size_t i = 0; i < order_.size(); ++i) {
        CutPiece& piece = pieces[i];
        if (piece.pipe != nullptr && piece.cutMm) {
            fittings::Fitting pipeSize{};
            const std::optional<double> outside = piece.pipe->outsideDiameterMm;
            if (outside) pipeSize.outsideDiameterMm = *outside;
            const double minimumMm =
                line::DefaultMinimumPiece(outside ? std::optional<fittings::Fitting>(pipeSize) : std::nullopt);
            line::Piece cut;
            cut.cutMm = piece.cutMm;
            cut.shortPiece = *piece.cutMm < minimumMm;
            AppendWarning(line::PieceWarning(cut, {options_.inches, minimumMm, options_.stockMm}), piece.warning);
            const Pipe& pipe = pipes_[order_[i].index];
            Use(pipe.itemCode, pipe.materialIdentifier, true, *piece.cutMm);
        }
        sink_.OnPiece(piece);
    }
    elbowCount_ = 0;
    pipeCount_ = 0;
    order_.clear();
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

void AppendCutListRowStart(std::string_view fileName, std::string_view pipeline, std::string& out)
{
    AppendField(fileName, out);
    AppendField(pipeline, out);
}

void AppendCutListRow(std::string_view fileName, const CutPiece& piece, const CutListOptions& options,
                      std::string& out)
{
    AppendCutListRowStart(fileName, piece.pipeline, out);
    AppendCutListPiece(piece, options, out);
}

void AppendCutListPiece(const CutPiece& piece, const CutListOptions& options, std::string& out)
{
    const bool inches = options.inches;
    if (piece.pipe != nullptr && !inches && AppendPlainPipePiece(piece, out)) return;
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
