/*
 * Runs whole CSV texts through RunCsv in memory and compares the output byte for byte, because the
 * input must come back unchanged with its added columns. The table tests run each row with every
 * pairing of kJobs and kBatchSizes, so neither the thread count nor the place where a batch ends
 * may alter a result. StringSource supplies the bytes and StringSink collects them. FullSink and
 * TypedSource take their places to make writing fail and to record when answers appear. One larger
 * generated text compares runs of several jobs with a run of one.
 */
#include "csv_run.h"

#include "field_choice.h"

#include "memory_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One text and what RunCsv must make of it; name serves the failure messages. anyLineFailed speaks
// for the whole run: in "a bad line does not stop the run" the second line gets 135.00, yet the
// flag is true because the first line has two fields. An accepted header, a blank row or a number
// with other text after it leaves the flag false.
struct CsvCase {
    const char* name;
    std::string input;
    std::string expected;
    bool anyLineFailed;
};

// Columns: name, input, expected output, whether some line was refused or malformed.
// Expected angles are the dialog's worked examples.
const CsvCase kCsvCases[] = {
    {"semicolons", "200;0;0;200;0;-300\n", "200;0;0;200;0;-300;56.31;\n", false},
    {"tabs", "200\t0\t-300\t200\t500\t-300\n", "200\t0\t-300\t200\t500\t-300\t54.20\t\n", false},
    {"commas", "0,0,-100,200,500,-300\n", "0,0,-100,200,500,-300,60.88,\n", false},
    {"CR LF kept", "0;0;-100;200;500;-300\r\n", "0;0;-100;200;500;-300;60.88;\r\n", false},
    {"no final line end", "0;0;-100;200;500;-300", "0;0;-100;200;500;-300;60.88;", false},
    {"refused", "0.999;0;0;1;0;0\n", "0.999;0;0;1;0;0;;vector shorter than 1\n", true},
    {"refused vector 2", "1;0;0;;;\n", "1;0;0;;;;;vector shorter than 1\n", true},
    {"five fields", "1;2;3;4;5\n", "1;2;3;4;5;;not six fields\n", true},
    {"no separator", "hello\n", "hello\t\tnot six fields\n", true},
    {"empty line copied", "\n\r\n", "\n\r\n", false},
    {"header without digits", "ax;ay;az;bx;by;bz\n1;0;0;0;1;0\n",
     "ax;ay;az;bx;by;bz;angle;reason\n1;0;0;0;1;0;90.00;\n", false},
    {"header with numbered names", "X1\tY1\tZ1\tX2\tY2\tZ2\n",
     "X1\tY1\tZ1\tX2\tY2\tZ2\tangle\treason\n", false},
    {"first line with a number is data", "X1;Y1;Z1;1;0;0\n",
     "X1;Y1;Z1;1;0;0;;vector shorter than 1\n", true},
    {"only the first line is a header", "1;0;0;0;1;0\nX1;Y1;Z1;X2;Y2;Z2\n",
     "1;0;0;0;1;0;90.00;\nX1;Y1;Z1;X2;Y2;Z2;;vector shorter than 1\n", true},
    {"byte-order mark kept before header", "\xEF\xBB\xBFX1;Y1;Z1;X2;Y2;Z2\r\n",
     "\xEF\xBB\xBFX1;Y1;Z1;X2;Y2;Z2;angle;reason\r\n", false},
    {"byte-order mark is no part of x1", "\xEF\xBB\xBF" "1;0;0;0;1;0\n",
     "\xEF\xBB\xBF" "1;0;0;0;1;0;90.00;\n", false},
    {"byte-order mark only at the start", "1;0;0;0;1;0\n\xEF\xBB\xBF" "1;0;0;0;1;0\n",
     "1;0;0;0;1;0;90.00;\n\xEF\xBB\xBF" "1;0;0;0;1;0;;vector shorter than 1\n", true},
    {"decimal comma ends the number", "1,5;2;3;4;5;6\n", "1,5;2;3;4;5;6;12.93;\n", false},
    {"invalid UTF-8 copied as read", "1\xFF;0;0;0;1;0\n", "1\xFF;0;0;0;1;0;90.00;\n", false},
    {"fields after multi-byte text", "0\xEB\xB2\xA1;1;0;1;1;0\n",
     "0\xEB\xB2\xA1;1;0;1;1;0;45.00;\n", false},
    {"infinite coordinate", "1e999;0;0;200;0;0\n", "1e999;0;0;200;0;0;;coordinate out of range\n", true},
    {"infinite coordinate, then a line", "-1e400;1;0;200;0;0\n1;0;0;0;1;0\n",
     "-1e400;1;0;200;0;0;;coordinate out of range\n1;0;0;0;1;0;90.00;\n", true},
    {"tiny coordinate reads 0", "1e-400;1;0;0;1;0\n", "1e-400;1;0;0;1;0;0.00;\n", false},
    {"empty spreadsheet row", ";;;;;\n1;0;0;0;1;0\n", ";;;;;;;\n1;0;0;0;1;0;90.00;\n", false},
    {"row of blanks and separators", " ,\t, ,,,\xC2\xA0\r\n", " ,\t, ,,,\xC2\xA0,,\r\n", false},
    {"blank separated by tabs", "\t\t\t\t\n", "\t\t\t\t\t\t\n", false},
    {"spaces alone copied", "   \n", "   \n", false},
    {"blank lines before the header", "\n   \n;;;;;\r\nX1;Y1;Z1;X2;Y2;Z2\n1;0;0;0;1;0\n",
     "\n   \n;;;;;;;\r\nX1;Y1;Z1;X2;Y2;Z2;angle;reason\n1;0;0;0;1;0;90.00;\n", false},
    {"byte-order mark on a blank first line", "\xEF\xBB\xBF\r\nX1;Y1;Z1;X2;Y2;Z2\r\n",
     "\xEF\xBB\xBF\r\nX1;Y1;Z1;X2;Y2;Z2;angle;reason\r\n", false},
    {"a header after data is data", "1;0;0;0;1;0\n\nX1;Y1;Z1;X2;Y2;Z2\n",
     "1;0;0;0;1;0;90.00;\n\nX1;Y1;Z1;X2;Y2;Z2;;vector shorter than 1\n", true},
    {"seven fields", "E-101;1;0;0;0;1;0\n",
     "E-101;1;0;0;0;1;0;;7 fields: choose the six coordinates with --fields\n", true},
    {"seven comma fields", "1,2,3,4,5,6,7\n", "1,2,3,4,5,6,7,,7 fields: choose the six coordinates with --fields\n", true},
    {"seven fields, a separator quoted", "\"a;b\";1;0;0;0;1;0\n",
     "\"a;b\";1;0;0;0;1;0;;7 fields: choose the six coordinates with --fields\n", true},
    {"seven header fields", "No;X1;Y1;Z1;X2;Y2;Z2\n",
     "No;X1;Y1;Z1;X2;Y2;Z2;;7 fields: choose the six coordinates with --fields\n", true},
    {"runs of spaces", "1 0 0   0 1 0\n  200 0 0 200 0 -300  \r\n",
     "1 0 0   0 1 0 90.00 \n  200 0 0 200 0 -300   56.31 \r\n", false},
    {"runs of spaces, refused", "0.5 0 0 1 0 0\n", "0.5 0 0 1 0 0  \"vector shorter than 1\"\n", true},
    {"runs of spaces, header", "X1 Y1 Z1 X2 Y2 Z2\n1 0 0 0 1 0\n", "X1 Y1 Z1 X2 Y2 Z2 angle reason\n1 0 0 0 1 0 90.00 \n", false},
    {"runs of spaces, quoted", "\"1 \" 0 0 0 \"1\" 0\n", "\"1 \" 0 0 0 \"1\" 0 90.00 \n", false},
    {"runs of spaces, seven", "1 2 3 4 5 6 7\n", "1 2 3 4 5 6 7\t\t7 fields: choose the six coordinates with --fields\n", true},
    {"runs of spaces, five", "1 2 3 4 5\n", "1 2 3 4 5\t\tnot six fields\n", true},
    {"CP949 text copied", "\xBF\xA4\xBA\xB8 1;0;0;0;1;0\n", "\xBF\xA4\xBA\xB8 1;0;0;0;1;0;;vector shorter than 1\n", true},
    {"a bad line does not stop the run", "1;2\n1;0;0;-1;1;0\n",
     "1;2;;not six fields\n1;0;0;-1;1;0;135.00;\n", true},
    {"quoted field", "1,\"2\",3,4,5,6\n", "1,\"2\",3,4,5,6,12.93,\n", false},
    {"quoted header", "\"X1\",\"Y1\",\"Z1\",\"X2\",\"Y2\",\"Z2\"\n",
     "\"X1\",\"Y1\",\"Z1\",\"X2\",\"Y2\",\"Z2\",angle,reason\n", false},
    {"fully quoted first line is data", "\"200\",\"0\",\"0\",\"200\",\"0\",\"-300\"\n"
     "\"0\";\"0\";\"-100\";\"200\";\"500\";\"-300\"\n",
     "\"200\",\"0\",\"0\",\"200\",\"0\",\"-300\",56.31,\n"
     "\"0\";\"0\";\"-100\";\"200\";\"500\";\"-300\";60.88;\n", false},
    {"quoted thousands read as the dialog reads them", "1,\"1,200.5\",0,0,1,0\n",
     "1,\"1,200.5\",0,0,1,0,45.00,\n", false},
    {"doubled quote in a field", "\"\"\"5\"\"\";0;0;0;1;0\n", "\"\"\"5\"\"\";0;0;0;1;0;;vector shorter than 1\n", true},
    {"quote open at the line end", "1,2,3,4,5,\"6\r\n1;0;0;0;1;0\n",
     "1,2,3,4,5,\"6,,quoted field runs past the line end\r\n1;0;0;0;1;0;90.00;\n", true},
    {"quoted non-ASCII text", "\"\xEB\xB2\xA1\";1;0;1;1;\"0\"\n",
     "\"\xEB\xB2\xA1\";1;0;1;1;\"0\";45.00;\n", false},
    {"lines keep their order", "X1;Y1;Z1;X2;Y2;Z2\r\n1;0;0;0;1;0\r\n\n200;0;0;200;0;-300\n"
     "1;2\n0,0,-100,200,500,-300\r\n0.5;0;0;1;0;0\n1;0;0;-1;1;0",
     "X1;Y1;Z1;X2;Y2;Z2;angle;reason\r\n1;0;0;0;1;0;90.00;\r\n\n200;0;0;200;0;-300;56.31;\n"
     "1;2;;not six fields\n0,0,-100,200,500,-300,60.88,\r\n0.5;0;0;1;0;0;;vector shorter than 1\n"
     "1;0;0;-1;1;0;135.00;", true},
};

