#include "platform/save/SaveFile.h"

#include "platform/runtime/RegularFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Platform {
namespace {

// File layout: header (authenticated, not encrypted) | ciphertext | GCM tag.
// Header: "KSAV", format version, key-derivation id, two reserved bytes,
// iteration count (little endian), salt, nonce.
constexpr std::array<unsigned char, 4> magic{'K', 'S', 'A', 'V'};
constexpr unsigned char formatVersion = 1;
constexpr unsigned char pbkdf2Sha256 = 1;
constexpr std::size_t saltSize = 16;
constexpr std::size_t nonceSize = 12;
constexpr std::size_t tagSize = 16;
constexpr std::size_t keySize = 32;
constexpr std::size_t headerSize = magic.size() + 4 + 4 + saltSize + nonceSize;
// Far above any record the game writes: a larger file is not ours and is not read into memory.
constexpr std::uintmax_t maxFileSize = 16 * 1024 * 1024;
// Numbered copies of damaged files beside one whose name is blocked: far more than faults come.
constexpr int maxDamagedCopies = 1000;

using Bytes = std::vector<unsigned char>;
using Key = std::array<unsigned char, keySize>;
using Salt = std::array<unsigned char, saltSize>;
using Nonce = std::array<unsigned char, nonceSize>;

struct Header {
    std::uint32_t iterations = 0;
    Salt salt{};
    Nonce nonce{};
};

SaveFileStatus Fault(SaveFileFault fault, std::string message) {
    return SaveFileStatus{fault, std::move(message)};
}

SaveFileStatus IoFault(const std::string& what, const std::filesystem::path& path, int error) {
    return Fault(SaveFileFault::Io, what + " " + path.string() + ": " + std::strerror(error));
}

std::array<unsigned char, headerSize> EncodeHeader(const Header& header) {
    std::array<unsigned char, headerSize> bytes{};
    auto out = std::copy(magic.begin(), magic.end(), bytes.begin());
    *out++ = formatVersion;
    *out++ = pbkdf2Sha256;
    *out++ = 0;
    *out++ = 0;
    for (int shift = 0; shift < 32; shift += 8)
        *out++ = static_cast<unsigned char>(header.iterations >> shift);
    out = std::copy(header.salt.begin(), header.salt.end(), out);
    std::copy(header.nonce.begin(), header.nonce.end(), out);
    return bytes;
}

SaveFileStatus DecodeHeader(const Bytes& bytes, Header& header) {
    if (bytes.size() < headerSize + tagSize)
        return Fault(SaveFileFault::Damaged, "the file is truncated");
    if (!std::equal(magic.begin(), magic.end(), bytes.begin()))
        return Fault(SaveFileFault::Damaged, "the file is not a save file");
    if (bytes[4] != formatVersion || bytes[5] != pbkdf2Sha256 || bytes[6] != 0 || bytes[7] != 0)
        return Fault(SaveFileFault::Damaged, "the file has an unknown format version");
    header.iterations = 0;
    for (int i = 0; i < 4; ++i)
        header.iterations |= static_cast<std::uint32_t>(bytes[8 + i]) << (8 * i);
    // A foreign header cannot make the load derive for seconds: beyond the bound the file is damaged.
    if (header.iterations == 0 || header.iterations > SaveFileSettings::maxKeyDerivationIterations)
        return Fault(SaveFileFault::Damaged,
                     "the file has an invalid key-derivation count (" + std::to_string(header.iterations) +
                         "; at most " + std::to_string(SaveFileSettings::maxKeyDerivationIterations) + ")");
    std::copy_n(bytes.begin() + 12, saltSize, header.salt.begin());
    std::copy_n(bytes.begin() + 12 + saltSize, nonceSize, header.nonce.begin());
    return {};
}

// Keys derived before, by salt, count and password, so that only the first access to a
// file pays for the derivation.
class KeyCache {
public:
    bool Get(const Salt& salt, std::uint32_t iterations, const std::string& password, Key& key) {
        {
            std::lock_guard lock(mutex_);
            for (const Entry& entry : entries_)
                if (entry.salt == salt && entry.iterations == iterations && entry.password == password) {
                    key = entry.key;
                    return true;
                }
        }
        if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                              static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                              static_cast<int>(key.size()), key.data()) != 1)
            return false;
        std::lock_guard lock(mutex_);
        entries_.push_front(Entry{salt, iterations, password, key});
        if (entries_.size() > capacity) {
            OPENSSL_cleanse(entries_.back().key.data(), keySize);
            entries_.pop_back();
        }
        return true;
    }

