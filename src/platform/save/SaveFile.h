#pragma once

#include "platform/save/SaveFileSettings.h"

#include <string>
#include <string_view>

namespace Platform {

enum class SaveFileFault {
    None,
    // The file name is empty or would leave the storage folder.
    InvalidName,
    // The value to store is not JSON text.
    InvalidValue,
    // The file is truncated, altered, foreign, of an unknown version or for another password, or
    // not a regular file (a named pipe, a device, a folder, a link).
    Damaged,
    // The file system refused: missing or read-only folder, full disk, failed flush.
    Io,
};

struct SaveFileStatus {
    SaveFileFault fault = SaveFileFault::None;
    std::string message;

    bool Ok() const { return fault == SaveFileFault::None; }
};

// Key-value save files: one file holds a map of keys to JSON values, encrypted and
// authenticated as a whole, in the settings' folder. A file is replaced crash-safely: the
// old one stays whole until the new one is on disk. Thread-safe and safe across processes:
// writes, deletions and set-asides in one folder take turns under an advisory lock of the
// folder (flock), and every write has a temporary name of its own.
class SaveFile {
public:
    // Stores the JSON text under the key, keeping the file's other keys. Writing costs no key
    // derivation once the file's key is known.
    static SaveFileStatus Save(std::string_view fileName, std::string_view key, std::string_view json,
                               const SaveFileSettings& settings);
    // The JSON text under the key; `found` is false (and the status ok) when the file or key is absent.
    static SaveFileStatus Load(std::string_view fileName, std::string_view key, std::string& json,
                               bool& found, const SaveFileSettings& settings);
    static SaveFileStatus HasKey(std::string_view fileName, std::string_view key, bool& found,
                                 const SaveFileSettings& settings);
    static bool Exists(std::string_view fileName, const SaveFileSettings& settings);
    // Removes the file (and the temporaries of interrupted writes); `deleted` tells whether it existed.
    static SaveFileStatus Delete(std::string_view fileName, bool& deleted, const SaveFileSettings& settings);
    // Moves a file that cannot be read as a save out of the way, to DamagedName(fileName) in the
    // same folder (replacing the copy of an earlier fault), so that the next write starts a new
    // file and the old bytes stay for a look. When something that cannot be replaced holds that
    // name (a folder with files in it), the first free "<DamagedName>.1", ".2", … is taken.
    // `asideName` is the name used, empty when there was no file.
    static SaveFileStatus SetAside(std::string_view fileName, const SaveFileSettings& settings,
                                   std::string& asideName);
    // Makes the folder when it is missing and checks that files can be made in it, so that a
    // start can refuse a folder it would never save in.
    static SaveFileStatus PrepareFolder(const std::filesystem::path& folder);
    // "<fileName>.damaged".
    static std::string DamagedName(std::string_view fileName);
};

} // namespace Platform
