/*
 * Feeds XML strings, well formed and broken, to the parser and compares the resulting trees. Most
 * checks turn the tree into one line of text with Dump, so that a whole structure fits in a table
 * row. Other tests look at nodes, entity conversion and log lines directly, and a recording
 * subclass shows the order in which tokens reach the handlers.
 */
#include "framework/xml/xml_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "framework/xml/xml_node.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tree as text: elements as name[attr=value,...](children), texts in quotes.
std::string Dump(const std::shared_ptr<IXMLNode>& node) {
  // A parse that yields no root is shown as "none", which lets the case tables expect it like any
  // other result.
  if (!node) return "none";
  if (node->type() == XMLNodeType::Text) return "'" + node->value() + "'";
  std::string out = node->value();
  const auto attributes = node->Attributes();
  if (!attributes.empty()) {
    out += "[";
    for (std::size_t i = 0; i < attributes.size(); ++i)
      out += (i ? "," : "") + attributes[i].name + "=" + attributes[i].value;
    out += "]";
  }
  const auto children = node->Children();
  if (!children.empty()) {
    out += "(";
    // Recurses once per level, so it suits the small trees here and not the deeply nested input of
    // the depth test.
    for (std::size_t i = 0; i < children.size(); ++i) out += (i ? " " : "") + Dump(children[i]);
    out += ")";
  }
  return out;
}

std::string Read(const std::string& xml) {
  // A new parser each time, because a parser keeps its root and would return it for a later string
  // without a start tag.
  XMLParser parser;
  return Dump(parser.Parse(xml));
}

class XmlParserTest : public engine::testing::EngineTest {};

TEST_F(XmlParserTest, ReadsAttributesAndDecodesTheFivePredefinedEntities) {
  XMLParser parser;
  const auto a = parser.Parse(R"(<a x="1" y="&lt;2&gt;">hi &amp; bye</a>)");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->value(), "a");
  EXPECT_EQ(a->type(), XMLNodeType::Element);
  EXPECT_THAT(a->Attributes(), ElementsAre(XMLAttribute("x", "1"), XMLAttribute("y", "<2>")));
  ASSERT_EQ(a->Children().size(), 1u);
  EXPECT_EQ(a->Children()[0]->type(), XMLNodeType::Text);
  EXPECT_EQ(a->Children()[0]->value(), "hi & bye");
  EXPECT_EQ(a->Children()[0]->Parent(), a);
  EXPECT_EQ(parser.XMLRootElement(), a);
  EXPECT_EQ(Read(R"(<q a="&quot;&apos;">&quot;said&quot; "plain"</q>)"), R"(q[a="']('"said" plain'))");
}

TEST_F(XmlParserTest, DeclarationsAndCommentsLeaveNoTrace) {
  // The line breaks and indentation between tags leave no text nodes behind, whereas " hi " in the
  // next test keeps its spaces.
  EXPECT_EQ(Read("<?xml version=\"1.0\"?>\n<!-- the note -->\n<r>\n  <b/>\n  <c>t</c>\n</r>"), "r(b c('t'))");
  EXPECT_EQ(Read("<!DOCTYPE r><r>x</r>"), "r('x')");
}