private:
    static constexpr std::size_t capacity = 8;
    struct Entry {
        Salt salt;
        std::uint32_t iterations;
        std::string password;
        Key key;
    };
    std::mutex mutex_;
    std::deque<Entry> entries_;
};

// Everything the facility keeps between calls, with one owner. It is made before main, ahead
// of any worker pool (pools are made on first use), so at exit it is destroyed after a pool
// has finished the writes still running, and the crypto library's clean-up, registered when
// it starts, comes later still and takes the workers' per-thread state with it.
struct FacilityState {
    FacilityState() { OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr); }
    KeyCache keys;
};

FacilityState& Facility() {
    static FacilityState state;
    return state;
}

[[maybe_unused]] const FacilityState& facilityStarted = Facility();

struct CipherContext {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(context); }
};

// The decrypted map of a file, with the header it was written under.
struct Contents {
    bool present = false;
    Header header;
    nlohmann::json entries = nlohmann::json::object();
};

SaveFileStatus Decrypt(const Bytes& bytes, const SaveFileSettings& settings, Contents& contents) {
    if (SaveFileStatus status = DecodeHeader(bytes, contents.header); !status.Ok())
        return status;
    Key key;
    if (!Facility().keys.Get(contents.header.salt, contents.header.iterations, settings.password, key))
        return Fault(SaveFileFault::Damaged, "the key could not be derived");
    const std::size_t cipherSize = bytes.size() - headerSize - tagSize;
    std::string plain(cipherSize, '\0');
    CipherContext cipher;
    int length = 0;
    Bytes tag(bytes.end() - tagSize, bytes.end());
    const bool opened =
        cipher.context &&
        EVP_DecryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(cipher.context, nullptr, nullptr, key.data(), contents.header.nonce.data()) == 1 &&
        EVP_DecryptUpdate(cipher.context, nullptr, &length, bytes.data(), headerSize) == 1 &&
        EVP_DecryptUpdate(cipher.context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                          bytes.data() + headerSize, static_cast<int>(cipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1;
    int finalLength = 0;
    // The tag is checked before a single byte of the plain text is looked at.
    const bool authentic =
        opened && EVP_DecryptFinal_ex(cipher.context, reinterpret_cast<unsigned char*>(plain.data()) + length,
                                      &finalLength) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!authentic)
        return Fault(SaveFileFault::Damaged, "the file is damaged or was written with another password");
    contents.entries = nlohmann::json::parse(plain, nullptr, false);
    if (contents.entries.is_discarded() || !contents.entries.is_object())
        return Fault(SaveFileFault::Damaged, "the file holds no key map");
    contents.present = true;
    return {};
}

SaveFileStatus Encrypt(const std::string& plain, const Header& header, const SaveFileSettings& settings,
                       Bytes& bytes) {
    Key key;
    if (!Facility().keys.Get(header.salt, header.iterations, settings.password, key))
        return Fault(SaveFileFault::Io, "the key could not be derived");
    const auto headerBytes = EncodeHeader(header);
    bytes.assign(headerBytes.begin(), headerBytes.end());
    bytes.resize(headerSize + plain.size() + tagSize);
    CipherContext cipher;
    int length = 0;
    int finalLength = 0;
    const bool sealed =
        cipher.context &&
        EVP_EncryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(cipher.context, nullptr, nullptr, key.data(), header.nonce.data()) == 1 &&
        EVP_EncryptUpdate(cipher.context, nullptr, &length, headerBytes.data(), headerSize) == 1 &&
        EVP_EncryptUpdate(cipher.context, bytes.data() + headerSize, &length,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(cipher.context, bytes.data() + headerSize + length, &finalLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_GET_TAG, tagSize,
                            bytes.data() + headerSize + plain.size()) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!sealed)
        return Fault(SaveFileFault::Io, "the file could not be encrypted");
    return {};
}

SaveFileStatus ResolvePath(std::string_view fileName, const SaveFileSettings& settings,
                           std::filesystem::path& path) {
    const bool plainName = !fileName.empty() && fileName != "." && fileName != ".." &&
                           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plainName)
        return Fault(SaveFileFault::InvalidName, "the save file name must be a plain file name");
    path = settings.folder / std::string(fileName);
    return {};
}

