/*
 * Pins the RFS file format against a stored byte image and checks Pack, Unpack, Load and Store on
 * valid and refused input. Pack's output for kStoredListText must equal kStoredImage byte for
 * byte, so any change to scrambling or compression fails here. The table test sends each row to
 * Pack or Unpack by its pack flag and checks the code, and that every failure has a message. The
 * on-disk tests get a private folder per test from RfsTestFolder.
 */
#include "common/rfs/rfs_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/rfs/rfs_test_files.h"
#include "encorva/scrambler.h"

namespace paloma {
namespace {

using Code = RfsStatus::Code;

// A list file as written by the first release. The format has no version: if this test
// fails, files on kiosks in the field can no longer be read. Both the CR LF pair in the
// middle (".m" packs to it) and the final CR LF are there.
const unsigned char kStoredImage[] = {
    0xF5, 0x26, 0x26, 0x16, 0x3D, 0x11, 0x11, 0x32, 0x32, 0x32, 0x0D, 0xE9, 0x36, 0xD9,
    0x0A, 0x16, 0x06, 0xE9, 0x0D, 0xE1, 0x12, 0x0A, 0x11, 0xFC, 0x88, 0xF5, 0x26, 0x26,
    0x16, 0x3D, 0x11, 0x11, 0x32, 0x32, 0x32, 0x0D, 0x0A, 0x3A, 0x22, 0xF9, 0x26, 0xE9,
    0x0D, 0x12, 0x1E, 0xF1, 0x11, 0x51, 0xF9, 0xE5, 0x49, 0xE0, 0x88, 0x0D, 0x0A,
};
// Two entries, each ended by CR as RFS::BuildListText writes them; the 53 characters give the
// 55-byte image, per the n + 2 rule.
const std::string kStoredListText = "http://www.example.com/*\rhttp://www.mysite.org/?id=#\r";

// The array has no terminating zero, so the length comes from sizeof.
std::string StoredImage() {
    return std::string(reinterpret_cast<const char*>(kStoredImage), sizeof kStoredImage);
}

TEST(RfsFile, FormatMatchesTheStoredImage) {
    const RfsFile::Text packed = RfsFile::Pack(kStoredListText);
    ASSERT_TRUE(packed.status.ok()) << packed.status.message;
    EXPECT_EQ(packed.text, StoredImage());
    EXPECT_EQ(packed.text.size(), kStoredListText.size() + 2);

    const RfsFile::Text unpacked = RfsFile::Unpack(StoredImage());
    ASSERT_TRUE(unpacked.status.ok()) << unpacked.status.message;
    EXPECT_EQ(unpacked.text, kStoredListText);
}

TEST(RfsFile, PackedLineEndBytesSurvive) {
    // Every byte the list text can hold, CR and LF among the packed results.
    std::string text;
    // Every byte from 0 up to kHighestKeptCode is included so that some packed bytes land on CR
    // and LF. The search below skips the final two bytes, so it finds such a pair inside the
    // packed data, and the round trip shows that Unpack does not split on it.
    for (int c = 0; c <= Scrambler::kHighestKeptCode; ++c)
        text += static_cast<char>(c);
    text += "www.m.m\r\n\r";
    const RfsFile::Text packed = RfsFile::Pack(text);
    ASSERT_TRUE(packed.status.ok());
    EXPECT_NE(packed.text.substr(0, packed.text.size() - 2).find("\r\n"), std::string::npos);
    const RfsFile::Text unpacked = RfsFile::Unpack(packed.text);
    ASSERT_TRUE(unpacked.status.ok());
    EXPECT_EQ(unpacked.text, text);
}

TEST(RfsFile, EmptyListIsJustTheLineEnd) {
    EXPECT_EQ(RfsFile::Pack("").text, "\r\n");
    // A file of only CR LF passes the line-end check with an empty packed part and unpacks to an
    // empty text.
    const RfsFile::Text unpacked = RfsFile::Unpack("\r\n");
    ASSERT_TRUE(unpacked.status.ok());
    EXPECT_EQ(unpacked.text, "");
}

TEST(RfsFile, RefusesWhatItCannotStoreOrRead) {
    struct Row {
        const char* name;
        RfsStatus::Code code;
        std::string input;
        bool pack;
    };
    const std::string image = StoredImage();
    // 16383 is exactly kMaxListTextLength and packs, while 16384 is one over. The UTF-8 bytes must
    // be Unstorable. The three cut images lack a final CR LF. Bytes that fail to inflate or decode
    // are Malformed. 16384 packed bytes exceed the limit before any decoding.
    const Row rows[] = {
        {"list at the limit", Code::Ok, std::string(16383, 'a'), true},
        {"list over the limit", Code::TooLong, std::string(16384, 'a'), true},
        {"byte that saturates", Code::Unstorable, "http://caf\xEF\xBF\xBD/\r", true},
        {"empty file", Code::Malformed, "", false},
        {"no line end", Code::Malformed, image.substr(0, image.size() - 2), false},
        {"truncated", Code::Malformed, image.substr(0, 20), false},
        {"only CR", Code::Malformed, image.substr(0, image.size() - 1), false},
        {"bytes that do not decode", Code::Malformed, std::string("\x00\x01\r\n", 4), false},
        {"packed text over the limit", Code::TooLong, std::string(16384, '\x88') + "\r\n", false},
    };
    for (const Row& row : rows) {
        const RfsFile::Text result =
            row.pack ? RfsFile::Pack(row.input) : RfsFile::Unpack(row.input);
        EXPECT_EQ(result.status.code, row.code) << row.name << ": " << result.status.message;
        if (row.code != Code::Ok) {
            EXPECT_FALSE(result.status.message.empty()) << row.name;
        }
    }
    EXPECT_EQ(RfsFile::Pack(std::string(16384, 'a')).status.message,
              "RFS list too long: 16384 characters (at most 16383)");
}

class RfsFileOnDisk : public RfsTestFolder {};

TEST_F(RfsFileOnDisk, StoreWritesTheImageAndLoadReadsIt) {
    ASSERT_TRUE(RfsFile::Store(kStoredListText, Path("URLs.rfs")).ok());
    EXPECT_EQ(ReadBytes(Path("URLs.rfs")), StoredImage());
    const RfsFile::Text loaded = RfsFile::Load(Path("URLs.rfs"));
    ASSERT_TRUE(loaded.status.ok());
    EXPECT_EQ(loaded.text, kStoredListText);
}

TEST_F(RfsFileOnDisk, FailedStoreLeavesTheOldFile) {
    ASSERT_TRUE(RfsFile::Store(kStoredListText, Path("URLs.rfs")).ok());
    // 20000 characters fail in Pack before the file is touched, so the earlier image must still be
    // there.
    const RfsStatus tooLong = RfsFile::Store(std::string(20000, 'x'), Path("URLs.rfs"));
    EXPECT_EQ(tooLong.code, Code::TooLong);
    EXPECT_EQ(ReadBytes(Path("URLs.rfs")), StoredImage());
    // The parent folder does not exist, so the write itself fails; the empty path is refused
    // before packing.
    EXPECT_EQ(RfsFile::Store("a\r", folder_ / "missing" / "URLs.rfs").code, Code::WriteFailed);
    EXPECT_EQ(RfsFile::Store("a\r", "").code, Code::WriteFailed);
    // Only the list file is left in the folder: no temporary files behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(RfsFileOnDisk, LoadNamesTheFileAndTheReason) {
    EXPECT_EQ(RfsFile::Load("").status.code, Code::NotFound);
    const RfsFile::Text missing = RfsFile::Load(Path("none.rfs"));
    EXPECT_EQ(missing.status.code, Code::NotFound);
    EXPECT_EQ(missing.status.message, "RFS file not found: " + Path("none.rfs").string());

    // A zero-byte file exists and opens, so it reaches Unpack, and the path is put in front of
    // Unpack's message.
    WriteBytes(Path("zero.rfs"), "");
    const RfsFile::Text zero = RfsFile::Load(Path("zero.rfs"));
    EXPECT_EQ(zero.status.code, Code::Malformed);
    EXPECT_EQ(zero.status.message,
              Path("zero.rfs").string() + " is not a valid RFS file: the file is empty");

    // About one megabyte fills Load's read buffer, which is reported as TooLong without reading
    // the rest.
    WriteBytes(Path("huge.rfs"), std::string(1 << 20, '\x88') + "\r\n");
    EXPECT_EQ(RfsFile::Load(Path("huge.rfs")).status.code, Code::TooLong);
}

}  // namespace
}  // namespace paloma
