/*
 * Wraps a libxml2 tree in light handles, each a node pointer with a shared Document that owns the
 * tree. Handles got from another handle share its Document, so the tree lives as long as one of
 * them does. Loading a file gives the handle a new Document, and handles to the former tree keep
 * that one. On a handle without a node the reading members answer empty values, while those that
 * add children or attributes need a node.
 */
#include "xml/xobject.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <vector>

#include "app/text_file.h"

namespace quodex {

namespace {

// The pointer is the string's own buffer, good as long as the string lives and stays unchanged;
// nothing here frees it.
const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Takes a string libxml2 allocated.
std::string Taken(xmlChar* text) {
    if (!text)
        return {};
    std::string result(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

void Silent(void*, const xmlError*) {}

// The parser reports errors through the answers here, never on the terminal.
void QuietParser() {
    // libxml2 keeps this handler as state of the thread, so it is set again before each parse and
    // XPath search. The cast fits Silent to the library whether it declares the error parameter
    // const or not.
    xmlSetStructuredErrorFunc(nullptr, reinterpret_cast<xmlStructuredErrorFunc>(Silent));
}

// No network, no external entities, no DTD: a file of ours names nothing outside itself.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The caller owns the answer, which is nullptr for malformed text.
xmlDocPtr DocumentOf(const std::string& text) {
    QuietParser();
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                         kParseOptions);
}

}  // namespace

// The document and the nodes detached from it, which it frees with itself unless they were
// put back.
struct TXObject::Document {
    explicit Document(xmlDocPtr d) : doc(d) {}
    // xmlFreeDoc reaches just the nodes still in the tree, so unlinked ones are freed here; one
    // put back has a parent and would otherwise be freed twice. They go before the document
    // because xmlFreeNode consults its document's string dictionary.
    ~Document() {
        for (xmlNodePtr node : detached)
            if (!node->parent)
                xmlFreeNode(node);
        xmlFreeDoc(doc);
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    xmlDocPtr doc;
    std::vector<xmlNodePtr> detached;
};

TXObject::TXObject(std::shared_ptr<Document> document, xmlNodePtr node)
    : document_(std::move(document)), node_(node) {}

TXObject TXObject::Create() {
    return CreateNamed("xobject");
}

TXObject TXObject::CreateNamed(const std::string& name) {
    // The name is parsed as part of a tag. One that does not parse leaves a document without a
    // root, and the handle's node is then null.
    xmlDocPtr doc = DocumentOf("<" + name + "/>");
    if (!doc)
        doc = xmlNewDoc(BAD_CAST "1.0");
    auto document = std::make_shared<Document>(doc);
    return TXObject(document, xmlDocGetRootElement(doc));
}

bool TXObject::LoadFromFile(const std::string& path) {
    Result<std::string> text = ReadWholeFile(path);
    if (!text.ok())
        return false;
    xmlDocPtr doc = DocumentOf(text.value());
    if (!doc)
        return false;
    // Replaced after the parse has succeeded, so a file that cannot be read or parsed leaves the
    // handle on its former tree.
    document_ = std::make_shared<Document>(doc);
    node_ = xmlDocGetRootElement(doc);
    return node_ != nullptr;
}

Result<TXObject> TXObject::Parse(const std::string& text) {
    QuietParser();
    // A context of its own lets the parser's last error be read after the parse, to explain a
    // refusal.
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return Failure{"out of memory"};
    xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), nullptr,
                                      "UTF-8", kParseOptions);
    // The message belongs to the context and must be copied before the context is freed.
    std::string reason = context->lastError.message ? context->lastError.message : "";
    xmlFreeParserCtxt(context);
    if (doc && xmlDocGetRootElement(doc)) {
        auto document = std::make_shared<Document>(doc);
        return TXObject(document, xmlDocGetRootElement(doc));
    }
    // No Document has taken this tree over, so it is freed by hand.
    if (doc)
        xmlFreeDoc(doc);
    // libxml2 ends its messages with a newline, which does not belong in the Failure's text.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return Failure{reason.empty() ? "Document is empty" : reason};
}

std::string TXObject::OuterXml() const {
    if (!node_)
        return {};
    xmlBufferPtr buffer = xmlBufferCreate();
    // Writes this node and what is below it, without XML declaration or indentation, unlike
    // Serialized.
    xmlNodeDump(buffer, document_->doc, node_, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

std::string TXObject::Serialized() const {
    xmlChar* memory = nullptr;
    int size = 0;
    // Writes the whole document whichever node the handle names, so saving through a child's
    // handle saves everything. Indentation works because XML_PARSE_NOBLANKS dropped the old white
    // space between elements.
    xmlDocDumpFormatMemoryEnc(document_->doc, &memory, &size, "UTF-8", 1);
    std::string text(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
    xmlFree(memory);
    return text;
}

Status TXObject::SaveToFile(const std::string& path) const {
    return ReplaceFileContents(path, Serialized());
}

bool TXObject::IsElement() const {
    return node_ && node_->type == XML_ELEMENT_NODE;
}

std::string TXObject::NodeName() const {
    return node_ && node_->name ? reinterpret_cast<const char*>(node_->name) : std::string();
}

// Counts nodes of every kind, comments and text included, in the numbering ChildAt uses.
int TXObject::ChildCount() const {
    int count = 0;
    for (xmlNodePtr child = node_ ? node_->children : nullptr; child; child = child->next)
        ++count;
    return count;
}

std::optional<TXObject> TXObject::ChildAt(int index) const {
    if (index < 0)
        return std::nullopt;
    xmlNodePtr child = node_ ? node_->children : nullptr;
    // Siblings form a linked list: index 2 takes two steps from the first child, and running off
    // the end gives nullopt.
    for (; child && index > 0; child = child->next)
        --index;
    if (!child)
        return std::nullopt;
    return TXObject(document_, child);
}

TXObject TXObject::AddChild(const std::string& name) {
    xmlNodePtr child = xmlNewDocNode(document_->doc, nullptr, X(name), nullptr);
    xmlAddChild(node_, child);
    return TXObject(document_, child);
}

void TXObject::AddChildValue(const std::string& name, const std::string& text) {
    // The content argument stays null because xmlNewDocNode would read entity references in it;
    // the text node below takes the text literally.
    xmlNodePtr child = xmlNewDocNode(document_->doc, nullptr, X(name), nullptr);
    // No empty text node: it would be written "<name></name>" and read back without it.
    if (!text.empty())
        xmlAddChild(child,
                    xmlNewDocTextLen(document_->doc, X(text), static_cast<int>(text.size())));
    xmlAddChild(node_, child);
}

namespace {

// The first node path selects from node; nullptr when none does or the path is no XPath.
xmlNodePtr Select(xmlDocPtr doc, xmlNodePtr node, const std::string& path) {
    if (!node)
        return nullptr;
    QuietParser();
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context)
        return nullptr;
    // Relative paths start at node. A valid expression such as "count(a)" yields a number instead
    // of a node set and counts as nothing found.
    xmlXPathObjectPtr found = xmlXPathNodeEval(node, X(path), context);
    xmlNodePtr first = nullptr;
    if (found && found->type == XPATH_NODESET && found->nodesetval && found->nodesetval->nodeNr > 0)
        first = found->nodesetval->nodeTab[0];
    // Frees the result set but not the tree's nodes listed in it, so first stays valid.
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    return first;
}

}  // namespace

bool TXObject::HasChild(const std::string& path) const {
    return Select(document_->doc, node_, path) != nullptr;
}

std::optional<TXObject> TXObject::FindChild(const std::string& path) const {
    xmlNodePtr found = Select(document_->doc, node_, path);
    if (!found)
        return std::nullopt;
    return TXObject(document_, found);
}

std::string TXObject::ChildValue(const std::string& path) const {
    xmlNodePtr found = Select(document_->doc, node_, path);
    return found ? Taken(xmlNodeGetContent(found)) : std::string();
}

void TXObject::SetChildValue(const std::string& path, const std::string& text) {
    xmlNodePtr found = Select(document_->doc, node_, path);
    if (!found) {
        // The path itself becomes the new child's name, so a path that may match nothing has to be
        // a plain element name.
        AddChildValue(path, text);
        return;
    }
    // A path such as "@name" selects the attribute's node, and its value is set through the
    // element that holds it.
    if (found->type == XML_ATTRIBUTE_NODE) {
        xmlSetProp(found->parent, found->name, X(text));
        return;
    }
    // Taken as text, never parsed: "&" in a path stays "&".
    xmlNodeSetContent(found, nullptr);
    // An element holds its text in a child node, and gets none for empty text; text, comment and
    // CDATA nodes carry their content themselves.
    if (found->type == XML_ELEMENT_NODE && !text.empty())
        xmlAddChild(found,
                    xmlNewDocTextLen(document_->doc, X(text), static_cast<int>(text.size())));
    else if (found->type != XML_ELEMENT_NODE)
        xmlNodeSetContentLen(found, X(text), static_cast<int>(text.size()));
}

std::string TXObject::InnerText() const {
    // Joins the text of all descendants, CDATA sections included.
    return node_ ? Taken(xmlNodeGetContent(node_)) : std::string();
}

std::string TXObject::GetAttribute(const std::string& name) const {
    // A missing attribute and an empty one both read as an empty string.
    return node_ ? Taken(xmlGetProp(node_, X(name))) : std::string();
}

void TXObject::SetAttribute(const std::string& name, const std::string& value) {
    xmlSetProp(node_, X(name), X(value));
}

void TXObject::AddAttribute(const std::string& name, const std::string& value) {
    // Removing the attribute first puts it last in the element: adding "a" to one with a, b gives
    // b, a. SetAttribute keeps an existing attribute's place.
    xmlUnsetProp(node_, X(name));
    xmlNewProp(node_, X(name), X(value));
}

void TXObject::SetCData(const std::string& text) {
    // A section that is already the first child is rewritten in place, so repeated calls do not
    // pile up sections. The handle must have a node.
    if (node_->children && node_->children->type == XML_CDATA_SECTION_NODE) {
        xmlNodeSetContentLen(node_->children, X(text), static_cast<int>(text.size()));
        return;
    }
    xmlAddChild(node_, xmlNewCDataBlock(document_->doc, X(text), static_cast<int>(text.size())));
}

std::optional<TXObject> TXObject::ParentElement() const {
    // The root's parent is the document node, which is no element, so the root answers nullopt.
    if (!node_ || !node_->parent || node_->parent->type == XML_DOCUMENT_NODE)
        return std::nullopt;
    return TXObject(document_, node_->parent);
}

void TXObject::RemoveFromParent() {
    if (!node_ || !node_->parent)
        return;
    xmlUnlinkNode(node_);
    // Unlinking does not free the node: handles to it still work, and the Document frees it at the
    // end.
    document_->detached.push_back(node_);
}

void TXObject::MoveChild(const TXObject& child, const TXObject& reference, bool after) {
    if (!child.node_ || !reference.node_ || child.node_ == reference.node_ ||
        reference.node_->parent != node_)
        return;
    // Unlinked before reference's next is read: with A, B, C and B moving after A, that next would
    // otherwise be B itself, and B would be placed before itself.
    xmlUnlinkNode(child.node_);
    if (!after)
        xmlAddPrevSibling(reference.node_, child.node_);
    else if (reference.node_->next)
        xmlAddPrevSibling(reference.node_->next, child.node_);
    else
        xmlAddChild(node_, child.node_);
}

}  // namespace quodex
