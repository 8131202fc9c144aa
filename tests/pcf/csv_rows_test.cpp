#include "csv_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Columns: name, field as the file has it, the field in the CSV. Well-formed UTF-8 stays as it
// is; anything else is read as Latin-1, every byte of the field.
const struct {
    const char* name;
    std::string_view text;
    std::string_view field;
} kFieldCases[] = {
    {"plain", "LS49047", "LS49047"},
    {"empty", "", ""},
    {"comma", "a,b", "\"a,b\""},
    {"quotes", "say \"x\"", "\"say \"\"x\"\"\""},
    {"CR", "a\rb", "\"a\rb\""},
    {"LF", "a\nb", "\"a\nb\""},
    {"UTF-8 degree sign", "90\xC2\xB0", "90\xC2\xB0"},
    {"UTF-8 four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"Latin-1 umlaut", "L\xC4NGS", "L\xC3\x84NGS"},
    {"Latin-1 with a comma", "M\xFCller, K", "\"M\xC3\xBCller, K\""},
    {"UTF-8 and a stray byte: all Latin-1", "\xC2\xB0\xFF", "\xC3\x82\xC2\xB0\xC3\xBF"},
    {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
    {"truncated", "\xE2\x82", "\xC3\xA2\xC2\x82"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
};

TEST(CsvRowsTest, FieldsAreUtf8AndQuotedWhereNeeded)
{
    for (const auto& c : kFieldCases) {
        std::string out;
        pcf::AppendCsvField(c.text, out);
        EXPECT_EQ(out, c.field) << "case: " << c.name;
    }
}

// A field is written as it is unless it holds a byte that needs quotes or conversion: each
// such byte at each place of fields of every size the checks take in different steps.
TEST(CsvRowsTest, PlainFieldsAreToldAtEveryPlace)
{
    for (std::size_t size = 0; size <= 20; ++size) {
        const std::string plain(size, 'a');
        EXPECT_TRUE(pcf::IsPlainField(plain)) << "size " << size;
        for (std::size_t at = 0; at < size; ++at) {
            for (const char byte : {',', '"', '\r', '\n', '\x80', '\xFF'}) {
                std::string field = plain;
                field[at] = byte;
                EXPECT_FALSE(pcf::IsPlainField(field)) << "size " << size << ", byte " << int(byte) << " at " << at;
            }
        }
    }
}

TEST(CsvRowsTest, HeaderNamesTheColumns)
{
    EXPECT_EQ(pcf::kCsvHeader, "file,pipeline,line,component,skey,bore,angle,file-angle,agreement,radius,"
                               "class,elbows,heel,centre,throat,take-out,reason\n");
}

// Columns: name, file name, pipeline, SKEY, the row. A row whose fields are all plain is
// written in one piece; one field that needs quotes or conversion sends the whole row
// field by field, with the same bytes for the plain fields.
const struct {
    const char* name;
    std::string_view fileName;
    std::string_view pipeline;
    std::string_view skey;
    std::string_view row;
} kRowCases[] = {
    {"plain", "a.pcf", "LS49047", "ELBW", "a.pcf,LS49047,123456789,ELBOW,ELBW,4 in,60.88,,,,,,,,,,\n"},
    {"long plain fields", "/work/plant/unit-3/isometrics/LS49047-rev2.pcf", "LS49047-3\"-CS150",
     "ELBW", "/work/plant/unit-3/isometrics/LS49047-rev2.pcf,\"LS49047-3\"\"-CS150\",123456789,ELBOW,ELBW,"
     "4 in,60.88,,,,,,,,,,\n"},
    {"comma in the SKEY", "a.pcf", "P-1", "EL,W", "a.pcf,P-1,123456789,ELBOW,\"EL,W\",4 in,60.88,,,,,,,,,,\n"},
    {"Latin-1 pipeline", "a.pcf", "L\xC4NGS", "", "a.pcf,L\xC3\x84NGS,123456789,ELBOW,,4 in,60.88,,,,,,,,,,\n"},
    {"empty", "", "", "", ",,123456789,ELBOW,,4 in,60.88,,,,,,,,,,\n"},
};

TEST(CsvRowsTest, RowsJoinTheFields)
{
    for (const auto& c : kRowCases) {
        pcf::ElbowRecord record;
        record.line = 123456789;
        record.component = "ELBOW";
        record.pipeline = std::string(c.pipeline);
        record.skey = std::string(c.skey);
        pcf::ElbowFigures figures;
        figures.bore = "4 in";
        figures.angle = "60.88";
        std::string out = "earlier\n";
        pcf::AppendCsvRow(c.fileName, record, figures, out);
        EXPECT_EQ(out, "earlier\n" + std::string(c.row)) << "case: " << c.name;
    }
}

// Columns: value, its decimal digits. Each length's first and last value, where the guess
// from the bits is one short or exact.
TEST(CsvRowsTest, DecimalsAreWrittenWhole)
{
    const struct {
        std::uint64_t value;
        std::string_view digits;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {9, "9"},
        {10, "10"},
        {15, "15"},
        {16, "16"},
        {99, "99"},
        {100, "100"},
        {1023, "1023"},
        {1024, "1024"},
        {30717, "30717"},
        {999'999, "999999"},
        {1'000'000, "1000000"},
        {10'203'040, "10203040"},
        {99'999'999, "99999999"},
        {100'000'000, "100000000"},
        {9'999'999'999'999'999'999u, "9999999999999999999"},
        {4'294'967'295, "4294967295"},
        {4'294'967'296, "4294967296"},
        {10'000'000'000'000'000'000u, "10000000000000000000"},
        {18'446'744'073'709'551'615u, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        const std::size_t length = pcf::DecimalLength(c.value);
        // Room after the digits, which a short number may write over.
        std::string text(length + 8, '?');
        pcf::WriteDecimal(c.value, length, text.data() + length);
        EXPECT_EQ(text.substr(0, length), c.digits) << "value: " << c.value;
    }
}

// Below 10^8 eight digits are made at once: values of each length spread over its range,
// against the standard library's digits.
TEST(CsvRowsTest, ShortDecimalsAreWrittenAsTheLibraryWritesThem)
{
    std::uint64_t least = 0;
    for (std::uint64_t bound = 10; bound <= 100'000'000; least = bound, bound *= 10) {
        for (std::uint64_t i = 0; i < 5000; ++i) {
            const std::uint64_t value = least + i * 2'654'435'761u % (bound - least);
            const std::size_t length = pcf::DecimalLength(value);
            std::string text(length + 8, '?');
            pcf::WriteDecimal(value, length, text.data() + length);
            ASSERT_EQ(text.substr(0, length), std::to_string(value)) << "value: " << value;
        }
    }
}

// Every size up to past the longest compared by loads, a byte changed at each place: the
// comparison sees it, and a copy writes the bytes and nothing after them.
TEST(CsvRowsTest, ShortTextsComparedAndCopiedWhole)
{
    for (std::size_t size = 0; size <= 40; ++size) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char>('a' + i % 26));
        EXPECT_TRUE(pcf::SameBytes(text, std::string(text))) << "size " << size;
        EXPECT_FALSE(pcf::SameBytes(text, text + "x")) << "size " << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string changed = text;
            changed[at] = '#';
            EXPECT_FALSE(pcf::SameBytes(text, changed)) << "size " << size << ", byte " << at;
        }
        std::string copy(size + 8, '#');
        pcf::CopyBytes(text, copy.data());
        EXPECT_EQ(copy, text + std::string(8, '#')) << "size " << size;
        // Assigned over a text shorter, as long, and longer.
        for (const std::size_t before : {std::size_t{0}, size, size + 9}) {
            std::string assigned(before, '#');
            pcf::AssignBytes(text, assigned);
            EXPECT_EQ(assigned, text) << "size " << size << " over " << before;
        }
    }
}

}  // namespace