// Batch sizes: the default, which none of the inputs here fills; one line per batch; and
// batches that end inside lines. Each with one, two and three jobs.
const std::size_t kBatchSizes[] = {kBatchBytes, 1, 20};
// One job is the plain case; two and three must give the same bytes, so lines finished by
// different jobs still have to be written in input order.
const std::size_t kJobs[] = {1, 2, 3};

// The angle lies between (x1, y1, z1) and (x2, y2, z2): for 200;0;0 and 200;0;-300 the cosine is
// 40000 / (200 * 360.56) = 0.5547, which gives 56.31. A refused line leaves the angle empty and
// fills the reason. Six fields split by spaces get their new columns split by a space too, so
// there the reason "vector shorter than 1" must be quoted, while after semicolons it stands bare.
TEST(CsvRunTest, WritesEachLineWithAngleAndReason)
{
    for (const std::size_t jobs : kJobs) {
        for (const std::size_t batchBytes : kBatchSizes) {
            for (const CsvCase& c : kCsvCases) {
                // Source and sink are made anew for each combination, because a run uses up its
                // input and the sink keeps what was written.
                StringSource input(c.input);
                StringSink output;
                // The braces fill CsvOptions by position: line options, jobs, longest calculated
                // line, batch size. The empty inner braces leave the line options at their
                // defaults. Reordering the members would change what these calls mean.
                const CsvRunResult result = RunCsv(input, output, {{}, jobs, kLongestCalculatedLine, batchBytes});
                EXPECT_EQ(output.text, c.expected) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                EXPECT_EQ(result.anyLineFailed, c.anyLineFailed) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                // A refused line is not an input or output failure, so both flags must stay false
                // even where anyLineFailed is true.
                EXPECT_FALSE(result.readFailed) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                EXPECT_FALSE(result.writeFailed) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
            }
        }
    }
}

