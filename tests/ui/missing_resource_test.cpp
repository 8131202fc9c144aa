// Copies of Korvath.exe with one of its resources taken out, and starts with command-line
// arguments, which the program does not read.
#include "keyboard.h"
#include "korvath_session.h"
#include "message_box.h"
#include "resource.h"
#include "system_menu.h"
#include "wait.h"
#include "window_search.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ui {
namespace {

bool HoldsResource(const std::wstring& file, const wchar_t* type, WORD id)
{
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return false;
    const bool found = FindResourceW(module, MAKEINTRESOURCEW(id), type) != nullptr;
    FreeLibrary(module);
    return found;
}

// Wine's UpdateResourceW cannot take a resource out of a file (writing the update adds the
// file's own resources back), so the copy's resources are written afresh from those of
// Korvath.exe, all but one.
struct ResourceCopy {
    HANDLE update;
    const wchar_t* leftOutType;
    WORD leftOutId;
    bool copied;
};

BOOL CALLBACK CopyLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR context)
{
    auto& copy = *reinterpret_cast<ResourceCopy*>(context);
    if (type == copy.leftOutType && name == MAKEINTRESOURCEW(copy.leftOutId)) return TRUE;
    HRSRC found = FindResourceExW(module, type, name, language);
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    copy.copied = copy.copied && loaded != nullptr &&
                  UpdateResourceW(copy.update, type, name, language, LockResource(loaded),
                                  SizeofResource(module, found));
    return TRUE;
}

BOOL CALLBACK CopyName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context)
{
    return EnumResourceLanguagesW(module, type, name, CopyLanguage, context);
}

BOOL CALLBACK CopyType(HMODULE module, LPWSTR type, LONG_PTR context)
{
    return EnumResourceNamesW(module, type, CopyName, context);
}

bool WriteResourcesWithout(const std::wstring& file, const wchar_t* type, WORD id)
{
    HMODULE source = LoadLibraryExW(KorvathExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (source == nullptr) return false;
    ResourceCopy copy{BeginUpdateResourceW(file.c_str(), TRUE), type, id, true};
    if (copy.update != nullptr) {
        copy.copied = EnumResourceTypesW(source, CopyType, reinterpret_cast<LONG_PTR>(&copy)) && copy.copied;
        copy.copied = EndUpdateResourceW(copy.update, !copy.copied) && copy.copied;
    }
    FreeLibrary(source);
    return copy.update != nullptr && copy.copied;
}

// A copy of Korvath.exe under the temporary folder without one resource, deleted at the end.
class CopyWithout {
public:
    CopyWithout(const wchar_t* type, WORD id)
    {
        std::wstring folder(MAX_PATH + 1, L'\0');
        folder.resize(GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
        path_ = folder + L"korvath-without-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
        made_ = CopyFileW(KorvathExe().c_str(), path_.c_str(), FALSE) &&
                WriteResourcesWithout(path_, type, id) && !HoldsResource(path_, type, id) &&
                HoldsResource(path_, RT_VERSION, 1);
    }
    ~CopyWithout() { DeleteFileW(path_.c_str()); }
    CopyWithout(const CopyWithout&) = delete;
    CopyWithout& operator=(const CopyWithout&) = delete;

    // True when the copy was written with its resources but without the one taken out.
    bool Made() const { return made_; }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    bool made_ = false;
};

std::vector<MenuItem> SystemMenuOf(const KorvathSession& korvath)
{
    return ReadSystemMenu(korvath.Dialog(), WindowsPath(KORVATH_MENU_PROBE));
}

std::wstring Listed(const std::vector<MenuItem>& items)
{
    std::wostringstream out;
    for (const MenuItem& item : items) {
        out << std::hex << item.type << L' ' << item.id << L' ' << item.text << L'\n';
    }
    return out.str();
}

// Calculates the default inputs and ends the run with Exit.
void ExpectCalculatesAndExits(KorvathSession& korvath, const std::string& name)
{
    ASSERT_TRUE(korvath.Calculate()) << name << ": \"Angle Calculation\" did not return";
    EXPECT_EQ(korvath.Text(IDC_ANGLE), kDefaultResult) << name << ": result";
    PostClick(korvath.Control(IDOK));
    ASSERT_TRUE(korvath.Ended()) << name << ": Exit did not end the program";
    EXPECT_EQ(korvath.ExitCode(), 0u) << name << ": exit code";
}

void EndsWithoutAWindow(const std::wstring& copy, const char* name)
{
    Program program(copy);
    ASSERT_TRUE(program.Started()) << name;
    bool windowShown = false;
    const bool ended = WaitUntil([&] {
        windowShown = windowShown || FindAnyProcessWindow(program.ProcessId()) != nullptr;
        return program.HasExited();
    });
    ASSERT_TRUE(ended) << name << ": still running" << (windowShown ? " with a window" : "");
    EXPECT_FALSE(windowShown) << name << ": a window was shown";
    EXPECT_EQ(program.ExitCode(), 0u) << name << ": exit code";
}

// The system menu is what it would be without the separator and the About item.
void HasNoAboutItem(const std::wstring& copy, const char* name)
{
    std::vector<MenuItem> expected;
    {
        KorvathSession complete;
        ASSERT_TRUE(complete.Ready()) << name << ": Korvath.exe itself shows no dialog";
        expected = SystemMenuOf(complete);
    }
    ASSERT_GE(expected.size(), 3u) << name << ": the system menu of Korvath.exe itself not read";
    expected.resize(expected.size() - 2);
    KorvathSession korvath(copy);
    ASSERT_TRUE(korvath.Ready()) << name << ": no dialog";
    EXPECT_EQ(Listed(SystemMenuOf(korvath)), Listed(expected)) << name << ": system menu (type id text)";
    ExpectCalculatesAndExits(korvath, name);
}

void WorksWithoutAnIcon(const std::wstring& copy, const char* name)
{
    KorvathSession korvath(copy);
    ASSERT_TRUE(korvath.Ready()) << name << ": no dialog";
    HWND about = korvath.OpenAboutBox(IDM_ABOUTBOX);
    ASSERT_NE(about, nullptr) << name << ": no About box";
    PressDialogButton(about, IDOK);
    ASSERT_TRUE(WaitUntilGone(about)) << name << ": the About box stayed open";
    PostMessageW(korvath.Dialog(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(korvath.Dialog()) != 0; })) << name << ": not minimised";
    PostMessageW(korvath.Dialog(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(korvath.Dialog()) == 0; })) << name << ": not restored";
    ExpectCalculatesAndExits(korvath, name);
}

