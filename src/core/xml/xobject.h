#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/result.h"

struct _xmlNode;

namespace quodex {

// One node of an XML document the program keeps for itself (toolbars, project groups), with
// the element-level operations those files need. Every wrapper of a node of one document shares
// the document; dropping a wrapper never changes it. A name given to a look-up (HasChild,
// FindChild, ChildValue, SetChildValue) is an XPath expression relative to the node, so a plain
// name selects the first child element of that name. Text is UTF-8.
class TXObject {
  public:
    // A new document whose whole content is "<xobject/>", or "<name/>".
    static TXObject Create();
    static TXObject CreateNamed(const std::string& name);

    // Parses the file into a new document held by this wrapper; false (and the wrapper as it
    // was) when it cannot be read or parsed. External entities and the network are never used.
    bool LoadFromFile(const std::string& path);
    // Parses text into a new document; a failure carries the parser's reason for it, as
    // "Start tag expected, '<' not found".
    static Result<TXObject> Parse(const std::string& text);
    // Writes the whole document to path, never half-written.
    Status SaveToFile(const std::string& path) const;
    // The whole document as the file would hold it.
    std::string Serialized() const;

    bool IsElement() const;
    std::string NodeName() const;

    // All child nodes, not only elements.
    int ChildCount() const;
    std::optional<TXObject> ChildAt(int index) const;
    TXObject AddChild(const std::string& name);
    void AddChildValue(const std::string& name, const std::string& text);
    bool HasChild(const std::string& path) const;
    std::optional<TXObject> FindChild(const std::string& path) const;
    // The text of the first node selected; empty when none is.
    std::string ChildValue(const std::string& path) const;
    // Sets the text of the first node selected, or adds a child of that name with the text.
    void SetChildValue(const std::string& path, const std::string& text);

    // The node itself as XML text, its children included.
    std::string OuterXml() const;

    // All text inside the node, CDATA and the children's text included.
    std::string InnerText() const;
    // Empty when the attribute is missing.
    std::string GetAttribute(const std::string& name) const;
    void SetAttribute(const std::string& name, const std::string& value);
    void AddAttribute(const std::string& name, const std::string& value);
    // Replaces the content of the node's first child when that is a CDATA section, else appends
    // a CDATA section holding text.
    void SetCData(const std::string& text);

    // The parent node; nullopt for the document's root.
    std::optional<TXObject> ParentElement() const;
    // Detaches the node from its parent; the wrapper keeps the detached node.
    void RemoveFromParent();
    // Moves child's node to just before reference's, or just after it when after is true.
    void MoveChild(const TXObject& child, const TXObject& reference, bool after);

    bool SameNode(const TXObject& other) const { return node_ == other.node_; }

  private:
    struct Document;
    TXObject(std::shared_ptr<Document> document, _xmlNode* node);

    std::shared_ptr<Document> document_;
    _xmlNode* node_;
};

}  // namespace quodex