// Columns as above; the longest calculated line is 16 bytes here.
const CsvCase kLongLineCases[] = {
    {"fits", "1;0;0;-1;1;0\n", "1;0;0;-1;1;0;135.00;\n", false},
    {"too long, copied through", "1;0;0;0;1;0;more;text;here\r\n1;0;0;0;1;0\n",
     "1;0;0;0;1;0;more;text;here;;line too long\r\n1;0;0;0;1;0;90.00;\n", true},
    {"too long at the end of input", "1\t0\t0\t0\t1\t0\t0000000000",
     "1\t0\t0\t0\t1\t0\t0000000000\t\tline too long", true},
    {"long lines between batched lines", "1;0;0;0;1;0\n1;0;0;-1;1;0\n1;0;0;0;1;0;0000000\n"
     "1;0;0;0;0;1\n0.5;0;0;1;0;0\n1;0;0;0;1;0;0000000\n",
     "1;0;0;0;1;0;90.00;\n1;0;0;-1;1;0;135.00;\n1;0;0;0;1;0;0000000;;line too long\n"
     "1;0;0;0;0;1;90.00;\n0.5;0;0;1;0;0;;vector shorter than 1\n"
     "1;0;0;0;1;0;0000000;;line too long\n", true},
    {"too long header", "\xEF\xBB\xBF" "X1;Y1;Z1;X2;Y2;Z2;\n",
     "\xEF\xBB\xBF" "X1;Y1;Z1;X2;Y2;Z2;;;line too long\n", true},
};

