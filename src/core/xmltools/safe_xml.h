#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/result.h"

struct _xmlDoc;
struct _xmlNode;
struct _xmlParserCtxt;
struct _xmlParserInput;

namespace quodex {

struct XmlDocumentFree {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocument = std::unique_ptr<_xmlDoc, XmlDocumentFree>;

// The parser options of every document the XML tools read: the network off, no DTD loaded, no
// entity expanded, so a document or stylesheet from elsewhere cannot make the program fetch
// or read anything it names.
int SafeParseOptions();

// Parses bytes as an XML document whose address is url (relative references resolve against
// it). A failure carries the parser's reason ("Opening and ending tag mismatch: a line 1 and
// b"), without its line end.
Result<XmlDocument> ParseXmlSafely(std::string_view bytes, const std::string& url);

// A node as a DOM's "xml" property gives it: an element with its content and the namespace
// declarations it needs, an attribute as name="value", text as it stands, a document as its
// top-level nodes.
std::string NodeXml(_xmlNode* node);

// While one lives, libxml2 loads no external entity or DTD for anyone: the last line of defence
// behind the parse options, in case a libxslt path parses with options of its own.
class ExternalLoadsRefused {
  public:
    ExternalLoadsRefused();
    ~ExternalLoadsRefused();
    ExternalLoadsRefused(const ExternalLoadsRefused&) = delete;
    ExternalLoadsRefused& operator=(const ExternalLoadsRefused&) = delete;

  private:
    _xmlParserInput* (*previous_)(const char*, const char*, _xmlParserCtxt*);
};

}  // namespace quodex
