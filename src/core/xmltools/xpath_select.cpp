#include "xmltools/xpath_select.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "app/text_file.h"
#include "xmltools/safe_xml.h"

namespace quodex {

namespace {

void Silent(void*, xmlErrorPtr) {}

// What an expression selects first, in a document that parsed.
std::string SelectIn(UserInteraction& ui, xmlDocPtr doc, const std::string& expression) {
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context) {
        ShowError(ui, kMsgUnableToSelect);
        return {};
    }
    if (xmlNodePtr root = xmlDocGetRootElement(doc))
        for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next)
            if (ns->prefix)
                xmlXPathRegisterNs(context, ns->prefix, ns->href);
    xmlXPathObjectPtr found =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context);
    std::string text;
    // A number, a string or a truth value is no node: asked for one, it is an error.
    if (!found || found->type != XPATH_NODESET) {
        ShowError(ui, kMsgUnableToSelect);
    } else if (!found->nodesetval || found->nodesetval->nodeNr == 0) {
        Inform(ui, kMsgNoNode);
    } else {
        text = NodeXml(found->nodesetval->nodeTab[0]);
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return text;
}

}  // namespace

std::string XPathSelect(UserInteraction& ui, std::string_view document,
                        const std::string& expression) {
    xmlSetStructuredErrorFunc(nullptr, Silent);
    ExternalLoadsRefused refused;
    Result<XmlDocument> parsed = ParseXmlSafely(document, {});
    if (parsed.ok())
        return SelectIn(ui, parsed.value().get(), expression);
    ui.ShowMessage(kMsgCouldNotParse + parsed.error(), MessageType::Warning, MessageButtons::Ok);
    // An empty document holds no node, but a faulty expression is still told as such.
    xmlXPathCompExprPtr compiled =
        xmlXPathCompile(reinterpret_cast<const xmlChar*>(expression.c_str()));
    if (compiled)
        Inform(ui, kMsgNoNode);
    else
        ShowError(ui, kMsgUnableToSelect);
    xmlXPathFreeCompExpr(compiled);
    return {};
}

std::string XPathSelectFile(UserInteraction& ui, const std::string& path,
                            const std::string& expression) {
    Result<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        ShowError(ui, kMsgUnableToLoad);
        return {};
    }
    return XPathSelect(ui, bytes.value(), expression);
}

}  // namespace quodex
