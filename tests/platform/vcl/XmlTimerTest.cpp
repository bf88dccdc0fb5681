// The XML document and timers on a fake clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/XMLDoc.h"

using namespace vcl;

// Checks the XML document's writer, parser and node handles, then the timer on an event loop whose
// time moves when the test calls Advance. The XML tests build a tree with AddChild from the
// document down and compare the exact text that GetXML returns. The timer tests give a timer its
// loop in three ways: directly, through its owner, and through the process-wide default. Firings
// are counted after each Advance, so the expected count follows from the interval and the time
// passed.
TEST(XMLDoc, WritesWithoutDeclarationOrIndentation) {
  TXMLDocument doc;
  EXPECT_EQ(doc.GetVersion(), "1.0");
  TXMLNode rows = doc.AddChild("rows");
  rows.AddChild("page").SetText("1");
  TXMLNode row = rows.AddChild("row");
  row.SetAttribute("id", "r<1>");
  row.AddChild("cell").SetText("a<&\"b");
  row.AddChild("cell").SetNodeValue(rtl::Variant(true));
  row.AddChild("cell").SetNodeValue(rtl::Variant(42));
  // Only "<" and "&" are escaped in text. The attribute keeps its ">" bare too, and the Boolean is
  // written as a word.
  EXPECT_EQ(doc.GetXML(),
            R"(<rows><page>1</page><row id="r&lt;1>"><cell>a&lt;&amp;"b</cell><cell>true</cell><cell>42</cell></row></rows>)");
}

TEST(XMLDoc, AttributesEscapeQuotes) {
  TXMLDocument doc;
  TXMLNode n = doc.AddChild("x");
  n.SetAttribute("v", "<&\"");
  // Here the quote has to be escaped, because the value itself stands between double quotes.
  EXPECT_EQ(doc.GetXML(), R"(<x v="&lt;&amp;&quot;"/>)");
  EXPECT_EQ(n.GetAttribute("v"), "<&\"");
  // A missing attribute reads as an empty string, so only HasAttribute tells absent from empty.
  EXPECT_EQ(n.GetAttribute("missing"), "");
  EXPECT_FALSE(n.HasAttribute("missing"));
}

TEST(XMLDoc, ChildListFindAndClear) {
  TXMLDocument doc;
  TXMLNode root = doc.AddChild("root");
  root.AddChild("a");
  TXMLNode b = root.AddChild("b");
  root.AddChild("a");
  EXPECT_EQ(root.ChildNodes().GetCount(), 3);
  // Two handles are equal when they refer to the same node, however each was obtained.
  EXPECT_EQ(root.ChildNodes().FindNode("b"), b);
  EXPECT_TRUE(root.ChildNodes().FindNode("zz").IsNull());
  EXPECT_EQ(root.ChildNodes()[1].GetNodeName(), "b");
  EXPECT_EQ(root.ChildNodes().IndexOf(b), 1);
  EXPECT_EQ(b.ParentNode(), root);
  // Three children have the indexes 0 to 2. An index past the end throws, while an unknown name
  // gives a null node.
  EXPECT_THROW(root.ChildNodes().Get(3), EXMLDocError);
  root.ChildNodes().Delete(0);
  EXPECT_EQ(root.GetXML(), "<root><b/><a/></root>");
  root.ChildNodes().Clear();
  EXPECT_FALSE(root.HasChildNodes());
  EXPECT_EQ(doc.ChildNodes().FindNode("root"), root);
}

TEST(XMLDoc, NodeValueAndErrors) {
  TXMLDocument doc;
  TXMLNode r = doc.AddChild("r");
  EXPECT_THROW(doc.AddChild("second"), EXMLDocError);
  EXPECT_THROW(r.AddChild("bad name"), EXMLDocError);
  EXPECT_THROW(r.AddChild("1x"), EXMLDocError);
  r.SetNodeValue(rtl::Variant("text"));
  EXPECT_EQ(r.GetNodeValue().RawStr(), "text");
  r.AddChild("c");
  // With an element as a child the value is no longer plain text, so it reads as null although
  // "text" was set before.
  EXPECT_TRUE(r.GetNodeValue().IsNull());
  EXPECT_THROW(TXMLNode().GetNodeName(), EXMLDocError);
  EXPECT_THROW(doc.LoadFromXML("<a><b></a>"), EXMLDocError);
  // The failed load leaves no root, not even the earlier "r".
  EXPECT_TRUE(doc.GetDocumentElement().IsNull());
  doc.LoadFromXML("<?xml version=\"1.0\"?><a x=\"1\"><b>t</b></a>");
  // The declaration is accepted on reading but not written back.
  EXPECT_EQ(doc.GetXML(), R"(<a x="1"><b>t</b></a>)");
}

