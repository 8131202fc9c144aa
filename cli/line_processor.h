// Turns each line of coordinates into its output line: the line as read, then two added
// columns, the angle and the reason why there is none (three with --warnings: and a note on
// what was read of the coordinates).
//
//   header (first line that is not blank,
//           no coordinate a number)            fields + "angle" + "reason" [+ "warning"]
//   accepted                                   fields + angle ("60.88") + empty [+ notes]
//   refused (a vector shorter than 1)          fields + empty + "vector shorter than 1"
//   no angle (not a number: 1e400)             fields + empty + "coordinate out of range"
//   not six fields                             line + empty + "not six fields", or for more:
//                                              "7 fields: choose the six coordinates with --fields"
//   too few fields for --fields                line + empty + "5 fields, 7 needed"
//   a quoted field open at the line's end      line + empty + "quoted field runs past the line end"
//   strict, a field not one number             fields + empty + "column 2 (Y1) is not a number: <text>"
//   longer than the reader's buffer            line + empty + "line too long"
//   only separators and blanks                 line + empty columns
//   empty, or only spaces                      copied as it is
//
// With an elbow, five more columns between the angle and the reason (elbow_report.h): the
// headings "elbows", "heel", "centre", "throat", "take-out", the marks for the angle, or
// empty ones; an angle of 180 degrees is refused with the reason DeflectionRefusal gives.
//
// The added columns use the line's own separator (a space for a line split at runs of spaces),
// and the line end is kept as read. A byte-order mark before the first line is copied to the
// output and is no part of a field. A reason or note that holds the separator or a quote is
// written quoted, as RFC 4180 has it.
#pragma once

#include "angle_kernel.h"
#include "elbow_report.h"
#include "field_choice.h"
#include "field_splitter.h"
#include "line_reader.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

enum class LineOutcome { Pending, Header, Empty, Accepted, Refused, Malformed };

struct LineOptions {
    bool strict = false;                // a field must hold one number and nothing else
    bool warnings = false;              // the "warning" column
    std::optional<FieldChoice> fields;  // the coordinates' columns; six fields a line without
    const ElbowSettings* elbow = nullptr;  // the cut-mark columns for this elbow
};

class LineProcessor {
public:
    // `atInputStart` false: the lines given are from later in the input, so none is a header
    // and none starts with a byte-order mark. With `options.strict`, a field that holds
    // anything besides white space and one number makes its line malformed; otherwise a field
    // reads as its leading number, as the dialog reads it.
    explicit LineProcessor(bool atInputStart = true, const LineOptions& options = {})
        : atInputStart_(atInputStart), headerPossible_(atInputStart), options_(options)
    {
    }

    // Appends to `out` what `piece` contributes to the output. Returns the line's outcome
    // with its last piece and Pending before that.
    LineOutcome Process(const LinePiece& piece, std::string& out);

private:
    LineOutcome ProcessWholeLine(std::string_view line, std::string& out);
    LineOutcome ProcessUnsplitLine(std::string_view line, SplitStatus status, std::size_t fieldCount,
                                   std::string& out);
    LineOutcome ProcessLongLinePiece(const LinePiece& piece, std::string_view content,
                                     std::string& out);
    SplitLine SplitChosenFields(std::string_view line, std::size_t& fieldCount);
    void ReadFields(const SplitLine& split, std::size_t lineLength);
    bool NoFieldHoldsNumber() const;
    // The column of the line that holds coordinate `i`, counted from 1.
    std::size_t ColumnOf(std::size_t i) const;
    // Appends the reason for the first field that is not one number; false when all are.
    bool AppendStrictFailure(char separator, std::string& out);
    // Appends the angle, cut-mark and reason columns of the converted fields; true when
    // accepted.
    bool AppendCalculation(const SplitLine& split, std::string& out);
    void AppendNotes(char separator, std::string& out);
    // The added columns after the line, the warning column with --warnings. The header passes
    // the headings, kAngleHeading as its angle.
    void AppendAddedColumns(char separator, std::string_view angle, std::string_view reason,
                            std::string_view warning, std::string& out) const;

    bool atInputStart_;
    bool headerPossible_;  // no line but empty and blank ones yet
    LineOptions options_;
    SeparatorCounts longLineCounts_;
    std::string quotedText_;   // the texts of quoted fields, kept from line to line
    std::string reason_;
    std::string notes_;
    std::vector<std::string_view> allFields_;  // with --fields
    std::array<std::string_view, kFieldCount> fieldTexts_;
    std::array<CoordinateReading, kFieldCount> readings_;
};

inline bool IsFailure(LineOutcome outcome)
{
    return outcome == LineOutcome::Refused || outcome == LineOutcome::Malformed;
}

// True for the outcomes of lines before which a header may still come: empty and blank ones,
// and the pieces of a long line before its last.
inline bool MayPrecedeHeader(LineOutcome outcome)
{
    return outcome == LineOutcome::Pending || outcome == LineOutcome::Empty;
}
