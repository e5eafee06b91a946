#pragma once

#include <filesystem>
#include <string_view>

namespace paloma {

// Replaces the file at `path` with `contents`: the bytes go to a new temporary file in
// the same folder, are flushed to disk, and the temporary file is renamed over the old
// one. A crash at any moment leaves either the old file or the new one, never a mix.
// Returns false (and leaves the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace paloma
