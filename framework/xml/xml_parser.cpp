/*
 * Turns XML text into a tree of elements and text nodes in one pass over the characters. Tokenize
 * keeps a state and gathers characters in a token, which it hands to a handler when a delimiter
 * ends it. The handlers grow the tree at currentElement: a start tag descends, an end tag climbs
 * to the parent, and attributes wait in attributeList until their element is created. Nesting
 * beyond kMaxDepth stops the pass, logs an error and yields no tree.
 */
#include "framework/xml/xml_parser.h"

#include <cctype>
#include <cstddef>

#include "engine/log.h"

namespace wx {

namespace {

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char may hold for
// bytes above 127.
bool IsEntityNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '#'; }

// The text an "&" at text[at] stands for, and how many characters that takes: an entity its
// character (the character 0 for a name it does not know), a lone "&" itself (the rest is read as
// plain text after it).
std::pair<char, std::size_t> ReadEntity(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && IsEntityNameChar(text[end])) ++end;
  // For "&lt;" at position 0, end stops at 3, so the name is the 2 characters from 1 and the
  // length is 4.
  if (end < text.size() && text[end] == ';')
    return {XMLParser::ParseEntityReference(text.substr(at + 1, end - at - 1)), end - at + 1};
  return {'&', 1};
}

}  // namespace

std::shared_ptr<XMLElement> XMLParser::Parse(std::string xmlString_) {
  xmlString = std::move(xmlString_);
  return Parse();
}

std::shared_ptr<XMLElement> XMLParser::Parse() {
  rootflag = false;
  attributeList.clear();
  depth = 0;
  tooDeep = false;
  Tokenize(xmlString);
  // The part of the tree built before the limit was hit is dropped, so a caller gets null rather
  // than a truncated tree.
  if (tooDeep) {
    engine::Log::ErrorFormat("XML parse error: elements nested deeper than {0} levels", kMaxDepth);
    rootElement.reset();
    currentElement.reset();
  }
  return rootElement;
}

char XMLParser::ParseEntityReference(std::string_view entity) {
  if (entity == "lt") return '<';
  if (entity == "gt") return '>';
  if (entity == "quot") return '"';
  if (entity == "apos") return '\'';
  if (entity == "amp") return '&';
  return '\0';
}

// The reverse of ParseEntityReference for its five characters; any other character comes back
// unchanged.
std::string XMLParser::GetEntityReference(char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '\'':
      return "&apos;";
    case '>':
      return "&gt;";
    case '<':
      return "&lt;";
    default:
      return std::string(1, c);
  }
}

void XMLParser::DeclarationHandler(const std::string&) {}
void XMLParser::EntityHandler(const std::string&) {}

void XMLParser::StartElementHandler(const std::string& tagName) {
  // The root counts as depth 1, so an element at depth kMaxDepth is accepted and one below it is
  // refused. Setting tooDeep also ends Tokenize's loop.
  if (rootflag && depth >= kMaxDepth) {
    tooDeep = true;
    return;
  }
  std::string name = Trimmed(tagName);
  std::shared_ptr<XMLElement> element;
  if (!rootflag) {
    element = XMLElement::Create(std::move(name));
    rootElement = element;
    rootflag = true;
    depth = 1;
  } else {
    element = XMLElement::Create(std::move(name), currentElement);
    ++depth;
  }
  // The attributes were read before their element existed. Clearing the list afterwards keeps them
  // from being given to the next element as well.
  element->attributeList.insert(element->attributeList.end(), attributeList.begin(), attributeList.end());
  attributeList.clear();
  currentElement = element;
}

void XMLParser::EndElementHandler(const std::string&) {
  // The root stays current after its own end tag, so currentElement does not climb to a null
  // parent.
  if (!rootflag || currentElement == rootElement) return;
  // The cast holds because currentElement is only ever set to elements, and each non-root one was
  // created under the element current at the time.
  currentElement = std::static_pointer_cast<XMLElement>(currentElement->Parent());
  --depth;
}

void XMLParser::AttributeHandler(const std::string& name, const std::string& value) {
  attributeList.emplace_back(Trimmed(name), value);
}

