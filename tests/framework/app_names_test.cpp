/*
 * Checks how an executable's path is turned into a program name, a help file path and a profile
 * name, and that the running module's own path can be read. The table test feeds made-up paths to
 * the derivation, while the last test asks for the real path and so depends on the name this test
 * program is built under.
 */
#include "appnames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NamesCase {
    std::wstring modulePath;
    std::wstring exeName;
    std::wstring helpFilePath;
    std::wstring profileName;
};

// 303 characters, more than MAX_PATH (260), so a result cut to a buffer of that size would fail
// its row.
const std::wstring kLongFolder = L"C:\\" + std::wstring(300, L'a');

// Columns: module path, executable name, help file path, profile name.
const NamesCase kNamesCases[] = {
    {L"C:\\dir\\Korvath.exe", L"Korvath", L"C:\\dir\\Korvath.HLP", L"Korvath.INI"},
    {L"C:\\dir\\pipe.angle.exe", L"pipe.angle", L"C:\\dir\\pipe.angle.HLP", L"pipe.angle.INI"},
    {L"C:\\TOOLS\\TOOL.EXE", L"TOOL", L"C:\\TOOLS\\TOOL.HLP", L"TOOL.INI"},
    {L"C:\\dir\\Korvath", L"Korvath", L"C:\\dir\\Korvath.HLP", L"Korvath.INI"},
    {L"C:\\my.dir\\Korvath", L"Korvath", L"C:\\my.dir\\Korvath.HLP", L"Korvath.INI"},
    {L"C:\\my.dir\\Korvath.exe", L"Korvath", L"C:\\my.dir\\Korvath.HLP", L"Korvath.INI"},
    {L"Korvath.exe", L"Korvath", L"Korvath.HLP", L"Korvath.INI"},
    {L"Z:/home/user/Korvath.exe", L"Korvath", L"Z:/home/user/Korvath.HLP", L"Korvath.INI"},
    {kLongFolder + L"\\Korvath.exe", L"Korvath", kLongFolder + L"\\Korvath.HLP", L"Korvath.INI"},
};

TEST(AppNamesFromModulePath, DerivesEveryNameFromThePath)
{
    for (const NamesCase& c : kNamesCases) {
        AppNames names = AppNamesFromModulePath(c.modulePath);
        // Narrowed character by character just for the failure messages; the table's paths are
        // ASCII, so nothing is lost.
        std::string path(c.modulePath.begin(), c.modulePath.end());
        EXPECT_EQ(std::wstring(names.exeName.View()), c.exeName) << "path " << path;
        EXPECT_EQ(std::wstring(names.helpFilePath.View()), c.helpFilePath) << "path " << path;
        EXPECT_EQ(std::wstring(names.profileName.View()), c.profileName) << "path " << path;
    }
}

TEST(ModulePath, NamesThisTestProgram)
{
    std::wstring path(ModulePath().View());
    // Must come before the substr: for a path shorter than 19 characters, size() - 19 would wrap
    // around and substr would throw.
    ASSERT_GE(path.size(), std::wstring(L"framework_tests.exe").size());
    EXPECT_EQ(path.substr(path.size() - 19), L"framework_tests.exe");
}

}  // namespace
