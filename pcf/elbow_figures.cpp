#include "elbow_figures.h"

#include "angle_kernel.h"
#include "bytes.h"
#include "short_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace pcf {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPi = 3.14159265358979323846264338327950288;
constexpr long kHalfTurnHundredths = 18000;
constexpr long kRightAngleHundredths = 9000;
constexpr long kHalfRightAngleHundredths = 4500;
// An ELBOW within this of 45 or 90 (hundredths of a degree) is a whole elbow where its
// class has one: writers place standard elbows at 44.95 or 89.99 from rounded coordinates.
constexpr long kWholeElbowHundredths = 10;
// A whole ANGLE above this is in hundredths of a degree.
constexpr double kLargestWholeDegrees = 180;
// Station count of the marks; the CSV shows none of them, the page may.
constexpr std::size_t kStations = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Digits whose integer a double holds exactly.
constexpr std::size_t kMostExactDigits = 15;

// A word of the form [-]digits[.digits] with at most kMostExactDigits digits, as most
// coordinates are: its digits as an integer and a power of ten are both exact doubles, so
// their quotient is the decimal value rounded once, as ReadCoordinate reads it. False for
// any other word.
bool ReadShortDecimal(std::string_view word, double& value)
{
    std::size_t at = !word.empty() && word[0] == '-' ? 1 : 0;
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t point = std::string_view::npos;
    for (std::size_t i = at; i < word.size(); ++i) {
        const auto digit = static_cast<unsigned>(word[i] - '0');
        if (digit < 10) {
            digits = digits * 10 + digit;
            ++count;
        } else if (word[i] == '.' && point == std::string_view::npos && i > at) {
            point = i;
        } else {
            return false;
        }
    }
    if (count == 0 || count > kMostExactDigits || point == word.size() - 1) return false;
    const std::size_t decimals = point == std::string_view::npos ? 0 : word.size() - 1 - point;
    const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
    value = at == 1 ? -magnitude : magnitude;
    return true;
}

// The word as a number when all of it is one, read exactly; empty otherwise.
std::optional<double> NumberOf(std::string_view word)
{
    if (word.empty()) return std::nullopt;
    double value;
    if (ReadShortDecimal(word, value)) return value;
    const CoordinateReading reading = ReadCoordinate(word);
    if (!reading.hasNumber || reading.numberEnd != word.size()) return std::nullopt;
    return reading.value;
}

// The page's WebAssembly module finds each word and then reads it: there its size on the wire
// counts for more than a few instructions a number.
#if defined(__wasm__)
constexpr bool kReadAsScanned = false;
#else
constexpr bool kReadAsScanned = true;
#endif

// Reads the run of ASCII digits at `at` into `digits` (digits * 10^run + the run's value,
// modulo 2^64) and returns where it ends; eight bytes at a time while eight are left.
[[gnu::always_inline]] inline std::size_t ReadDigits(std::string_view text, std::size_t at, std::uint64_t& digits)
{
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        const std::uint64_t word = LoadLittleEndian(text.data() + at);
        const std::size_t run = DigitRun(word);
        if (run == 0) return at;
        digits = digits * kPowersOfTenBelow9[run] + RunValue(word, run);
        if (run < 8) return at + run;
    }
    for (unsigned digit; at < text.size() && (digit = static_cast<unsigned>(text[at] - '0')) < 10; ++at) {
        digits = digits * 10 + digit;
    }
    return at;
}

// A number of the short form at `at`, which has kShortDecimalRoom bytes, with a blank after
// it: where it ends; null for anything else.
[[gnu::always_inline]] inline const char* ScanShortWord(const char* at, double& value)
{
    return ScanShortDecimal(at, value, IsBlank);
}

// Where the next word of `text` starts at or after `at`.
std::size_t WordStart(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// Where the word at `at` ends.
std::size_t WordEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && !IsBlank(text[at])) ++at;
    return at;
}

// A word of an attribute's text and its number, when all of it is one.
struct NumberWord {
    // Empty at the end of the text.
    std::string_view word;  // cppcheck-suppress unusedStructMember
    std::optional<double> value;
};