// A document of some MB (more than a writer's piece, more than one page of
// nodes, a text longer than a page) is written whole, and written the same
// when it is cleared and built again from the memory the first one left.
TEST(XMLDoc, LargeDocumentWrittenWholeAndAgainAfterClear) {
  const std::string longText(100000, 'x');
  auto build = [&](TXMLDocument& doc) {
    TXMLNode rows = doc.AddChild("rows");
    for (int i = 0; i < 20000; ++i) {
      TXMLNode row = rows.AddChild("row");
      row.SetAttribute("id", std::to_string(i));
      row.AddChild("cell").SetText("Company " + std::to_string(i) + " & Sons");
    }
    rows.AddChild("long").SetText(longText);
  };
  std::string expected = "<rows>";
  for (int i = 0; i < 20000; ++i)
    expected += "<row id=\"" + std::to_string(i) + "\"><cell>Company " + std::to_string(i) + " &amp; Sons</cell></row>";
  expected += "<long>" + longText + "</long></rows>";
  TXMLDocument doc;
  build(doc);
  EXPECT_EQ(doc.GetXML(), expected);
  for (int round = 0; round < 2; ++round) {
    // Clear must remove the root as well, or AddChild in build would throw on a second one.
    doc.Clear();
    EXPECT_EQ(doc.GetXML(), "");
    build(doc);
    EXPECT_EQ(doc.GetXML(), expected);
  }
  TXMLDocument parsed;
  parsed.LoadFromXML(expected);
  EXPECT_EQ(parsed.GetXML(), expected);
  EXPECT_EQ(parsed.GetDocumentElement().ChildNodes().FindNode("long").GetText(), longText);
}

namespace {

struct Counter {
  int Fired = 0;
  void OnTimer(rtl::TObject*) { ++Fired; }
};

// Lends its loop to timers it owns. The loop is not owned here and must outlive this object.
struct LoopOwner : rtl::TComponent, IEventLoopProvider {
  explicit LoopOwner(IEventLoop* l) : rtl::TComponent(nullptr), Loop(l) {}
  IEventLoop* GetEventLoop() override { return Loop; }
  IEventLoop* Loop;
};

}  // namespace

TEST(Timer, OneShotTimerFiresOnceOnFakeClock) {
  TFakeEventLoop loop;
  TTimer* t = rtl::Create<TTimer>(nullptr);
  t->SetEventLoop(&loop);
  t->SetInterval(500);
  int fired = 0;
  t->SetOnTimer(rtl::TNotifyEvent([&](rtl::TObject* sender) {
    EXPECT_EQ(sender, t);
    ++fired;
    // The timer leaves the loop from inside its own handler, while the loop is still advancing.
    t->SetEnabled(false);  // one-shot
  }));
  loop.Advance(499);
  EXPECT_EQ(fired, 0);
  loop.Advance(1);
  EXPECT_EQ(fired, 1);
  loop.Advance(5000);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(loop.ActiveTimers(), 0);
  t->Free();
}

TEST(Timer, RepeatsAndStopsAndFindsOwnersLoop) {
  TFakeEventLoop loop;
  LoopOwner* owner = rtl::Create<LoopOwner>(&loop);
  Counter c;
  TTimer* t = rtl::Create<TTimer>(owner);
  t->SetInterval(100);
  t->SetOnTimer(rtl::TNotifyEvent(&c, &Counter::OnTimer));
  // Fires at 100, 200 and 300; the remaining 50 are too short for a fourth.
  loop.Advance(350);
  EXPECT_EQ(c.Fired, 3);
  // An interval of 0 stops the timer without SetEnabled, and a later positive one starts it again.
  t->SetInterval(0);
  loop.Advance(1000);
  EXPECT_EQ(c.Fired, 3);
  t->SetInterval(200);
  loop.Advance(200);
  EXPECT_EQ(c.Fired, 4);
  owner->Free();  // frees the timer, which leaves the loop
  EXPECT_EQ(loop.ActiveTimers(), 0);
  loop.Advance(1000);
  EXPECT_EQ(c.Fired, 4);
}

TEST(Timer, WithoutLoopOrWhileDesigningItStaysIdle) {
  ASSERT_EQ(DefaultEventLoop(), nullptr);
  Counter c;
  TTimer* t = rtl::Create<TTimer>(nullptr);
  t->SetOnTimer(rtl::TNotifyEvent(&c, &Counter::OnTimer));
  TFakeEventLoop loop;
  SetDefaultEventLoop(&loop);
  t->SetEnabled(false);
  t->SetEnabled(true);  // picks up the default loop now
  loop.Advance(1000);
  // No interval was set, so one firing in 1000 rests on the timer's initial interval.
  EXPECT_EQ(c.Fired, 1);
  t->SetDesigning(true);
  // An interval of 10 would give 100 firings here if designing did not hold the timer back.
  t->SetInterval(10);
  loop.Advance(1000);
  EXPECT_EQ(c.Fired, 1);
  // The default is global and the loop is local, so it must be reset before the test returns.
  SetDefaultEventLoop(nullptr);
  t->Free();
}
