// The application's name, taken from the executable's file name, captions message boxes.
#include "message_box.h"
#include "korvath_session.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

struct Copy {
    const wchar_t* fileName;
    const wchar_t* caption;
};

// Columns: file name of a copy of Korvath.exe, caption of its message boxes.
constexpr Copy kCopies[] = {
    {L"pipe.angle.exe", L"pipe.angle"},
    {L"TOOL.EXE", L"TOOL"},
    {L"Korvath.exe", L"Korvath"},
    {L"noext", L"noext"},
};

// A fresh folder under the temporary folder, removed with its files at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::wstring base(MAX_PATH + 1, L'\0');
        base.resize(GetTempPathW(static_cast<DWORD>(base.size()), base.data()));
        path_ = base + L"korvath-ui-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder()
    {
        for (const Copy& copy : kCopies) DeleteFileW(File(copy.fileName).c_str());
        RemoveDirectoryW(path_.c_str());
    }
    std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

TEST(AppName, CaptionsTheRefusalBoxOfEachCopy)
{
    TempFolder folder;
    for (const Copy& copy : kCopies) {
        const std::wstring file = folder.File(copy.fileName);
        ASSERT_TRUE(CopyFileW(KorvathExe().c_str(), file.c_str(), FALSE));
        KorvathSession korvath(file);
        ASSERT_TRUE(korvath.Ready()) << "copy " << copy.fileName << " shows no dialog";
        korvath.SetVector1(L"0", L"0", L"0");
        PostClick(korvath.Control(IDC_CALC));
        HWND box = korvath.WaitForPopup();
        ASSERT_NE(box, nullptr) << copy.fileName;
        EXPECT_EQ(ReadMessageBox(box).caption, copy.caption) << "copy " << copy.fileName;
        PressDialogButton(box, IDOK);
        PostMessageW(korvath.Dialog(), WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(korvath.Ended()) << copy.fileName;
        EXPECT_EQ(korvath.ExitCode(), 0u) << "copy " << copy.fileName << ": exit code";
    }
}

}  // namespace
}  // namespace ui
