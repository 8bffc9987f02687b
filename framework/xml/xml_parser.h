#pragma once
// A small reader that turns a string of XML into a tree of elements and texts, character by
// character and without validation. It decodes the five predefined entities, skips
// declarations, comments and document-type sections, reads attributes in double quotes and
// self-closing tags, and merges adjacent text. Each finished token goes to a virtual handler, so
// a subclass can intercept declarations, sections, tags, attributes and texts.
//
// Where the input is not well formed it reads on: a "<" at the very end closes the text before
// it, a ">" inside text drops the text read before it, an entity it does not know becomes the
// character 0 and a lone "&" stays as written. Elements nested deeper than kMaxDepth levels are a
// parse error: the parse logs it and gives none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "framework/xml/xml_node.h"

namespace wx {

// Where the tokenizer is.
enum class XMLTokenType {
  None = 0,
  Declaration = 1,
  EntityElement = 2,
  StartElement = 3,
  EndElement = 4,
  Attribute = 5,
  Text = 6,
  Entity = 7,
};
ENGINE_NAMESPACE_ENUM_NAMES(XMLTokenType, "XMLTokenType", None, Declaration, EntityElement, StartElement, EndElement,
                            Attribute, Text, Entity)

// Where the tokenizer is inside an attribute.
enum class XMLParserAttrbuteMode { Name = 0, Assignment = 1, Value = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(XMLParserAttrbuteMode, "XMLParserAttrbuteMode", Name, Assignment, Value)

class XMLParser {
 public:
  XMLParser() = default;
  explicit XMLParser(std::string xmlString_) : xmlString(std::move(xmlString_)) {}
  virtual ~XMLParser() = default;

  const std::shared_ptr<XMLElement>& XMLRootElement() const { return rootElement; }
  const std::string& XMLString() const { return xmlString; }
  // Stores the string; the next parse makes a new root.
  void SetXMLString(std::string value) {
    xmlString = std::move(value);
    rootflag = false;
  }

  // Stores the string and parses it.
  virtual std::shared_ptr<XMLElement> Parse(std::string xmlString);
  // Parses the stored string: the root element, or the root of an earlier parse (none for a new
  // reader) when the string holds no start tag.
  std::shared_ptr<XMLElement> Parse();

  // "lt", "gt", "quot", "apos" and "amp" as their characters; any other name the character 0
  // (which the reader takes for an unknown entity).
  static char ParseEntityReference(std::string_view entity);
  // The entity that writes the character ("&quot;", "&amp;", "&apos;", "&gt;", "&lt;"); any other
  // character as itself.
  static std::string GetEntityReference(char c);

  // The deepest nesting of elements a parse accepts.
  static constexpr int kMaxDepth = 256;

 protected:
  // Nothing by default.
  virtual void DeclarationHandler(const std::string& content);
  // Nothing by default (comments and document-type sections).
  virtual void EntityHandler(const std::string& content);
  // A new element (the first one is the root) under the current one, taking the attributes read
  // since the last tag; it becomes the current element. One level beyond kMaxDepth fails the parse.
  virtual void StartElementHandler(const std::string& tagName);
  // The current element's parent becomes current (never beyond the root); the name is not
  // compared.
  virtual void EndElementHandler(const std::string& tagName);
  virtual void AttributeHandler(const std::string& name, const std::string& value);
  // Text of the current element, appended to a text node that ends it; nothing before the root
  // and nothing for blank text. Stored untrimmed.
  virtual void TextHandler(const std::string& text);

  std::shared_ptr<XMLElement> rootElement;
  std::shared_ptr<XMLElement> currentElement;
  // Whether this parse has made its root.
  bool rootflag = false;
  // The attributes read for the tag being read.
  std::vector<XMLAttribute> attributeList;
  std::string xmlString;

 private:
  // Levels of the current element (the root is 1), and whether a tag went deeper than allowed.
  int depth = 0;
  bool tooDeep = false;
  void Tokenize(std::string_view text);
};

}  // namespace wx
