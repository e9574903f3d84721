/*
 * Parses XML, turns nodes back into text and can shut off external loading for as long as a guard
 * object lives. ParseXmlSafely routes libxml2's structured errors into a local string for one
 * parse and then leaves Silent as the handler. NodeXml chooses a form by node type, spelling out
 * namespace declarations itself and passing elements, attributes and other plain nodes to Dumped.
 * ExternalLoadsRefused swaps libxml2's external entity loader.
 */
#include "xmltools/safe_xml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace quodex {

namespace {

void Silent(void*, xmlErrorPtr) {}

// The parser's first complaint is the cause; the later ones follow from it.
void KeepFirst(void* first, xmlErrorPtr error) {
    auto* kept = static_cast<std::string*>(first);
    if (kept->empty() && error && error->message)
        *kept = error->message;
}

std::string TrimmedReason(const char* message) {
    std::string reason = message ? message : "";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

std::string Dumped(xmlDocPtr doc, xmlNodePtr node) {
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return {};
    // The zeros ask for no indent level and no reformatting, so no white space is added to the
    // content.
    xmlNodeDump(buffer, doc, node, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

xmlParserInputPtr RefuseLoad(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

}  // namespace

void XmlDocumentFree::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

int SafeParseOptions() {
    // Entity expansion and DTD loading are off because XML_PARSE_NOENT and XML_PARSE_DTDLOAD are
    // absent; adding either changes every parse that uses these options.
    return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
}

Result<XmlDocument> ParseXmlSafely(std::string_view bytes, const std::string& url) {
    std::string first;
    // The handler holds the address of a local, so both ways out must replace it before first is
    // destroyed.
    xmlSetStructuredErrorFunc(&first, KeepFirst);
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        xmlSetStructuredErrorFunc(nullptr, Silent);
        return Failure{"out of memory"};
    }
    xmlDocPtr doc =
        xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()),
                          url.empty() ? nullptr : url.c_str(), nullptr, SafeParseOptions());
    xmlSetStructuredErrorFunc(nullptr, Silent);
    // Copied before the context is freed, because lastError's text belongs to the context.
    const std::string reason =
        TrimmedReason(first.empty() ? context->lastError.message : first.c_str());
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (doc && wellFormed && xmlDocGetRootElement(doc))
        return XmlDocument(doc);
    if (doc)
        xmlFreeDoc(doc);
    return Failure{reason.empty() ? "Document is empty" : reason};
}

std::string NodeXml(_xmlNode* node) {
    if (!node)
        return {};
    switch (node->type) {
        case XML_DOCUMENT_NODE:
        case XML_HTML_DOCUMENT_NODE: {
            std::string text;
            for (xmlNodePtr child = node->children; child; child = child->next) {
                if (!text.empty())
                    text += "\r\n";
                text += NodeXml(child);
            }
            return text;
        }
        case XML_NAMESPACE_DECL: {
            // A namespace node is really an xmlNs, which shares only the position of type with a
            // node, so fields such as doc must not be read from it.
            auto* ns = reinterpret_cast<xmlNsPtr>(node);
            std::string name =
                ns->prefix ? std::string("xmlns:") + reinterpret_cast<const char*>(ns->prefix)
                           : std::string("xmlns");
            return name + "=\"" + (ns->href ? reinterpret_cast<const char*>(ns->href) : "") + "\"";
        }
        case XML_ATTRIBUTE_NODE: {
            std::string text = Dumped(node->doc, node);
            // An attribute is dumped with the space that parts it from the tag name, so " id="7""
            // becomes "id="7"".
            return text.empty() || text.front() != ' ' ? text : text.substr(1);
        }
        case XML_ELEMENT_NODE: {
            // A copy in a document of its own declares the namespaces the element inherits.
            xmlDocPtr alone = xmlNewDoc(BAD_CAST "1.0");
            if (!alone)
                return Dumped(node->doc, node);
            // For p:a inside <r xmlns:p="u">, the copy is written as <p:a xmlns:p="u"/>; the plain
            // dumps used when memory runs out lack that declaration.
            xmlNodePtr copy = xmlDocCopyNode(node, alone, 1);
            if (!copy) {
                xmlFreeDoc(alone);
                return Dumped(node->doc, node);
            }
            xmlDocSetRootElement(alone, copy);
            std::string text = Dumped(alone, copy);
            xmlFreeDoc(alone);
            return text;
        }
        default:
            return Dumped(node->doc, node);
    }
}

// The loader is one for the whole process. A guard inside another saves RefuseLoad as previous_,
// so guards must end in reverse order or loading comes back too early.
ExternalLoadsRefused::ExternalLoadsRefused() : previous_(xmlGetExternalEntityLoader()) {
    xmlSetExternalEntityLoader(RefuseLoad);
}

ExternalLoadsRefused::~ExternalLoadsRefused() {
    xmlSetExternalEntityLoader(previous_);
}

}  // namespace quodex