// The temporaries of a file are "<name>.tmp.<pid>.<count>": a name of the writer's own, so that
// no writer ever renames another's half-written file into place. "<name>.tmp" is an older
// writer's.
std::string TemporaryPrefix(std::string_view fileName) {
    return std::string(fileName) + ".tmp";
}

std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
    static std::atomic<unsigned long long> written{0};
    return path.parent_path() / (TemporaryPrefix(path.filename().string()) + "." +
                                 std::to_string(::getpid()) + "." + std::to_string(written++));
}

// The writer's process of a temporary's name, or 0 for a name of no writer's (an older one's).
pid_t WriterOf(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix ||
        name[prefix.size()] != '.')
        return 0;
    const std::string_view rest = name.substr(prefix.size() + 1);
    const std::size_t dot = rest.find('.');
    const std::string_view pid = rest.substr(0, dot);
    if (dot == std::string_view::npos || pid.empty() || pid.size() > 9 ||
        pid.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Removes the temporaries that writers killed in the middle of a write left behind: the older
// name and those of processes that are gone. Under the folder's writer lock, where no live
// writer of this process is between its temporary and its rename.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path.filename().string());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const pid_t writer = WriterOf(name, prefix);
        const bool stale = name == prefix || writer == ::getpid() ||
                           (writer > 0 && ::kill(writer, 0) != 0 && errno == ESRCH);
        if (stale)
            ::unlink(entry.path().c_str());
    }
}

// The folder's writer lock: one writer at a time in a data folder, across processes and threads
// (each holder opens the folder anew, and the lock belongs to that opening). Closing releases it.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    SaveFileStatus Take(const std::filesystem::path& folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        missing_ = fd_ < 0 && errno == ENOENT;
        if (fd_ < 0)
            return IoFault("cannot open folder", folder, errno);
        int locked = 0;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        return locked == 0 ? SaveFileStatus{} : IoFault("cannot lock folder", folder, errno);
    }

    // The folder was not there: nothing in it to delete or move.
    bool FolderMissing() const { return missing_; }

private:
    int fd_ = -1;
    bool missing_ = false;
};

// A save file is a regular file at its own name: a link there is refused like a pipe or a
// device (a write would replace the link, not its target), and nothing is waited on.
SaveFileStatus ReadBytes(const std::filesystem::path& path, Bytes& bytes, bool& present) {
    present = false;
    std::string read;
    const FileStatus status = RegularFile::Read(path, maxFileSize, LinkPolicy::Refuse, read);
    switch (status.fault) {
    case FileFault::None:
        break;
    case FileFault::Missing:
        return {};
    case FileFault::NotRegular:
    case FileFault::TooLarge:
        return Fault(SaveFileFault::Damaged, "the save file " + status.reason);
    case FileFault::Unreadable:
        return Fault(SaveFileFault::Io, path.string() + " " + status.reason);
    }
    bytes.assign(read.begin(), read.end());
    present = true;
    return {};
}

