#include "pcf_reader.h"
#include "pcf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using pcf_test::ReadFileBytes;
using pcf_test::RowsOf;

std::string Fixture(const char* name)
{
    bool found = false;
    std::string bytes = ReadFileBytes(std::string(KORVATH_PCF_FIXTURES) + "/" + name, &found);
    EXPECT_TRUE(found) << "fixture missing: " << name;
    return bytes;
}

const char* const kBasicRow = "f,LINE-1,8,ELBOW,ELBW,100 mm,90.00,90.00,agrees,152.4,LR,90,,,,152.4,\n";

// Columns: fixture (tests/pcf/data), the rows it gives. One fixture for each thing real files
// do that a reader must take.
const struct {
    const char* fixture;
    const char* rows;
} kFixtureCases[] = {
    {"line_ends_lf.pcf", kBasicRow},
    {"line_ends_crlf.pcf", kBasicRow},
    {"line_ends_cr.pcf", kBasicRow},
    {"nul_bytes.pcf", kBasicRow},
    // A byte-order mark; two PIPELINE-REFERENCE blocks, the first named in Latin-1 (written
    // out as UTF-8), the second in UTF-8 with a comma and quotes; a fourth CENTRE-POINT value.
    {"encodings.pcf",
     "f,L\xC3\x84NGS-\xC2\xA7" "1,3,ELBOW,ELBW,50 mm,90.00,,,76.2,LR,90,,,,76.2,\n"
     "f,\"ROHR \xC2\xB0" "2, \"\"Nord\"\"\",9,ELBOW,ELBW,50 mm,90.00,,,76.2,LR,90,,,,76.2,\n"},
    // Keywords in any case and in brackets, CENTER-POINT, tabs, blank lines inside a record,
    // -0.0000, the -TEED forms (a straight one has no radius).
    {"keywords.pcf",
     "f,K-7,6,ELBOW,EL**,80 mm,90.00,90.00,agrees,114.3,LR,90,,,,114.3,\n"
     "f,K-7,14,ELBOW-TEED,ELTE,80 mm,0.00,,,,,,,,,,\n"
     "f,K-7,20,BEND-TEED,BETE,80 mm,90.00,,,114.3,LR,,,,,,\n"},
    // No indentation: the BEND keeps its attributes, unknown ones included, up to the end.
    {"no_indentation.pcf", "f,FLAT-1,10,BEND,BEBW,150 mm,90.00,90.00,agrees,228.6,LR,,,,,,\n"},
    // A record of a kind not known here ends the elbow before it: its CENTRE-POINT is not the
    // elbow's. Record keywords in a message's text and an indented PIPELINE-REFERENCE start
    // nothing.
    {"unknown_records.pcf",
     "f,U-1,9,ELBOW,,100 mm,,,,,,,,,,,no CENTRE-POINT\n"
     "f,U-1,14,ELBOW,ELBW,100 mm,90.00,,,152.4,LR,90,,,,152.4,\n"},
    // INCH coordinates times 25.4; legs shorter than one inch calculated.
    {"units_inch.pcf",
     "f,IN-1,5,ELBOW,ELBW,4 in,60.00,,,152.4,LR,90,219.4,159.6,99.7,88.0,\n"
     "f,IN-1,10,ELBOW,ELSW,1 in,90.00,,,22.4,,,,,,,radius 22.4 mm matches no elbow of 1 in\n"},
    // UNITS-BORE on its own: INCH with MM coordinates, then MM (a DN, then an inch size in mm).
    {"units_mixed.pcf",
     "f,MIX-1,4,ELBOW,,4 in,60.00,,,152.4,LR,90,219.4,159.6,99.7,88.0,\n"
     "f,MIX-2,10,ELBOW,,100 mm,60.00,,,152.4,LR,90,219.4,159.6,99.7,88.0,\n"
     "f,MIX-2,14,ELBOW,,152.4 mm,45.00,,,228.6,LR,45,,,,95.3,\n"},
    // Skipped records between the elbows: long runs of attributes in CR LF, lone CR and LF,
    // lines led by NULs, tabs, vertical tabs and form feeds, empty and blank-only lines, and a
    // record keyword right after each run. The lines of the rows and of the reason count them.
    {"skipped_records.pcf",
     "f,SKIP-1,23,ELBOW,ELBW,100 mm,90.00,,,152.4,LR,90,,,,152.4,\n"
     "f,SKIP-1,57,BEND,,100 mm,,,,,,,,,,,CENTRE-POINT on line 60: Y is not a number: abc\n"
     "f,SKIP-1,68,ELBOW,,100 mm,90.00,,,100.0,,,,,,,radius 100.0 mm matches no elbow of 100 mm\n"},
};

