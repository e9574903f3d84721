#include "search/search_file_operations.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "common/file_error.h"
#include "common/file_replacer.h"

namespace quodex {

Status SearchFileOperations::CopyFile(const std::string& source, const std::string& target) {
    std::error_code error;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
        return Failure{SystemErrorText(target, error.value())};
    return Succeeded();
}

Status SearchFileOperations::MoveInto(const std::string& source, const std::string& target) {
    try {
        FileReplacer::MoveInto(source, target);
    } catch (const FileError& e) {
        return Failure{e.what()};
    }
    return Succeeded();
}

Status SearchFileOperations::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return Failure{SystemErrorText(to, errno)};
    return Succeeded();
}

}  // namespace quodex
