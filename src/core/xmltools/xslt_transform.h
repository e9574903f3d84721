#pragma once

#include <string>
#include <string_view>

#include "app/user_interaction.h"

namespace quodex {

// One input of a transform: its bytes and the file they came from (empty for none). The paths
// of the document and the stylesheet are the only files the stylesheet may read with
// document(); relative references resolve against them.
struct XsltSource {
    std::string_view bytes;
    std::string path;
};

// "Form "<stylesheet>" is could not be loaded: <reason>"
std::string StylesheetNotLoadedText(const std::string& stylesheet, const std::string& reason);
// Shown when the processor stops a transform (a refused file access, xsl:message terminate).
inline constexpr char kMsgTransformFailed[] = "The XSLT transform failed: ";

// Transforms the document, or the first node expression selects in it when expression is not
// empty, with the stylesheet; the output as xsl:output asks (method, encoding, declaration).
// Empty, with the reason told through ui, when the document or stylesheet does not load, the
// expression selects nothing or the processor stops. The stylesheet runs confined: it can
// write no file, make no folder, use no network and read no file but the two given.
std::string XsltTransform(UserInteraction& ui, const XsltSource& document,
                          const XsltSource& stylesheet, const std::string& expression);
// The same over the files; a file that cannot be read is reported as one that does not parse,
// with the system's text as the reason.
std::string XsltTransformFiles(UserInteraction& ui, const std::string& document,
                               const std::string& stylesheet, const std::string& expression);

}  // namespace quodex
