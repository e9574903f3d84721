/*
 * Runs a stylesheet over a document, or over one node of it, with libxslt's loading held to the
 * two files given. XsltTransformFiles reads both and calls XsltTransform, which parses them,
 * compiles the stylesheet, picks the input with InputOf, applies the stylesheet and serialises the
 * result. TransformScope must live through all of this: it points the thread's readable and
 * reported at the caller's locals, where LoadConfined, CheckRead and Collect find them. A step
 * that fails ends the call with an empty string.
 */
#include "xmltools/xslt_transform.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "app/text_file.h"
#include "xmltools/safe_xml.h"
#include "xmltools/xpath_select.h"

namespace quodex {

namespace {

void Silent(void*, xmlErrorPtr) {}

// The files the running transform may read: the document's and the stylesheet's, as real paths.
thread_local const std::vector<std::string>* readable = nullptr;

// What libxslt reported during the running step, a line per report.
thread_local std::string* reported = nullptr;

// Adds no line end of its own, so a message sent in pieces joins up again. A piece over 1023 bytes
// is cut by vsnprintf, and outside a TransformScope the text is dropped.
void Collect(void*, const char* format, ...) {
    if (!reported)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    *reported += text;
}

// Resolves links and dot segments, so that two spellings of one file compare equal: without links,
// "/a/b/../c.xml" gives "/a/c.xml". The file need not exist. Empty on failure, which callers must
// not take for a match.
std::string RealPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    return error ? std::string() : real.string();
}

// A file name or file: address as a local path; empty for any other address.
std::string LocalPath(const char* address) {
    if (!address || !*address)
        return {};
    xmlURIPtr uri = xmlParseURI(address);
    if (!uri)
        return {};
    std::string path;
    if ((!uri->scheme || std::string(uri->scheme) == "file") && uri->path)
        path = uri->path;
    xmlFreeURI(uri);
    return path;
}

// Refuses when no transform is running on this thread. The allowed list already went through
// RealPath, so only the asked path is resolved here.
bool MayRead(const std::string& path) {
    if (!readable || path.empty())
        return false;
    const std::string real = RealPath(path);
    for (const std::string& allowed : *readable)
        if (!real.empty() && real == allowed)
            return true;
    return false;
}

// libxslt takes 1 as leave to read and 0 as refusal; a null value is refused as an empty path.
int CheckRead(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
    return MayRead(value ? value : "") ? 1 : 0;
}

// Every document libxslt loads (document(), xsl:import, xsl:include) comes through here: only
// the two files of the transform, parsed as safely as they were the first time.
xmlDocPtr LoadConfined(const xmlChar* address, xmlDictPtr dict, int, void*, xsltLoadType) {
    const std::string path = LocalPath(reinterpret_cast<const char*>(address));
    if (!MayRead(path))
        return nullptr;
    Result<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return nullptr;
    // Names share the stylesheet's dictionary, as libxslt's own loader makes them.
    if (dict) {
        if (context->dict)
            xmlDictFree(context->dict);
        // The added reference is the context's own, which xmlFreeParserCtxt gives back; without it
        // the caller's dictionary could be freed while still in use.
        context->dict = dict;
        xmlDictReference(dict);
    }
    // The address becomes the document's URL, so relative references inside it resolve against the
    // file it came from.
    xmlDocPtr doc =
        xmlCtxtReadMemory(context, bytes.value().data(), static_cast<int>(bytes.value().size()),
                          reinterpret_cast<const char*>(address), nullptr, SafeParseOptions());
    if (doc && !context->wellFormed) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(context);
    return doc;
}

// Everything global that a transform changes, set for its length and put back after.
class TransformScope {
  public:
    // Keeps the addresses of files and messages, so both must outlive the scope. Scopes on one
    // thread must not overlap, since the destructor sets the two pointers to null and not to
    // earlier values.
    TransformScope(const std::vector<std::string>& files, std::string& messages)
        : xmlHandler_(xmlGenericError), xmlContext_(xmlGenericErrorContext) {
        static std::once_flag registered;
        // The EXSLT functions go into libxslt's global tables, so one registration serves every
        // later transform.
        std::call_once(registered, [] { exsltRegisterAll(); });
        xmlSetStructuredErrorFunc(nullptr, Silent);
        readable = &files;
        reported = &messages;
        xsltSetGenericErrorFunc(nullptr, Collect);
        xmlSetGenericErrorFunc(nullptr, Collect);
        // libxml2 is set back exactly; libxslt's handler is ours alone, set back to its default.
        xsltSetLoaderFunc(LoadConfined);
    }
    // refused_ is destroyed after this body, so external loads stay refused while the handlers are
    // put back.
    ~TransformScope() {
        xsltSetLoaderFunc(nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(xmlContext_, xmlHandler_);
        readable = nullptr;
        reported = nullptr;
    }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

  private:
    xmlGenericErrorFunc xmlHandler_;
    void* xmlContext_;
    ExternalLoadsRefused refused_;
};

struct SecurityPrefsFree {
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// No writing, no folders, no network; reading only the transform's own two files.
std::unique_ptr<xsltSecurityPrefs, SecurityPrefsFree> ConfinedPrefs() {
    // Null when memory runs out, which the caller must check. libxslt allows an operation that has
    // no check set, so each of its five kinds needs its own entry below.
    std::unique_ptr<xsltSecurityPrefs, SecurityPrefsFree> prefs(xsltNewSecurityPrefs());
    if (!prefs)
        return prefs;
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_FILE, CheckRead);
    return prefs;
}

// A report made only of line ends and spaces becomes empty, which lets the callers choose their
// fallback reason.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The document to transform: the whole one, or a document of its own holding a copy of the
// first node the expression selects. nullopt when nothing is selected.
std::optional<XmlDocument> InputOf(UserInteraction& ui, XmlDocument document,
                                   const std::string& expression) {
    if (expression.empty())
        return document;
    xmlXPathContextPtr context = xmlXPathNewContext(document.get());
    if (!context)
        return std::nullopt;
    // Makes the root's prefixes usable in the expression. A default namespace has no prefix and is
    // skipped, so a plain name does not match elements in it.
    if (xmlNodePtr root = xmlDocGetRootElement(document.get()))
        for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next)
            if (ns->prefix)
                xmlXPathRegisterNs(context, ns->prefix, ns->href);
    xmlXPathObjectPtr found =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    xmlNodePtr node = nullptr;
    if (found && found->type == XPATH_NODESET && found->nodesetval && found->nodesetval->nodeNr > 0)
        node = found->nodesetval->nodeTab[0];
    std::optional<XmlDocument> input;
    // "count(//a)" gives a number and is an error; "//missing" gives an empty node set and is only
    // told as information.
    if (!found || found->type != XPATH_NODESET) {
        ShowError(ui, kMsgUnableToSelect);
    } else if (!node) {
        Inform(ui, kMsgNoNode);
    } else if (node->type == XML_DOCUMENT_NODE) {
        // "/" selects the document node itself, so the whole document is passed on without a copy.
        input = std::move(document);
    } else if (xmlDocPtr alone = xmlNewDoc(BAD_CAST "1.0")) {
        // The copy keeps the address, so relative references still resolve. It needs its own
        // string because xmlFreeDoc frees URL with each document.
        if (document->URL)
            alone->URL = xmlStrdup(document->URL);
        // The deep copy does not depend on the source document, which is freed after this call. An
        // element becomes the root; another kind, such as a comment, is attached to the document
        // node directly.
        if (xmlNodePtr copy = xmlDocCopyNode(node, alone, 1)) {
            if (copy->type == XML_ELEMENT_NODE)
                xmlDocSetRootElement(alone, copy);
            else
                xmlAddChild(reinterpret_cast<xmlNodePtr>(alone), copy);
        }
        input = XmlDocument(alone);
    }
    // Both point into the source document, which is still alive here, held by document or by
    // input.
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return input;
}

struct StylesheetFree {
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};

}  // namespace