TEST(PcfReaderTest, FixturesGiveTheirRows)
{
    for (const auto& c : kFixtureCases) {
        EXPECT_EQ(RowsOf(Fixture(c.fixture)), c.rows) << "fixture: " << c.fixture;
    }
}

// Any chunk boundaries give the same rows: inside a CR LF, a keyword, a number, a NUL run,
// and anywhere in the blocks of 64 bytes in which the lines of a skipped record are passed.
TEST(PcfReaderTest, ChunkBoundariesChangeNothing)
{
    const std::vector<const char*> fixtures = {"line_ends_crlf.pcf", "line_ends_cr.pcf", "nul_bytes.pcf",
                                               "encodings.pcf", "keywords.pcf", "refusals.pcf",
                                               "skipped_records.pcf"};
    for (const char* fixture : fixtures) {
        const std::string text = Fixture(fixture);
        const std::string whole = RowsOf(text);
        for (std::size_t chunk = 1; chunk <= 200; ++chunk) {
            EXPECT_EQ(RowsOf(text, chunk), whole) << "fixture: " << fixture << ", chunk: " << chunk;
        }
    }
}

// The lines of a skipped record are counted whatever ends and leads them, also when a chunk
// ends inside a CR LF or right after a line's CR: `repeated` times the `attributes` of a PIPE,
// then an elbow.
TEST(PcfReaderTest, SkippedLinesAreCountedWhateverTheirEnds)
{
    const struct {
        std::string attributes;
        std::size_t repeated;
        const char* row;
    } cases[] = {
        {"    ITEM-CODE 1\n", 100, "f,,102,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        {"\tITEM-CODE 2\r\n", 100, "f,,102,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        {"  WEIGHT 3\r", 90, "f,,92,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        {"\0\0ITEM-DESCRIPTION 4\r\n"s, 50, "f,,52,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        {"\v V\n\f F\n", 40, "f,,82,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        // An attribute, an empty line, a blank-only line and an empty line of CR LF.
        {"  A\n\n \t\n\r\n", 30, "f,,122,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        // An attribute ended by a lone CR, then empty lines of CR LF and CR.
        {"  A\r\r\n\r", 30, "f,,92,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
        {"  WEIGHT 1" + std::string(300, '0') + "\r\n", 7, "f,,9,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n"},
    };
    const std::size_t chunks[] = {0, 1, 2, 3, 5, 63, 64, 65, 66, 127, 128, 129, 1000};
    for (const auto& c : cases) {
        std::string text = "PIPE\n";
        for (std::size_t i = 0; i < c.repeated; ++i) text += c.attributes;
        text += "ELBOW\n  END-POINT 0 0 0\n  END-POINT 10 10 0\n  CENTRE-POINT 10 0 0\n";
        for (const std::size_t chunk : chunks) {
            EXPECT_EQ(RowsOf(text, chunk), c.row)
                << "attributes: " << testing::PrintToString(c.attributes) << ", chunk: " << chunk;
        }
    }
}

// The record keyword after a run of skipped lines at each place of the blocks of 64 bytes in
// which such lines are passed: a first line of `k` more bytes, an empty line, three lines of
// 64 bytes, so that across the offsets a line starts at a block's first byte and a CR LF
// straddles two blocks. Each line end, the text in one piece and in chunks.
TEST(PcfReaderTest, RecordAfterSkippedLinesIsFoundAtEveryOffset)
{
    const char* const kRow = "f,,7,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n";
    const std::size_t chunks[] = {0, 1, 2, 63, 64, 65, 127};
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        const std::string fullLine = "  " + std::string(64 - 2 - lineEnd.size(), 'x') + lineEnd;
        for (std::size_t k = 0; k < 64; ++k) {
            const std::string text = "PIPE" + lineEnd + "  " + std::string(k, 'y') + lineEnd + lineEnd + fullLine + fullLine +
                                     fullLine + "ELBOW\n  END-POINT 0 0 0\n  END-POINT 10 10 0\n  CENTRE-POINT 10 0 0\n";
            for (const std::size_t chunk : chunks) {
                EXPECT_EQ(RowsOf(text, chunk), kRow)
                    << "line end: " << testing::PrintToString(lineEnd) << ", k: " << k << ", chunk: " << chunk;
            }
        }
    }
}

// In a file without indentation a column-1 word ends the elbow when it is a record keyword,
// in any case, and else is an attribute: the CENTRE-POINT after it is the elbow's or not.
TEST(PcfReaderTest, RecordKeywordsAreKnownInAnyCaseOnly)
{
    const char* const kEnded = "f,,1,ELBOW,,,,,,,,,,,,,no CENTRE-POINT\n";
    const char* const kGoesOn = "f,,1,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n";
    const struct {
        std::string word;
        const char* row;
    } cases[] = {
        {"tee", kEnded},
        {"pipe", kEnded},
        {"PIPF", kGoesOn},
        {"PIPE-", kGoesOn},
        {"Pipe\0X"s, kEnded},  // a NUL is a blank
        {"PI\x01PE", kGoesOn},  // a control character that is no blank is part of the word
        {"P\xC9PE", kGoesOn},
        {"valve-3way", kEnded},
        {"Valve-4Way\vX", kEnded},
        {"VALVE-\x13WAY", kGoesOn},  // a digit differs from this byte in the case bit only
        {"VALVE-3WAX", kGoesOn},
        {"flange-reducing-concentric", kEnded},
        {"FLANGE-REDUCING-CONCENTRIX", kGoesOn},
        {"FLANGE-REDUCING-CONCENTRI", kGoesOn},
        {"xLANGE-REDUCING-CONCENTRIC", kGoesOn},
        {"<Spool-Identifier>", kEnded},
        // Same length, first and last eight bytes as a keyword's; a byte between them differs.
        {"FLANGE-REDUXING-CONCENTRIC", kGoesOn},
        {"END-POSITION-OPEN", kEnded},
        {"END-POSITION-OPEM", kGoesOn},
        {"INSTRUMENT-3WAY", kEnded},
        {"INSTRUMENT-3WAZ", kGoesOn},
        {"Cap", kEnded},
        {"CA", kGoesOn},
        {"C", kGoesOn},
        {"Flow-Arrow", kEnded},
        {"FLANGE-REDUCING-CONCENTRIC-", kGoesOn},
    };
    // The word with more after it on its line, and alone on it.
    for (const char* const after : {" 1", ""}) {
        for (const auto& c : cases) {
            const std::string text = "ELBOW\nEND-POINT 0 0 0\nEND-POINT 10 10 0\n" + c.word + after + "\nCENTRE-POINT 10 0 0\n";
            EXPECT_EQ(RowsOf(text), c.row) << "word: " << testing::PrintToString(c.word) << ", after: \"" << after << '"';
        }
    }
}

// Collects the records themselves.
class RecordCollector : public pcf::ElbowSink {
public:
    void OnElbow(const pcf::ElbowRecord& record) override { records.push_back(record); }
    std::vector<pcf::ElbowRecord> records;
};

std::vector<pcf::ElbowRecord> RecordsOf(std::string_view text)
{
    RecordCollector collector;
    pcf::Reader reader(collector);
    reader.Push(text);
    reader.Finish();
    return collector.records;
}

TEST(PcfReaderTest, RecordKeepsTheLinesOfItsAttributes)
{
    const auto records = RecordsOf("PIPELINE-REFERENCE P\r\n"
                                   "BEND\r\n"
                                   "    END-POINT 1 2 3 4\r\n"
                                   "\r\n"
                                   "    END-POINT 5 6 7 8\r\n"
                                   "    END-POINT 9 9 9 9\r\n"
                                   "    ANGLE   9000  \r\n"
                                   "    CENTRE-POINT 5 2 3\r\n"
                                   "    ANGLE 4500\r\n");
    ASSERT_EQ(records.size(), 1u);
    const pcf::ElbowRecord& r = records[0];
    EXPECT_EQ(r.line, 2u);
    EXPECT_EQ(r.component, "BEND");
    EXPECT_EQ(r.pipeline, "P");
    EXPECT_EQ(r.endPointCount, 3u) << "every END-POINT counts; the first two are kept";
    EXPECT_EQ(r.endPoints[0].line, 3u);
    EXPECT_EQ(r.endPoints[0].text, "1 2 3 4");
    EXPECT_EQ(r.endPoints[1].line, 5u);
    EXPECT_EQ(r.endPoints[1].text, "5 6 7 8");
    EXPECT_EQ(r.centrePoint.line, 8u);
    EXPECT_EQ(r.angle.line, 7u) << "the first ANGLE counts";
    EXPECT_EQ(r.angle.text, "9000");
}

// Writes what the reader hands on as lines of text: "E" elbows, "C" other records, "M"
// items of MATERIALS, each with its line and the fields a cut list and a list of materials
// read.
class EventLog : public pcf::ElbowSink {
public:
    void OnElbow(const pcf::ElbowRecord& r) override
    {
        text += "E " + std::to_string(r.line) + " " + std::string(r.component) + " item=" + r.itemCode +
                " id=" + r.materialIdentifier + "\n";
    }
    void OnComponent(const pcf::ComponentRecord& r) override
    {
        text += "C " + std::to_string(r.line) + " " + std::string(r.component) + " " + std::string(r.pipeline) +
                " points=" + std::to_string(r.endPointCount) + " bore=" +
                (r.boreUnits == pcf::Units::Inch ? "in" : "mm") + " skey=" + r.skey + " item=" + r.itemCode +
                " id=" + r.materialIdentifier + "\n";
    }
    void OnMaterial(const pcf::MaterialRecord& r) override
    {
        text += "M " + std::to_string(r.line) + " id=" + r.materialIdentifier + " item=" + r.itemCode +
                " description=" + r.description + "\n";
    }
    std::string text;
};

// What a Log (EventLog, PipeLog) writes of `text` read in chunks of `chunk` bytes.
template <typename Log>
std::string LogOf(std::string_view text, const pcf::ReadOptions& options, std::size_t chunk)
{
    Log log;
    pcf::Reader reader(log, options);
    for (std::size_t at = 0; at < text.size(); at += chunk) reader.Push(text.substr(at, chunk));
    reader.Finish();
    return log.text;
}

std::string EventsOf(std::string_view text, const pcf::ReadOptions& options, std::size_t chunk)
{
    return LogOf<EventLog>(text, options, chunk);
}

// Pipes: every PIPE (one without points too), nothing else but the elbows. Materials: the
// item code or identifier of every record that has one (a BOLT without END-POINTs too, an
// elbow's), and the MATERIALS items of both forms writers use: MATERIAL-IDENTIFIER in column
// 1 with an indented ITEM-CODE, and ITEM-CODE in column 1 opening each item.
TEST(PcfReaderTest, PipesAndMaterialsWhenAskedFor)
{
    const std::string text = "UNITS-BORE INCH\n"
                             "PIPELINE-REFERENCE L-1\n"
                             "PIPE\n"
                             "    END-POINT 0 0 0 4\n"
                             "    END-POINT 100 0 0 4\n"
                             "    SKEY PIPE\n"
                             "    ITEM-CODE P-4\n"
                             "FLANGE\n"
                             "    END-POINT 100 0 0 4\n"
                             "    END-POINT 200 0 0 4\n"
                             "    MATERIAL-IDENTIFIER 7\n"
                             "BOLT\n"
                             "    MATERIAL-IDENTIFIER 8\n"
                             "ELBOW\n"
                             "    END-POINT 200 0 0 4\n"
                             "    ITEM-CODE E-4\n"
                             "    MATERIAL-IDENTIFIER 9\n"
                             "PIPE\n"
                             "    ITEM-CODE P-4\n"
                             "MATERIALS\n"
                             "MATERIAL-IDENTIFIER 7\n"
                             "    ITEM-CODE F-4\n"
                             "    DESCRIPTION FLANGE, RF\n"
                             "MATERIAL-IDENTIFIER 8\n"
                             "    ITEM-CODE B-4\n"
                             "ITEM-CODE P-4\n"
                             "    DESCRIPTION PIPE SMLS\n"
                             "ITEM-CODE E-4\n"
                             "    Schedule\n";
    const struct {
        const char* name;
        pcf::ReadOptions options;
        const char* events;
    } cases[] = {
        {"pipes", {false, true, false},
         "C 3 PIPE L-1 points=2 bore=in skey=PIPE item= id=\n"
         "E 14 ELBOW item= id=\n"
         "C 18 PIPE L-1 points=0 bore=in skey= item= id=\n"},
        {"materials", {false, false, true},
         "C 3 PIPE L-1 points=2 bore=in skey=PIPE item=P-4 id=\n"
         "C 8 FLANGE L-1 points=2 bore=in skey= item= id=7\n"
         "C 12 BOLT L-1 points=0 bore=in skey= item= id=8\n"
         "E 14 ELBOW item=E-4 id=9\n"
         "C 18 PIPE L-1 points=0 bore=in skey= item=P-4 id=\n"
         "M 21 id=7 item=F-4 description=FLANGE, RF\n"
         "M 24 id=8 item=B-4 description=\n"
         "M 26 id= item=P-4 description=PIPE SMLS\n"
         "M 28 id= item=E-4 description=\n"},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, text.size()}) {
            EXPECT_EQ(EventsOf(text, c.options, chunk), c.events) << "case: " << c.name << ", chunk " << chunk;
        }
    }
}

// An END-POINT as a cut list reads it: its coordinates and the word after them, however the
// reader handed them on (scanned, or as text whose first three words are numbers); else its
// text.
std::string PointOf(const pcf::Attribute& point, const pcf::ScannedPoint& scanned)
{
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        return std::string(text);
    };
    if (scanned.scanned) {
        return number(scanned.coordinates[0]) + " " + number(scanned.coordinates[1]) + " " +
               number(scanned.coordinates[2]) + " | " + scanned.next;
    }
    std::istringstream words(point.text);
    std::string word;
    std::string read;
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        char* end = nullptr;
        if (!(words >> word)) return point.text;
        const double value = std::strtod(word.c_str(), &end);
        if (end != word.c_str() + word.size()) return point.text;
        read += number(value) + (coordinate < 2 ? " " : " | ");
    }
    return words >> word ? read + word : read;
}