// The limit of 16 decides between calculating a line and copying it: 1;0;0;-1;1;0 has 12
// characters and gets 135.00, while 1;0;0;0;1;0;0000000 has 19 and comes back whole with an empty
// angle and "line too long". The reason still follows the line's own separator, as the tab case
// shows, and the lines after a long one must be calculated as usual.
TEST(CsvRunTest, LineLongerThanTheBufferIsCopiedAndReported)
{
    for (const std::size_t jobs : kJobs) {
        for (const std::size_t batchBytes : kBatchSizes) {
            for (const CsvCase& c : kLongLineCases) {
                StringSource input(c.input);
                StringSink output;
                const CsvRunResult result = RunCsv(input, output, {{}, jobs, 16, batchBytes});
                EXPECT_EQ(output.text, c.expected) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                EXPECT_EQ(result.anyLineFailed, c.anyLineFailed) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
            }
        }
    }
}

// Strict on, warnings off, and no field choice, so a line must have exactly six fields. Members
// after these three keep their defaults.
const LineOptions kStrict{true, false, std::nullopt};

// Columns as above, with --strict.
const CsvCase kStrictCases[] = {
    {"numbers with white space", " 1 ;\t0\t;+0.0;-0e5;\xC2\xA0" "1.;.0\xE3\x80\x80\n",
     " 1 ;\t0\t;+0.0;-0e5;\xC2\xA0" "1.;.0\xE3\x80\x80;90.00;\n", false},
    {"quoted thousands", "1,\"1,200.5\",0,0,1,0\n",
     "1,\"1,200.5\",0,0,1,0,,\"column 2 (Y1) is not a number: 1,200.5\"\n", true},
    {"decimal comma", "1;0;0;0;1,5;0\n", "1;0;0;0;1,5;0;;column 5 (Y2) is not a number: 1,5\n", true},
    {"empty field", "1;0;0;0;1;\n", "1;0;0;0;1;;;column 6 (Z2) is not a number: \n", true},
    {"unit after the number", "1 mm;0;0;0;1;0\n", "1 mm;0;0;0;1;0;;column 1 (X1) is not a number: 1 mm\n", true},
    {"exponent without digits", "1;0;0;0;1e;0\n", "1;0;0;0;1e;0;;column 5 (Y2) is not a number: 1e\n", true},
    {"quote in the text", "12\";0;0;0;1;0\n", "12\";0;0;0;1;0;;\"column 1 (X1) is not a number: 12\"\"\"\n", true},
    {"header still a header", "X1;Y1;Z1;X2;Y2;Z2\n1;0;0;0;1;0\n",
     "X1;Y1;Z1;X2;Y2;Z2;angle;reason\n1;0;0;0;1;0;90.00;\n", false},
    {"refusal after the check", "0.5;0;0;1;0;0\n", "0.5;0;0;1;0;0;;vector shorter than 1\n", true},
};