void XMLParser::TextHandler(const std::string& text) {
  // Blank runs, such as indentation between tags, make no node; other text is stored with its
  // outer spaces intact.
  if (!rootflag || !currentElement || Trimmed(text).empty()) return;
  // Text can arrive in several runs: "a<!-- x -->b" calls this with "a" and then "b", which join
  // into one node "ab".
  if (!currentElement->childList.empty() && currentElement->childList.back()->type() == XMLNodeType::Text) {
    IXMLNode& last = *currentElement->childList.back();
    // Appended in place, so that many runs of text merge in linear time.
    if (auto* node = dynamic_cast<XMLText*>(&last))
      node->valueString += text;
    else
      last.SetValue(last.value() + text);
    return;
  }
  XMLText::Create(text, currentElement);
}

void XMLParser::Tokenize(std::string_view text) {
  using Token = XMLTokenType;
  using Mode = XMLParserAttrbuteMode;
  Token state = Token::None;
  Mode mode = Mode::Name;
  std::string token;
  std::string attributeName;
  std::string elementName;
  for (std::size_t i = 0; i < text.size() && !tooDeep; ++i) {
    const char c = text[i];
    const char previous = i > 0 ? text[i - 1] : '\0';
    switch (c) {
      case '&': {
        // The decoded character goes straight into the token, bypassing the switch, so "&lt;"
        // cannot open a tag.
        const auto [decoded, length] = ReadEntity(text, i);
        token += decoded;
        // One less than the length, since the loop's own increment takes the last character.
        i += length - 1;
        break;
      }
      case '<': {
        // Text is complete only when the next tag opens, so it is handed over here, before the
        // token is cleared.
        if (state == Token::Text) TextHandler(token);
        // The character after it, when there is one, says what opens here.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '!') {
          state = Token::EntityElement;
          ++i;
        } else if (next == '/') {
          state = Token::EndElement;
          ++i;
        } else if (next == '?') {
          state = Token::Declaration;
          ++i;
        } else if (state != Token::Declaration && state != Token::EntityElement) {
          state = Token::StartElement;
        }
        token.clear();
        break;
      }
      case '>': {
        // Inside text it drops the text read before it.
        if (state == Token::Declaration) {
          DeclarationHandler(token);
        } else if (state == Token::EntityElement) {
          EntityHandler(token);
        } else if (state == Token::StartElement) {
          // For "<a/>" the token is "a/": the slash is cut off, and the element is opened and
          // closed at once.
          if (previous == '/') {
            const std::string name = token.substr(0, token.empty() ? 0 : token.size() - 1);
            StartElementHandler(name);
            EndElementHandler(name);
          } else {
            StartElementHandler(token);
          }
        } else if (state == Token::EndElement) {
          EndElementHandler(token);
        } else if (state == Token::Attribute) {
          // With attributes, the name was put aside at the first space. The element is created
          // only now, when its attributes have all been collected.
          StartElementHandler(elementName);
          if (previous == '/') EndElementHandler(elementName);
        }
        token.clear();
        state = Token::Text;
        break;
      }
      case ' ':
        // Spaces count in text and in quoted values. The first one in a start tag ends the
        // element's name; others are dropped.
        if (state == Token::Text || (state == Token::Attribute && mode == Mode::Value)) {
          token += c;
        } else if (state == Token::StartElement) {
          elementName = token;
          token.clear();
          state = Token::Attribute;
          mode = Mode::Name;
        }
        break;
      // For x="a=b" the first "=" ends the name, and the second is part of the value.
      case '=':
        if (state != Token::Attribute) {
          token += c;
        } else if (mode == Mode::Name) {
          attributeName = Trimmed(token);
          token.clear();
          mode = Mode::Assignment;
        } else if (mode == Mode::Value) {
          token += c;
        }
        break;
      case '"':
        if (state != Token::Attribute) break;
        // The opening quote starts the value; the closing one delivers the pair and returns to
        // Name mode for the next attribute.
        if (mode == Mode::Assignment) {
          mode = Mode::Value;
        } else if (mode == Mode::Value) {
          AttributeHandler(attributeName, token);
          token.clear();
          mode = Mode::Name;
        }
        break;
      // Tabs and newlines inside tags also land here, which is why the handlers trim names.
      default:
        token += c;
        break;
    }
  }
}

}  // namespace wx