SaveFileStatus ReadContents(const std::filesystem::path& path, const SaveFileSettings& settings,
                            Contents& contents) {
    Bytes bytes;
    bool present = false;
    if (SaveFileStatus status = ReadBytes(path, bytes, present); !status.Ok() || !present)
        return status;
    return Decrypt(bytes, settings, contents);
}

SaveFileStatus WriteAll(int fd, const Bytes& bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return IoFault("cannot write", path, errno);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return IoFault("cannot flush", path, errno);
    return {};
}

SaveFileStatus SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return IoFault("cannot open folder", folder, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return synced == 0 ? SaveFileStatus{} : IoFault("cannot flush folder", folder, error);
}

SaveFileStatus MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Fault(SaveFileFault::Io, "cannot create folder " + folder.string() + ": " + error.message());
    return {};
}

// Writes a temporary beside the file, flushes it, renames it over the file and flushes the
// folder: at every moment the name holds either the whole old file or the whole new one. Under
// the folder's writer lock.
SaveFileStatus ReplaceFile(const std::filesystem::path& path, const Bytes& bytes) {
    const std::filesystem::path folder = path.parent_path();
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = TemporaryPath(path);
    // A fresh file of our own: whatever a writer of an earlier process with this number or anyone
    // else left at the name (a link, a pipe that would hold the open) goes first, and O_EXCL
    // refuses what stays.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return IoFault("cannot create", temporary, errno);
    SaveFileStatus status = WriteAll(fd, bytes, temporary);
    if (::close(fd) != 0 && status.Ok())
        status = IoFault("cannot close", temporary, errno);
    if (status.Ok() && ::rename(temporary.c_str(), path.c_str()) != 0)
        status = IoFault("cannot replace", path, errno);
    if (!status.Ok()) {
        ::unlink(temporary.c_str());
        return status;
    }
    return SyncFolder(folder);
}

bool RandomBytes(unsigned char* out, std::size_t size) {
    return RAND_bytes(out, static_cast<int>(size)) == 1;
}

} // namespace

SaveFileStatus SaveFile::Save(std::string_view fileName, std::string_view key, std::string_view json,
                              const SaveFileSettings& settings) {
    std::filesystem::path path;
    if (SaveFileStatus status = ResolvePath(fileName, settings, path); !status.Ok())
        return status;
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded())
        return Fault(SaveFileFault::InvalidValue, "the value to store is not JSON text");
    if (SaveFileStatus status = MakeFolder(settings.folder); !status.Ok())
        return status;
    // From the read of the other keys to the rename: another writer's keys are never lost.
    FolderLock lock;
    if (SaveFileStatus status = lock.Take(settings.folder); !status.Ok())
        return status;
    Contents contents;
    if (SaveFileStatus status = ReadContents(path, settings, contents); !status.Ok())
        return status;
    contents.entries[std::string(key)] = std::move(value);

    Header header;
    // Keeping the file's salt keeps its derived key, so a write costs no derivation.
    const bool keepSalt = contents.present && contents.header.iterations == settings.keyDerivationIterations;
    header.iterations = settings.keyDerivationIterations;
    if (keepSalt)
        header.salt = contents.header.salt;
    if (header.iterations == 0 || header.iterations > SaveFileSettings::maxKeyDerivationIterations)
        return Fault(SaveFileFault::InvalidValue, "the key-derivation count is out of range");
    if ((!keepSalt && !RandomBytes(header.salt.data(), header.salt.size())) ||
        !RandomBytes(header.nonce.data(), header.nonce.size()))
        return Fault(SaveFileFault::Io, "no random bytes for the encryption");
    Bytes bytes;
    const std::string plain = contents.entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (SaveFileStatus status = Encrypt(plain, header, settings, bytes); !status.Ok())
        return status;
    return ReplaceFile(path, bytes);
}

