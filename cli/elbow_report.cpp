/*
 * Writes cut marks as text, either as labelled lines for a person or as columns for a CSV line.
 * Both forms get their numbers from fittings::MarksFor and only format them here. ElbowReport
 * builds its lines with AppendLine, lets Column pad the lengths so that they stand under each
 * other, and adds the block of marks only when an elbow is cut. AppendElbowColumns first checks
 * the deflection, and writes as many separators as there are headings with or without marks, so
 * the rows keep their shape.
 */
#include "elbow_report.h"

namespace {

// Two bytes in UTF-8 but one character on the screen, which matters wherever a width is taken with
// size().
constexpr std::string_view kDegree = "\xC2\xB0";
// Sizes the headings, the empty columns and the filled ones alike.
constexpr std::size_t kColumnCount = 5;
constexpr std::string_view kHeadings[kColumnCount] = {"elbows", "heel", "centre", "throat", "take-out"};
constexpr std::size_t kLabelWidth = 11;
constexpr std::size_t kStationAngleWidth = 7;
constexpr std::size_t kNumberWidth = 8;
// Where a note starts: "   219.4 mm" takes 11 bytes and gets three spaces.
constexpr std::size_t kMillimetreColumnWidth = 14;
// Wider because the sixteenths follow the number: "   8.639 in (8-5/8)" takes 19 bytes and gets
// seven spaces.
constexpr std::size_t kInchColumnWidth = 26;

std::string Degrees(double degrees) { return fittings::FormatDecimals(degrees, 2) + std::string(kDegree); }

// A stock elbow by its angle: "90°".
std::string Stock(double degrees) { return fittings::FormatDecimals(degrees, 0) + std::string(kDegree); }

std::string Length(const ElbowSettings& settings, double mm) { return LengthForPeople(settings.inches, mm); }

std::string PerDegree(const ElbowSettings& settings, double mm)
{
    // Three decimals for the change per degree; the inches below go without the sixteenths that
    // LengthForPeople adds.
    if (!settings.inches) return fittings::FormatDecimals(mm, 3) + " mm";
    return fittings::FormatInches(mm) + " in";
}

void AppendLine(std::string_view label, const std::string& text, std::string& out)
{
    out.append(label);
    // A label as long as the column or longer is kept whole, with no space before the text.
    if (label.size() < kLabelWidth) out.append(kLabelWidth - label.size(), ' ');
    out.append(text);
    out.push_back('\n');
}

// "0", "22.5", "45": station k's angle from the heel, one decimal when it has one.
std::string StationAngle(std::size_t k, std::size_t count)
{
    // Station 1 of 16 gives "22.5"; station 2 gives "45.0", which loses its ".0" below.
    std::string text = fittings::FormatDecimals(360.0 * static_cast<double>(k) / static_cast<double>(count), 1);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

// A length in the report's column, the numbers right-aligned and the texts after it in line.
std::string Column(const ElbowSettings& settings, double mm)
{
    std::string text = Length(settings, mm);
    // LengthForPeople puts a space straight after the number, so its position is the number's
    // width: 5 for "219.4 mm", which gets three spaces in front.
    const std::size_t number = text.find(' ');
    if (number < kNumberWidth) text.insert(0, kNumberWidth - number, ' ');
    return text;
}

// A length in the report's column with a note after it, the notes in line.
std::string Column(const ElbowSettings& settings, double mm, const std::string& note)
{
    std::string text = Column(settings, mm);
    const std::size_t width = settings.inches ? kInchColumnWidth : kMillimetreColumnWidth;
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text + note;
}

void AppendMarks(const ElbowSettings& settings, const fittings::CutMarks& marks, std::string& out)
{
    std::string offcut = Degrees(marks.offcutDeg);
    if (settings.kerfMm > 0) offcut += " after a kerf of " + fittings::FormatMillimetres(settings.kerfMm) + " mm";
    AppendLine("Offcut", offcut, out);
    out += marks.parent == fittings::Parent::Elbow90Plus ? "Marks along the second elbow" : "Marks along the elbow";
    out += ", measured from the end that is kept:\n";
    AppendLine("  heel", Column(settings, marks.heelMm, "(" + PerDegree(settings, marks.heelPerDegreeMm) +
                                                        " a degree)"), out);
    AppendLine("  centre", Column(settings, marks.centreMm), out);
    AppendLine("  throat", Column(settings, marks.throatMm, "(" + PerDegree(settings, marks.throatPerDegreeMm) +
                                                            " a degree)"), out);
    out += "Stations around the pipe, from the heel (0" + std::string(kDegree) + ") past the side (90" +
           std::string(kDegree) + ") to the throat (180" + std::string(kDegree) + "):\n";
    // Taken from the marks and not from the settings, so the loop cannot run past the values there
    // are.
    const std::size_t count = marks.stationsMm.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::string angle = StationAngle(k, count);
        // An angle below 360 with one decimal has at most five characters, so the subtraction from
        // 7 cannot wrap.
        AppendLine(std::string(kStationAngleWidth - angle.size(), ' ') + angle + std::string(kDegree),
                   Column(settings, marks.stationsMm[k]), out);
    }
}

std::string ColumnLength(const ElbowSettings& settings, double mm)
{
    // The bare number for a CSV cell, without the unit that LengthForPeople writes.
    return settings.inches ? fittings::FormatInches(mm) : fittings::FormatMillimetres(mm);
}

} // namespace