// The next blank-separated word of `text` from `at`, which moves past it, and its number as
// NumberOf reads it. The digits of a word of the form ReadShortDecimal reads are gathered as
// the word is scanned; any other word is read whole.
NumberWord NextNumber(std::string_view text, std::size_t& at)
{
    const std::size_t start = WordStart(text, at);
    if (!kReadAsScanned) {
        at = WordEnd(text, start);
        const std::string_view word = text.substr(start, at - start);
        return {word, NumberOf(word)};
    }
    if (kReadAsScanned && text.size() - start >= kShortDecimalRoom) {
        double value;
        if (const char* end = ScanShortWord(text.data() + start, value)) {
            at = static_cast<std::size_t>(end - text.data());
            return {text.substr(start, at - start), value};
        }
    }
    std::size_t i = start;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    const std::size_t firstDigit = i;
    i = ReadDigits(text, i, digits);
    std::size_t count = i - firstDigit;
    std::size_t decimals = 0;
    if (count != 0 && i < text.size() && text[i] == '.') {
        const std::size_t firstDecimal = ++i;
        i = ReadDigits(text, i, digits);
        decimals = i - firstDecimal;
        count += decimals;
        if (decimals == 0) count = 0;  // "5." is read whole
    }
    if (count != 0 && count <= kMostExactDigits && (i == text.size() || IsBlank(text[i]))) {
        at = i;
        const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
        return {text.substr(start, i - start), negative ? -magnitude : magnitude};
    }
    at = WordEnd(text, i);
    const std::string_view word = text.substr(start, at - start);
    return {word, NumberOf(word)};
}

void AppendLine(std::uint64_t line, std::string& text)
{
    text += " on line ";
    text += std::to_string(line);
}

// "END-POINT 1 on line 12: Y is not a number: abc".
void SayPointProblem(std::string_view point, std::uint64_t line, char axis, std::string_view problem,
                     std::string_view word, std::string& reason)
{
    reason.assign(point.data(), point.size());
    AppendLine(line, reason);
    reason += ": ";
    reason.push_back(axis);
    reason += problem;
    if (!word.empty()) {
        reason += ": ";
        reason.append(word.data(), word.size());
    }
}

// The point's three coordinates in mm; false with `reason` set when they cannot be read.
// `end`: where the third coordinate ends in the text, once read.
bool ReadPoint(const Attribute& attribute, std::string_view name, Units units, Point& point,
               std::size_t& end, std::string& reason)
{
    const std::string_view text = attribute.text;
    double coordinates[3];
    std::size_t read = 0;
    // Most points: each coordinate of the short form, with its room.
    const char* at = text.data();
    const char* const last = text.data() + text.size();
    for (; kReadAsScanned && read < 3; ++read) {
        while (at != last && IsBlank(*at)) ++at;
        if (static_cast<std::size_t>(last - at) < kShortDecimalRoom) break;
        const char* const next = ScanShortWord(at, coordinates[read]);
        if (next == nullptr) break;
        at = next;
    }
    // The rest word by word; a short decimal is finite in mm too.
    const double scale = units == Units::Inch ? kMillimetresPerInch : 1;
    std::size_t from = static_cast<std::size_t>(at - text.data());
    const char axes[] = {'X', 'Y', 'Z'};
    for (; read < 3; ++read) {
        const auto [word, value] = NextNumber(text, from);
        if (word.empty()) {
            SayPointProblem(name, attribute.line, axes[read], " is missing", {}, reason);
            return false;
        }
        if (!value) {
            SayPointProblem(name, attribute.line, axes[read], " is not a number", word, reason);
            return false;
        }
        if (!std::isfinite(*value * scale)) {
            SayPointProblem(name, attribute.line, axes[read], " is out of range", word, reason);
            return false;
        }
        coordinates[read] = *value;
    }
    point = {coordinates[0] * scale, coordinates[1] * scale, coordinates[2] * scale};
    end = from;
    return true;
}

Point Difference(const Point& to, const Point& from) { return {to.x - from.x, to.y - from.y, to.z - from.z}; }

bool IsFinite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool IsZero(const Point& p) { return p.x == 0 && p.y == 0 && p.z == 0; }

// In the order of the core's magnitude: y first, then x, and z added last.
double Length(const Point& p) { return std::sqrt((p.y * p.y + p.x * p.x) + p.z * p.z); }

