/*
 * Re-renders one region during a callback and produces the JavaScript that swaps it into the live
 * page. The region is rendered through its form as if for a full page, with a fresh page context
 * and the callback state switched off, and both are put back by destructors even when rendering
 * throws. The result has two parts: a script that tears down the old region and loads files, and
 * the new markup with its start-up code. GetRenderRegionAsyncToHTMLName joins them and picks the
 * place in the page, and RenderRegionAsyncToHTMLName sends the script through a queue or the
 * response. One TReRender carries the state of each run between these steps.
 */
#include "core/framework/controls/IWZQAsyncRender.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/controls/IWZQJQControlJSContainer.h"
#include "core/framework/options/IWZQJQDispatchIntf.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWRequestContext.h"

namespace zq {

// The method used when a caller passes rramDefaultMethod. It is one variable for the whole
// process, so a change affects every session.
TRenderRegionAsyncMethod ZQRenderAsyncMethod = rramOldMethod;

// The result is only ever the lazy or the old method: any other value, including a global that is
// itself rramDefaultMethod, ends as rramOldMethod. Later code can therefore test for lazy alone.
TRenderRegionAsyncMethod ZQResolveRenderAsyncMethod(TRenderRegionAsyncMethod AMethod) {
  TRenderRegionAsyncMethod m = AMethod == rramDefaultMethod ? ZQRenderAsyncMethod : AMethod;
  return m == rramLazyLoadMethod ? rramLazyLoadMethod : rramOldMethod;
}

namespace {

// A plain pointer, so an expression that joins it to a literal needs a std::string on one side;
// this is why some literals below are wrapped.
const char* const CRLF = "\r\n";

/// What one re-render carries from its start to its end; never shared.
struct TReRender {
  // Already resolved, never rramDefaultMethod.
  TRenderRegionAsyncMethod Method = rramOldMethod;
  // Filled only for a lazy render; it also makes the names of the generated script variables
  // distinct.
  std::string ContentID;
  std::string ContentFunc;
  // Script for the hidden inputs, left by RenderFormPage in lazy mode and taken by
  // TeardownAndFilesScript, so the two must run in that order.
  std::string PendingHidden;
  // How many input removals the teardown holds; above zero, the script must declare the variable
  // frm first.
  int RemovedInputs = 0;
};

/// A content id not handed out recently on any thread: two lazy re-renders
/// of one callback never define the same content function.
std::string NewContentID() {
  // The lock covers both the search and the insertion, so two threads cannot take the same id
  // between them.
  static std::mutex lock;
  static std::deque<std::string> recent;
  std::lock_guard<std::mutex> guard(lock);
  for (;;) {
    // Draws again until the id is not among those remembered.
    std::string id = ZQRandomString(6);
    bool used = false;
    for (const auto& r : recent) used = used || r == id;
    if (used) continue;
    recent.push_back(id);
    // Only the last 256 ids are kept: the 257th insertion drops the oldest, which may then be
    // drawn again.
    if (recent.size() > 256) recent.pop_front();
    return id;
  }
}

// Tries the chain of parents first and falls back to the chain of owners, so a region that is not
// placed on a form is still found through its owner. The region must not be null.
iw::TIWForm* FindForm(iw::TIWContainer* ARegion) {
  for (vcl::TControl* p = ARegion; p; p = p->GetParent())
    if (auto* f = dynamic_cast<iw::TIWForm*>(p)) return f;
  for (rtl::TComponent* o = ARegion->GetOwner(); o; o = o->GetOwner())
    if (auto* f = dynamic_cast<iw::TIWForm*>(o)) return f;
  return nullptr;
}

/// The region's parent, looking through a frame.
vcl::TWinControl* ContainerParent(iw::TIWContainer* ARegion) {
  // Looks through one frame only; the result is null when the region, or the frame around it, has
  // no parent.
  vcl::TWinControl* p = ARegion->GetParent();
  if (auto* frame = dynamic_cast<iw::TIWFrame*>(p)) p = frame->GetParent();
  return p;
}

// An empty piece changes nothing, and a separator is added only between two pieces: "a" and then
// "b" gives "b a", or two lines in debug mode.
void Prepend(std::string& AText, const std::string& APiece) {
  if (APiece.empty()) return;
  AText = AText.empty() ? APiece : APiece + (ZQJavascriptDebug() ? CRLF : " ") + AText;
}

// Declared ahead because the two teardown functions call each other.
void TeardownOf(rtl::TObject* AObj, std::string& AText, TReRender& AState);

void TeardownOfWin(vcl::TWinControl* AWin, std::string& AText, TReRender& AState) {
  // A region that stands for a component is torn down through that component, and its child
  // controls are not visited.
  if (auto* cr = dynamic_cast<TIWZQCompRegion*>(AWin)) {
    if (rtl::TComponent* comp = cr->GetComponent()) TeardownOf(comp, AText, AState);
    return;
  }
  for (int i = 0; i < AWin->GetControlCount(); ++i) {
    vcl::TControl* child = AWin->GetControls(i);
    if (auto* frame = dynamic_cast<iw::TIWFrame*>(child)) {
      for (int c = 0; c < frame->GetComponentCount(); ++c) {
        rtl::TComponent* comp = frame->GetComponents(c);
        // A frame's non-visual components are not in any control list, so they are looked up here.
        // Controls are excluded because the recursion below reaches them as children, and their
        // teardown would otherwise be collected twice.
        if (!dynamic_cast<vcl::TControl*>(comp) && dynamic_cast<IIWZQJSAjaxRender*>(comp))
          TeardownOf(comp, AText, AState);
      }
    }
    TeardownOf(child, AText, AState);
  }
}

/// Collects the teardown of a control and everything inside it; the last
/// piece collected comes first.
void TeardownOf(rtl::TObject* AObj, std::string& AText, TReRender& AState) {
  // Children are collected before their container, and since each piece goes to the front, the
  // container's teardown runs first in the browser. For a region R with children A and B the
  // script order is R, B, A.
  if (auto* win = dynamic_cast<vcl::TWinControl*>(AObj)) TeardownOfWin(win, AText, AState);
  if (auto* ar = dynamic_cast<IIWZQJSAjaxRender*>(AObj)) {
    // The release is put in first and the destroy call then goes before it, so the plugin is
    // destroyed while its IWCL object still exists.
    Prepend(AText, ar->GetReleaseIWCLJs());
    Prepend(AText, ar->GetPluginDestroyJs());
  }
  // The old inputs are removed from the submit form by name, so that they are not posted alongside
  // the new ones.
  if (auto* input = dynamic_cast<iw::IIWInputControl*>(AObj)) {
    rtl::TStringList names;
    input->GetInputControlNames(&names);
    for (int i = 0; i < names.GetCount(); ++i) {
      // Compared by property, not by selector: any name is matched exactly.
      Prepend(AText, "frm.find(\"input\").filter(function(){return this.name===" + ZQJsEscape(names.Get(i)) +
                         ";}).remove();");
      ++AState.RemovedInputs;
    }
  }
}

// Builds a JavaScript array literal; an empty list gives "[]".
std::string QuotedList(const std::vector<std::string>& AItems) {
  std::string s = "[";
  for (std::size_t i = 0; i < AItems.size(); ++i) s += (i ? "," : "") + ZQJsEscape(AItems[i]);
  return s + "]";
}

std::vector<std::string> ListItems(rtl::TStringList* AList) {
  std::vector<std::string> out;
  for (int i = 0; i < AList->GetCount(); ++i) out.push_back(AList->Get(i));
  return out;
}

/// The class of the script element that starts a re-rendered region.
constexpr const char* RerenderScriptClass = "zq-rerender";

std::string RerenderScriptOpen() {
  return std::string("<script type=\"text/javascript\" class=\"") + RerenderScriptClass + "\">";
}

/// Teardown of the old region and loading of the files it needs.
std::string TeardownAndFilesScript(iw::TIWContainer* ARegion, iw::TIWPageContext40& APage, bool AToList,
                                   const std::string& AAfterLazyLoadJS, const std::string& AAppendTo,
                                   bool AKeepPosition, TReRender& AState) {
  TIWZQJScript js;
  std::string name = ARegion->get_HTMLName();
  std::string teardown;
  // Counts from zero for this teardown, since the number decides whether frm is declared below.
  AState.RemovedInputs = 0;
  TeardownOf(ARegion, teardown, AState);
  if (!teardown.empty()) {
    if (AState.RemovedInputs > 0) js.Add("var frm = " + ZQJQuery + "(getSubmitForm());");
    js.Add(teardown);
  }
  // The typeof test keeps the script from failing when the browser never created the region's IWCL
  // object.
  if (dynamic_cast<iw::TIWCustomRegion*>(ARegion)) {
    std::string iwcl = ARegion->GetIWCLName();
    js.Add("if (typeof(" + iwcl + ") != \"undefined\") Release_IWCL(" + iwcl + ");");
  }
  // The parent must be remembered before the lines below take the region out of the page, because
  // afterwards it could not be reached from it. The landing code in GetRenderRegionAsyncToHTMLName
  // reads $elParent; with an explicit target element it is not needed.
  if (AAppendTo.empty() && ZQGetParentNoFormTag(ARegion)) js.Add("$elParent = " + ZQGetJQuery(name) + ".parent();");
  // Only a script that goes to a list removes the old element here; the caller's script then
  // inserts the new one.
  if (AToList) {
    // A region of another kind still leaves its placeholder when it keeps its place: without
    // one the new markup would have nowhere to go.
    if (auto* ar = dynamic_cast<IIWZQJSAjaxRender*>(ARegion))
      js.Add(AKeepPosition ? ar->GetHtmlReplaceWithTempIDJS() : ar->GetHtmlRemoveJs());
    else if (AKeepPosition)
      js.Add(ZQHtmlReplaceWithTempIDJS(name));
    else
      js.Add(ZQGetJQuery(name) + ".remove();");
  }
  std::vector<std::string> css = ListItems(APage.GetLinkFiles());
  std::vector<std::string> scripts = ListItems(APage.GetScriptFiles());
  for (const auto& s : ListItems(APage.GetPreScriptFiles())) scripts.push_back(s);
  // The old method collects link and script tags as text in two variables. With a list, the
  // caller's script places them in the new markup; without one they are appended to the head here,
  // since nothing else would use them.
  if (AState.Method != rramLazyLoadMethod) {
    js.Add("var links = \"\";");
    js.Add("if (AddLinkTags) {");
    for (const auto& u : css) js.Add("  links += AddLinkTags(" + ZQJsEscape(u) + ");");
    js.Add("}");
    if (!AToList) js.Add("if (links!= \"\") " + ZQJQuery + "(\"head\").append(links);");
    js.Add("var scripts = \"\";");
    js.Add("if (AddScriptTags) {");
    for (const auto& u : scripts) js.Add("  scripts += AddScriptTags(" + ZQJsEscape(u) + ");");
    js.Add("}");
    if (!AToList) js.Add("if (scripts!= \"\") " + ZQJQuery + "(\"head\").append(scripts);");
  } else {
    // The id is a suffix of the list names, so two lazy re-renders in one callback do not
    // overwrite each other's variables before their files have loaded.
    const std::string& id = AState.ContentID;
    js.Add("var filteredCssList_" + id + " = ZQFilterLoadedFiles(" + QuotedList(css) + ",true);");
    js.Add("var filteredJsList_" + id + " = ZQFilterLoadedFiles(" + QuotedList(scripts) + ",false);");
    // Nested callbacks fix the order: style sheets, then scripts, then the content function, so
    // the new markup appears only once its files are there.
    js.Add("LazyLoad.css(filteredCssList_" + id + ", function () {");
    js.Add("  LazyLoad.js(filteredJsList_" + id + ", function () {");
    // The hidden inputs are put into the form before the content function runs, so start-up code
    // in the new markup finds them. Clearing the text keeps it from being used twice.
    if (!AState.PendingHidden.empty()) {
      js.Add(AState.PendingHidden);
      AState.PendingHidden.clear();
    }
    js.Add("    " + AState.ContentFunc + "();");
    // The caller's extra script is used in this branch only and follows the content; the old
    // method does not emit it.
    if (!AAfterLazyLoadJS.empty()) js.Add(AAfterLazyLoadJS);
    js.Add("  });");
    js.Add("});");
  }
  std::string text = js.GetText();
  // A list receives bare JavaScript because its caller embeds it in a larger script; a stream
  // receives markup and needs the script element.
  if (!AToList) text = std::string("<script type=\"text/javascript\">") + CRLF + text + CRLF + "</script>";
  return text;
}

/// The lines that put the new hidden inputs into the submit form: data, set
/// with .val(), so that no value is ever parsed as markup.
std::string HiddenInputsScript(const std::vector<std::pair<std::string, std::string>>& AInputs) {
  // Each name is cleared from the form before its input is appended, so a repeated name leaves the
  // last value. For the pairs a=1 and a=2, the second pass removes the input just added and the
  // form ends with a=2 alone.
  std::string data = "[";
  for (std::size_t i = 0; i < AInputs.size(); ++i)
    data += (i ? "," : "") + std::string("[") + ZQJsEscape(AInputs[i].first) + "," + ZQJsEscape(AInputs[i].second) +
            "]";
  data += "]";
  TIWZQJScript js;
  js.Add("var hid = " + data + ";");
  js.Add("var frm = " + ZQJQuery + "(getSubmitForm());");
  js.Add("for (var hi = 0; hi < hid.length; hi++) {");
  js.Add(" frm.find(\"input\").filter(function(){return this.name===hid[hi][0];}).remove();");
  js.Add(" frm.append(" + ZQJQuery + "(\"<input type=\\\"hidden\\\" />\").attr(\"name\", hid[hi][0]).val(hid[hi][1]));");
  js.Add("}");
  return js.GetText();
}

/// Renders the region as in a full page of `AForm` and writes the page.
void RenderFormPage(iw::TIWForm& AForm, iw::TIWContainer* ARegion, iw::TIWRenderStream& AStream,
                    rtl::TStrings* AScriptList, bool ABrowserResize, bool AKeepPosition,
                    const std::string& AAfterLazyLoadJS, const std::string& AAppendTo, TReRender& AState) {
  iw::TIWApplication& session = AForm.GetSession();
  iw::TIWLayoutMgr* layout = nullptr;
  // Undoes the changes to the form on every way out, exceptions included. It refers to the layout
  // pointer instead of copying it, because the layout is assigned only later; if rendering fails
  // before that, the pointer is null and is skipped.
  struct TRestore {
    iw::TIWForm& Form;
    iw::TIWLayoutMgr*& Layout;
    ~TRestore() {
      if (Layout) Layout->SetContainer(nullptr);
      // The form is left as a full render leaves it: no page context of a
      // half page, no tab orders of this render.
      Form.ResetPageContext();
      Form.ClearRealTabOrders();
      Form.ClearContainerContext();
    }
  } restore{AForm, layout};

  AForm.SetFormAction(session.GetFormAction());
  AForm.FillRealTabOrders();
  // A fresh page context: only what the region needs is collected, never
  // what the last full page held.
  iw::TIWPageContext40& page = AForm.InitPageContext();
  // Checked after the restore object exists, so a refusal here still resets the form.
  auto* html = dynamic_cast<iw::IIWBaseHTMLComponent*>(ARegion);
  if (!html) throw EIWZQJQuery("Region doesn't supports inteface IIWBaseHTMLComponent!");
  std::string name = ARegion->get_HTMLName();
  // InitIWCLObjects_ followed by the region's name is defined in the script text written at the
  // end; the call and the definition must keep the same name.
  page.AddToInitProc("InitIWCLObjects_" + name + "();\r\n");

  AForm.InitContainerContext(&session);
  iw::TIWContainerContext& formContext = *AForm.GetContainerContext();
  // Also sets the pointer the restore object watches; from here on the layout is detached from the
  // form at exit.
  layout = AForm.GetPageLayoutMgr();
  formContext.SetLayoutMgr(layout);
  layout->SetContainer(&AForm);
  // The region renders as every child of a page does: scripts, then its tag
  // (which renders and lays out its own children).
  iw::TIWCompContext* ctx = AForm.RenderChild(ARegion, formContext, &page);
  if (ctx && ctx->GetMLTag() && !ARegion->GetVisible() && ARegion->GetRenderInvisibleControls()) {
    iw::TIWHTMLTag* tag = ctx->GetMLTag();
    tag->AddStringParam("style", "visibility: hidden; " + tag->GetParam("style"));
  }

  if (auto* content = dynamic_cast<iw::IIWContentFiles*>(ARegion)) {
    if (content->HasContent()) {
      for (const auto& f : content->GetContentFiles()) AForm.ProcessContentFile(f);
      page.AddToOnReady(content->GetOnReadyScript());
    }
  }
  for (const auto& f : AForm.GetContentFiles()) {
    // The length test comes first because substr would otherwise get a start below zero, wrapped
    // to a huge value, and throw. "A.CSS" is accepted, "a.js" is not.
    if (f.size() >= 4 && rtl::SameText(f.substr(f.size() - 4), ".css")) page.AddLinkFile(f);
  }

  // Hidden inputs as name/value pairs.
  std::vector<std::pair<std::string, std::string>> inputs;
  // The inputs are taken out as data because they belong in the submit form already in the page,
  // not inside the region's new markup.
  iw::TIWHTMLTag& hidden = page.GetHiddenInputsTag();
  for (int i = 0; i < hidden.ContentCount(); ++i)
    if (iw::TIWHTMLTag* t = hidden.ContentTag(i)) inputs.emplace_back(t->GetParam("name"), t->GetParam("value"));
  // Moved, not copied: the text is cleared so that the next render of this form does not run it
  // again.
  if (!AForm.PendingInitText().empty()) {
    page.AddToInitProc(AForm.PendingInitText());
    AForm.PendingInitText().clear();
  }
  // A lazy render holds the transfer back until the files are loaded. The old method puts it ahead
  // of the rest of the script section, wrapped in a ready handler.
  if (!inputs.empty()) {
    std::string transfer = HiddenInputsScript(inputs);
    if (AState.Method == rramLazyLoadMethod)
      AState.PendingHidden = transfer;
    else
      page.SetScriptSection("$(function() { " + transfer + " });" + CRLF + page.GetScriptSection());
  }
  if (ABrowserResize) page.AddToInitProc("Body_OnResize();\r\n");

  // The page text.
  std::string buffer;
  // Without a rendered tag the buffer stays empty and the body is written empty.
  if (ctx && ctx->GetMLTag()) {
    layout->InsertClassID(*ctx->GetMLTag(), *ctx);
    buffer = ctx->GetMLTag()->Render();
  }
  // Must follow the render and the hidden inputs: only now are the page's file lists complete and
  // the pending input script set.
  std::string script = TeardownAndFilesScript(ARegion, page, AScriptList != nullptr, AAfterLazyLoadJS, AAppendTo,
                                              AKeepPosition, AState);
  // With a list, neither the script nor the opening HTML and HEAD tags go to the stream; the
  // caller has to supply those tags.
  if (AScriptList) {
    AScriptList->SetText(script);
  } else {
    AStream.Write(script);
    AStream.Write(CRLF);
    AStream.Write(std::string("<HTML><HEAD>") + CRLF);
    AStream.Write(CRLF);
  }
  std::string style = page.RenderStyleTag();
  if (!rtl::Trim(page.GetStyles()).empty()) AStream.Write(style);
  // The script defines its variables and functions before the ready handler at its end calls
  // Initialize_ for this region.
  std::string init;
  init += RerenderScriptOpen() + CRLF;
  init += page.GetVarDeclarations();
  init += page.GetScriptSection() + CRLF;
  init += "function InitIWCLObjects_" + name + "() {" + CRLF + page.GetIWCLInitProc() + CRLF + "}" + CRLF;
  init += "function Initialize_" + name + "() { " + CRLF + page.GetInitProc() + page.GetInitProcLastCode() + CRLF +
          page.GetOnReadyProc() + CRLF + "}" + CRLF;
  init += ZQJQuery + "(function() {" + CRLF;
  // In lazy mode the content function already runs after the files have loaded, so a direct call
  // is enough.
  if (AState.Method == rramLazyLoadMethod)
    init += "  Initialize_" + name + "();";
  else
    init += "  " + ZQJQuery + "(\"body\").on(\"load\",Initialize_" + name + "());";
  init += std::string(CRLF) + "});" + CRLF;
  // jQuery leaves the script elements of appended markup in the page after
  // they ran: this one takes itself out, so that re-renders leave none behind.
  init += ZQJQuery + "(\"script." + RerenderScriptClass + "\").remove();" + CRLF;
  init += std::string("</script>") + CRLF + "</HEAD>" + CRLF;
  AStream.Write(init);
  AStream.Write("<body>" + buffer + "</body>");
  AStream.Write(std::string("</HTML>") + CRLF);
}

// Validates the region, switches the session out of callback state and renders. An rtl::Exception
// is turned into an alert when the thread has a session, so a normal return does not prove that
// the output is complete.
void DoRenderRegionAsyncHTML(iw::TIWContainer* ARegion, iw::TIWRenderStream& AStream, rtl::TStrings* AScriptList,
                             bool ABrowserResize, bool AKeepPosition, const std::string& AAfterLazyLoadJS,
                             const std::string& AAppendTo, TReRender& AState) {
  // Read before the try block because the handler needs it even when no form was found.
  iw::TIWApplication* threadSession = iw::gGetWebApplicationThreadVar();
  try {
    if (!ARegion) throw EIWZQJQuery("Region not assigned!");
    // One id per run; an id that is already set is kept.
    if (AState.Method == rramLazyLoadMethod && AState.ContentID.empty()) {
      AState.ContentID = NewContentID();
      AState.ContentFunc = "ZQGetContent_" + AState.ContentID;
    }
    // The container test looks through a frame, so a region directly inside one is judged by the
    // frame's own parent.
    auto* parent = dynamic_cast<iw::IIWBaseContainer*>(ContainerParent(ARegion));
    if (!parent)
      throw EIWZQJQuery(rtl::Format("Region \"%s\" does not have a valid container Parent!", {ARegion->GetName()}));
    iw::TIWForm* form = FindForm(ARegion);
    if (!form) throw EIWZQJQuery(rtl::Format("Region \"%s\" is not owned by a IWForm!", {ARegion->GetName()}));
    iw::TIWApplication& session = form->GetSession();
    // The framework renders as for a full page while the callback state is off.
    struct TCallbackOff {
      iw::TIWApplication& S;
      bool Was;
      ~TCallbackOff() { S.SetIsCallBack(Was); }
    } callbackOff{session, session.GetIsCallBack()};
    // The guard above has saved the former value and restores it on return or on an exception.
    session.SetIsCallBack(false);
    // Rendering a region also shows it; the visible state is not put back afterwards.
    ARegion->SetVisible(true);
    RenderFormPage(*form, ARegion, AStream, AScriptList, ABrowserResize, AKeepPosition, AAfterLazyLoadJS, AAppendTo,
                   AState);
  } catch (const rtl::Exception& e) {
    // By now the guard inside the try block has been unwound, so the message is shown with the
    // callback state restored. Without a session there is nobody to tell and the exception goes on
    // to the caller.
    if (!threadSession) throw;
    threadSession->ShowMessage(e.Message(), iw::smAlert, true);
  }
}

}  // namespace

// Writes the teardown to the list when one is given, otherwise to the stream ahead of the markup.
void GetRenderRegionAsyncHTML(iw::TIWContainer* ARegion, iw::TIWRenderStream& AStream, rtl::TStrings* AScriptList,
                              bool ABrowserResize, bool AKeepPosition, TRenderRegionAsyncMethod AMethod,
                              const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID) {
  TReRender state;
  state.Method = ZQResolveRenderAsyncMethod(AMethod);
  DoRenderRegionAsyncHTML(ARegion, AStream, AScriptList, ABrowserResize, AKeepPosition, AAfterLazyLoadJS,
                          AAppendToElementID, state);
}

// The same render with the stream's text as its result.
std::string GetRenderRegionAsyncHTML(iw::TIWContainer* ARegion, rtl::TStrings* AScriptList, bool ABrowserResize,
                                     bool AKeepPosition, TRenderRegionAsyncMethod AMethod,
                                     const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID) {
  iw::TIWRenderStream stream;
  GetRenderRegionAsyncHTML(ARegion, stream, AScriptList, ABrowserResize, AKeepPosition, AMethod, AAfterLazyLoadJS,
                           AAppendToElementID);
  return stream.Extract();
}

// Builds the complete script: teardown and file loading, the new markup as a string, and the
// statement that inserts it. The order of these parts differs between the two methods.
std::string GetRenderRegionAsyncToHTMLName(iw::TIWContainer* ARegion, bool AReplace, const std::string& AHTMLName,
                                           bool ABrowserResize, bool AKeepPosition,
                                           TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS,
                                           const std::string& AAppendToElementID) {
  // These checks stand outside the render's own handler, so a failure reaches the caller as an
  // exception instead of an alert.
  if (!ARegion) throw EIWZQJQuery("Region not assigned!");
  vcl::TWinControl* parent = ContainerParent(ARegion);
  auto* parentForm = dynamic_cast<iw::TIWForm*>(parent);
  auto* parentHtml = dynamic_cast<iw::IIWBaseHTMLComponent*>(parent);
  // The parent must be a form or an HTML component because the last insertion branches need one or
  // the other; past this test, a parent that is no form has an HTML name to use.
  if (!dynamic_cast<iw::IIWBaseContainer*>(parent) || (!parentForm && !parentHtml))
    throw EIWZQJQuery(rtl::Format("Region \"%s\" does not have a valid container Parent!", {ARegion->GetName()}));

  TReRender state;
  state.Method = ZQResolveRenderAsyncMethod(AMethod);
  rtl::TStringList list;
  iw::TIWRenderStream stream;
  DoRenderRegionAsyncHTML(ARegion, stream, &list, ABrowserResize, AKeepPosition, AAfterLazyLoadJS,
                          AAppendToElementID, state);
  // The render makes the same test, but there the error may have ended as a message. Repeating it
  // here stops the script from being built.
  if (!dynamic_cast<iw::IIWBaseHTMLComponent*>(ARegion))
    throw EIWZQJQuery("Region doesn't supports inteface IIWBaseHTMLComponent!");
  std::string name = ARegion->get_HTMLName();
  TIWZQJScript js;
  // Supplies the opening tags that the render leaves out when it fills a list.
  std::string head = ZQJsEscape(std::string("<HTML><HEAD>") + CRLF);
  bool lazy = state.Method == rramLazyLoadMethod;
  if (!lazy) {
    // This text declares links and scripts, so it must come before the line that joins them into
    // htm.
    std::string pre = list.GetText();
    if (!rtl::Trim(pre).empty()) js.Add(pre);
    js.Add("var htm = " + head + " + links + scripts;");
  } else {
    // The lazy method wraps the markup and its insertion in a named function, which is closed
    // further down and called by the loader.
    js.Add("function " + state.ContentFunc + "(){");
    js.Add("var htm = " + head + ";");
  }
  js.Add("htm += " + ZQJsEscape(stream.Extract()) + ";");
  // The first target that applies wins: an explicit element id, the remembered parent, the given
  // HTML name, the submit form, and last the parent's element. A missing element is only reported
  // to the debug log, and nothing is inserted.
  if (!AAppendToElementID.empty()) {
    std::string msg = "RenderRegionAsync: DOM Element with ID = \"" + AAppendToElementID + "\" is not found!";
    js.Add("var $element = " + ZQGetJQuery(AAppendToElementID) + ";");
    js.Add("if ($element.length) {");
    js.Add("  $element.append(htm);");
    js.Add("}else{");
    js.Add(" debug.error(" + ZQJsEscape(msg) + "); ");
    js.Add("}");
  } else if (ZQGetParentNoFormTag(ARegion)) {
    // Falls back to the body when the teardown found no parent for the old element.
    js.Add("if ((typeof($elParent) != \"undefined\") && ($elParent.length > 0)) {");
    js.Add(" $elParent.append(htm);");
    js.Add("}else{");
    js.Add(" $(\"body\").append(htm);");
    js.Add("}");
  } else if (!AHTMLName.empty()) {
    js.Add(ZQGetJQuery(AHTMLName) + (AReplace ? ".html(htm);" : ".append(htm);"));
  } else if (parentForm) {
    // The form's controls live inside the submit form, so a region of the form goes back there
    // (in the body it would fall outside the form its inputs are validated and posted with).
    std::string intoForm = ZQJQuery + "(getSubmitForm()).append(htm);";
    // Looks for the placeholder left in the old position: for a region named RGN1 that is
    // RGN1_temp_id. If it is missing, the markup goes to the end of the submit form. AReplace
    // plays no part here, as replacing would empty the whole form.
    if (AKeepPosition) {
      js.Add("var tempHtmlElem = " + ZQGetJQuery(name + "_temp_id") + ";");
      js.Add("if (tempHtmlElem.length > 0) { tempHtmlElem.replaceWith(htm);");
      js.Add("}else{ " + intoForm + " }");
    } else {
      js.Add(intoForm);
    }
  } else {
    std::string parentName = parentHtml->get_HTMLName();
    // Replacing the parent's content takes precedence over keeping the position.
    if (AReplace) {
      js.Add(ZQGetJQuery(parentName) + ".html(htm);");
    } else if (!AKeepPosition) {
      js.Add(ZQGetJQuery(parentName) + ".append(htm);");
    } else if (dynamic_cast<iw::TIWCustomRegion*>(ARegion)) {
      // As for a form, but without a placeholder the markup goes to the end of the parent's
      // element.
      js.Add("var tempHtmlElem = " + ZQGetJQuery(name + "_temp_id") + ";");
      js.Add("if (tempHtmlElem.length > 0) { tempHtmlElem.replaceWith(htm);");
      js.Add("}else{ " + ZQGetJQuery(parentName) + ".append(htm); }");
    }
  }
  // Closes the content function before adding the loader text that calls it.
  if (lazy) {
    js.Add("}");
    js.Add(list.GetText());
  }
  std::string text = js.GetText();
  // In debug mode the script stays bare, so an error surfaces where it happens. Otherwise an error
  // shows an alert and falls back to a full submit in the region's name.
  if (ZQJavascriptDebug()) return text;
  return "try { " + text +
         "} catch(err) { alert(\"Script Error \\\"\" + err.message + \"\\\" in Render Async! Processing Full "
         "Submit...\"); " +
         "SubmitClickConfirm(" + ZQJsEscape(name) + ",false,true,\"\") }";
}

namespace {
/// The queue a re-render's script joins: the region's own; for the bare
/// region that stands for a non-visual component (freed once the script is
/// made) that component's; null for a region without a queue.
TIWZQControlQueues* ReRenderQueue(iw::TIWContainer* ARegion) {
  // The type tests come before the static casts below and make them valid; a null region has no
  // queue.
  if (!ARegion || !ARegion->Is<TIWZQCustomRegion>()) return nullptr;
  if (ARegion->Is<TIWZQCompRegion>())
    if (rtl::TComponent* comp = static_cast<TIWZQCompRegion*>(ARegion)->GetComponent())
      return dynamic_cast<TIWZQControlQueues*>(comp);
  return static_cast<TIWZQCustomRegion*>(ARegion);
}
}  // namespace

void RenderRegionAsyncToHTMLName(iw::TIWContainer* ARegion, bool AReplace, const std::string& AHTMLName,
                                 bool ABrowserResize, bool AKeepPosition, TRenderRegionAsyncMethod AMethod,
                                 const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID) {
  ZQCheckIsCallBack("RenderRegionAsync");
  // Alignment comes before rendering so that the markup carries current sizes. Null is let through
  // because the next call raises the proper error for it.
  if (ARegion) ARegion->ForceAlign();
  std::string script = GetRenderRegionAsyncToHTMLName(ARegion, AReplace, AHTMLName, ABrowserResize, AKeepPosition,
                                                      AMethod, AAfterLazyLoadJS, AAppendToElementID);
  // The script text is finished before a queue is chosen, so neither way of sending it needs the
  // region again.
  if (TIWZQControlQueues* queue = ReRenderQueue(ARegion))
    queue->QueueAjax(script, TZQResponseCheck::None);
  else
    ZQAddJavaScriptToAjaxResponse(script, false, false);
}

// Inserts relative to the region's own parent, with no target element or HTML name.
void RenderRegionAsync(iw::TIWContainer* ARegion, bool AReplace, bool ABrowserResize, bool AKeepPosition,
                       TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS) {
  RenderRegionAsyncToHTMLName(ARegion, AReplace, "", ABrowserResize, AKeepPosition, AMethod, AAfterLazyLoadJS, "");
}

// Appends, either to the given element or, when its id is empty, to the region's usual place; it
// neither replaces content nor keeps the old position.
void RenderRegionAsync(iw::TIWContainer* ARegion, TRenderRegionAsyncMethod AMethod, bool ABrowserResize,
                       const std::string& AAfterLazyLoadJS, const std::string& AAppendToElementID) {
  RenderRegionAsyncToHTMLName(ARegion, false, "", ABrowserResize, false, AMethod, AAfterLazyLoadJS,
                              AAppendToElementID);
}

namespace {
// Adapts the general call to the shape of the registered procedure: append, never replace, and no
// HTML name.
void RegionReRender(TIWZQCustomRegion* ARegion, bool ABrowserResize, bool AKeepPosition,
                    TRenderRegionAsyncMethod AMethod, const std::string& AAfterLazyLoadJS,
                    const std::string& AAppendToHTMLID) {
  RenderRegionAsyncToHTMLName(ARegion, false, "", ABrowserResize, AKeepPosition, AMethod, AAfterLazyLoadJS,
                              AAppendToHTMLID);
}
}  // namespace

// Hands over a plain function pointer, so regions can start a re-render without calling this code
// by name. It has to run before the first re-render that goes through that pointer.
void ZQInstallAsyncRender() { SetZQAjaxReRenderProc(&RegionReRender); }

}  // namespace zq
