// What Windows tells of each program of the package: its version resource
// and its application manifest.
#include <windows.h>
//
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kPrograms[] = {L"kwqinst", L"quipper", L"kwansi",
                                        L"kwinfo",  L"kwset",   L"kwsample"};

// QP_WIN_BIN is a narrow string that is widened one char at a time, which keeps an ASCII path
// intact.
std::wstring ProgramPath(const wchar_t* name) {
  const std::string dir = QP_WIN_BIN;
  return std::wstring(dir.begin(), dir.end()) + L"\\" + name + L".exe";
}

// A value of the version resource's English string table.
std::wstring VersionValue(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return {};
  // For a string value the length counts the closing null, so "1.04" reports 5 and yields four
  // characters. The result is a copy and does not point into `info`.
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST(ProgramResources, EveryProgramNamesItsProductVersionAndManifest) {
  for (const wchar_t* name : kPrograms) {
    // Puts the program's name into each failure below. A failed ASSERT leaves the test, so the
    // programs after it are not looked at.
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    const std::wstring path = ProgramPath(name);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    EXPECT_EQ(VersionValue(info, L"ProductName"), L"Quillpost support programs");
    EXPECT_EQ(VersionValue(info, L"ProductVersion"), L"1.04");
    EXPECT_EQ(VersionValue(info, L"OriginalFilename"), std::wstring(name) + L".exe");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor one, so 1.04 is 0x00010004.
    // This binary field is stored apart from the ProductVersion string, hence the second check.
    EXPECT_EQ(fixed->dwProductVersionMS, (1u << 16) | 4u);

    // Mapped as data, the program is not run and its imports are not loaded.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // Type 24 is RT_MANIFEST, and id 1 is the one Windows reads when it creates a process.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    const char* manifest = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The resource need not end in a null, so its length comes from SizeofResource.
    const std::string text(manifest, SizeofResource(module, found));
    EXPECT_NE(text.find("<longPathAware"), std::string::npos);
    EXPECT_NE(text.find(">true</longPathAware>"), std::string::npos);
    EXPECT_NE(text.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"), std::string::npos);  // 10 and 11
    EXPECT_EQ(text.find("activeCodePage"), std::string::npos);
    FreeLibrary(module);
  }
}

}  // namespace