// The leg's problem, if any: "leg 1 has zero length: END-POINT 1 on line 12 is the CENTRE-POINT".
bool CheckLeg(const Point& leg, int number, std::uint64_t endPointLine, std::string& reason)
{
    if (IsZero(leg)) {
        reason = "leg " + std::to_string(number) + " has zero length: END-POINT " + std::to_string(number);
        AppendLine(endPointLine, reason);
        reason += " is the CENTRE-POINT";
        return false;
    }
    if (!IsFinite(leg)) {
        reason = "leg " + std::to_string(number) + " is out of range";
        return false;
    }
    return true;
}

// Where each END-POINT's third coordinate ends in its text; npos until it is read.
struct CoordinateEnds {
    std::size_t endPoint[2] = {std::string_view::npos, std::string_view::npos};
};

// Reads the three points and the two legs; false with `reason` set when there is no angle.
bool ReadGeometry(const ElbowRecord& record, ElbowFigures& figures, Point& leg1, Point& leg2, CoordinateEnds& ends)
{
    if (record.endPointCount < 2) {
        figures.reason = record.endPointCount == 0 ? "no END-POINT" : "one END-POINT only";
        return false;
    }
    if (record.centrePoint.line == 0) {
        figures.reason = "no CENTRE-POINT";
        return false;
    }
    const Units units = record.coordinateUnits;
    std::size_t centreEnd;
    if (!ReadPoint(record.endPoints[0], "END-POINT 1", units, figures.endPoint1, ends.endPoint[0], figures.reason) ||
        !ReadPoint(record.centrePoint, "CENTRE-POINT", units, figures.centrePoint, centreEnd, figures.reason) ||
        !ReadPoint(record.endPoints[1], "END-POINT 2", units, figures.endPoint2, ends.endPoint[1], figures.reason)) {
        return false;
    }
    leg1 = Difference(figures.centrePoint, figures.endPoint1);
    leg2 = Difference(figures.endPoint2, figures.centrePoint);
    return CheckLeg(leg1, 1, record.endPoints[0].line, figures.reason) &&
           CheckLeg(leg2, 2, record.endPoints[1].line, figures.reason);
}

// The value of a text that WriteAngleNumber wrote, in hundredths; empty when it is too large
// to matter here.
std::optional<long> Hundredths(std::string_view text)
{
    constexpr std::size_t kLongestCompared = 12;
    if (text.size() > kLongestCompared) return std::nullopt;
    // As WriteAngleNumber writes finite angles: [-]digits.dd, whose digits are the hundredths.
    const std::size_t point = text.size() - 3;
    if (kReadAsScanned && text.size() >= 4 && text[point] == '.') {
        const bool negative = text[0] == '-';
        std::uint64_t digits = 0;
        const std::size_t wholeEnd = ReadDigits(text.substr(0, point), negative ? 1 : 0, digits);
        if (wholeEnd == point && point > (negative ? 1u : 0u) && ReadDigits(text, point + 1, digits) == text.size()) {
            const auto hundredths = static_cast<long>(digits);
            return negative ? -hundredths : hundredths;
        }
    }
    double value;
    if (!ReadShortDecimal(text, value)) value = ReadCoordinate(text).value;
    return std::lround(value * 100);
}

std::string AngleText(double degrees)
{
    char buffer[kAngleTextCapacity];
    return std::string(buffer, WriteAngleNumber(degrees, buffer));
}

// The file's ANGLE in degrees, and whether it agrees with the angle (in hundredths).
void CompareFileAngle(const Attribute& angle, std::optional<long> geometryHundredths, ElbowFigures& figures)
{
    figures.fileAngle.clear();
    figures.agreement.clear();
    if (angle.line == 0) return;
    std::size_t at = 0;
    const auto [word, value] = NextNumber(angle.text, at);
    if (!value || !std::isfinite(*value)) {
        figures.agreement = "unreadable";
        return;
    }
    const bool hundredths = word.find('.') == std::string_view::npos && *value > kLargestWholeDegrees;
    figures.fileAngle = AngleText(hundredths ? *value / 100 : *value);
    if (!geometryHundredths) return;
    const std::optional<long> file = Hundredths(figures.fileAngle);
    if (file && std::labs(*file - *geometryHundredths) <= kAgreementHundredths) {
        figures.agreement = "agrees";
    } else if (file && std::labs(kHalfTurnHundredths - *file - *geometryHundredths) <= kAgreementHundredths) {
        figures.agreement = "included";
    } else {
        figures.agreement = "differs";
    }
}

