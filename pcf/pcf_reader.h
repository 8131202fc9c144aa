// A streaming reader of PCF text (the piping component files that plant-design programs
// write for their isometric generators), tolerant of what real files hold. Bytes go in
// chunks of any size, split anywhere; every ELBOW, ELBOW-TEED, BEND and BEND-TEED comes out
// through a callback as soon as its record ends, and, when asked for, other records and the
// items of MATERIALS. One pass; memory stays flat whatever the
// length of the text (a line is kept up to kLongestLine bytes, the rest of it dropped).
//
// What it takes:
// - line ends LF, CR LF or a lone CR, also a CR LF split between two chunks; a UTF-8
//   byte-order mark at the start;
// - NUL bytes, read as blanks; blank lines anywhere;
// - keywords in any case and in angle brackets (`Skey`, `<SKEY>`);
// - records that start at a component keyword in column 1, with attributes indented or not.
//   A column-1 keyword that is no record keyword is an attribute, unless the record's
//   attributes so far were indented: then it starts a record of a kind not known here.
//   Records of kinds not known, and every record but the elbows, are skipped;
// - UNITS-CO-ORDS and UNITS-BORE, each MM or INCH on its own; several PIPELINE-REFERENCE
//   blocks, each naming the pipeline of the records after it.
// Text fields are handed on as the file's bytes (UTF-8 or Latin-1 alike), NULs as blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pcf {

enum class Units { Mm, Inch };

// Lines longer than this are cut to it.
inline constexpr std::size_t kLongestLine = std::size_t{64} * 1024;

// An attribute of an elbow: the file's line and the text after the keyword, trimmed.
struct Attribute {
    std::uint64_t line = 0;  // 0 when the record has no such attribute
    std::string text;
};

// One ELBOW or BEND record as the file gives it.
struct ElbowRecord {
    std::uint64_t line = 0;          // the line of the component keyword
    std::string_view component;      // "ELBOW", "ELBOW-TEED", "BEND" or "BEND-TEED"
    std::string pipeline;            // the latest PIPELINE-REFERENCE's text; empty before one
    std::string skey;                // empty when the record has none
    Units coordinateUnits = Units::Mm;
    Units boreUnits = Units::Mm;
    std::size_t endPointCount = 0;   // END-POINT lines seen; the first two are kept
    Attribute endPoints[2];          // X Y Z [bore [end type]]
    Attribute centrePoint;           // X Y Z [anything]
    Attribute angle;                 // ANGLE's value as written
    // With ReadOptions::materials (else empty): ITEM-CODE and MATERIAL-IDENTIFIER as written.
    std::string itemCode;
    std::string materialIdentifier;
};

// An END-POINT of a PIPE read for a list of pipes alone, when it is written as most are:
// three coordinates of the short form (short_decimal.h), a blank after each, read as they
// are written (in the record's coordinate units), and the word after them.
struct ScannedPoint {
    bool scanned = false;       // else the Attribute's text holds the point
    double coordinates[3] = {};
    std::string next;           // the word after the third coordinate; empty for none
};

// The points of any other record (PIPE, FLANGE, VALVE, TEE, OLET, ...), for a drawing of
// the line or a list of its pipes.
struct ComponentRecord {
    std::uint64_t line = 0;          // the line of the record's keyword
    std::string_view component;      // its keyword as the format spells it ("PIPE",
                                     // "FLANGE"); empty for a record of a kind not known here
    std::string_view pipeline;       // the latest PIPELINE-REFERENCE's text; empty before one
    Units coordinateUnits = Units::Mm;
    Units boreUnits = Units::Mm;
    std::string skey;                // empty when the record has none
    // With ReadOptions::components or ::materials (else empty): ITEM-CODE and
    // MATERIAL-IDENTIFIER as written; empty when none.
    std::string itemCode;
    std::string materialIdentifier;
    std::size_t endPointCount = 0;   // END-POINT lines seen; the first two are kept
    Attribute endPoints[2];          // when scanned (below), its line but no text
    ScannedPoint scannedEndPoints[2];
    Attribute centrePoint;
    Attribute branchPoint;           // BRANCH1-POINT
};

// One item of the MATERIALS record: it starts at a MATERIAL-IDENTIFIER, or at an ITEM-CODE
// when the item before has one already.
struct MaterialRecord {
    std::uint64_t line = 0;          // the line where the item starts
    std::string materialIdentifier;  // empty when the item has none
    std::string itemCode;
    std::string description;
};