// Strict mode refuses what the default mode reads in part: 1,5 counts as 1 by default but here
// gives "column 5 (Y2) is not a number: 1,5". White space around a number is allowed, including
// the no-break space C2 A0 and the ideographic space E3 80 80. The reason repeats the field's
// text, so it is quoted when that text holds the separator or a quote, and an inner quote is
// doubled. The header is recognised before fields are checked; otherwise X1 would be refused.
TEST(CsvRunTest, StrictFieldsHoldOneNumber)
{
    for (const std::size_t jobs : kJobs) {
        for (const std::size_t batchBytes : kBatchSizes) {
            for (const CsvCase& c : kStrictCases) {
                StringSource input(c.input);
                StringSink output;
                const CsvRunResult result = RunCsv(input, output, {kStrict, jobs, kLongestCalculatedLine, batchBytes});
                EXPECT_EQ(output.text, c.expected) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                EXPECT_EQ(result.anyLineFailed, c.anyLineFailed) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
            }
        }
    }
}

// Line options with a field choice such as "2-7". The list's order gives the order of the
// coordinates: "7-9,3-5" takes x1, y1, z1 from columns 7 to 9 and x2, y2, z2 from columns 3 to 5.
// kOptionsCases calls this while the program's globals are being set up, so ParseFieldChoice must
// not depend on globals of other source files that need code to set them up.
LineOptions Fields(const char* list, bool strict = false, bool warnings = false)
{
    // ParseFieldChoice needs somewhere to put its message. The text is dropped here, so a mistyped
    // list in the table has no message of its own.
    std::string mistake;
    return {strict, warnings, ParseFieldChoice(list, mistake)};
}

// Like CsvCase, but each row brings its own line options, because these cases differ in fields,
// strictness and warnings.
struct OptionsCase {
    const char* name;
    LineOptions options;
    std::string input;
    std::string expected;
    bool anyLineFailed;
};

// Warnings without strict: a field read only in part still counts, and the line gets a third
// column that says what was read.
const LineOptions kWarnings{false, true, std::nullopt};

