#include "macros/desktop_macro_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/program_folder.h"
#include "common/file_error.h"
#include "common/file_replacer.h"
#include "common/input_file.h"
#include "common/output_writer.h"

namespace quodex {

namespace {

void PutWord(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t WordAt(const char* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

Failure SystemFailure(const std::string& path, int err) {
    return Failure{SystemErrorText(path, err)};
}

// A name beside target for the copy that is renamed into it once complete.
std::string CopyName(const std::string& target, long k) {
    const std::string::size_type slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".quodex-copy-" + std::to_string(::getpid()) + "-" +
           std::to_string(k);
}

// Copies size bytes of the open source into a new file beside target, flushed to disk; answers
// its name. Throws FileError.
std::string WriteCopyBeside(const std::string& target, int sourceFd, const std::string& source,
                            std::size_t size) {
    OutputWriter out;
    const std::string temp = out.CreateFirstFree([&target](long k) { return CopyName(target, k); });
    try {
        out.WriteFileRange(sourceFd, 0, size, &source);
        out.Close();
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            ThrowSystemError(temp, errno);
        const bool synced = ::fdatasync(fd) == 0;
        const int err = errno;
        ::close(fd);
        if (!synced)
            ThrowSystemError(temp, err);
    } catch (const FileError&) {
        out.Abandon();
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

}  // namespace

std::string EncodeDesktopEvents(std::span<const DesktopEvent> events) {
    std::string out;
    out.reserve(events.size() * kDesktopEventBytes);
    for (const DesktopEvent& e : events) {
        PutWord(out, e.message);
        PutWord(out, e.paramL);
        PutWord(out, e.paramH);
        PutWord(out, e.time);
        PutWord(out, e.window);
    }
    return out;
}

std::vector<DesktopEvent> DecodeDesktopEvents(std::string_view bytes, std::size_t limit) {
    std::vector<DesktopEvent> events;
    const std::size_t count = std::min(bytes.size() / kDesktopEventBytes, limit);
    events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = bytes.data() + i * kDesktopEventBytes;
        events.push_back({WordAt(r), WordAt(r + 4), WordAt(r + 8), WordAt(r + 12), WordAt(r + 16)});
    }
    return events;
}

Result<std::vector<DesktopEvent>> ReadDesktopMacro(const std::string& path) {
    Result<int> opened = OpenInputFile(path);
    if (!opened)
        return opened.failure();
    const int fd = opened.value();
    std::string bytes(kDesktopEventCapacity * kDesktopEventBytes, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return SystemFailure(path, err);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return DecodeDesktopEvents(bytes);
}

Status WriteDesktopMacro(const std::string& path, std::span<const DesktopEvent> events) {
    const std::string bytes = EncodeDesktopEvents(events);
    // A new file is made empty and the user's alone before anything is written, so the
    // replacement, which keeps the target's mode, is never readable by others, not even for a
    // moment between a rename and a chmod.
    bool made = false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
        made = true;
    } else if (errno != EEXIST) {
        return SystemFailure(path, errno);
    }
    Status replaced =
        FileReplacer::Replace(path, [&bytes](OutputWriter& out) { out.Write(bytes); });
    if (!replaced && made)
        ::unlink(path.c_str());
    return replaced;
}

Result<bool> CopyDesktopMacro(const std::string& source, const std::string& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0)
        return false;
    if (::stat(source.c_str(), &st) != 0 && errno == ENOENT)
        return false;
    Result<int> opened = OpenInputFile(source);
    if (!opened)
        return opened.failure();
    const int fd = opened.value();
    std::string temp;
    try {
        if (::fstat(fd, &st) != 0)
            ThrowSystemError(source, errno);
        temp = WriteCopyBeside(target, fd, source, static_cast<std::size_t>(st.st_size));
    } catch (const FileError& e) {
        ::close(fd);
        return Failure{e.what()};
    }
    ::close(fd);
    // The complete copy takes the name only if the name is still free.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        if (err == EEXIST)
            return false;
        return SystemFailure(target, err);
    }
    return true;
}

Result<std::string> TemporaryDesktopMacroPath() {
    // The temp folder is shared with the documents' outputs and made with the default mode;
    // a recording holds whatever was typed, so it gets a folder nobody else may enter.
    const std::string folder = TempFolder() + "desktop-macros";
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return SystemFailure(folder, errno);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return SystemFailure(folder, errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return Failure{folder + ": not a folder of the user's own"};
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(folder.c_str(), S_IRWXU) != 0)
        return SystemFailure(folder, errno);
    return folder + "/~tmpMac.emc";
}

}  // namespace quodex