std::string LengthForPeople(bool inches, double mm)
{
    if (!inches) return fittings::FormatMillimetres(mm) + " mm";
    return fittings::FormatInches(mm) + " in (" + fittings::FormatSixteenths(mm) + ")";
}

std::string StockElbowsPhrase(const fittings::CutMarks& marks)
{
    const std::string parent = Stock(marks.parentDeg) + " elbow";
    // In a pair the parent angle is that of the second elbow, the one that may be cut. With parent
    // 45 and trimmed 30 this reads "a whole 90° elbow welded to a 45° elbow cut to 30.00°".
    if (marks.parent == fittings::Parent::Elbow90Plus) {
        return "a whole 90" + std::string(kDegree) + " elbow welded to " +
               (marks.cut ? "a " + parent + " cut to " + Degrees(marks.trimmedDeg) : "a whole " + parent);
    }
    // A parent angle of 0 means that no elbow is needed; without this test the last line would
    // speak of "a whole 0° elbow".
    if (marks.parentDeg == 0) return "none: a straight run";
    return marks.cut ? "a " + parent + " cut to " + Degrees(marks.trimmedDeg) : "a whole " + parent + ", no cut";
}

std::string ElbowReport(const ElbowSettings& settings, double deflectionDeg)
{
    const fittings::Fitting& fitting = settings.fitting;
    // The deflection is used as it comes: unlike AppendElbowColumns, this function neither rounds
    // nor checks it, so the caller must have done both.
    const fittings::CutMarks marks = fittings::MarksFor(deflectionDeg, fitting, settings.kerfMm, settings.stations);
    std::string out;
    AppendLine("Fitting", fitting.name + ": R " + Length(settings, fitting.radiusMm) + ", OD " +
                              Length(settings, fitting.outsideDiameterMm), out);
    // The empty label is padded to the full width, which puts the source under the fitting's name.
    AppendLine("", fitting.source, out);
    AppendLine("Elbows", StockElbowsPhrase(marks), out);
    if (marks.cut) AppendMarks(settings, marks, out);
    // A straight run has no elbow and so no take-out line.
    if (marks.parentDeg == 0) return out;
    AppendLine("Take-out", Length(settings, marks.takeOutMm) + ", from where the runs' centre lines meet to each end" +
                               (marks.parent == fittings::Parent::Elbow90Plus ? " of the pair" : ""), out);
    return out;
}

void AppendElbowHeadings(char separator, std::string& out)
{
    for (const std::string_view heading : kHeadings) {
        out.push_back(separator);
        out.append(heading);
    }
}

std::string_view AppendElbowColumns(const ElbowSettings& settings, std::optional<double> deflectionDeg,
                                    char separator, std::string& out)
{
    // The 0 only fills the variable when there is no deflection; the test below returns before it
    // reaches MarksFor.
    const double shown = deflectionDeg ? fittings::ShownDeflection(*deflectionDeg) : 0;
    const std::string_view refusal = deflectionDeg ? fittings::DeflectionRefusal(shown) : std::string_view{};
    if (!deflectionDeg || !refusal.empty()) {
        // Five separators with nothing between them, so the columns that follow stay in place. The
        // refusal is empty when there was no deflection at all.
        out.append(kColumnCount, separator);
        return refusal;
    }
    // No stations are asked for, as the columns do not show them.
    const fittings::CutMarks marks = fittings::MarksFor(shown, settings.fitting, settings.kerfMm, 0);
    // An elbow used whole leaves the three mark columns empty but still has its take-out.
    const std::string columns[kColumnCount] = {
        fittings::StockElbowsText(marks),
        marks.cut ? ColumnLength(settings, marks.heelMm) : std::string(),
        marks.cut ? ColumnLength(settings, marks.centreMm) : std::string(),
        marks.cut ? ColumnLength(settings, marks.throatMm) : std::string(),
        ColumnLength(settings, marks.takeOutMm),
    };
    for (const std::string& column : columns) {
        out.push_back(separator);
        out.append(column);
    }
    return {};
}
