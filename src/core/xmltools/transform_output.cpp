/*
 * Writes the output under a free name and closes the file before answering its path; a FileError
 * from any of these steps becomes a Failure with its text.
 */
#include "xmltools/transform_output.h"

#include "common/file_error.h"
#include "common/output_writer.h"

namespace quodex {

Result<std::string> KeepTransformOutput(const std::string& folder, std::string_view output) {
    try {
        OutputWriter out;
        const std::string path = out.CreateFirstFree(
            [&folder](long n) { return folder + "new" + std::to_string(n) + ".qtf"; });
        out.Write(output);
        out.Close();
        return path;
    } catch (const FileError& error) {
        return Failure{error.what()};
    }
}

}  // namespace quodex
