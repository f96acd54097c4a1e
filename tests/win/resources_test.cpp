// The shipped executable's resources, read back through Windows' own loader.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "res/resource.h"
#include "tests/win/test_support.h"

namespace {

using ResourceName = std::wstring;  // "#12" for an ordinal, as the loader takes it
// Ordinals become "#" and their number, so MAKEINTRESOURCEW(5) gives "#5", and string names are
// copied as they are; this way both kinds compare in one set.
ResourceName NameOf(LPCWSTR name) {
  return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
}
LPCWSTR Ordinal(ULONG_PTR id) { return MAKEINTRESOURCEW(id); }

using Entry = std::tuple<ResourceName, ResourceName, WORD>;  // type, name, language

// Innermost of three nested enumerations (types, then names, then languages); the set travels
// through each LONG_PTR parameter, and each found type, name and language adds one entry.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR found) {
  reinterpret_cast<std::set<Entry>*>(found)->insert({NameOf(type), NameOf(name), language});
  return TRUE;
}
// Returns the inner enumeration's result, so a failure at the language level stops the name walk
// too.
BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
  return EnumResourceLanguagesW(module, type, name, AddLanguage, found);
}
BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR found) {
  return EnumResourceNamesW(module, type, AddName, found);
}

class ResourcesTest : public ::testing::Test {
 protected:
  // Loads the executable once for the whole suite, as data only, so its resources can be read
  // without running its code; the path comes from the LUMIQA_SHIPPED_EXE environment variable.
  static void SetUpTestSuite() {
    path_ = PathFromEnvironment("LUMIQA_SHIPPED_EXE");
    module_ = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() { FreeLibrary(module_); }
  // Failing here, in each test, names the path instead of letting every test work on a null
  // module.
  void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot load " << testing::PrintToString(path_); }

  // A copy of one resource's bytes in exactly this language; an empty vector when FindResourceExW
  // finds nothing, which the later comparisons then report.
  static std::vector<BYTE> Bytes(LPCWSTR type, LPCWSTR name, WORD language) {
    const HRSRC found = FindResourceExW(module_, type, name, language);
    if (found == nullptr) return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    return std::vector<BYTE>(data, data + SizeofResource(module_, found));
  }

  static std::wstring path_;
  static HMODULE module_;
};
std::wstring ResourcesTest::path_;
HMODULE ResourcesTest::module_;

constexpr wchar_t kCopyright[] = L"Copyright (C) 2026 Lumiqa developers";
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

TEST_F(ResourcesTest, HoldsExactlyTheProgramsResources) {
  std::set<Entry> found;
  EnumResourceTypesW(module_, AddType, reinterpret_cast<LONG_PTR>(&found));
  // String 40000 lives in the string table's block 2501.
  std::set<Entry> expected = {
      {L"#5", L"#110", kNeutral},   {L"#5", L"#103", kNeutral},   {L"#14", L"#107", kJapanese},
      {L"#14", L"#108", kJapanese}, {L"#6", L"#2501", kJapanese}, {L"#16", L"#1", kNeutral},
      {L"#24", L"#1", kEnglishUs},
  };
  // One set of eight images, which both groups list.
  for (int image = 1; image <= 8; ++image) expected.insert({L"#3", L"#" + std::to_wstring(image), kJapanese});
  // Set equality fails on an extra resource, a missing one, or one filed under another language.
  // The type ordinals are the standard RT_ values: 3 icon, 5 dialog, 6 string table, 14 icon
  // group, 16 version, 24 manifest. String tables hold 16 strings per block, numbered from 1, so
  // 40000 / 16 = 2500 gives block 2501.
  EXPECT_EQ(found, expected);
}

TEST_F(ResourcesTest, AboutItemText) {
  wchar_t text[64] = {};
  // LoadStringW counts characters without the terminator: seven kana and kanji, a space, "(&A)"
  // and "..." make 15.
  EXPECT_EQ(LoadStringW(module_, ID_STRING_ABOUT_ITEM, text, 64), 15);
  EXPECT_STREQ(text, L"バージョン情報 (&A)...");
  // The block's other fifteen slots are empty.
  for (UINT id = ID_STRING_ABOUT_ITEM / 16 * 16; id < ID_STRING_ABOUT_ITEM / 16 * 16 + 16; ++id) {
    if (id != ID_STRING_ABOUT_ITEM) EXPECT_EQ(LoadStringW(module_, id, text, 64), 0) << id;
  }
}

// A standard (not extended) dialog template, taken apart field by field.
struct Item {
  // After the ordinal-to-name mapping in ParseDialog, so "Static" rather than "#130".
  std::wstring windowClass;  // predefined classes are stored as ordinals
  WORD id;
  std::wstring text;  // "#107" for an ordinal, as an icon's
  short x, y, cx, cy;
  DWORD style, exStyle;
  bool operator==(const Item& o) const {
    return std::tie(windowClass, id, text, x, y, cx, cy, style, exStyle) ==
           std::tie(o.windowClass, o.id, o.text, o.x, o.y, o.cx, o.cy, o.style, o.exStyle);
  }
};
// The fixed header of a standard template followed by its variable-length strings and its items,
// in the order ParseDialog reads them; font fields stay empty unless DS_SETFONT is set.
struct Dialog {
  DWORD style, exStyle;
  short x, y, cx, cy;
  std::wstring menu, windowClass, caption;
  WORD pointSize;
  std::wstring face;
  std::vector<Item> items;
  bool operator==(const Dialog& o) const {
    return std::tie(style, exStyle, x, y, cx, cy, menu, windowClass, caption, pointSize, face, items) ==
           std::tie(o.style, o.exStyle, o.x, o.y, o.cx, o.cy, o.menu, o.windowClass, o.caption, o.pointSize, o.face,
                    o.items);
  }
};
// Lets gtest print a failing comparison field by field instead of as raw bytes.
void PrintTo(const Item& i, std::ostream* os) {
  *os << testing::PrintToString(i.windowClass) << " id " << i.id << " " << testing::PrintToString(i.text) << " (" << i.x
      << "," << i.y << " " << i.cx << "x" << i.cy << ") style " << std::hex << i.style << " ex " << i.exStyle
      << std::dec;
}
void PrintTo(const Dialog& d, std::ostream* os) {
  *os << "style " << std::hex << d.style << " ex " << d.exStyle << std::dec << " (" << d.x << "," << d.y << " " << d.cx
      << "x" << d.cy << ") menu " << testing::PrintToString(d.menu) << " class "
      << testing::PrintToString(d.windowClass) << " caption " << testing::PrintToString(d.caption) << " font "
      << d.pointSize << " " << testing::PrintToString(d.face) << " items " << testing::PrintToString(d.items);
}

// A cursor over the bytes with a sticky failure flag: a read past the end yields a zeroed value
// and sets the flag, so callers can make many reads and check Failed once.
class TemplateReader {
 public:
  explicit TemplateReader(const std::vector<BYTE>& bytes) : bytes_(bytes) {}
  bool Failed() const { return failed_; }
  template <typename T>
  T Read() {
    T value{};
    // Reads go through memcpy, so a value need not be aligned in the buffer.
    if (at_ + sizeof(T) > bytes_.size()) {
      failed_ = true;
      return value;
    }
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  std::wstring String() {
    std::wstring text;
    // Stops at the terminating zero; on a short buffer Read sets the flag and returns 0, which
    // also ends the loop.
    for (wchar_t c = Read<wchar_t>(); c != 0 && !failed_; c = Read<wchar_t>()) text += c;
    return text;
  }
  // A string, or 0xFFFF and an ordinal, or nothing (a lone 0).
  std::wstring StringOrOrdinal() {
    // Peeks one WORD: FF FF followed by 82 00 gives "#130"; anything else rewinds and reads a
    // string, where a lone zero gives an empty one.
    const std::size_t start = at_;
    if (Read<WORD>() == 0xFFFF) return L"#" + std::to_wstring(Read<WORD>());
    at_ = start;
    return String();
  }
  // Items start on four-byte boundaries: an offset of 22 becomes 24, while 24 stays 24.
  void AlignToDword() { at_ = (at_ + 3) & ~std::size_t{3}; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  // Allows up to three trailing bytes, the most that DWORD padding can add.
  bool AtEndOrPadding() const { return at_ <= bytes_.size() && bytes_.size() - at_ < 4; }

 private:
  // Only a reference, so the vector must outlive the reader; both users keep it in a local that
  // does.
  const std::vector<BYTE>& bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// Fields are read in the order a standard template lays them out: style, extended style, item
// count, position and size, menu, class, caption, optional font, then each item, so every read
// depends on the one before it.
Dialog ParseDialog(const std::vector<BYTE>& bytes) {
  TemplateReader in(bytes);
  Dialog d{};
  d.style = in.Read<DWORD>();
  d.exStyle = in.Read<DWORD>();
  const WORD count = in.Read<WORD>();
  d.x = in.Read<short>();
  d.y = in.Read<short>();
  d.cx = in.Read<short>();
  d.cy = in.Read<short>();
  d.menu = in.StringOrOrdinal();
  d.windowClass = in.StringOrOrdinal();
  d.caption = in.String();
  if (d.style & DS_SETFONT) {
    d.pointSize = in.Read<WORD>();
    d.face = in.String();
  }
  // The standard ordinals of predefined control classes: 0x80, 0x81 and 0x82.
  const std::map<std::wstring, std::wstring> predefined = {
      {L"#128", L"Button"}, {L"#129", L"Edit"}, {L"#130", L"Static"}};
  // Stops at the first failure, so a truncated template cannot produce a run of zeroed items.
  for (WORD i = 0; i < count && !in.Failed(); ++i) {
    in.AlignToDword();
    Item item{};
    item.style = in.Read<DWORD>();
    item.exStyle = in.Read<DWORD>();
    item.x = in.Read<short>();
    item.y = in.Read<short>();
    item.cx = in.Read<short>();
    item.cy = in.Read<short>();
    item.id = in.Read<WORD>();
    item.windowClass = in.StringOrOrdinal();
    if (predefined.count(item.windowClass) != 0) item.windowClass = predefined.at(item.windowClass);
    item.text = in.StringOrOrdinal();
    // A nonzero creation-data size would mean bytes this parser does not skip, and every later
    // item would then be misread.
    EXPECT_EQ(in.Read<WORD>(), 0) << "creation data on item " << i;
    d.items.push_back(item);
  }
  EXPECT_FALSE(in.Failed()) << "template ends early";
  // Extra bytes beyond padding would mean the item count understates the template.
  EXPECT_TRUE(in.AtEndOrPadding()) << "bytes after the last item";
  return d;
}

TEST_F(ResourcesTest, MainDialogTemplate) {
  // The template's fields, laid out as they are read.
  // clang-format off
  const Dialog expected = {
      0x90C808CC, 0, 0, 0, 185, 26, L"", L"", L"Lumiqa", 11, L"MS UI Gothic",
      {{L"Edit", ID_EDIT_KEY, L"", 6, 7, 172, 14, 0x50810880, 0}}};
  // clang-format on
  EXPECT_EQ(ParseDialog(Bytes(RT_DIALOG, Ordinal(ID_DIALOG_MAIN), kNeutral)), expected);
}

// The icon control's text "#107" is an ordinal naming the icon group that the resource-set test
// lists under type 14.
TEST_F(ResourcesTest, AboutDialogTemplate) {
  // The template's fields, laid out as they are read.
  // clang-format off
  const Dialog expected = {
      0x80C800C0, 0, 0, 0, 190, 65, L"", L"", L"バージョン情報", 9, L"ＭＳ Ｐゴシック",
      {{L"Static", 0xFFFF, L"#107", 7, 7, 18, 21, 0x50000803, 0},
       {L"Static", 0xFFFF, L"Lumiqa Version 1.0.0.0", 35, 7, 154, 8, 0x50020080, 0},
       {L"Static", 0xFFFF, kCopyright, 35, 22, 154, 8, 0x50020000, 0},
       {L"Button", IDOK, L"OK", 73, 44, 45, 14, 0x50030001, 0}}};
  // clang-format on
  EXPECT_EQ(ParseDialog(Bytes(RT_DIALOG, Ordinal(ID_DIALOG_ABOUT), kNeutral)), expected);
}

struct Image {
  int width, height, bits;
  bool operator==(const Image& o) const { return std::tie(width, height, bits) == std::tie(o.width, o.height, o.bits); }
};
void PrintTo(const Image& i, std::ostream* os) { *os << i.width << "x" << i.height << "x" << i.bits; }

TEST_F(ResourcesTest, IconGroupsHoldTheSamePictureInEightImages) {
  const std::vector<Image> expected = {{32, 32, 4}, {16, 16, 4},  {48, 48, 8},  {32, 32, 8},
                                       {16, 16, 8}, {48, 48, 32}, {32, 32, 32}, {16, 16, 32}};
  // Each group's image bytes, compared at the end; equal lists show that both directories point to
  // the same eight images in the same order.
  std::vector<std::vector<BYTE>> pictures[2];
  const WORD groups[2] = {ID_ICON_LARGE, ID_ICON_SMALL};
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE(groups[g]);
    // Read with TemplateReader too: an icon group directory is a header of three WORDs followed by
    // 14-byte entries.
    const std::vector<BYTE> directory = Bytes(RT_GROUP_ICON, Ordinal(groups[g]), kJapanese);
    TemplateReader in(directory);
    EXPECT_EQ(in.Read<WORD>(), 0);  // reserved
    EXPECT_EQ(in.Read<WORD>(), 1);  // icons, not cursors
    const WORD count = in.Read<WORD>();
    std::vector<Image> images;
    for (WORD i = 0; i < count && !in.Failed(); ++i) {
      const int width = in.Read<BYTE>(), height = in.Read<BYTE>();
      in.Read<BYTE>();  // colour count
      in.Read<BYTE>();
      in.Read<WORD>();  // planes
      const int bits = in.Read<WORD>();
      const DWORD size = in.Read<DWORD>();
      const WORD id = in.Read<WORD>();
      const std::vector<BYTE> image = Bytes(RT_ICON, Ordinal(id), kJapanese);
      // The directory's size must match the image it names, or the loader would read a wrong
      // length.
      ASSERT_EQ(image.size(), size) << "image " << id;
      // What the image itself says, not just its directory entry.
      BITMAPINFOHEADER header;
      // Guards the memcpy below against an image shorter than its header.
      ASSERT_GE(image.size(), sizeof header);
      std::memcpy(&header, image.data(), sizeof header);
      EXPECT_EQ(header.biBitCount, bits);
      // An icon's header height covers both the colour and the mask bitmaps, so a 32-pixel icon
      // reports 64, and halving gives 32.
      images.push_back({static_cast<int>(header.biWidth), static_cast<int>(header.biHeight / 2), header.biBitCount});
      EXPECT_EQ(images.back(), (Image{width, height, bits}));
      pictures[g].push_back(image);
    }
    // No bytes may follow the last entry.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(images, expected);
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(ResourcesTest, VersionBlock) {
  DWORD handle = 0;
  // Reads the version resource by file path through the version API, independently of the module
  // loaded in SetUpTestSuite.
  const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  for (const DWORD zero : {fixed->dwFileFlagsMask, fixed->dwFileFlags, fixed->dwFileOS, fixed->dwFileType,
                           fixed->dwFileSubtype, fixed->dwFileDateMS, fixed->dwFileDateLS}) {
    EXPECT_EQ(zero, 0u);
  }

  WORD* translation = nullptr;
  ASSERT_TRUE(
      VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  // Four bytes hold one language and code page pair of two WORDs.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0411);
  EXPECT_EQ(translation[1], 932);

  const std::map<std::wstring, std::wstring> expected = {
      {L"Comments", L"Windowsのプロダクトキーを取得します"},
      {L"FileDescription", L"Lumiqa"},
      {L"FileVersion", L"1, 0, 0, 0"},
      {L"InternalName", L"Lumiqa"},
      {L"LegalCopyright", kCopyright},
      {L"LegalTrademarks", L"Lumiqa"},
      {L"OriginalFilename", L"Lumiqa.exe"},
      {L"ProductName", L"Lumiqa"},
      {L"ProductVersion", L"1, 0, 0, 0"},
  };
  for (const auto& [key, value] : expected) {
    wchar_t* text = nullptr;
    // The string block's name joins the language and the code page in hex: 0x0411 and 932 = 0x03A4
    // give 041103a4.
    const std::wstring query = L"\\StringFileInfo\\041103a4\\" + key;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &length))
        << testing::PrintToString(key);
    EXPECT_EQ(std::wstring(text), value) << testing::PrintToString(key);
  }
}

// The attributes of every element of one name, in a small well-formed XML text.
std::vector<std::map<std::string, std::string>> Elements(const std::string& xml, const std::string& name) {
  std::vector<std::map<std::string, std::string>> found;
  // Each match starts a new search one character on, so every occurrence is visited.
  for (std::size_t at = xml.find("<" + name); at != std::string::npos; at = xml.find("<" + name, at + 1)) {
    const std::size_t end = xml.find('>', at);
    const char next = xml[at + 1 + name.size()];
    // Skips a longer tag that shares the prefix, such as a name followed by more letters.
    if (next != ' ' && next != '>' && next != '/') continue;
    std::map<std::string, std::string> attributes;
    // Only '=' signs before the tag's '>' belong to this element.
    for (std::size_t eq = xml.find('=', at); eq < end; eq = xml.find('=', eq + 1)) {
      const std::size_t nameStart = xml.rfind(' ', eq) + 1;
      const std::size_t valueEnd = xml.find('"', eq + 2);
      // Assumes name="value" with a space before the name and the quote right after '=': in
      // type="win32" the name is "type" and the value "win32".
      attributes[xml.substr(nameStart, eq - nameStart)] = xml.substr(eq + 2, valueEnd - eq - 2);
    }
    found.push_back(attributes);
  }
  return found;
}

TEST_F(ResourcesTest, ManifestAsksForCommonControls6AndNoElevation) {
  // The manifest is filed as resource 1 in US English, as the resource-set test expects, and read
  // as narrow text.
  const std::vector<BYTE> bytes = Bytes(RT_MANIFEST, Ordinal(1), kEnglishUs);
  const std::string xml(bytes.begin(), bytes.end());
  const auto identities = Elements(xml, "assemblyIdentity");
  ASSERT_EQ(identities.size(), 2u);
  // An empty default makes a missing name fail the next check readably instead of throwing from
  // at().
  const std::string name = identities[0].count("name") ? identities[0].at("name") : "";
  // The name must end in ".Lumiqa" and have something before it.
  EXPECT_TRUE(name.size() > 7 && name.compare(name.size() - 7, 7, ".Lumiqa") == 0) << name;
  EXPECT_EQ(identities[0],
            (std::map<std::string, std::string>{
                {"version", "1.0.0.0"}, {"processorArchitecture", "X86"}, {"name", name}, {"type", "win32"}}));
  EXPECT_EQ(identities[1], (std::map<std::string, std::string>{{"type", "win32"},
                                                               {"name", "Microsoft.Windows.Common-Controls"},
                                                               {"version", "6.0.0.0"},
                                                               {"processorArchitecture", "X86"},
                                                               {"publicKeyToken", "6595b64144ccf1df"},
                                                               {"language", "*"}}));
  EXPECT_NE(xml.find("<description>Lumiqa</description>"), std::string::npos);
  ASSERT_EQ(Elements(xml, "trustInfo").size(), 1u);
  EXPECT_EQ(Elements(xml, "trustInfo")[0].at("xmlns"), "urn:schemas-microsoft-com:asm.v3");
  EXPECT_EQ(Elements(xml, "requestedExecutionLevel"),
            (std::vector<std::map<std::string, std::string>>{{{"level", "asInvoker"}, {"uiAccess", "false"}}}));
}

}  // namespace
