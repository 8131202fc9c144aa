#include "pcf_reader.h"

#include <cstring>

namespace pcf {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks between words: space, tab, NUL and the other control characters of white space.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\0' || c == '\v' || c == '\f'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

std::size_t WordEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && !IsBlank(text[at])) ++at;
    return at;
}

std::string_view TrimmedEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `word` equals the upper-case `keyword`, in any case.
bool IsKeyword(std::string_view word, std::string_view keyword)
{
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (AsciiUpper(word[i]) != keyword[i]) return false;
    }
    return true;
}

// `<SKEY>` is SKEY.
std::string_view WithoutBrackets(std::string_view word)
{
    if (word.size() > 2 && word.front() == '<' && word.back() == '>') return word.substr(1, word.size() - 2);
    return word;
}

// The text as a field: NULs become spaces.
void AssignText(std::string& field, std::string_view text)
{
    field.assign(text.data(), text.size());
    for (char& c : field) {
        if (c == '\0') c = ' ';
    }
}

// The record keywords of the PCF format: header records, components and the drawing's
// own records (messages, end connections, flow arrows). Any case; in column 1.
constexpr std::string_view kElbowKeywords[] = {"ELBOW", "ELBOW-TEED", "BEND", "BEND-TEED"};
constexpr std::string_view kOtherRecordKeywords[] = {
    "ISOGEN-FILES", "UNITS-WEIGHT", "UNITS-BOLT-DIA", "UNITS-BOLT-LENGTH", "UNITS-WEIGHT-LENGTH",
    "MATERIALS", "PIPE", "PIPE-FIXED", "PIPE-BLOCK-FIXED", "PIPE-BLOCK-VARIABLE", "TEE",
    "TEE-SET-ON", "TEE-STUB", "CROSS", "CROSS-SET-ON", "OLET", "LATERAL", "Y-PIECE-FITTING",
    "REDUCER-CONCENTRIC", "REDUCER-ECCENTRIC", "FLANGE", "FLANGE-BLIND",
    "FLANGE-REDUCING-CONCENTRIC", "FLANGE-REDUCING-ECCENTRIC", "VALVE", "VALVE-ANGLE",
    "VALVE-3WAY", "VALVE-4WAY", "VALVE-MULTIWAY", "INSTRUMENT", "INSTRUMENT-ANGLE",
    "INSTRUMENT-3WAY", "INSTRUMENT-4WAY", "INSTRUMENT-DIAL", "INSTRUMENT-MULTIWAY", "GASKET",
    "BOLT", "WELD", "CAP", "COUPLING", "UNION", "ADAPTER", "FILTER", "TRAP", "SUPPORT",
    "MISC-COMPONENT", "FLOW-ARROW", "MESSAGE", "MESSAGE-CIRCLE", "MESSAGE-SQUARE",
    "MESSAGE-TRIANGLE", "END-POSITION-NULL", "END-POSITION-OPEN", "END-POSITION-CLOSED",
    "END-POSITION-FLANGED", "END-CONNECTION-PIPELINE", "END-CONNECTION-EQUIPMENT",
    "END-CONNECTION-NULL", "ISO-SPLIT-POINT", "REFERENCE-DIMENSION", "SPOOL-IDENTIFIER",
    "LOCATION-POINT", "DIMENSION",
};

struct Classified {
    bool isRecord;
    std::string_view elbowComponent;  // the canonical name of an elbow keyword; empty otherwise
};

Classified ClassifyColumnOne(std::string_view keyword)
{
    for (const std::string_view name : kElbowKeywords) {
        if (IsKeyword(keyword, name)) return {true, name};
    }
    if (IsKeyword(keyword, "PIPELINE-REFERENCE") || IsKeyword(keyword, "UNITS-CO-ORDS") ||
        IsKeyword(keyword, "UNITS-BORE")) {
        return {true, {}};
    }
    for (const std::string_view name : kOtherRecordKeywords) {
        if (IsKeyword(keyword, name)) return {true, {}};
    }
    return {false, {}};
}