struct BoreSize {
    double value;                  // cppcheck-suppress unusedStructMember
    bool inches;                   // cppcheck-suppress unusedStructMember
    std::optional<double> outside; // the pipe's outside diameter in the series, if it has one
};

// The bore as the tables know it: INCH as NPS; MM as a DN or A size, or else as an inch size
// written in mm (152.4 for NPS 6).
std::optional<BoreSize> TableBore(double bore, Units units, fittings::PipeSeries series)
{
    if (units == Units::Inch) return BoreSize{bore, true, fittings::OutsideDiameter(series, bore, true)};
    if (const std::optional<double> outside = fittings::OutsideDiameter(series, bore, false)) {
        return BoreSize{bore, false, outside};
    }
    const double eighths = bore / kMillimetresPerInch * 8;
    const double whole = std::round(eighths);
    constexpr double kSlack = 1e-6;
    if (whole > 0 && std::fabs(eighths - whole) < kSlack) {
        return BoreSize{whole / 8, true, fittings::OutsideDiameter(series, whole / 8, true)};
    }
    return std::nullopt;
}

// "4.0000" as "4", "152.40" as "152.4".
std::string_view WithoutTrailingZeros(std::string_view number)
{
    if (number.find('.') == std::string_view::npos) return number;
    if (number.find_first_of("eEdD") != std::string_view::npos) return number;
    while (number.back() == '0') number.remove_suffix(1);
    if (number.back() == '.') number.remove_suffix(1);
    return number;
}

// The word after the third coordinate of an END-POINT's `text`: from `end`, where that
// coordinate ends once read, else after its first three words; empty for none.
std::string_view WordAfterCoordinates(std::string_view text, std::size_t end)
{
    if (end == std::string_view::npos) {
        end = 0;
        for (int coordinate = 0; coordinate < 3; ++coordinate) end = WordEnd(text, WordStart(text, end));
    }
    const std::size_t start = WordStart(text, end);
    return text.substr(start, WordEnd(text, start) - start);
}

// A bore as written, for people: "4 in", "152.4 mm".
void SetBoreText(std::string_view word, Units units, std::string& text)
{
    text = WithoutTrailingZeros(word);
    text += units == Units::Inch ? " in" : " mm";
}

// The bore of the first END-POINT that gives one: its value, and its text for people.
// `endPoint`: which END-POINT gave it.
std::optional<double> ReadBore(const Attribute (&endPoints)[2], Units boreUnits, const CoordinateEnds& ends,
                               std::string& text, std::size_t& endPoint)
{
    text.clear();
    for (endPoint = 0; endPoint < 2; ++endPoint) {
        const Attribute& point = endPoints[endPoint];
        if (point.line == 0) continue;
        const std::string_view word = WordAfterCoordinates(point.text, ends.endPoint[endPoint]);
        const std::optional<double> value = NumberOf(word);
        if (!value || !std::isfinite(*value)) continue;
        SetBoreText(word, boreUnits, text);
        return value;
    }
    return std::nullopt;
}

bool IsElbow(std::string_view component) { return component == "ELBOW" || component == "ELBOW-TEED"; }

void ClearResults(ElbowFigures& figures)
{
    figures.refused = false;
    figures.trimmed = false;
    figures.leg1Mm = figures.leg2Mm = figures.radiusMm = 0;
    figures.takeOutMm = figures.heelMm = figures.centreMm = figures.throatMm = 0;
    figures.endPoint1 = figures.centrePoint = figures.endPoint2 = Point{};
    for (std::string* text : {&figures.angle, &figures.fileAngle, &figures.agreement, &figures.radius,
                              &figures.radiusClass, &figures.elbows, &figures.heel, &figures.centre,
                              &figures.throat, &figures.takeOut, &figures.reason}) {
        text->clear();
    }
}

// The series' name for a reason: "no elbow of 168 mm in ASME B16.9".
std::string_view SeriesName(fittings::PipeSeries series)
{
    switch (series) {
    case fittings::PipeSeries::En: return "EN 10253";
    case fittings::PipeSeries::Ks: return "KS B 1522";
    default: return "ASME B16.9";
    }
}

// The standard elbow that an ELBOW of the file is, and how it is used.
struct ElbowMatch {
    const fittings::Fitting* fitting = nullptr;
    double deviationMm = 0;  // how far the file's figure lies from the table's
    double wholeDeg = 0;     // 45 or 90 when the elbow is used whole; 0 when trimmed
};

