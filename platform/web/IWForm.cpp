/*
 * Takes a form through its life in a session and turns it into a page. The constructor enters the
 * form in the session's pages, and the destructor takes it out before freeing its components.
 * RenderPage settles the tab order, builds the page and container contexts, renders the components
 * into them and has the layout manager write the result, then drops both contexts. Frames add a
 * prefix for names, and their controls are sorted into the tab order of whatever holds them.
 */
#include "platform/web/IWForm.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/classes/CachedCast.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWSessionPages.h"

namespace iw {

RTL_DEFINE_CLASS(TIWForm, "IWForm") {
  c.Prop("Title", &TIWForm::GetTitle, &TIWForm::SetTitle);
  c.Prop("RightToLeft", &TIWForm::GetRightToLeft, &TIWForm::SetRightToLeft).Default(false);
}
RTL_DEFINE_CLASS(TIWAppForm, "IWAppForm") {}
RTL_DEFINE_CLASS(TIWFrame, "IWFrame") {}

// ---------------------------------------------------------------------------
// TIWForm
// ---------------------------------------------------------------------------

// Forms and frames write every component they own, as the designer holds
// them; a control inside a region goes with the region.
void TIWForm::GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) {
  vcl::GetOwnedChildren(*this, proc, root);
}

void TIWForm::Loaded() {
  inherited::Loaded();
  vcl::OrderReadControlsByTabOrder(FTabOrderList);
}

TIWForm::TIWForm(TIWApplication& session) : TIWContainer(nullptr), FSession(session) {
  SetBounds(0, 0, 800, 600);
  FSession.GetPages().AddForm(this);
}

TIWForm::~TIWForm() {
  // Marks the form as going first, so that Notification takes its short way while the components
  // are freed.
  Destroying();
  TIWSessionPages& pages = FSession.GetPages();
  pages.RemoveForm(this);
  // The controls go first, while the form (their owner and parent) is whole.
  TIWSessionPages::TFreeingScope freeing(pages, this);
  // Done here and not left to the base destructor, which runs when this class's lists are already
  // gone and its Notification override is no longer reached.
  DestroyComponents();
}

void TIWForm::BeforeDestruction() {
  // The parented controls go here already.
  TIWSessionPages::TFreeingScope freeing(FSession.GetPages(), this);
  TIWContainer::BeforeDestruction();
}

std::string TIWForm::get_HTMLName() {
  std::string name = IWUpperName(GetName());
  if (!name.empty()) return name;
  // An unnamed form goes by its class name without the leading T, so TMainForm is named from
  // "MainForm".
  std::string cls = ClassName();
  if (!cls.empty() && cls[0] == 'T') cls.erase(0, 1);
  return IWUpperName(cls);
}

std::string TIWForm::ContainerPrefix() { return get_HTMLName(); }

void TIWForm::Show() { FSession.GetPages().SetActiveForm(this); }

void TIWForm::Hide() {
  TIWSessionPages& pages = FSession.GetPages();
  if (pages.GetActiveForm() == this) pages.SetActiveForm(pages.PreviousForm(this));
}

void TIWForm::Release() {
  // Moves the session on to another form, if this one is active, before the pages are asked to
  // release it.
  Hide();
  FSession.GetPages().ReleaseForm(this);
}

void TIWForm::DoRender() {
  if (FOnRender) FOnRender(this);
}

TIWPageContext40& TIWForm::InitPageContext() {
  FPageContext = std::make_unique<TIWPageContext40>(&FSession);
  return *FPageContext;
}

// An assigned layout manager wins. Otherwise a default one is made on the first call and kept; the
// free notification lets Notification clear the pointer if that manager is freed, so the next call
// makes a new one.
TIWLayoutMgr* TIWForm::GetPageLayoutMgr() {
  if (GetLayoutMgr()) return GetLayoutMgr();
  if (!FDefaultLayout) {
    FDefaultLayout = NewLayoutMgrForm(this);
    FreeNotification(FDefaultLayout);
  }
  return FDefaultLayout;
}