// What the reader hands on besides the elbows.
struct ReadOptions {
    bool components = false;  // the points of every other record (a drawing of the line)
    bool pipes = false;       // PIPE records: points, bore units, SKEY (a cut list); alone,
                              // most END-POINTs come scanned (ScannedPoint)
    // ITEM-CODE and MATERIAL-IDENTIFIER of every record, every record that has either, and
    // the items of MATERIALS (a list of materials).
    bool materials = false;
};

class ElbowSink {
public:
    virtual ~ElbowSink() = default;
    // Called once for each elbow record, in file order; the record is valid for the call.
    virtual void OnElbow(const ElbowRecord& record) = 0;
    // Called, in file order with the elbows, for each other record that has an END-POINT,
    // CENTRE-POINT or BRANCH1-POINT, when the reader was asked for components; for each PIPE
    // when asked for pipes; for each record with an ITEM-CODE or MATERIAL-IDENTIFIER when
    // asked for materials. The record is valid for the call.
    virtual void OnComponent(const ComponentRecord& /*record*/) {}
    // Called for each item of MATERIALS when the reader was asked for materials; valid for
    // the call.
    virtual void OnMaterial(const MaterialRecord& /*item*/) {}
};

class Reader {
public:
    // `components`: hand on the points of every other record too (a drawing needs them; a
    // list of elbows reads faster without).
    explicit Reader(ElbowSink& sink, bool components = false);
    Reader(ElbowSink& sink, const ReadOptions& options);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next bytes of the text.
    void Push(std::string_view bytes);
    // The end of the text: its last line and last record.
    void Finish();
    // Lines read so far.
    std::uint64_t Lines() const { return line_; }

    // What the record being read is.
    enum class RecordKind {
        None, Elbow, Component, Materials, PipelineReference, UnitsCoordinates, UnitsBore, Other
    };

private:
    void TakeLine(std::string_view line);
    // Where the line that ends at `end` in `bytes` (its CR or LF) is followed by the next: past
    // the LF after a CR too. A CR that ends `bytes` is marked, for an LF the next bytes begin with.
    std::size_t AfterLineEnd(std::string_view bytes, std::size_t end);
    // A record that is skipped, no attribute of it seen yet: when `line` (the line's bytes
    // and what follows them) opens with blanks and then a word, that word starts its first
    // attribute, indented, as TakeLine would find.
    void SeeIndentedAttribute(std::string_view line);
    // `rest`: the line after the keyword.
    void StartRecord(RecordKind kind, std::string_view component, std::string_view rest);
    void ElbowAttribute(std::string_view keyword, std::string_view rest);
    void ComponentAttribute(std::string_view keyword, std::string_view rest);
    // A component's END-POINT, `rest` the line after its keyword.
    void ComponentEndPoint(std::string_view rest);
    // The same for one of the first two, whose point was scanned into its ScannedPoint.
    void ScannedEndPoint();
    // A PIPE read for its points and SKEY alone: its END-POINT and SKEY lines from `at` on, each
    // whole in `bytes`, taken as TakeLine takes them, without its steps for lines of other
    // kinds. Returns where the first line not taken starts.
    std::size_t TakeKeptPipeLines(std::string_view bytes, std::size_t at);
    void MaterialsAttribute(std::string_view keyword, std::string_view rest);
    // The kind a record of `kind` named `component` is read as, by the options.
    RecordKind KindRead(RecordKind kind, std::string_view component) const;
    // Hands on the MATERIALS item read so far, if any, and clears it.
    void EndMaterial();
    void EndRecord();
    // The record's attributes are read: an elbow's, or a component's or the materials' when
    // asked for.
    bool KeepsAttributes() const
    {
        return record_ == RecordKind::Elbow || record_ == RecordKind::Component || record_ == RecordKind::Materials;
    }
    // The record is skipped and its attributes so far were seen: its indented lines are
    // only counted.
    bool SkipsAttributes() const { return attributeSeen_ && !KeepsAttributes(); }
    // The record is a PIPE read for its points and SKEY alone.
    bool ReadsPipesOnly() const
    {
        return record_ == RecordKind::Component && !options_.components && !options_.materials;
    }

    ElbowSink& sink_;
    ReadOptions options_;
    std::string partial_;       // a line not yet ended, from earlier chunks
    bool partialOpen_ = false;  // bytes of an unended line have been seen
    bool crEnded_ = false;      // the last chunk ended in CR: an LF next belongs to it
    std::uint64_t line_ = 0;
    RecordKind record_ = RecordKind::None;
    bool attributeSeen_ = false;
    bool attributesIndented_ = false;
    std::string pipeline_;
    Units coordinateUnits_ = Units::Mm;
    Units boreUnits_ = Units::Mm;
    ElbowRecord elbow_;
    ComponentRecord component_;
    MaterialRecord material_;
};

}  // namespace pcf