// Writes the PIPEs and elbows the reader hands on, each with its line, SKEY and the lines and
// points of its first two END-POINTs.
class PipeLog : public pcf::ElbowSink {
public:
    void OnElbow(const pcf::ElbowRecord& r) override { text += "E " + std::to_string(r.line) + "\n"; }
    void OnComponent(const pcf::ComponentRecord& r) override
    {
        if (r.component != "PIPE") return;
        text += "P " + std::to_string(r.line) + " points=" + std::to_string(r.endPointCount) + " skey=" + r.skey;
        for (std::size_t i = 0; i < 2; ++i) {
            const pcf::Attribute& point = r.endPoints[i];
            if (point.line != 0) {
                text += " [" + std::to_string(point.line) + ": " + PointOf(point, r.scannedEndPoints[i]) + "]";
            }
        }
        text += "\n";
    }
    std::string text;
};

std::string PipesOf(std::string_view text, const pcf::ReadOptions& options, std::size_t chunk)
{
    return LogOf<PipeLog>(text, options, chunk);
}

// The lines of a PIPE that a cut list does not keep are passed many at a time, and most of
// its END-POINTs read as they come: what the reader hands on for pipes must be what it finds
// reading every line as text (as it does for a drawing). PIPEs whose kept attributes come
// before and after runs of other lines of every form: indented words of any letter, a word
// in column 1 that names no record, empty and blank-only lines, NULs, each line end, lower
// case and brackets, a keyword split at each place of the 64-byte blocks; END-POINTs of the
// short form and of others, with a bore, without one, with NULs and tabs for blanks, a number
// too long or run into the next word, a coordinate at the line's end, the short form's
// longest runs of digits and one digit more, a point with no digit on one side.
TEST(PcfReaderTest, PipeLinesPassedAsReadOneByOne)
{
    const std::string unkept[] = {
        "    ITEM-CODE P-4", "    DESCRIPTION PIPE, SMLS", "\tWEIGHT 10.8", "  ", "", "\0\0FABRICATION-ITEM"s,
        "    COMPONENT-ATTRIBUTE1 " + std::string(70, 'x'), "    MISC-SPEC1 BY PIPING", " \v\f",
        "NO-SUCH-RECORD 5",
    };
    const std::string kept[] = {
        "    END-POINT 0.000000 -0.000000  1019.000000  357.100000", "    end-point 1 2 3 4", "  <SKEY> PIPW",
        "    SKEY PIPE", "    Skey FLBL", "    SKEY P\0W \t"s, "\tSKEY\tPIPW", "    SKEYS PIPX", "\tEND-POINT 5 6 7 8 \t", "    CENTRE-POINT 9 9 9", "    END-POINT",
        "    END-POINT\t1\0 2 3"s, "    END-POINTS 1 2 3", "    END-POINT 9 " + std::string(200, 'y'),
        "    END-POINT  -59.3574    235.4472    0.0000    4.0000", "    END-POINT 1.5\t-2.25\0\0 3.125\v\f80.0 x"s,
        "    END-POINT 12345678.5 0.5 0.5 100", "    END-POINT 0.5 0.5 1.5", "    END-POINT 0.5 0.5 1.5 ",
        "    END-POINT  49994.7100    91024.5300    107509.1500 3.0000", "    END-POINT 1.5x 2.5 3.5 4.5 6666666666666666",
        "    END-POINT 1.5 2.5 3.5-4.5 6666666666666666", "    END-POINT 1.5 2.5 3.5x 4.5 6666666666666666",
        "    END-POINT -1234567.1234567 7654321.7654321 -0.1234567 1.2345678",
        "    END-POINT 9999999.9999999 -9999999.0000001 0.0000001 5", "    END-POINT 1.12345678 2.5 3.5 4",
        "    END-POINT 1.5 .5 3.5 4", "    END-POINT 1.5 2. 3.5 4", "    END-POINT -.5 2.5 3.5 4",
        "    END-POINT --1.5 2.5 3.5 4", "    END-POINT 1.5 2.5 3.5,4", "    END-POINT 1.5 2.5 3.5 4.5\0\0"s,
        "    END-POINT 1.5 2.5 3.5\0\v7\f"s, "    END-POINT 1.5 2.5 3.5 " + std::string(40, ' ') + "4",
        // The line's end as the 64th byte from its first word, then as the 65th.
        "    END-POINT 1234567.1234567 -234567.1234567 3456789.1234567 " + std::string(15, '8'),
        "    END-POINT 1234567.1234567 -234567.1234567 3456789.1234567 " + std::string(16, '8'),
        "    END-POINT 1.5 2.5 3.5 4.5 5.5",
    };
    const char* const lineEnds[] = {"\n", "\r\n", "\r"};
    std::string text = "PIPELINE-REFERENCE L-1\n";
    std::size_t next = 0;
    for (std::size_t pipe = 0; pipe < 80; ++pipe) {
        const std::string lineEnd = lineEnds[pipe % 3];
        text += (pipe % 4 == 0 ? "pipe" : "PIPE") + lineEnd;
        for (std::size_t line = 0; line < 3 + pipe % 9; ++line) {
            const bool keep = (line + pipe) % 3 == 1;
            text += (keep ? kept[next % std::size(kept)] : unkept[next % std::size(unkept)]) + lineEnd;
            ++next;
        }
        if (pipe % 5 == 0) text += "ELBOW" + lineEnd + "  END-POINT 0 0 0" + lineEnd;
    }
    text += "FLANGE\n    END-POINT 1 1 1 4\n";

    const std::string expected = PipesOf(text, {true, true, false}, text.size());
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 80 + 16);
    ASSERT_NE(expected.find(": 0 -0 1019 | 357.100000]"), std::string::npos) << expected;
    for (std::size_t chunk = 1; chunk <= 300; ++chunk) {
        ASSERT_EQ(PipesOf(text, {false, true, false}, chunk), expected) << "chunk " << chunk;
    }
    for (const std::size_t chunk : {std::size_t{1000}, std::size_t{4096}, text.size()}) {
        EXPECT_EQ(PipesOf(text, {false, true, false}, chunk), expected) << "chunk " << chunk;
    }
    // An END-POINT beyond the longest line is cut as any line is, in one chunk or many.
    const std::string overlong = "PIPE\n    END-POINT 1.5 2.5 " + std::string(pcf::kLongestLine, ' ') +
                                 "3.5 4\n    END-POINT 0.5 0.5 0.5 4\n";
    const std::string overlongExpected = PipesOf(overlong, {true, true, false}, overlong.size());
    ASSERT_NE(overlongExpected.find("[2: 1.5 2.5]"), std::string::npos) << overlongExpected;
    for (const std::size_t chunk : {std::size_t{4096}, overlong.size()}) {
        EXPECT_EQ(PipesOf(overlong, {false, true, false}, chunk), overlongExpected) << "chunk " << chunk;
    }
}