void TIWForm::Notification(rtl::TComponent* component, rtl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != rtl::opRemove) return;
  if (component == FDefaultLayout) FDefaultLayout = nullptr;
  if (component == FActiveControl) FActiveControl = nullptr;
  // The form's end empties its lists at once, not one search per control.
  if (IsDestroying()) {
    FTabOrderList.clear();
    FRealTabOrders.clear();
    return;
  }
  auto drop = [component](std::vector<TIWBaseControl*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [component](TIWBaseControl* c) { return c == component; }),
               list.end());
  };
  drop(FTabOrderList);
  drop(FRealTabOrders);
}

namespace {
// Looks through frames, taking their controls as if they lay directly in the parent. A region is
// taken as one entry and not entered, and other kinds of control are passed over.
void CollectTabChildren(vcl::TWinControl* parent, std::vector<TIWBaseControl*>& out) {
  for (int i = 0; i < parent->GetControlCount(); ++i) {
    vcl::TControl* c = parent->GetControls(i);
    if (c->Is<TIWBaseControl>())
      out.push_back(static_cast<TIWBaseControl*>(c));
    else if (c->Is<TIWFrame>())
      CollectTabChildren(static_cast<TIWFrame*>(c), out);
  }
}

// Depth first: a container is replaced by its own controls at its place and is not listed itself.
// Edit A, a region holding B and C, then edit D give A, B, C, D.
void AddRealTabOrders(vcl::TWinControl* container, std::vector<TIWBaseControl*>& real) {
  for (TIWBaseControl* c : TIWForm::TabOrderChildren(container)) {
    if (c->Is<TIWContainer>())
      AddRealTabOrders(c, real);
    else if (c->get_HasTabOrder())
      real.push_back(c);
  }
}
}  // namespace

std::vector<TIWBaseControl*> TIWForm::TabOrderChildren(vcl::TWinControl* container) {
  std::vector<TIWBaseControl*> children;
  if (!container) return children;
  CollectTabChildren(container, children);
  auto place = [](TIWBaseControl* c) {
    const std::vector<TIWBaseControl*>* list = c->OwnerTabOrderList();
    // A control without a list, or not found in it, gets the largest key and so sorts last.
    const int at = list ? c->PlaceInTabOrderList(*list) : -1;
    return at < 0 ? std::numeric_limits<std::ptrdiff_t>::max() : static_cast<std::ptrdiff_t>(at);
  };
  // Each place is looked up once here, not again for every comparison of the sort.
  std::vector<std::pair<std::ptrdiff_t, TIWBaseControl*>> keyed;
  keyed.reserve(children.size());
  for (TIWBaseControl* c : children) keyed.emplace_back(place(c), c);
  // Must be stable: controls with equal keys, such as those missing from their lists or holding
  // the same place in different lists, keep the order they were collected in. Collected X
  // (unlisted), Y (place 1), Z (place 0) become Z, Y, X.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) children[i] = keyed[i].second;
  return children;
}

void TIWForm::FillRealTabOrders() {
  FRealTabOrders.clear();
  AddRealTabOrders(this, FRealTabOrders);
}

void TIWForm::ProcessContentFile(const std::string& url) {
  if (std::find(FContentFiles.begin(), FContentFiles.end(), url) == FContentFiles.end())
    FContentFiles.push_back(url);
  // Without a page being built the file is only remembered; RenderPage hands the remembered files
  // to the page context once it exists.
  if (!FPageContext) return;
  std::string lower = rtl::LowerCase(url);
  if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".css") == 0) FPageContext->AddLinkFile(url);
  else FPageContext->AddScriptFile(url);
}

void TIWForm::SetFormAction(const std::string& action) { FSession.SetFormAction(action); }

void TIWForm::DoPostRenderProcessing(TIWHTMLTag* tag, TIWCompContext& context, rtl::TComponent* child) {
  inherited::DoPostRenderProcessing(tag, context, child);
  // Content-file components bring their files and ready script to the page.
  if (auto* cf = rtl::CachedCast<IIWContentFiles>(child); cf && cf->HasContent()) {
    for (const auto& f : cf->GetContentFiles()) ProcessContentFile(f);
    if (TIWPageContext40* page = context.GetPageContext()) page->AddToOnReady(cf->GetOnReadyScript());
  }
}