// Which of `elbows` (one a radius class) the file's elbow is: the one whose figure lies
// closest to the file's within kRadiusToleranceMm, where the figures compared are the radius
// with the table's R and with the radius of its 45 drawn as an arc from end to end (B / tan
// 22.5, the writers' radius for a 45 trimmed), and the mean leg with the centre-to-end of its
// whole 90 (R; not near 45) and 45 (B; not near 90: a 1 in socket-weld 90 has legs of 0.88
// in, a butt-weld 45's B). Within kWholeElbowHundredths of 45 or 90 a class that has that
// elbow in its tables gives it whole.
ElbowMatch MatchElbow(const std::vector<fittings::Fitting>& elbows, long shownHundredths, double meanLegMm,
                      double radiusMm)
{
    const bool near90 = std::labs(shownHundredths - kRightAngleHundredths) <= kWholeElbowHundredths;
    const bool near45 = std::labs(shownHundredths - kHalfRightAngleHundredths) <= kWholeElbowHundredths;
    const double tanHalf45 = std::tan(kPi / 8);
    ElbowMatch best;
    const auto consider = [&best](const fittings::Fitting& fitting, double deviationMm) {
        if (!(deviationMm <= kRadiusToleranceMm) || (best.fitting && !(deviationMm < best.deviationMm))) return;
        best.fitting = &fitting;
        best.deviationMm = deviationMm;
    };
    for (const fittings::Fitting& fitting : elbows) {
        const double centreToEnd45 = fitting.centreToEnd45Mm;
        consider(fitting, std::fabs(radiusMm - fitting.radiusMm));
        if (!near45) consider(fitting, std::fabs(meanLegMm - fitting.radiusMm));
        if (centreToEnd45 > 0) {
            consider(fitting, std::fabs(radiusMm - centreToEnd45 / tanHalf45));
            if (!near90) consider(fitting, std::fabs(meanLegMm - centreToEnd45));
        }
    }
    if (best.fitting && near90) best.wholeDeg = 90;
    if (best.fitting && near45 && best.fitting->centreToEnd45Mm > 0) best.wholeDeg = 45;
    return best;
}

// "radius 54.0 mm matches no elbow of 1 in", or why the bore names no elbow at all.
void SayNoElbow(const std::optional<BoreSize>& size, fittings::PipeSeries series, ElbowFigures& figures)
{
    if (figures.bore.empty()) {
        figures.reason = "no bore: the elbow's size is not known";
    } else if (!size || !size->outside) {
        figures.reason = "no elbow of " + figures.bore + " in " + std::string(SeriesName(series));
    } else {
        figures.reason = "radius " + figures.radius + " mm matches no elbow of " + figures.bore;
    }
}

// Radius, class and marks of an elbow that turns (0 < shown angle < 180). A BEND is bent
// pipe of any radius: its class when one matches, no marks. An ELBOW is a standard elbow of
// its bore (MatchElbow) marked with the table's R and OD, or has none, with a reason.
void FigureBend(const ElbowRecord& record, const FigureOptions& options, const Point& leg1, const Point& leg2,
                double degrees, long shownHundredths, std::optional<double> bore, ElbowFigures& figures)
{
    figures.leg1Mm = Length(leg1);
    figures.leg2Mm = Length(leg2);
    const double meanLeg = (figures.leg1Mm + figures.leg2Mm) / 2;
    const double radius = meanLeg / std::tan(degrees * kPi / 180 / 2);
    figures.radiusMm = radius;
    figures.radius = fittings::FormatMillimetres(radius);
    const fittings::PipeSeries series = options.pipeSeries;
    const std::optional<BoreSize> size = bore ? TableBore(*bore, record.boreUnits, series) : std::nullopt;
    if (!IsElbow(record.component)) {
        if (!size) return;
        const std::optional<fittings::RadiusClass> radiusClass =
            fittings::MatchRadiusClass(series, size->value, size->inches, radius, kRadiusToleranceMm);
        if (radiusClass) figures.radiusClass = fittings::RadiusClassName(*radiusClass);
        return;
    }
    ElbowFigures::TableElbows& tables = figures.tableElbows;
    if (size && !(tables.looked && tables.series == series && tables.bore == size->value &&
                  tables.inches == size->inches)) {
        tables.looked = true;
        tables.series = series;
        tables.bore = size->value;
        tables.inches = size->inches;
        tables.elbows = fittings::StandardElbows(series, size->value, size->inches);
    }
    static const std::vector<fittings::Fitting> kNone;
    const ElbowMatch match = MatchElbow(size ? tables.elbows : kNone, shownHundredths, meanLeg, radius);
    if (!match.fitting) {
        SayNoElbow(size, series, figures);
        return;
    }
    const fittings::Fitting& fitting = *match.fitting;
    figures.radiusClass = fittings::RadiusClassName(fitting.radiusClass);
    const double markedDeg = match.wholeDeg != 0 ? match.wholeDeg : static_cast<double>(shownHundredths) / 100;
    const fittings::CutMarks marks = fittings::MarksFor(markedDeg, fitting, 0, kStations);
    figures.trimmed = marks.cut;
    figures.elbows = fittings::StockElbowsText(marks);
    figures.takeOutMm = marks.takeOutMm;
    figures.takeOut = fittings::FormatMillimetres(marks.takeOutMm);
    if (!marks.cut) return;
    figures.heelMm = marks.heelMm;
    figures.centreMm = marks.centreMm;
    figures.throatMm = marks.throatMm;
    figures.heel = fittings::FormatMillimetres(marks.heelMm);
    figures.centre = fittings::FormatMillimetres(marks.centreMm);
    figures.throat = fittings::FormatMillimetres(marks.throatMm);
}

