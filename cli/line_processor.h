// Turns each line of coordinates into its output line: the line as read, then two added
// columns, the angle and the reason why there is none.
//
//   header (first line, no field a number)     fields + "angle" + "reason"
//   accepted                                   fields + angle ("60.88", "NaN") + empty
//   refused (a vector shorter than 1)          fields + empty + "vector shorter than 1"
//   not six fields                             line + empty + "not six fields"
//   a quoted field open at the line's end      line + empty + "quoted field runs past the line end"
//   strict, a field not one number             fields + empty + "column 2 (Y1) is not a number: <text>"
//   longer than the reader's buffer            line + empty + "line too long"
//   empty line                                 copied as it is
//
// With an elbow, five more columns between the angle and the reason (elbow_report.h): the
// headings "elbows", "heel", "centre", "throat", "take-out", the marks for the angle, or
// empty ones; an angle of 180 degrees is refused with the reason DeflectionRefusal gives.
//
// The added columns use the line's own separator, and the line end is kept as read. A
// byte-order mark before the first line is copied to the output and is no part of a field.
// A reason that holds the separator or a quote is written quoted, as RFC 4180 has it.
#pragma once

#include "angle_kernel.h"
#include "elbow_report.h"
#include "field_splitter.h"
#include "line_reader.h"

#include <array>
#include <string>

enum class LineOutcome { Pending, Header, Empty, Accepted, Refused, Malformed };

class LineProcessor {
public:
    // `atInputStart` false: the lines given are from later in the input, so none is a header
    // and none starts with a byte-order mark. `strict`: a field that holds anything besides
    // white space and one number makes its line malformed; otherwise a field reads as its
    // leading number, as the dialog reads it. `elbow`: the cut-mark columns for this elbow.
    explicit LineProcessor(bool atInputStart = true, bool strict = false,
                           const ElbowSettings* elbow = nullptr)
        : firstLine_(atInputStart), strict_(strict), elbow_(elbow)
    {
    }

    // Appends to `out` what `piece` contributes to the output. Returns the line's outcome
    // with its last piece and Pending before that.
    LineOutcome Process(const LinePiece& piece, std::string& out);

private:
    LineOutcome ProcessWholeLine(std::string_view line, std::string& out);
    LineOutcome ProcessLongLinePiece(const LinePiece& piece, std::string_view content,
                                     std::string& out);
    void ReadFields(const SplitLine& split, std::size_t lineLength);
    bool NoFieldHoldsNumber() const;
    // Appends the reason for the first field that is not one number; false when all are.
    bool AppendStrictFailure(char separator, std::string& out);
    // Appends the angle and reason columns of the converted fields; true when accepted.
    bool AppendCalculation(const SplitLine& split, std::string& out);

    void AppendAddedColumns(char separator, std::string_view angle, std::string_view reason,
                            std::string& out) const;

    bool firstLine_;
    bool strict_;
    const ElbowSettings* elbow_;
    SeparatorCounts longLineCounts_;
    std::string quotedText_;   // the texts of quoted fields, kept from line to line
    std::string reason_;
    std::array<std::string_view, kFieldCount> fieldTexts_;
    std::array<CoordinateReading, kFieldCount> readings_;
};

inline bool IsFailure(LineOutcome outcome)
{
    return outcome == LineOutcome::Refused || outcome == LineOutcome::Malformed;
}
