/*
 * Creates nodes and links them both ways: the node refers weakly to its parent, and the parent's
 * list shares ownership of the node.
 */
#include "framework/xml/xml_node.h"

namespace wx {

void IXMLNode::AppendTo(const std::shared_ptr<IXMLNode>& parent, const std::shared_ptr<IXMLNode>& node) {
  if (!parent) return;
  // An element's list grows in place; going through Children() would copy the whole list on each
  // append.
  if (auto* element = dynamic_cast<XMLElement*>(parent.get())) {
    element->childList.push_back(node);
    return;
  }
  NodeList children = parent->Children();
  children.push_back(node);
  parent->SetChildren(std::move(children));
}

std::shared_ptr<XMLElement> XMLElement::Create(std::string name, const std::shared_ptr<IXMLNode>& parent,
                                               NodeList children, std::vector<XMLAttribute> attributes) {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<XMLElement> element(new XMLElement());
  element->valueString = std::move(name);
  // Weak, because a shared reference would form a cycle with the parent's list.
  element->parentNode = parent;
  element->childList = std::move(children);
  element->attributeList = std::move(attributes);
  AppendTo(parent, element);
  return element;
}

std::shared_ptr<XMLText> XMLText::Create(std::string text, const std::shared_ptr<IXMLNode>& parent) {
  std::shared_ptr<XMLText> node(new XMLText());
  node->valueString = std::move(text);
  node->parentNode = parent;
  AppendTo(parent, node);
  return node;
}

}  // namespace wx