// MM or INCH (also INCHES, INCH-FRACTION); anything else leaves the units as they were.
Units UnitsFrom(std::string_view value, Units current)
{
    const std::string_view word = value.substr(0, WordEnd(value, 0));
    if (IsKeyword(word, "MM")) return Units::Mm;
    if (word.size() >= 4 && IsKeyword(word.substr(0, 4), "INCH")) return Units::Inch;
    return current;
}

// Where the next LF lies, found once for the many CR-ended lines before it.
class LineEnds {
public:
    explicit LineEnds(std::string_view bytes) : bytes_(bytes) {}

    // The first LF or CR at `from` or after; npos when there is neither.
    std::size_t From(std::size_t from)
    {
        if (lf_ == kUnknown || (lf_ != std::string_view::npos && lf_ < from)) lf_ = Find('\n', from, bytes_.size());
        const std::size_t crLimit = lf_ == std::string_view::npos ? bytes_.size() : lf_;
        const std::size_t cr = Find('\r', from, crLimit);
        return cr != std::string_view::npos ? cr : lf_;
    }

private:
    static constexpr std::size_t kUnknown = std::string_view::npos - 1;

    std::size_t Find(char c, std::size_t from, std::size_t limit) const
    {
        const void* found = std::memchr(bytes_.data() + from, c, limit - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data())
                     : std::string_view::npos;
    }

    std::string_view bytes_;
    std::size_t lf_ = kUnknown;
};

}  // namespace

Reader::Reader(ElbowSink& sink, bool components) : sink_(sink), components_(components) {}

void Reader::Push(std::string_view bytes)
{
    if (crEnded_ && !bytes.empty()) {
        crEnded_ = false;
        if (bytes.front() == '\n') bytes.remove_prefix(1);
    }
    LineEnds lineEnds(bytes);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = lineEnds.From(at);
        const std::size_t kept = kLongestLine - partial_.size();
        if (end == std::string_view::npos) {
            const std::size_t rest = bytes.size() - at;
            partial_.append(bytes.data() + at, rest < kept ? rest : kept);
            partialOpen_ = true;
            return;
        }
        const std::size_t length = end - at;
        if (partialOpen_) {
            partial_.append(bytes.data() + at, length < kept ? length : kept);
            TakeLine(partial_);
            partial_.clear();
            partialOpen_ = false;
        } else {
            TakeLine(bytes.substr(at, length < kLongestLine ? length : kLongestLine));
        }
        at = end + 1;
        if (bytes[end] == '\r') {
            if (at == bytes.size()) {
                crEnded_ = true;
            } else if (bytes[at] == '\n') {
                ++at;
            }
        }
    }
}

void Reader::Finish()
{
    if (partialOpen_) {
        TakeLine(partial_);
        partial_.clear();
        partialOpen_ = false;
    }
    EndRecord();
    crEnded_ = false;
}

void Reader::TakeLine(std::string_view line)
{
    if (++line_ == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
    }
    const bool indented = !line.empty() && IsBlank(line.front());
    const std::size_t start = SkipBlanks(line, 0);
    if (start == line.size()) return;
    // Most lines are attributes of records that are skipped.
    if (indented && record_ != RecordKind::Elbow && record_ != RecordKind::Component) {
        if (!attributeSeen_) attributesIndented_ = true;
        attributeSeen_ = true;
        return;
    }
    const std::size_t wordEnd = WordEnd(line, start);
    const std::string_view keyword = WithoutBrackets(line.substr(start, wordEnd - start));
    const std::string_view value = TrimmedEnd(line.substr(SkipBlanks(line, wordEnd)));

    if (!indented) {
        const Classified classified = ClassifyColumnOne(keyword);
        if (classified.isRecord) {
            RecordKind kind = RecordKind::Other;
            if (!classified.elbowComponent.empty()) {
                kind = RecordKind::Elbow;
            } else if (IsKeyword(keyword, "PIPELINE-REFERENCE")) {
                kind = RecordKind::PipelineReference;
            } else if (IsKeyword(keyword, "UNITS-CO-ORDS")) {
                kind = RecordKind::UnitsCoordinates;
            } else if (IsKeyword(keyword, "UNITS-BORE")) {
                kind = RecordKind::UnitsBore;
            }
            StartRecord(kind, classified.elbowComponent, value);
            return;
        }
        if (attributesIndented_) {
            StartRecord(RecordKind::Other, {}, value);
            return;
        }
    }
    if (!attributeSeen_) attributesIndented_ = indented;
    attributeSeen_ = true;
    if (record_ == RecordKind::Elbow) {
        ElbowAttribute(keyword, value);
    } else if (record_ == RecordKind::Component) {
        ComponentAttribute(keyword, value);
    }
}