// Columns: name, options, input, expected output, whether some line was refused or malformed.
const OptionsCase kOptionsCases[] = {
    {"fields after an elbow number", Fields("2-7"), "No;X1;Y1;Z1;X2;Y2;Z2\nE-101;1;0;0;0;1;0\n",
     "No;X1;Y1;Z1;X2;Y2;Z2;angle;reason\nE-101;1;0;0;0;1;0;90.00;\n", false},
    {"fields, more columns copied", Fields("2-7"), "E-101;200;0;0;200;0;-300;weld 3;;\r\n",
     "E-101;200;0;0;200;0;-300;weld 3;;;56.31;\r\n", false},
    {"fields, too few", Fields("2-7"), "E-102;1;0\n", "E-102;1;0;;3 fields, 7 needed\n", true},
    {"fields, one field", Fields("2-7"), "E-102\n", "E-102\t\t1 field, 7 needed\n", true},
    {"fields, scattered and reordered", Fields("7-9,3-5"), "a,b,0,0,-100,c,200,500,-300\n",
     "a,b,0,0,-100,c,200,500,-300,60.88,\n", false},
    {"fields, decimal commas in a semicolon line", Fields("2-7"), "E;1,5;0;0;0;1;0\n",
     "E;1,5;0;0;0;1;0;90.00;\n", false},
    {"fields, runs of spaces", Fields("2-7"), "E-101  1 0 0 0 1 0\n", "E-101  1 0 0 0 1 0 90.00 \n", false},
    {"fields, quoted", Fields("2-7"), "\"E,1\",1,0,0,0,1,\"0\"\n", "\"E,1\",1,0,0,0,1,\"0\",90.00,\n", false},
    {"fields, quote open", Fields("2-7"), "E,1,0,0,0,1,\"0\n", "E,1,0,0,0,1,\"0,,quoted field runs past the line end\n", true},
    {"fields, empty row", Fields("2-7"), ";;;;;;;\n", ";;;;;;;;;\n", false},
    {"fields, refused and out of range", Fields("2-7"), "E;0;0;0;1;0;0\nF;1e999;0;0;1;0;0\n",
     "E;0;0;0;1;0;0;;vector shorter than 1\nF;1e999;0;0;1;0;0;;coordinate out of range\n", true},
    {"fields, strict names the line's column", Fields("2-7", true), "E;1;0;0;x;1;0\n",
     "E;1;0;0;x;1;0;;column 5 (X2) is not a number: x\n", true},
    {"warnings, header and notes", kWarnings, "X1;Y1;Z1;X2;Y2;Z2\n1,9;0;0;0;1;12mm\n1;0;;0;1; 0 \n",
     "X1;Y1;Z1;X2;Y2;Z2;angle;reason;warning\n1,9;0;0;0;1;12mm;90.00;;\"X1 \"\"1,9\"\" read as 1; Z2 \"\"12mm\"\" read as 12\"\n"
     "1;0;;0;1; 0 ;90.00;;\n", false},
    {"warnings, quoted thousands", kWarnings, "\"1,250\",0,-800,\"2,400\",500,-300\n",
     "\"1,250\",0,-800,\"2,400\",500,-300,59.04,,\"X1 \"\"1,250\"\" read as 1; X2 \"\"2,400\"\" read as 2\"\n", false},
    {"warnings, text without a number", kWarnings, "1\tabc\t0\t0\t1\t1 200\n",
     "1\tabc\t0\t0\t1\t1 200\t90.00\t\t\"Y1 \"\"abc\"\" read as 0; Z2 \"\"1 200\"\" read as 1\"\n", false},
    {"warnings on a refused line", kWarnings, "0abc;0;0;1;0;0\n",
     "0abc;0;0;1;0;0;;vector shorter than 1;\"X1 \"\"0abc\"\" read as 0\"\n", true},
    {"warnings, failures and empty rows", kWarnings, "1;2\n;;;;;\n\n",
     "1;2;;not six fields;\n;;;;;;;;\n\n", true},
    {"warnings with strict", LineOptions{true, true, std::nullopt}, "1;0;0;0;1;2x\n1;0;0;0;1;0\n",
     "1;0;0;0;1;2x;;column 6 (Z2) is not a number: 2x;\n1;0;0;0;1;0;90.00;;\n", true},
};

// With a field choice, a line may have more columns than needed but not fewer: "2-7" needs 7, so
// E-102;1;0 gets "3 fields, 7 needed". Strict messages count columns in the line but name the
// coordinate, so with "2-7" column 5 is X2. With warnings every calculated or refused line gains
// the extra column, even if empty, to keep the columns aligned: the row ;;;;; grows by three
// separators instead of two.
TEST(CsvRunTest, OptionsChooseFieldsAndAddNotes)
{
    for (const std::size_t jobs : kJobs) {
        for (const std::size_t batchBytes : kBatchSizes) {
            for (const OptionsCase& c : kOptionsCases) {
                StringSource input(c.input);
                StringSink output;
                const CsvRunResult result = RunCsv(input, output, {c.options, jobs, kLongestCalculatedLine, batchBytes});
                EXPECT_EQ(output.text, c.expected) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                EXPECT_EQ(result.anyLineFailed, c.anyLineFailed) << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
            }
        }
    }
}

