#pragma once
// The tree the minimal XML reader builds: elements with attributes and children, and text nodes.
// A parent owns its children through its list; a node refers back to its parent weakly.
#include <memory>
#include <string>
#include <vector>

#include "engine/enum_names.h"

namespace wx {

enum class XMLNodeType { Text = 0, Element = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(XMLNodeType, "XMLNodeType", Text, Element)

struct XMLAttribute {
  std::string name;
  std::string value;

  explicit XMLAttribute(std::string name_, std::string value_ = "")
      : name(std::move(name_)), value(std::move(value_)) {}
  // The value alone.
  const std::string& ToString() const { return value; }
  bool operator==(const XMLAttribute&) const = default;
};

class IXMLNode : public std::enable_shared_from_this<IXMLNode> {
 public:
  using NodeList = std::vector<std::shared_ptr<IXMLNode>>;

  virtual ~IXMLNode() = default;
  // An element's tag name, a text node's text.
  virtual const std::string& value() const = 0;
  virtual void SetValue(std::string value) = 0;
  virtual XMLNodeType type() const = 0;
  // None for a root (or once the parent is gone).
  virtual std::shared_ptr<IXMLNode> Parent() const = 0;
  virtual NodeList Children() const = 0;
  virtual void SetChildren(NodeList children) = 0;
  virtual std::vector<XMLAttribute> Attributes() const = 0;
  virtual void SetAttributes(std::vector<XMLAttribute> attributes) = 0;

 protected:
  IXMLNode() = default;
  // Appends the node to the parent's children (a parent that takes no children keeps none).
  static void AppendTo(const std::shared_ptr<IXMLNode>& parent, const std::shared_ptr<IXMLNode>& node);
};

class XMLElement : public IXMLNode {
 public:
  // Each form appends the new element to the parent's children when a parent is given.
  static std::shared_ptr<XMLElement> Create(std::string name, const std::shared_ptr<IXMLNode>& parent,
                                            NodeList children, std::vector<XMLAttribute> attributes);
  static std::shared_ptr<XMLElement> Create(std::string name, const std::shared_ptr<IXMLNode>& parent,
                                            NodeList children) {
    return Create(std::move(name), parent, std::move(children), {});
  }
  static std::shared_ptr<XMLElement> Create(std::string name, const std::shared_ptr<IXMLNode>& parent = nullptr) {
    return Create(std::move(name), parent, {}, {});
  }

  // The tag name.
  std::string valueString;
  std::weak_ptr<IXMLNode> parentNode;
  NodeList childList;
  std::vector<XMLAttribute> attributeList;

  const std::string& value() const override { return valueString; }
  void SetValue(std::string value) override { valueString = std::move(value); }
  XMLNodeType type() const override { return XMLNodeType::Element; }
  std::shared_ptr<IXMLNode> Parent() const override { return parentNode.lock(); }
  NodeList Children() const override { return childList; }
  void SetChildren(NodeList children) override { childList = std::move(children); }
  std::vector<XMLAttribute> Attributes() const override { return attributeList; }
  void SetAttributes(std::vector<XMLAttribute> attributes) override { attributeList = std::move(attributes); }

 private:
  XMLElement() = default;
};

class XMLText : public IXMLNode {
 public:
  // Appends the new node to the parent's children when a parent is given.
  static std::shared_ptr<XMLText> Create(std::string text, const std::shared_ptr<IXMLNode>& parent);

  std::string valueString;
  std::weak_ptr<IXMLNode> parentNode;

  const std::string& value() const override { return valueString; }
  void SetValue(std::string value) override { valueString = std::move(value); }
  XMLNodeType type() const override { return XMLNodeType::Text; }
  std::shared_ptr<IXMLNode> Parent() const override { return parentNode.lock(); }
  // A text has no children or attributes: reading gives a new empty list, writing does nothing.
  NodeList Children() const override { return {}; }
  void SetChildren(NodeList) override {}
  std::vector<XMLAttribute> Attributes() const override { return {}; }
  void SetAttributes(std::vector<XMLAttribute>) override {}
  // The text.
  const std::string& ToString() const { return valueString; }

 private:
  XMLText() = default;
};

}  // namespace wx
