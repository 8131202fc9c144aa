/*
 * Checks the conversions between UTF-8 and UTF-16 and the helpers around them: finding how much of
 * a partly written text can be converted, telling ASCII text, and widening it byte by byte. Each
 * function has its own table and a test that walks it. The rows concentrate on ill-formed or
 * cut-off sequences and on lengths near a sixteen-byte block.
 */
#include "utf8.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    // Literals are split after a hex escape when a hex digit follows: "\xB0" "1" is two bytes,
    // whereas "\xB01" would be read as one escape.
    std::string utf8;
    std::u16string expected;
};

// Columns: name, UTF-8 bytes, expected UTF-16. Ill-formed input gives one U+FFFD per
// maximal subpart.
const DecodeCase kDecodeCases[] = {
    {"ascii", "-100.5", u"-100.5"},
    {"korean", "\xEB\xB2\xA1\xED\x84\xB0" "1", u"벡터1"},
    {"no-break space", "\xC2\xA0" "5", u"\u00A05"},
    {"ideographic space", "\xE3\x80\x80" "5", u"\u30005"},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"stray continuation", "1\x80" "2", u"1\uFFFD2"},
    {"invalid byte", "\xFF" "5", u"\uFFFD5"},
    {"overlong two bytes", "\xC0\xB1", u"\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xB1", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"truncated then digit", "\xE2\x82" "7", u"\uFFFD7"},
    {"truncated at end", "7\xF0\x9F\x98", u"7\uFFFD"},
};

TEST(Utf8Test, DecodesToUtf16)
{
    for (const DecodeCase& c : kDecodeCases) {
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.expected) << "case: " << c.name;
    }
}

struct EncodeCase {
    const char* name;
    std::u16string utf16;
    std::string expected;
};

// Columns: name, UTF-16 text, expected UTF-8 bytes.
const EncodeCase kEncodeCases[] = {
    {"result text", u" 60.88 Degree", " 60.88 Degree"},
    {"refusal message", u"벡터1/", "\xEB\xB2\xA1\xED\x84\xB0" "1/"},
    {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"lone high surrogate", std::u16string{u'a', char16_t(0xD800), u'b'}, "a\xEF\xBF\xBD" "b"},
    {"lone low surrogate at end", std::u16string{u'a', char16_t(0xDC00)}, "a\xEF\xBF\xBD"},
};

TEST(Utf8Test, EncodesFromUtf16)
{
    for (const EncodeCase& c : kEncodeCases) {
        // Declared inside the loop because the call appends; a string kept across rows would still
        // hold the earlier results.
        std::string out;
        AppendUtf8FromUtf16(c.utf16, out);
        EXPECT_EQ(out, c.expected) << "case: " << c.name;
    }
}

struct PrefixCase {
    const char* name;
    std::string utf8;
    // A count of bytes, not characters. In "a\xEB\xB2" the lead EB calls for three bytes and only
    // two are there, so just the 1 byte before it counts. A stray 80 can never be completed by
    // later bytes, so it is not held back and "a\x80" gives 2.
    std::size_t expected;
};

// Columns: name, bytes written so far, how many of them can be converted now.
const PrefixCase kPrefixCases[] = {
    {"ascii", "abc", 3},
    {"whole korean", "a\xEB\xB2\xA1", 4},
    {"korean missing one byte", "a\xEB\xB2", 1},
    {"korean lead only", "a\xEB", 1},
    {"four bytes missing one", "\xF0\x9F\x98", 0},
    {"stray continuation", "a\x80", 2},
    {"empty", "", 0},
};

TEST(Utf8Test, CompletePrefixHoldsBackUnfinishedSequence)
{
    for (const PrefixCase& c : kPrefixCases) {
        EXPECT_EQ(CompleteUtf8Prefix(c.utf8), c.expected) << "case: " << c.name;
    }
}

struct AsciiCase {
    const char* name;
    // The \xFF row is 21 bytes long, so its only high byte lies past the first sixteen.
    std::string_view text;
    bool expected;
};

// Columns: name, text, whether every byte is below 0x80.
const AsciiCase kAsciiCases[] = {
    {"empty", "", true},
    {"coordinates", "-100.5;2e3;0", true},
    {"delete is the last ASCII byte", "1\x7F", true},
    {"first byte above", "\x80" "123456789", false},
    {"last byte of a long text", "0123456789abcdef0123\xFF", false},
    {"korean", "\xEB\xB2\xA1\xED\x84\xB0" "1", false},
};

TEST(Utf8Test, TellsAsciiText)
{
    for (const AsciiCase& c : kAsciiCases) {
        EXPECT_EQ(IsAscii(c.text), c.expected) << "case: " << c.name;
    }
}

struct WidenCase {
    std::string_view ascii;
    std::u16string_view expected;
};

// Columns: ASCII text, its UTF-16 form. Lengths around the sixteen bytes taken at a time.
const WidenCase kWidenCases[] = {
    {"", u""},
    {"-1.5", u"-1.5"},
    {"0123456789abcde", u"0123456789abcde"},
    {"0123456789abcdef", u"0123456789abcdef"},
    {"0123456789abcdefG", u"0123456789abcdefG"},
    {"-100.25;200.5;-3;4;5;600.75\r", u"-100.25;200.5;-3;4;5;600.75\r"},
    {"0123456789abcdef0123456789ABCDEF", u"0123456789abcdef0123456789ABCDEF"},
};

TEST(Utf8Test, WidensAsciiUnitForByte)
{
    for (const WidenCase& c : kWidenCases) {
        // One unit more than needed: it must stay as it was.
        std::u16string units(c.ascii.size() + 1, u'#');
        // The function gets a bare pointer, so the buffer must already have room for one unit per
        // byte. It returns the position just after the last unit written.
        const char16_t* end = WidenAscii(c.ascii, units.data());
        // A pointer difference is signed and size() is not; the cast gives both sides one type.
        EXPECT_EQ(end - units.data(), static_cast<std::ptrdiff_t>(c.ascii.size())) << "text: " << c.ascii;
        // The whole buffer is compared, so a unit written past the text would replace the final #
        // and fail the row.
        EXPECT_EQ(units, std::u16string(c.expected) + u'#') << "text: " << c.ascii;
    }
}

} // namespace