void Reader::StartRecord(RecordKind kind, std::string_view component, std::string_view value)
{
    EndRecord();
    if (kind == RecordKind::Other && components_) kind = RecordKind::Component;
    record_ = kind;
    attributeSeen_ = false;
    attributesIndented_ = false;
    switch (kind) {
    case RecordKind::Elbow:
        elbow_.line = line_;
        elbow_.component = component;
        elbow_.pipeline = pipeline_;
        elbow_.skey.clear();
        elbow_.coordinateUnits = coordinateUnits_;
        elbow_.boreUnits = boreUnits_;
        elbow_.endPointCount = 0;
        for (Attribute& point : elbow_.endPoints) point.line = 0;
        elbow_.centrePoint.line = 0;
        elbow_.angle.line = 0;
        break;
    case RecordKind::Component:
        component_.line = line_;
        component_.coordinateUnits = coordinateUnits_;
        component_.endPointCount = 0;
        for (Attribute& point : component_.endPoints) point.line = 0;
        component_.centrePoint.line = 0;
        component_.branchPoint.line = 0;
        break;
    case RecordKind::PipelineReference:
        AssignText(pipeline_, value);
        break;
    case RecordKind::UnitsCoordinates:
        coordinateUnits_ = UnitsFrom(value, coordinateUnits_);
        break;
    case RecordKind::UnitsBore:
        boreUnits_ = UnitsFrom(value, boreUnits_);
        break;
    case RecordKind::None:
    case RecordKind::Other:
        break;
    }
}

void Reader::ElbowAttribute(std::string_view keyword, std::string_view value)
{
    Attribute* target = nullptr;
    if (IsKeyword(keyword, "END-POINT")) {
        if (elbow_.endPointCount < 2) target = &elbow_.endPoints[elbow_.endPointCount];
        ++elbow_.endPointCount;
    } else if (IsKeyword(keyword, "CENTRE-POINT") || IsKeyword(keyword, "CENTER-POINT")) {
        if (elbow_.centrePoint.line == 0) target = &elbow_.centrePoint;
    } else if (IsKeyword(keyword, "ANGLE")) {
        if (elbow_.angle.line == 0) target = &elbow_.angle;
    } else if (IsKeyword(keyword, "SKEY")) {
        if (elbow_.skey.empty()) AssignText(elbow_.skey, value);
    }
    if (target) {
        target->line = line_;
        AssignText(target->text, value);
    }
}

void Reader::ComponentAttribute(std::string_view keyword, std::string_view value)
{
    Attribute* target = nullptr;
    if (IsKeyword(keyword, "END-POINT")) {
        if (component_.endPointCount < 2) target = &component_.endPoints[component_.endPointCount];
        ++component_.endPointCount;
    } else if (IsKeyword(keyword, "CENTRE-POINT") || IsKeyword(keyword, "CENTER-POINT")) {
        if (component_.centrePoint.line == 0) target = &component_.centrePoint;
    } else if (IsKeyword(keyword, "BRANCH1-POINT")) {
        if (component_.branchPoint.line == 0) target = &component_.branchPoint;
    }
    if (target) {
        target->line = line_;
        AssignText(target->text, value);
    }
}

void Reader::EndRecord()
{
    if (record_ == RecordKind::Elbow) sink_.OnElbow(elbow_);
    if (record_ == RecordKind::Component &&
        (component_.endPointCount > 0 || component_.centrePoint.line != 0 || component_.branchPoint.line != 0)) {
        component_.pipeline = pipeline_;
        sink_.OnComponent(component_);
    }
    record_ = RecordKind::None;
}

}  // namespace pcf