// Many lines of every kind, long ones among them, through many more batches than the jobs
// have slots: the output is the one job's, in the same order.
TEST(CsvRunTest, ManyBatchesKeepTheOrderOfOneJob)
{
    // One kind for each path a line can take: calculated, refused, too few fields, empty, longer
    // than the limit of 16, quoted, and text where a number belongs. They end in both LF and CR
    // LF.
    const std::string kinds[] = {"1;0;0;-1;1;0\n", "0.5;0;0;1;0;0\r\n", "1;2\n", "\n",
                                 "1;0;0;0;1;0;0000000000\n", "1,\"2\",3,4,5,6\n", "x;0;0;0;0;1\n"};
    // This header has 17 characters and the last line has 18, so under the limit of 16 both are
    // too long. Long lines therefore stand at both ends of the input, the last one without a line
    // end.
    std::string input = "X1;Y1;Z1;X2;Y2;Z2\n";
    // Since 5 and 7 share no factor, each block of seven lines holds every kind once, and i / 7
    // turns the order by one place per block: 0 5 3 1 6 4 2, then 1 6 4 2 0 5 3. Batches thus end
    // beside changing kinds. The 3000 lines come to about 35,000 bytes, some 50 batches even at
    // 700 bytes each.
    for (std::size_t i = 0; i < 3000; ++i) input += kinds[(i * 5 + i / 7) % std::size(kinds)];
    input += "200;0;0;200;0;-300";
    StringSource oneJobInput(input);
    StringSink expected;
    // The yardstick is RunCsv itself with one job, so this test shows that the runs agree, not
    // that the text is right. The tables above check the text.
    const CsvRunResult oneJob = RunCsv(oneJobInput, expected, {{}, 1, 16, kBatchBytes});
    for (const std::size_t jobs : {std::size_t{2}, std::size_t{3}}) {
        for (const std::size_t batchBytes : {std::size_t{1}, std::size_t{20}, std::size_t{700}}) {
            // The input arrives in pieces of 4096 bytes, so reads end inside lines as well as
            // batches do.
            StringSource source(input, 4096);
            StringSink output;
            const CsvRunResult result = RunCsv(source, output, {{}, jobs, 16, batchBytes});
            // A plain comparison keeps a failure short; EXPECT_EQ would print both long texts.
            EXPECT_TRUE(output.text == expected.text) << "batch " << batchBytes << ", jobs " << jobs;
            EXPECT_EQ(result.anyLineFailed, oneJob.anyLineFailed) << "batch " << batchBytes << ", jobs " << jobs;
        }
    }
}

// An output that refuses every write, as a full disk would.
class FullSink : public ByteSink {
public:
    bool Write(std::string_view) override { return false; }
};

// The run has to end and report the failure with any number of jobs, also when batches are still
// waiting to be written. The input is sound, so readFailed must stay false: the caller has to be
// able to tell which side failed.
TEST(CsvRunTest, ReportsOutputThatCannotBeWritten)
{
    std::string lines;
    // 13 bytes a line make 13,000 in all, more than three pieces of 4096, so input is still left
    // after the first read.
    for (int i = 0; i < 1000; ++i) lines += "1;0;0;-1;1;0\n";
    for (const std::size_t jobs : kJobs) {
        for (const std::size_t batchBytes : kBatchSizes) {
            StringSource input(lines, 4096);
            FullSink output;
            const CsvRunResult result = RunCsv(input, output, {{}, jobs, kLongestCalculatedLine, batchBytes});
            EXPECT_TRUE(result.writeFailed) << "batch " << batchBytes << ", jobs " << jobs;
            EXPECT_FALSE(result.readFailed) << "batch " << batchBytes << ", jobs " << jobs;
        }
    }
}