// END-POINT `i` of a pipe in mm: as scanned, or read from its text as an elbow's.
bool ReadPipePoint(const ComponentRecord& record, std::size_t i, Point& point, CoordinateEnds& ends,
                   std::string& reason)
{
    const Units units = record.coordinateUnits;
    const ScannedPoint& scanned = record.scannedEndPoints[i];
    if (!scanned.scanned) {
        return ReadPoint(record.endPoints[i], i == 0 ? "END-POINT 1" : "END-POINT 2", units, point, ends.endPoint[i],
                         reason);
    }
    const double scale = units == Units::Inch ? kMillimetresPerInch : 1;
    point = {scanned.coordinates[0] * scale, scanned.coordinates[1] * scale, scanned.coordinates[2] * scale};
    return true;
}

// A memo's key of a bore's `word`: its size and up to eight of its first bytes, so that most
// other words are told apart by one comparison.
std::uint64_t PipeBoreKey(std::string_view word)
{
    const std::size_t size = word.size();
    std::uint64_t bytes = 0;
    if (size >= sizeof(std::uint64_t)) {
        std::memcpy(&bytes, word.data(), sizeof bytes);
    } else if (size >= sizeof(std::uint32_t)) {
        bytes = FirstAndLastFour(word);
    } else {
        for (std::size_t i = 0; i < size; ++i) bytes |= std::uint64_t{static_cast<unsigned char>(word[i])} << (8 * i);
    }
    return bytes ^ size;
}

// Keeps the bore `word` with what it works out to in `figures` for the pipes to come.
void KeepBore(std::string_view word, Units units, fittings::PipeSeries series, const PipeFigures& figures,
              PipeBoreMemo& memo)
{
    if (memo.bores.size() < PipeBoreMemo::kBores) {
        memo.last = memo.bores.size();
        memo.bores.emplace_back();
    } else {
        memo.last = memo.next;
        memo.next = (memo.next + 1) % PipeBoreMemo::kBores;
    }
    PipeBoreMemo::Bore& kept = memo.bores[memo.last];
    kept.word.assign(word.data(), word.size());
    kept.key = PipeBoreKey(word);
    kept.units = units;
    kept.series = series;
    kept.text = figures.bore;
    kept.outsideDiameterMm = figures.outsideDiameterMm;
}

// Which of the memo's bores was kept for `word` in these units and series, the one a pipe took
// last looked at first; the number of bores for none.
std::size_t KeptBore(const PipeBoreMemo& memo, std::string_view word, Units units, fittings::PipeSeries series)
{
    const std::uint64_t key = PipeBoreKey(word);
    const auto same = [&](const PipeBoreMemo::Bore& bore) {
        return bore.key == key && SameBytes(bore.word, word) && bore.units == units && bore.series == series;
    };
    const std::size_t count = memo.bores.size();
    if (count != 0 && same(memo.bores[memo.last])) return memo.last;
    std::size_t b = 0;
    while (b < count && !same(memo.bores[b])) ++b;
    return b;
}