TEST_F(XmlParserTest, BuildsTheTreeFromTagsAsTheyCome) {
  struct Case {
    const char* xml;
    const char* tree;
  };
  const Case cases[] = {
      {"<a/>", "a"},
      {"<r><a x=\"1\"/><a /><b>z</b></r>", "r(a[x=1] a b('z'))"},
      {"<r> hi </r>", "r(' hi ')"},                          // untrimmed
      {"<r>one<!-- cut -->two</r>", "r('onetwo')"},           // adjacent text merges
      {"<r><a></b>x</r>", "r(a 'x')"},                        // any end tag closes the current element
      {"<r></r></r></r><s/>", "r(s)"},  // nothing closes the root; a second top level goes under it
      {"<r><a v=\"1>2\">x</a></r>", "r(a('x'))"},  // a > in a quoted value ends the tag; the tag's own > drops "2"
      {"<r x=\"a b = c\"/>", "r[x=a b = c]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.tree) << c.xml;
}

TEST_F(XmlParserTest, BadTextNeitherCrashesNorStopsTheReader) {
  struct Case {
    const char* xml;
    // A string and not a char pointer, since some expected trees contain the character 0. Those
    // rows give the length explicitly: a('x, the 0 and the remaining y &copy') make 14 characters,
    // and a shorter literal form would stop at the 0.
    std::string tree;
  };
  // In the third row each > discards the text gathered so far: first "1 ", then " 0 and 2 ", which
  // leaves "= 1". In the first row the input ends inside a tag, and both the open element and its
  // text survive.
  const Case cases[] = {
      {"<a>hi<", "a('hi')"},
      {"<", "none"},
      {"<a>1 > 0 and 2 >= 1</a>", "a('= 1')"},  // a > in text drops the text before it
      {"<a>x&nbsp;y &copy</a>", std::string("a('x\0y &copy')", 14)},  // an unknown entity is the character 0
      {"<a>fish & chips &</a>", "a('fish & chips &')"},  // a lone & stays
      {"<a t=\"&unknown;&amp;\"/>", std::string("a[t=\0&]", 7)},
      {"<a>&averyveryverylongname;</a>", std::string("a('\0')", 6)},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.tree) << c.xml;
}

TEST_F(XmlParserTest, NestingDeeperThanTheLimitIsAParseError) {
  // The elements are left open, so the number of levels is also the depth reached when the text
  // begins.
  const auto nested = [](int levels) {
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += "<e>";
    return xml + "t";
  };
  XMLParser parser;
  // Exactly at the limit. The end tag and the further <e/> show that closing an element gives its
  // level back; otherwise the sibling would count as level 257 and fail.
  const auto deepest = parser.Parse(nested(XMLParser::kMaxDepth) + "</e><e/>");
  ASSERT_NE(deepest, nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Error), IsEmpty());
  // One level too many, and far too many. The result is null even though this parser already holds
  // a good root, and each input logs a single error.
  for (const int levels : {XMLParser::kMaxDepth + 1, 200000})
    EXPECT_EQ(parser.Parse(nested(levels)), nullptr) << levels;
  EXPECT_THAT(logs().Texts(engine::LogType::Error),
              ElementsAre("XML parse error: elements nested deeper than 256 levels",
                          "XML parse error: elements nested deeper than 256 levels"));
}

TEST_F(XmlParserTest, ManyRunsOfTextMergeIntoOneNode) {
  std::string xml = "<r>";
  // Each empty comment splits the text, giving 20000 runs of two characters that must end up as
  // one node of 40000.
  for (int i = 0; i < 20000; ++i) xml += "ab<!---->";
  const auto root = XMLParser().Parse(xml + "</r>");
  ASSERT_EQ(root->Children().size(), 1u);
  EXPECT_EQ(root->Children()[0]->value().size(), 40000u);
}

TEST_F(XmlParserTest, AStringWithoutAStartTagKeepsTheEarlierRoot) {
  XMLParser parser("plain words");
  // No root exists yet, so there is nothing earlier to return.
  EXPECT_EQ(parser.Parse(), nullptr);
  const auto first = parser.Parse("<a/>");
  // Compares pointers: the very same tree comes back, not an equal copy.
  EXPECT_EQ(parser.Parse("just text"), first);
  parser.SetXMLString("<b>x</b>");
  EXPECT_EQ(parser.XMLString(), "<b>x</b>");
  EXPECT_EQ(Dump(parser.Parse()), "b('x')");
}

TEST_F(XmlParserTest, EntitiesConvertBothWays) {
  const std::pair<const char*, char> known[] = {{"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"amp", '&'}};
  for (const auto& [name, c] : known) {
    EXPECT_EQ(XMLParser::ParseEntityReference(name), c) << name;
    EXPECT_EQ(XMLParser::GetEntityReference(c), std::string("&") + name + ";");
  }
  // The character 0 stands for an unknown name, which is why it turns up in the parsed text of
  // such references above.
  EXPECT_EQ(XMLParser::ParseEntityReference("nbsp"), '\0');
  // A character that needs no escaping is returned as itself, without & and ;.
  EXPECT_EQ(XMLParser::GetEntityReference('x'), "x");
}

TEST_F(XmlParserTest, NodesJoinTheirParentWhenMade) {
  const auto root = XMLElement::Create("root");
  // The attribute is given a name only; its value is empty, so Dump prints "id=".
  const auto child = XMLElement::Create("child", root, {}, {XMLAttribute("id")});
  const auto text = XMLText::Create("words", child);
  EXPECT_EQ(Dump(root), "root(child[id=](\'words\'))");
  EXPECT_EQ(child->Parent(), root);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(text->ToString(), "words");
  EXPECT_EQ(XMLAttribute("k", "v").ToString(), "v");
  // A text node takes no children or attributes.
  XMLElement::Create("lost", text);
  // Ignored without an error, as is the attempt to attach an element just above.
  text->SetAttributes({XMLAttribute("a", "b")});
  EXPECT_THAT(text->Children(), IsEmpty());
  EXPECT_THAT(text->Attributes(), IsEmpty());
}

// A reader that records what reaches its handlers, as a subclass that intercepts them would.
class RecordingParser : public XMLParser {
 public:
  std::vector<std::string> calls;

 protected:
  // This handler and the next only record. The others also call the base handler, without which no
  // tree would be built.
  void DeclarationHandler(const std::string& content) override { calls.push_back("declaration " + content); }
  void EntityHandler(const std::string& content) override { calls.push_back("section " + content); }
  void StartElementHandler(const std::string& tagName) override {
    calls.push_back("start " + tagName);
    XMLParser::StartElementHandler(tagName);
  }
  void EndElementHandler(const std::string& tagName) override {
    calls.push_back("end " + tagName);
    XMLParser::EndElementHandler(tagName);
  }
  void AttributeHandler(const std::string& name, const std::string& value) override {
    calls.push_back("attribute " + name + "=" + value);
    XMLParser::AttributeHandler(name, value);
  }
  void TextHandler(const std::string& text) override {
    calls.push_back("text " + text);
    XMLParser::TextHandler(text);
  }
};

TEST_F(XmlParserTest, EachFinishedTokenReachesItsHandler) {
  RecordingParser parser;
  const auto root = parser.Parse("<?xml v?><!--c--><r k=\"v\"><e/>t</r>");
  // Text is handed over before the next tag even when it is empty, yet the tree below has no empty
  // text nodes, so the base handler drops them. The attribute arrives before the start of its
  // element and must be held until then. The self-closing e gives both a start and an end.
  EXPECT_THAT(parser.calls, ElementsAre("declaration xmlv?", "text ", "section --c--", "text ", "attribute k=v",
                                        "start r", "text ", "start e", "end e", "text t", "end r"));
  EXPECT_EQ(Dump(root), "r[k=v](e 't')");
}

}  // namespace
}  // namespace wx
