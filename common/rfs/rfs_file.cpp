/*
 * Converts an RFS list text to and from its file bytes, and reads or writes those bytes on disk.
 * Pack checks the length and that no byte is above Scrambler::kHighestKeptCode. It then scrambles
 * with EncClV01c().ECVA, compresses with EncryptionZipper and appends CR LF. Unpack strips the CR
 * LF, inflates and runs ECVB. Load and Store wrap Unpack and Pack with file access and put the
 * path into failure messages.
 */
#include "common/rfs/rfs_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "common/utils/atomic_file.h"
#include "encorva/enc_cl_v01c.h"
#include "encorva/encryption_zipper.h"

namespace paloma {
namespace {

// Only the last two bytes of a file are checked against this, because packed bytes may themselves
// be CR or LF.
constexpr std::string_view kLineEnd = "\r\n";

RfsStatus Failure(RfsStatus::Code code, std::string message) {
    return {code, std::move(message)};
}

RfsFile::Text Failed(RfsStatus::Code code, std::string message) {
    return {Failure(code, std::move(message)), {}};
}

// Load and Store set errno to zero before their file calls, so a zero here means the failed call
// left no reason.
std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

std::string TooLongMessage(std::size_t length) {
    return "RFS list too long: " + std::to_string(length) + " characters (at most " +
           std::to_string(RfsFile::kMaxListTextLength) + ")";
}

}  // namespace

RfsFile::Text RfsFile::Pack(std::string_view listText) {
    if (listText.size() > kMaxListTextLength) {
        return Failed(RfsStatus::Code::TooLong, TooLongMessage(listText.size()));
    }
    // Higher codes would come back as a different character, silently changing an entry.
    for (const char c : listText) {
        const int code = static_cast<unsigned char>(c);
        if (code > Scrambler::kHighestKeptCode) {
            return Failed(RfsStatus::Code::Unstorable,
                          "RFS list holds a byte the file format cannot keep (code " +
                              std::to_string(code) + ", at most " +
                              std::to_string(Scrambler::kHighestKeptCode) + ")");
        }
    }
    std::string scrambled;
    // A false result from ECVA or an empty optional from CompressData is reported with the same
    // TooLong code and message as an over-long list.
    if (!EncClV01c().ECVA(listText, scrambled)) {
        return Failed(RfsStatus::Code::TooLong, TooLongMessage(listText.size()));
    }
    std::optional<std::string> packed = EncryptionZipper().CompressData(scrambled);
    if (!packed) return Failed(RfsStatus::Code::TooLong, TooLongMessage(listText.size()));
    packed->append(kLineEnd);
    return {RfsStatus::Success(), std::move(*packed)};
}

RfsFile::Text RfsFile::Unpack(std::string_view fileBytes) {
    if (!fileBytes.ends_with(kLineEnd)) {
        return Failed(RfsStatus::Code::Malformed,
                      fileBytes.empty() ? "the file is empty" : "the final CR LF is missing");
    }
    const std::string_view packed = fileBytes.substr(0, fileBytes.size() - kLineEnd.size());
    // Pack keeps one byte per character, so more packed bytes than the list limit cannot come from
    // it; such input is refused before inflating.
    if (packed.size() > kMaxListTextLength) {
        return Failed(RfsStatus::Code::TooLong, TooLongMessage(packed.size()));
    }
    std::optional<std::string> hex = EncryptionZipper().InflateData(packed);
    std::string listText;
    if (!hex || !EncClV01c().ECVB(*hex, listText)) {
        return Failed(RfsStatus::Code::Malformed, "the content does not decode");
    }
    return {RfsStatus::Success(), std::move(listText)};
}

RfsFile::Text RfsFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return Failed(RfsStatus::Code::NotFound, "RFS file not found: " + path.string());
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failed(RfsStatus::Code::ReadFailed,
                      "cannot read RFS file " + path.string() + ": " + Reason());
    }
    // Read one byte more than a valid file can hold, so an oversized file is refused
    // without reading it whole.
    std::string bytes(kMaxListTextLength + kLineEnd.size() + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        return Failed(RfsStatus::Code::ReadFailed,
                      "cannot read RFS file " + path.string() + ": " + Reason());
    }
    // A full buffer means the file holds at least 16386 bytes (16383 + 2 + 1), while the largest
    // valid file is 16385: 16383 characters plus CR LF.
    if (static_cast<std::size_t>(in.gcount()) == bytes.size()) {
        return Failed(RfsStatus::Code::TooLong, path.string() +
                                                    " is not a valid RFS file: it is larger "
                                                    "than the longest list");
    }
    // Shrinks to the bytes actually read, so Unpack sees the real end of the file and its CR LF.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    Text unpacked = Unpack(bytes);
    if (!unpacked.status.ok()) {
        // Keeps Unpack's code and puts the path in front, e.g. "<path> is not a valid RFS file:
        // the file is empty".
        unpacked.status.message =
            path.string() + " is not a valid RFS file: " + unpacked.status.message;
    }
    return unpacked;
}

RfsStatus RfsFile::Store(std::string_view listText, const std::filesystem::path& path) {
    if (path.empty()) return Failure(RfsStatus::Code::WriteFailed, "no RFS file name given");
    // Packing runs before any file access, so a refused list never reaches the disk and the
    // existing file stays as it was.
    Text packed = Pack(listText);
    if (!packed.status.ok()) return packed.status;
    errno = 0;
    if (!WriteFileAtomically(path, packed.text)) {
        return Failure(RfsStatus::Code::WriteFailed,
                       "cannot write RFS file " + path.string() + ": " + Reason());
    }
    return RfsStatus::Success();
}

}  // namespace paloma