// The word after the third coordinate of END-POINT `i` of a pipe: as scanned, or found in its
// text after the coordinates read (`ends`) or its first three words; empty for none.
std::string_view BoreWord(const ComponentRecord& record, std::size_t i, const CoordinateEnds& ends)
{
    if (record.scannedEndPoints[i].scanned) return record.scannedEndPoints[i].next;
    return WordAfterCoordinates(record.endPoints[i].text, ends.endPoint[i]);
}

// A pipe's bore, as an elbow's: the first END-POINT whose word after the coordinates is a
// number; its text and outside diameter, from `memo` when that is END-POINT 1 with a word kept.
void FigurePipeBore(const ComponentRecord& record, const FigureOptions& options, const CoordinateEnds& ends,
                    PipeFigures& figures, PipeBoreMemo& memo)
{
    for (std::size_t i = 0; i < 2; ++i) {
        if (record.endPoints[i].line == 0) continue;
        const std::string_view word = BoreWord(record, i, ends);
        if (word.empty()) continue;
        const std::size_t kept = i == 0 ? KeptBore(memo, word, record.boreUnits, options.pipeSeries) : memo.bores.size();
        if (kept != memo.bores.size()) {
            memo.last = kept;
            AssignBytes(memo.bores[kept].text, figures.bore);
            figures.outsideDiameterMm = memo.bores[kept].outsideDiameterMm;
            return;
        }
        const std::optional<double> bore = NumberOf(word);
        if (!bore || !std::isfinite(*bore)) continue;
        SetBoreText(word, record.boreUnits, figures.bore);
        if (const std::optional<BoreSize> size = TableBore(*bore, record.boreUnits, options.pipeSeries)) {
            figures.outsideDiameterMm = size->outside;
        }
        if (i == 0) KeepBore(word, record.boreUnits, options.pipeSeries, figures, memo);
        return;
    }
    figures.bore.clear();
}

}  // namespace

void FigureElbow(const ElbowRecord& record, const FigureOptions& options, ElbowFigures& figures)
{
    ClearResults(figures);
    Point leg1;
    Point leg2;
    CoordinateEnds ends;
    const bool hasGeometry = ReadGeometry(record, figures, leg1, leg2, ends);
    std::size_t boreEndPoint;
    const std::optional<double> bore = ReadBore(record.endPoints, record.boreUnits, ends, figures.bore, boreEndPoint);
    if (!hasGeometry) {
        figures.refused = true;
        figures.endPoint1 = figures.centrePoint = figures.endPoint2 = Point{};
        CompareFileAngle(record.angle, std::nullopt, figures);
        return;
    }
    const AngleValue angle = AngleBetweenAnyLength(leg1.x, leg1.y, leg1.z, leg2.x, leg2.y, leg2.z);
    figures.angle = AngleText(angle.degrees);
    const long shown = Hundredths(figures.angle).value_or(0);
    CompareFileAngle(record.angle, shown, figures);
    if (shown <= 0 || shown >= kHalfTurnHundredths) return;
    FigureBend(record, options, leg1, leg2, angle.degrees, shown, bore, figures);
}

void FigurePipe(const ComponentRecord& record, const FigureOptions& options, PipeFigures& figures,
                PipeBoreMemo& memo)
{
    figures.refused = true;
    figures.endPoint1 = figures.endPoint2 = Point{};
    figures.lengthMm = 0;
    figures.outsideDiameterMm.reset();
    figures.reason.clear();
    CoordinateEnds ends;
    const bool twoPoints = record.endPointCount >= 2;
    const bool hasPoints = twoPoints && ReadPipePoint(record, 0, figures.endPoint1, ends, figures.reason) &&
                           ReadPipePoint(record, 1, figures.endPoint2, ends, figures.reason);
    FigurePipeBore(record, options, ends, figures, memo);
    if (!twoPoints) figures.reason = record.endPointCount == 0 ? "no END-POINT" : "one END-POINT only";
    if (!hasPoints) return;
    figures.lengthMm = Length(Difference(figures.endPoint2, figures.endPoint1));
    if (!std::isfinite(figures.lengthMm)) {
        figures.reason = "length out of range";
        return;
    }
    figures.refused = false;
}

}  // namespace pcf