void AboutDoesNothing(const std::wstring& copy, const char* name)
{
    KorvathSession korvath(copy);
    ASSERT_TRUE(korvath.Ready()) << name << ": no dialog";
    EXPECT_EQ(korvath.OpenAboutBox(IDM_ABOUTBOX), nullptr) << name << ": a box opened";
    EXPECT_TRUE(IsWindowEnabled(korvath.Dialog())) << name << ": main dialog left disabled";
    ExpectCalculatesAndExits(korvath, name);
}

struct MissingResource {
    const char* name;
    const wchar_t* type;
    WORD id;
    void (*check)(const std::wstring& copy, const char* name);
};

// Columns: case, type and identifier of the resource taken out, what a run of the copy does.
// String 101 is the only one of its block of sixteen, block 7.
const MissingResource kMissingResources[] = {
    {"no main dialog template", RT_DIALOG, IDD_MAIN_DIALOG, EndsWithoutAWindow},
    {"no About string", RT_STRING, IDS_ABOUTBOX / 16 + 1, HasNoAboutItem},
    {"no icon", RT_GROUP_ICON, IDR_MAINFRAME, WorksWithoutAnIcon},
    {"no About template", RT_DIALOG, IDD_ABOUTBOX, AboutDoesNothing},
};

TEST(MissingResource, EachCopyRunsAsDocumented)
{
    for (const MissingResource& row : kMissingResources) {
        CopyWithout copy(row.type, row.id);
        ASSERT_TRUE(copy.Made()) << row.name << ": no copy without the resource";
        row.check(copy.Path(), row.name);
    }
}

// What a start shows: where the dialog is, which control has the focus, what the boxes hold.
std::wstring StartStateOf(const KorvathSession& korvath)
{
    RECT rect{};
    GetWindowRect(korvath.Dialog(), &rect);
    std::wostringstream out;
    out << L"at " << rect.left << L',' << rect.top << L'-' << rect.right << L',' << rect.bottom << L"; focus "
        << GetDlgCtrlID(FocusedWindow(korvath.Dialog()));
    for (int id : {IDC_X1, IDC_Y1, IDC_Z1, IDC_X2, IDC_Y2, IDC_Z2, IDC_ANGLE}) {
        out << L"; \"" << korvath.Text(id) << L'"';
    }
    return out.str();
}

// Columns: command-line arguments after the program's path: help switches, files, the
// switches other class libraries act on at start, coordinates, a Korean path, a wildcard.
const wchar_t* const kArguments[] = {
    L"/?",
    L"-h --help",
    L"input.txt",
    L"/dde",
    L"/Embedding",
    L"/Automation",
    L"/p x.txt",
    L"/Register",
    L"/Unregister",
    L"0 0 -1 200 500 -300",
    L"\"C:\\없는 폴더\\도면.txt\"",
    L"*",
};

TEST(CommandLine, ArgumentsChangeNothing)
{
    std::wstring expected;
    {
        KorvathSession plain;
        ASSERT_TRUE(plain.Ready()) << "no dialog without arguments";
        expected = StartStateOf(plain);
        ExpectCalculatesAndExits(plain, "no arguments");
    }
    for (const wchar_t* arguments : kArguments) {
        KorvathSession korvath(KorvathExe(), arguments);
        const std::string name = (testing::Message() << "arguments " << arguments).GetString();
        ASSERT_TRUE(korvath.Ready()) << name << ": no dialog";
        EXPECT_EQ(StartStateOf(korvath), expected) << name;
        ExpectCalculatesAndExits(korvath, name);
    }
}

}  // namespace
}  // namespace ui
