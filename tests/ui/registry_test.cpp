// A run keeps no settings: the registry key named at start-up is never created.
#include "korvath_session.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

const wchar_t kAppKey[] = L"Software\\로컬 응용 프로그램 마법사에서 생성된 응용 프로그램";

bool AppKeyExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

TEST(Registry, ARunCreatesNoKeyOfItsOwn)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kAppKey);
    {
        KorvathSession korvath;
        ASSERT_TRUE(korvath.Ready());
        ASSERT_TRUE(korvath.Calculate());
        PostClick(korvath.Control(IDOK));
        ASSERT_TRUE(korvath.Ended());
        EXPECT_EQ(korvath.ExitCode(), 0u) << "exit code";
    }
    EXPECT_FALSE(AppKeyExists()) << "HKCU\\Software\\...마법사에서 생성된 응용 프로그램 exists";
}

}  // namespace
}  // namespace ui
