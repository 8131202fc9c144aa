/*
 * Copies a window's rectangle from the screen into memory and writes it as a bitmap file.
 * SaveWindowImage checks the rectangle, CaptureScreen fills an Image, and WriteBmp puts two
 * headers in front of its rows. HeaderFor serves both the capture and the file, so the pixel
 * layout GDI fills is the one the file declares. Because the source is the screen, anything
 * covering the window is captured too.
 */
#include "screen_capture.h"

#include <fstream>
#include <vector>

namespace ui {
namespace {

struct Image {
    LONG width = 0;
    LONG height = 0;
    std::vector<BYTE> rows;  // bottom-up, 24 bits per pixel, rows padded to four bytes
};

LONG RowBytes(LONG width)
{
    // Rounds up to a multiple of four: width 5 needs 15 bytes and gets 16, width 4 stays at 12.
    return (width * 3 + 3) & ~3L;
}

BITMAPINFOHEADER HeaderFor(const Image& image)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width;
    // A positive height means bottom-up rows.
    header.biHeight = image.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(image.rows.size());
    return header;
}

Image CaptureScreen(const RECT& area)
{
    Image image;
    image.width = area.right - area.left;
    image.height = area.bottom - area.top;
    // Must come before HeaderFor, which takes the image size from this buffer.
    image.rows.resize(static_cast<size_t>(RowBytes(image.width) * image.height));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, image.width, image.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, image.width, image.height, screen, area.left, area.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader = HeaderFor(image);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(image.height), image.rows.data(), &info,
              DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

bool WriteBmp(const Image& image, const std::wstring& path)
{
    const BITMAPINFOHEADER header = HeaderFor(image);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.rows.data()),
              static_cast<std::streamsize>(image.rows.size()));
    // A failed open or write leaves the stream in a failed state, so this one check covers them
    // all.
    return static_cast<bool>(out);
}

}  // namespace

bool SaveWindowImage(HWND window, const std::wstring& bmpPath)
{
    RECT area;
    if (!GetWindowRect(window, &area) || area.right <= area.left || area.bottom <= area.top) {
        return false;
    }
    return WriteBmp(CaptureScreen(area), bmpPath);
}

}  // namespace ui