std::string StylesheetNotLoadedText(const std::string& stylesheet, const std::string& reason) {
    return "Form \"" + stylesheet + "\" is could not be loaded: " + reason;
}

std::string XsltTransform(UserInteraction& ui, const XsltSource& document,
                          const XsltSource& stylesheet, const std::string& expression) {
    std::vector<std::string> files;
    // A source without a path adds nothing to the list, so bytes held only in memory open no file
    // to the stylesheet.
    for (const std::string* path : {&document.path, &stylesheet.path})
        if (!path->empty())
            if (std::string real = RealPath(*path); !real.empty())
                files.push_back(real);
    std::string messages;
    // Declared after files and messages and before the stylesheet and input, so it ends after
    // those are freed but before the data it points to.
    TransformScope scope(files, messages);

    Result<XmlDocument> parsed = ParseXmlSafely(document.bytes, document.path);
    if (!parsed) {
        ui.ShowMessage(kMsgCouldNotParse + parsed.error(), MessageType::Warning,
                       MessageButtons::Ok);
        return {};
    }
    Result<XmlDocument> styleDoc = ParseXmlSafely(stylesheet.bytes, stylesheet.path);
    if (!styleDoc) {
        ShowError(ui, StylesheetNotLoadedText(stylesheet.path, styleDoc.error()));
        return {};
    }
    // Drops what earlier steps reported, so the reason shown belongs to compiling the stylesheet.
    messages.clear();
    // On failure the document stays with styleDoc, which frees it; on success the stylesheet frees
    // it. The release below must therefore follow the null check, or the document would leak or be
    // freed twice.
    std::unique_ptr<xsltStylesheet, StylesheetFree> style(
        xsltParseStylesheetDoc(styleDoc.value().get()));
    if (!style) {
        const std::string reason = Trimmed(messages);
        ShowError(ui, StylesheetNotLoadedText(stylesheet.path,
                                              reason.empty() ? "not a stylesheet" : reason));
        return {};
    }
    styleDoc.value().release();  // the stylesheet owns its document now

    std::optional<XmlDocument> input = InputOf(ui, std::move(parsed.value()), expression);
    if (!input)
        return {};

    messages.clear();
    auto prefs = ConfinedPrefs();
    xsltTransformContextPtr context = xsltNewTransformContext(style.get(), input->get());
    // The transform must not start unless the limits are in place. The context only points to
    // prefs, so prefs has to live until the context is freed; freeing a null context does nothing.
    if (!prefs || !context || xsltSetCtxtSecurityPrefs(prefs.get(), context) != 0) {
        xsltFreeTransformContext(context);
        ShowError(ui, std::string(kMsgTransformFailed) + "out of memory");
        return {};
    }
    xmlDocPtr result =
        xsltApplyStylesheetUser(style.get(), input->get(), nullptr, nullptr, nullptr, context);
    // Read before the context is freed. A stopped transform, as after xsl:message with terminate,
    // can still return a partial tree, so a result alone does not mean success.
    const bool stopped = context->state != XSLT_STATE_OK;
    xsltFreeTransformContext(context);
    if (!result || stopped) {
        xmlFreeDoc(result);
        const std::string reason = Trimmed(messages);
        ShowError(ui, kMsgTransformFailed + (reason.empty() ? "no output" : reason));
        return {};
    }
    xmlChar* bytes = nullptr;
    int size = 0;
    // A result tree with no content succeeds with null bytes and gives an empty output without a
    // message. The size is used because an encoding such as UTF-16 puts zero bytes in the text.
    const int saved = xsltSaveResultToString(&bytes, &size, result, style.get());
    xmlFreeDoc(result);
    std::string output;
    if (saved == 0 && bytes)
        output.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    return output;
}

std::string XsltTransformFiles(UserInteraction& ui, const std::string& document,
                               const std::string& stylesheet, const std::string& expression) {
    Result<std::string> documentBytes = ReadWholeFile(document);
    if (!documentBytes) {
        ui.ShowMessage(kMsgCouldNotParse + documentBytes.error(), MessageType::Warning,
                       MessageButtons::Ok);
        return {};
    }
    Result<std::string> styleBytes = ReadWholeFile(stylesheet);
    if (!styleBytes) {
        ShowError(ui, StylesheetNotLoadedText(stylesheet, styleBytes.error()));
        return {};
    }
    // The sources are views into documentBytes and styleBytes, which stay alive until the call
    // returns.
    return XsltTransform(ui, {documentBytes.value(), document}, {styleBytes.value(), stylesheet},
                         expression);
}

}  // namespace quodex