TEST(PcfReaderTest, ElbowAtTheEndWithoutLineEndIsRead)
{
    const auto records = RecordsOf("ELBOW\n  END-POINT 0 0 0\n  END-POINT 1 1 0\n  CENTRE-POINT 1 0 0");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].centrePoint.line, 4u);
    EXPECT_EQ(records[0].centrePoint.text, "1 0 0");
}

TEST(PcfReaderTest, NothingToReadGivesNoRecords)
{
    EXPECT_TRUE(RecordsOf("").empty());
    EXPECT_TRUE(RecordsOf("\r\n\r\n  \n\0\0\n"sv).empty());
    EXPECT_TRUE(RecordsOf("PIPE\n  END-POINT 0 0 0\n").empty());
}

// A line far beyond kLongestLine is cut, and the lines after it are read and counted as usual.
TEST(PcfReaderTest, OverlongLineIsCutAndCounted)
{
    const std::string longLine = "    ITEM-DESCRIPTION " + std::string(3 * pcf::kLongestLine, 'x');
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{4096}, std::size_t{100000}}) {
        const std::string text = "PIPELINE-REFERENCE L\nPIPE\n" + longLine + "\nELBOW\n" + longLine +
                                 "\n  END-POINT 0 0 0\n  END-POINT 10 10 0\n  CENTRE-POINT 10 0 0\n";
        EXPECT_EQ(RowsOf(text, chunk), "f,L,4,ELBOW,,,90.00,,,10.0,,,,,,,no bore: the elbow's size is not known\n") << "chunk: " << chunk;
    }
}

}  // namespace
