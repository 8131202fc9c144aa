// The caption buttons are drawn with the Marlett symbol font: the close box is its "r", a
// cross. Without the font GDI falls back to a text font and the close box shows the letter.
#include "picture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

LOGFONTW FontNamed(const std::wstring& face, BYTE charset)
{
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfCharSet = charset;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return 1;
}

int InstalledFamilies(HDC dc, const std::wstring& face, BYTE charset)
{
    LOGFONTW wanted = FontNamed(face, charset);
    int count = 0;
    EnumFontFamiliesExW(dc, &wanted, CountFamily, reinterpret_cast<LPARAM>(&count), 0);
    return count;
}

// The face GDI selects for a font asked for by name.
std::wstring FaceServing(HDC dc, const std::wstring& face, BYTE charset)
{
    const LOGFONTW wanted = FontNamed(face, charset);
    const HFONT font = CreateFontIndirectW(&wanted);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::wstring served(static_cast<std::size_t>(GetTextFaceW(dc, 0, nullptr)) + 1, L'\0');
    GetTextFaceW(dc, static_cast<int>(served.size()), served.data());
    served.resize(served.find(L'\0'));
    SelectObject(dc, previous);
    DeleteObject(font);
    return served;
}

struct FontCase {
    const wchar_t* face;
    BYTE charset;
};

TEST(PrefixFonts, MarlettIsInstalledAndServedAsItself)
{
    // Columns: face asked for, character set.
    const FontCase cases[] = {
        {L"Marlett", SYMBOL_CHARSET},
        {L"Marlett", DEFAULT_CHARSET},
    };
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const FontCase& c : cases) {
        EXPECT_GT(InstalledFamilies(dc, c.face, c.charset), 0)
            << Narrow(c.face) << ", charset " << int{c.charset} << ": not installed";
        const std::wstring served = FaceServing(dc, c.face, c.charset);
        EXPECT_EQ(served, c.face) << Narrow(c.face) << ", charset " << int{c.charset}
                                  << ": served by \"" << Narrow(served) << "\"";
    }
    DeleteDC(dc);
}

// The ink of a square drawing, black on white: the pixels darker than mid grey.
class Ink {
public:
    explicit Ink(int size) : size_(size), dark_(static_cast<std::size_t>(size * size)) {}
    int Size() const { return size_; }
    bool At(int x, int y) const { return dark_[Index(x, y)]; }
    void Set(int x, int y, bool dark) { dark_[Index(x, y)] = dark; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * size_ + x); }
    int size_;
    std::vector<bool> dark_;
};

// The close box as the frame code draws it, flat and black on white.
Ink DrawCloseBox(int size)
{
    const std::vector<DWORD> pixels = ui::Picture(size, [size](HDC dc) {
        RECT box{0, 0, size, size};
        DrawFrameControl(dc, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT | DFCS_MONO);
    });
    Ink ink(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) ink.Set(x, y, (pixels[static_cast<std::size_t>(y * size + x)] & 0xFF) < 0x80);
    }
    return ink;
}

struct Symmetry {
    int inked;           // dark pixels
    int leftRightMisses; // dark pixels whose mirror image left to right is light
    int topBottomMisses; // dark pixels whose mirror image top to bottom is light
};

Symmetry Measure(const Ink& ink)
{
    const int last = ink.Size() - 1;
    Symmetry s{0, 0, 0};
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            if (!ink.At(x, y)) continue;
            ++s.inked;
            if (!ink.At(last - x, y)) ++s.leftRightMisses;
            if (!ink.At(x, last - y)) ++s.topBottomMisses;
        }
    }
    return s;
}

// A cross is its own mirror image left to right and top to bottom; the letter r is neither.
TEST(PrefixFonts, CloseBoxShowsACross)
{
    // Column: the button's size in pixels.
    const int sizes[] = {16, 18, 24};
    for (int size : sizes) {
        const Symmetry s = Measure(DrawCloseBox(size));
        EXPECT_GE(s.inked, size / 2) << size << " px: " << s.inked << " dark pixels";
        EXPECT_EQ(s.leftRightMisses, 0) << size << " px: of " << s.inked << " dark pixels "
                                        << s.leftRightMisses << " have no mirror left to right";
        EXPECT_EQ(s.topBottomMisses, 0) << size << " px: of " << s.inked << " dark pixels "
                                        << s.topBottomMisses << " have no mirror top to bottom";
    }
}

} // namespace