// Typed input as a console gives it, a line per Read; notes the output written before each
// Read, that is, what the person typing sees while typing the next line.
class TypedSource : public ByteSource {
public:
    // The sink is held by reference and read at each Read, so it must be the one RunCsv writes to
    // and must outlive this source.
    TypedSource(std::vector<std::string> lines, const StringSink& output)
        : lines_(std::move(lines)), output_(output) {}

    // Records the output so far, then hands over one entry of lines_. An entry is given in a
    // single call, so it must fit the buffer offered. An entry need not be a whole line: "1;0;0;"
    // followed by "0;1;0\r\n" makes one line from two reads.
    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        seenBeforeRead.push_back(output_.text);
        // Returning 0 ends the input. The output was recorded before this, so a run over n entries
        // leaves n + 1 records.
        if (next_ == lines_.size()) return 0;
        const std::string& line = lines_[next_++];
        const std::size_t count = std::min(capacity, line.size());
        std::copy_n(line.data(), count, buffer);
        return count;
    }

    bool Failed() const override { return false; }
    // The test rests on this: answers are expected after each line even with kBatchBytes, a batch
    // size that these few lines never fill.
    bool Interactive() const override { return true; }

    std::vector<std::string> seenBeforeRead;

private:
    std::vector<std::string> lines_;
    const StringSink& output_;
    std::size_t next_ = 0;
};

// seenBeforeRead has one entry more than lines, for the Read that finds the end, and its first
// entry is empty because nothing has been answered yet.
struct TypedCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> seenBeforeRead; // the output before each Read, the last at the end
};

// Columns: name, lines typed, output written before each Read.
const TypedCase kTypedCases[] = {
    {"header and lines",
     {"X1;Y1;Z1;X2;Y2;Z2\r\n", "200;0;0;200;0;-300\r\n", "0.5;0;0;1;0;0\r\n"},
     {"", "X1;Y1;Z1;X2;Y2;Z2;angle;reason\r\n",
      "X1;Y1;Z1;X2;Y2;Z2;angle;reason\r\n200;0;0;200;0;-300;56.31;\r\n",
      "X1;Y1;Z1;X2;Y2;Z2;angle;reason\r\n200;0;0;200;0;-300;56.31;\r\n"
      "0.5;0;0;1;0;0;;vector shorter than 1\r\n"}},
    {"a line typed in two reads", {"1;0;0;", "0;1;0\r\n", "1;2\r\n"},
     {"", "", "1;0;0;0;1;0;90.00;\r\n", "1;0;0;0;1;0;90.00;\r\n1;2;;not six fields\r\n"}},
};

// Each record holds all output up to that moment, so the expected texts grow line by line. After
// "1;0;0;" alone the output must still be empty, since the line is not finished. More jobs must
// not delay an answer past the next Read.
TEST(CsvRunTest, AnswersEachTypedLineBeforeReadingTheNext)
{
    for (const std::size_t jobs : kJobs) {
        for (const std::size_t batchBytes : kBatchSizes) {
            for (const TypedCase& c : kTypedCases) {
                StringSink output;
                TypedSource input(c.lines, output);
                RunCsv(input, output, {{}, jobs, kLongestCalculatedLine, batchBytes});
                // An assertion that stops the test, because the loop below uses one index for both
                // vectors. One Read too many, for example a second one after the end, also shows
                // up here.
                ASSERT_EQ(input.seenBeforeRead.size(), c.seenBeforeRead.size())
                    << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs;
                for (std::size_t i = 0; i < c.seenBeforeRead.size(); ++i) {
                    EXPECT_EQ(input.seenBeforeRead[i], c.seenBeforeRead[i])
                        << "case: " << c.name << ", batch " << batchBytes << ", jobs " << jobs
                        << ", before read " << i + 1;
                }
            }
        }
    }
}

} // namespace