SaveFileStatus SaveFile::Load(std::string_view fileName, std::string_view key, std::string& json, bool& found,
                              const SaveFileSettings& settings) {
    found = false;
    json.clear();
    std::filesystem::path path;
    if (SaveFileStatus status = ResolvePath(fileName, settings, path); !status.Ok())
        return status;
    Contents contents;
    if (SaveFileStatus status = ReadContents(path, settings, contents); !status.Ok())
        return status;
    const auto entry = contents.entries.find(std::string(key));
    if (entry == contents.entries.end())
        return {};
    found = true;
    json = entry->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return {};
}

SaveFileStatus SaveFile::HasKey(std::string_view fileName, std::string_view key, bool& found,
                                const SaveFileSettings& settings) {
    std::string value;
    return Load(fileName, key, value, found, settings);
}

bool SaveFile::Exists(std::string_view fileName, const SaveFileSettings& settings) {
    std::filesystem::path path;
    if (!ResolvePath(fileName, settings, path).Ok())
        return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

SaveFileStatus SaveFile::Delete(std::string_view fileName, bool& deleted, const SaveFileSettings& settings) {
    deleted = false;
    std::filesystem::path path;
    if (SaveFileStatus status = ResolvePath(fileName, settings, path); !status.Ok())
        return status;
    FolderLock lock;
    if (SaveFileStatus status = lock.Take(settings.folder); !status.Ok())
        return lock.FolderMissing() ? SaveFileStatus{} : status;
    RemoveStaleTemporaries(path);
    if (::unlink(path.c_str()) != 0)
        return errno == ENOENT ? SaveFileStatus{} : IoFault("cannot delete", path, errno);
    deleted = true;
    return {};
}

SaveFileStatus SaveFile::PrepareFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return Fault(SaveFileFault::InvalidName, "the folder name is empty");
    if (SaveFileStatus status = MakeFolder(folder); !status.Ok())
        return status;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Fault(SaveFileFault::Io, folder.string() + " is not a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return IoFault("cannot make files in", folder, errno);
    return {};
}

std::string SaveFile::DamagedName(std::string_view fileName) {
    return std::string(fileName) + ".damaged";
}

SaveFileStatus SaveFile::SetAside(std::string_view fileName, const SaveFileSettings& settings,
                                  std::string& asideName) {
    asideName.clear();
    std::filesystem::path path;
    if (SaveFileStatus status = ResolvePath(fileName, settings, path); !status.Ok())
        return status;
    FolderLock lock;
    if (SaveFileStatus status = lock.Take(settings.folder); !status.Ok())
        return lock.FolderMissing() ? SaveFileStatus{} : status;
    const std::string damaged = DamagedName(fileName);
    const std::filesystem::path first = settings.folder / damaged;
    // The rename replaces the copy of an earlier fault, unless that is of another kind (a
    // folder against a file): then it is removed first.
    bool moved = ::rename(path.c_str(), first.c_str()) == 0;
    const int refusal = errno;
    if (!moved && refusal == ENOENT)
        return {};
    if (!moved && (::unlink(first.c_str()) == 0 || ::rmdir(first.c_str()) == 0))
        moved = ::rename(path.c_str(), first.c_str()) == 0;
    asideName = damaged;
    // A copy that cannot go (a folder with files in it) keeps its name, and the first free
    // numbered name takes the new one; a refusal of the folder itself fails at once.
    const bool blocked = refusal == ENOTEMPTY || refusal == EEXIST || refusal == EISDIR || refusal == ENOTDIR;
    for (int number = 1; !moved && blocked && number <= maxDamagedCopies; ++number) {
        asideName = damaged + "." + std::to_string(number);
        const std::filesystem::path aside = settings.folder / asideName;
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) != 0 && errno == ENOENT)
            moved = ::rename(path.c_str(), aside.c_str()) == 0;
    }
    if (!moved) {
        asideName.clear();
        return IoFault("cannot move aside", path, refusal);
    }
    return SyncFolder(settings.folder);
}

} // namespace Platform