void TIWForm::RenderPage(TIWRenderStream& stream) {
  // Makes room for 16 KB beyond what the stream already holds, so the buffer is moved less often
  // while the page is written.
  stream.Buffer().reserve(stream.Size() + 16384);
  // The real tab order first: a form's DoRender may refill it its own way.
  FillRealTabOrders();
  DoRender();
  // Replaces any earlier page context, so it has to come before the title, files and scripts that
  // are added to it.
  TIWPageContext40& page = InitPageContext();
  page.SetSharesPlacement(!IsDesigning());
  page.SetTitle(FTitle);
  // Each file is already in the list, so the call adds nothing to the vector being walked and the
  // loop's iterators stay valid.
  for (const auto& f : FContentFiles) ProcessContentFile(f);
  InitContainerContext(&FSession);
  TIWContainerContext& cc = *GetContainerContext();
  TIWLayoutMgr* layout = GetPageLayoutMgr();
  cc.SetLayoutMgr(layout);
  RenderComponents(cc, &page);
  if (!FPendingInit.empty()) {
    page.AddToInitProc(FPendingInit);
    // Emptied once handed over, so that the code goes into one page and not into the next as well.
    FPendingInit.clear();
  }
  // A reference to the session's own list: clearing it below means a message is shown once, by
  // whichever form renders next.
  auto& messages = FSession.GetPages().PendingMessages();
  for (const auto& m : messages) page.AddToInitProcDoLastCode(m);
  messages.clear();
  // A hidden active control gets no focus code.
  if (FActiveControl && FActiveControl->GetVisible())
    page.SetFocusCode("SetFocusOnElement($(" + JSStringLiteral("#" + FActiveControl->get_HTMLName()) + "));");
  layout->SetContainer(this);
  // Once the page is written its render trees are of no use: an idle
  // session keeps neither the page context nor the controls' contexts.
  struct TRelease {
    TIWForm& Form;
    TIWLayoutMgr* Layout;
    ~TRelease() {
      Layout->SetContainer(nullptr);
      Form.ClearRealTabOrders();
      Form.ClearContainerContext();
      Form.ResetPageContext();
    }
  } release{*this, layout};
  // Both calls run with the release object in place, so the layout lets go of the form and the
  // contexts are dropped even if one of them throws. Nothing may keep cc or page after this method
  // returns, since both refer to what is dropped.
  layout->ProcessControls(cc, page);
  layout->RenderPage(stream, *this, page);
}

// ---------------------------------------------------------------------------
// TIWFrame
// ---------------------------------------------------------------------------

TIWFrame::TIWFrame(rtl::TComponent* owner) : vcl::TWinControl(owner) {}

void TIWFrame::GetChildren(const rtl::TGetChildProc& proc, rtl::TComponent* root) {
  vcl::GetOwnedChildren(*this, proc, root);
}

void TIWFrame::Loaded() {
  inherited::Loaded();
  vcl::OrderReadControlsByTabOrder(FTabOrderList);
}

void TIWFrame::SetParent(vcl::TWinControl* parent) {
  // Only a new parent is marked below; removing the frame (null parent) or destroying it marks
  // nothing here.
  inherited::SetParent(parent);
  // The marks inside are not looked for: a needless visit costs a question.
  if (parent && !IsDestroying()) MarkAsyncInner(parent);
}

std::string TIWFrame::ContainerPrefix() const {
  std::string prefix = IWUpperName(GetName());
  // Follows owners, not parents, to the nearest outer frame, whose own prefix covers the frames
  // beyond it: Inner owned by Outer gives "OUTER_INNER". The walk stops at the form, whose name is
  // not part of the prefix.
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner()) {
    if (auto* outer = rtl::CachedCast<TIWFrame>(o)) return outer->ContainerPrefix() + "_" + prefix;
    if (rtl::CachedCast<TIWForm>(o)) break;
  }
  return prefix;
}

TIWCustomRegion* TIWFrame::GetFrameRegion() const {
  // Only the first control is looked at: the result is null for an empty frame, and also when a
  // region comes later than first.
  if (GetControlCount() == 0) return nullptr;
  return dynamic_cast<TIWCustomRegion*>(GetControls(0));
}

}  // namespace iw
