// Actions driving their clients, action lists, menus, image lists, colours
// and dialog constants.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/vcl/ActnList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PngImage.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Streams.h"

using ::testing::HasSubstr;

using namespace vcl;

namespace {

// Counts the calls made through events. The events point at this object, so it must live as long
// as the components that hold them.
struct Handlers {
  int Executed = 0;
  int Updated = 0;
  int Clicked = 0;
  void Execute(rtl::TObject*) { ++Executed; }
  void Update(rtl::TObject*) { ++Updated; }
  void Click(rtl::TObject*) { ++Clicked; }
};

// Form owns the other components, and members are initialised in the order of declaration, so Form
// has to stay first. H is a member as well and is destroyed after the destructor body has freed
// the form, which keeps the handlers valid until then.
struct Fixture {
  rtl::TComponent* Form = rtl::Create<rtl::TComponent>(nullptr);
  TActionList* List = rtl::Create<TActionList>(Form);
  TAction* Action = rtl::Create<TAction>(Form);
  TControl* Button = rtl::Create<TControl>(Form);
  Handlers H;
  Fixture() {
    Action->SetActionList(List);
    Action->SetCaption("Save");
    Action->SetHint("Saves");
    Action->SetOnExecute(rtl::TNotifyEvent(&H, &Handlers::Execute));
    Button->SetName("Button1");
  }
  // Frees the list, action and button through their owner. A test may free one of them earlier,
  // since a freed component leaves its owner's list.
  ~Fixture() { Form->Free(); }
};

}  // namespace

TEST(Actions, ActionDrivesClientCaptionAndEnabledState) {
  Fixture f;
  // Setting the action copies its caption, hint and enabled state to the button; later changes to
  // the action then flow on through the link.
  f.Button->SetAction(f.Action);
  EXPECT_EQ(f.Button->GetCaption(), "Save");
  EXPECT_EQ(f.Button->GetHint(), "Saves");
  EXPECT_TRUE(f.Button->GetEnabled());
  f.Action->SetCaption("Save all");
  f.Action->SetEnabled(false);
  EXPECT_EQ(f.Button->GetCaption(), "Save all");
  EXPECT_FALSE(f.Button->GetEnabled());
  f.Action->SetEnabled(true);
  EXPECT_TRUE(f.Button->GetEnabled());
  // Once the client has its own caption, it no longer follows.
  f.Button->SetCaption("Mine");
  f.Action->SetCaption("Save as");
  EXPECT_EQ(f.Button->GetCaption(), "Mine");
  // Links are kept per property: the button's own caption breaks the caption link, while the
  // enabled state still follows the action.
  EXPECT_FALSE(f.Button->GetActionLink()->IsCaptionLinked());
  EXPECT_TRUE(f.Button->GetActionLink()->IsEnabledLinked());
}

TEST(Actions, ClickRunsTheActionAndOwnHandlerWins) {
  Fixture f;
  f.Button->SetAction(f.Action);
  // The button has no handler of its own, so the click ends in the action's OnExecute.
  f.Button->Click();
  EXPECT_EQ(f.H.Executed, 1);
  EXPECT_TRUE(f.Button->GetActionLink()->IsOnExecuteLinked());
  f.Button->SetOnClick(rtl::TNotifyEvent(&f.H, &Handlers::Click));
  EXPECT_FALSE(f.Button->GetActionLink()->IsOnExecuteLinked());
  f.Button->Click();
  EXPECT_EQ(f.H.Clicked, 1);
  // The count stays at 1: the button's own handler replaces the action and does not run in
  // addition to it.
  EXPECT_EQ(f.H.Executed, 1);
  // A disabled action does not run.
  f.Button->SetOnClick(f.Action->GetOnExecute());
  // The button holds the action's own handler again, so the disabled state is what keeps the count
  // at 1.
  f.Action->SetEnabled(false);
  f.Button->Click();
  EXPECT_EQ(f.H.Executed, 1);
}

TEST(Actions, CheckDefaultsKeepsClientValuesWhileLoading) {
  Fixture f;
  f.Button->SetCaption("Own");
  // The loading flag must be set before SetAction and cleared after it. While it is set, linking
  // fills in only what the client has left at its default, so a caption read from a form is not
  // overwritten.
  f.Action->SetStateFlag(rtl::csLoading, true);
  f.Button->SetAction(f.Action);
  f.Action->SetStateFlag(rtl::csLoading, false);
  EXPECT_EQ(f.Button->GetCaption(), "Own");
  EXPECT_EQ(f.Button->GetHint(), "Saves") << "an empty hint takes the action's";
}

TEST(Actions, UpdateAndInitiateActionAndListHandlers) {
  Fixture f;
  f.Action->SetOnUpdate(rtl::TNotifyEvent(&f.H, &Handlers::Update));
  f.Button->SetAction(f.Action);
  // InitiateAction asks the action to update itself, which fires OnUpdate without executing
  // anything.
  f.Button->InitiateAction();
  EXPECT_EQ(f.H.Updated, 1);
  int listSaw = 0;
  // The list sees the action before the action's own handler does. Setting handled to true ends
  // the chain there, and Execute still reports true.
  f.List->OnExecute = TCustomActionList::TActionEvent([&](TBasicAction* a, bool& handled) {
    EXPECT_EQ(a, f.Action);
    ++listSaw;
    handled = true;
  });
  EXPECT_TRUE(f.Action->Execute());
  EXPECT_EQ(listSaw, 1);
  EXPECT_EQ(f.H.Executed, 0) << "the list handled it";
  EXPECT_EQ(f.Action->GetIndex(), 0);
  EXPECT_EQ(f.List->GetActionCount(), 1);
}

TEST(Actions, FreeingTheActionUnlinksClients) {
  Fixture f;
  f.Button->SetAction(f.Action);
  TMenuItem* item = rtl::Create<TMenuItem>(f.Form);
  item->SetAction(f.Action);
  // The button, the menu item and the list must all drop their pointers now. f.Action itself
  // dangles from here on, so the checks ask the clients and the list instead.
  f.Action->Free();
  EXPECT_EQ(f.Button->GetAction(), nullptr);
  EXPECT_EQ(item->GetAction(), nullptr);
  EXPECT_EQ(f.List->GetActionCount(), 0);
}

TEST(Actions, GroupCheckingAndAutoCheck) {
  Fixture f;
  TAction* other = rtl::Create<TAction>(f.Form);
  other->SetActionList(f.List);
  f.Action->SetGroupIndex(1);
  other->SetGroupIndex(1);
  f.Action->SetChecked(true);
  // Both actions share group 1, so checking this one unchecks the other, as with radio buttons.
  other->SetChecked(true);
  EXPECT_FALSE(f.Action->GetChecked());
  // With AutoCheck, Execute flips the checked state. The action is checked from the step above, so
  // one run leaves it unchecked.
  other->SetAutoCheck(true);
  other->Execute();
  EXPECT_FALSE(other->GetChecked());
}

TEST(Actions, ListImagesAreWatched) {
  Fixture f;
  TImageList* images = rtl::Create<TImageList>(f.Form);
  f.List->SetImages(images);
  // The action has no image list of its own and reports the one of its action list.
  EXPECT_EQ(f.Action->GetImages(), images);
  // The list must be told when its images are freed, or it would keep a dangling pointer.
  images->Free();
  EXPECT_EQ(f.List->GetImages(), nullptr);
}

TEST(Menus, ItemsTreeSeparatorsAndShortcuts) {
  rtl::TComponent* form = rtl::Create<rtl::TComponent>(nullptr);
  TMainMenu* menu = rtl::Create<TMainMenu>(form);
  TMenuItem* file = rtl::Create<TMenuItem>(form);
  file->SetCaption("&File");
  menu->GetItems()->Add(file);
  TMenuItem* open = rtl::Create<TMenuItem>(form);
  open->SetName("Open1");
  open->SetCaption("&Open...");
  open->SetShortCut(ShortCut('O', scCtrl));
  open->SetTag(7);
  TMenuItem* line = rtl::Create<TMenuItem>(form);
  line->SetCaption("-");
  file->Add(open);
  file->Add(line);
  EXPECT_EQ(menu->GetItems()->GetCount(), 1);
  EXPECT_EQ(file->GetCount(), 2);
  // A caption of a single dash makes the item a separator.
  EXPECT_TRUE((*file)[1]->IsLine());
  EXPECT_EQ(open->GetShortCutText(), "Ctrl+O");
  // The search starts at the menu and goes down into sub-items, since the item with this shortcut
  // sits under File.
  EXPECT_EQ(menu->FindItem(ShortCut('O', scCtrl)), open);
  // Find ignores case and the hotkey mark, so "open..." matches "&Open...".
  EXPECT_EQ(file->Find("open..."), open);
  EXPECT_EQ(open->GetParentMenu(), menu);
  EXPECT_EQ(open->GetMenuIndex(), 0);
  EXPECT_THROW(menu->GetItems()->Add(open), EMenuError) << "already has a parent";
  // File is already the parent of Open; adding it below Open would make a walk through the tree
  // endless.
  EXPECT_THROW(open->Add(file), EMenuError) << "would make a cycle";

  TImageList* images = rtl::Create<TImageList>(form);
  menu->SetImages(images);
  // An item takes its images from the menu at the root of its tree.
  EXPECT_EQ(open->GetImages(), images);

  Handlers h;
  open->SetOnClick(rtl::TNotifyEvent(&h, &Handlers::Click));
  open->Click();
  open->SetEnabled(false);
  open->Click();
  // The second click came after the item was disabled and is not counted.
  EXPECT_EQ(h.Clicked, 1);

  // The item open is freed along with its parent, so it must not be used after this. The form's
  // lookup by name shows that the owner has forgotten it too.
  file->Free();  // frees its sub-items too
  EXPECT_EQ(menu->GetItems()->GetCount(), 0);
  EXPECT_EQ(form->FindComponent("Open1"), nullptr);
  form->Free();
}

TEST(Menus, MenuItemFollowsActionIncludingShortCut) {
  Fixture f;
  TMenuItem* item = rtl::Create<TMenuItem>(f.Form);
  item->SetAction(f.Action);
  f.Button->SetAction(f.Action);
  // These changes come after SetAction, so they check that the link passes on updates, beyond the
  // first copy. The button is a second client of the same action.
  f.Action->SetShortCut(ShortCut('S', scCtrl));
  f.Action->SetImageIndex(3);
  f.Action->SetChecked(true);
  EXPECT_EQ(item->GetCaption(), "Save");
  EXPECT_EQ(item->GetShortCut(), ShortCut('S', scCtrl));
  EXPECT_EQ(item->GetImageIndex(), 3);
  EXPECT_TRUE(item->GetChecked());
  item->Click();
  EXPECT_EQ(f.H.Executed, 1);
}

TEST(Menus, ShortCutText) {
  // A shortcut joins a virtual key code with modifier flags: 0x70 is F1 and 46 is Delete.
  // Modifiers appear in a fixed order in the text, Ctrl before Alt.
  const struct {
    TShortCut Sc;
    const char* Text;
  } cases[] = {{ShortCut('S', scCtrl), "Ctrl+S"},
               {ShortCut(0x70, scShift), "Shift+F1"},
               {ShortCut(46, scCtrl | scAlt), "Ctrl+Alt+Del"},
               {ShortCut('1', 0), "1"},
               {0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ShortCutToText(c.Sc), c.Text);
    // Zero means no shortcut and has empty text, so there is nothing to read back.
    if (c.Sc) {
      EXPECT_EQ(TextToShortCut(c.Text), c.Sc) << c.Text;
    }
  }
  EXPECT_EQ(TextToShortCut("ctrl+s"), ShortCut('S', scCtrl));
  // An unknown modifier makes the whole text invalid and gives 0 instead of raising.
  EXPECT_EQ(TextToShortCut("Hyper+S"), 0);
  // A single ampersand marks the hotkey and is dropped; a double one stands for a literal
  // ampersand.
  EXPECT_EQ(StripHotkey("&Save && Exit"), "Save & Exit");
}

TEST(ImageList, AddMaskedDrawAndBkColor) {
  TImageList* list = rtl::Create<TImageList>(nullptr);
  // The size must be set before adding, because it decides how the strip is cut: 4 pixels wide at
  // 2 per image gives two images.
  list->SetWidth(2);
  list->SetHeight(2);
  // Two images side by side: red with a fuchsia (mask) pixel, then blue.
  TBitmap strip(4, 2);
  TCanvas& c = strip.GetCanvas();
  c.Brush().SetColor(clRed);
  c.FillRect(Rect(0, 0, 2, 2));
  c.Brush().SetColor(clBlue);
  c.FillRect(Rect(2, 0, 4, 2));
  // Painted after the red rectangle, which would otherwise cover it.
  c.SetPixel(0, 0, clFuchsia);
  // The result is the index of the first image added, not the number added.
  EXPECT_EQ(list->AddMasked(strip, clFuchsia), 0);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->Image(0).At(0, 0).rgbReserved, 0);

  TBitmap target(4, 4);
  // Drawn at offset (1, 1), so the masked pixel (0, 0) falls on (1, 1) and the red pixel (1, 1) on
  // (2, 2).
  list->Draw(target.GetCanvas(), 1, 1, 0);
  EXPECT_EQ(target.GetCanvas().GetPixel(1, 1), clWhite) << "masked pixel left alone";
  EXPECT_EQ(target.GetCanvas().GetPixel(2, 2), clRed);

  // With a background colour set, masked pixels come out in that colour instead of staying
  // transparent.
  list->SetBkColor(clLime);
  TBitmap b;
  ASSERT_TRUE(list->GetBitmap(0, b));
  EXPECT_EQ(b.GetCanvas().GetPixel(0, 0), clLime);
  EXPECT_EQ(b.GetCanvas().GetPixel(1, 1), clRed);
  // An index past the end makes GetBitmap return false, whereas Draw raises for an invalid one.
  EXPECT_FALSE(list->GetBitmap(2, b));
  EXPECT_THROW(list->Draw(target.GetCanvas(), 0, 0, -1), EInvalidGraphicOperation);
  list->Free();
}

TEST(ImageList, BitmapsFromResources) {
  TBitmap strip(32, 16);
  strip.GetCanvas().Brush().SetColor(clNavy);
  strip.GetCanvas().FillRect(Rect(16, 0, 32, 16));
  // Compiled-in resources live as long as the program.
  static const rtl::TBytes data = strip.SaveToBytes();
  rtl::RegisterResource("VCLTEST_TOOLBAR", RT_BITMAP, data.data(), data.size());
  TImageList* list = rtl::Create<TImageList>(nullptr);
  // Resource names are matched without regard to case. The 32 by 16 strip is cut at the default
  // width of 16, which gives two images.
  EXPECT_TRUE(list->ResourceLoad(RT_BITMAP, "vcltest_toolbar", clNone));
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_FALSE(list->ResourceLoad(RT_BITMAP, "missing", clNone));
  TBitmap one;
  one.LoadFromResourceName("VCLTEST_TOOLBAR");
  EXPECT_EQ(one.GetWidth(), 32);
  EXPECT_THROW(one.LoadFromResourceName("missing"), rtl::EResNotFound);

  // Icons and PNG images from their resource types; an icon keeps its alpha in the list.
  TIcon icon;
  // The path is relative, so the test has to run from the directory that holds fixtures.
  icon.LoadFromFile("fixtures/alpha_4x4.ico");
  static const rtl::TBytes iconData = icon.SaveToBytes();
  rtl::RegisterResource("VCLTEST_ICON", RT_ICON, iconData.data(), iconData.size());
  TIcon fromRes;
  fromRes.LoadFromResourceName("vcltest_icon");
  EXPECT_EQ(fromRes.Image().Color.Pixels, icon.Image().Color.Pixels);
  TImageList* small = rtl::Create<TImageList>(nullptr);
  small->SetWidth(4);
  small->SetHeight(4);
  EXPECT_EQ(small->AddIcon(fromRes), 0);
  // Alpha 128 is about half transparent; a list that kept just a one-bit mask would turn it into 0
  // or 255.
  EXPECT_EQ(small->Image(0).At(2, 0).rgbReserved, 128);
  small->Free();
  TPngImage png;
  EXPECT_THROW(png.LoadFromResourceName("VCLTEST_ICON"), rtl::EResNotFound) << "an icon is no RCDATA";
  list->Free();
}

TEST(Colors, ConstantsConversionsAndNames) {
  EXPECT_EQ(clNone, 0x1FFFFFFF);
  EXPECT_EQ(clSilver, 0xC0C0C0);
  // The red byte is the lowest and blue the highest, the reverse of web notation: navy is 0x800000
  // here and #000080 there. Likewise RGB(1, 2, 3) becomes $00030201 as a colour string.
  EXPECT_EQ(clNavy, 0x800000);
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToWebColorStr(clNavy), "#000080");
  EXPECT_EQ(ColorToWebColorStr(RGB(1, 2, 3)), "#010203");
  EXPECT_EQ(ColorToString(clSilver), "clSilver");
  EXPECT_EQ(ColorToString(clLtGray), "clSilver") << "the first name of a value";
  EXPECT_EQ(ColorToString(RGB(1, 2, 3)), "$00030201");
  EXPECT_EQ(StringToColor("clinfobk"), clInfoBk);
  EXPECT_EQ(StringToColor("$00FF0000"), clBlue);
  // Plain digits are decimal: 255 is 0xFF, the lowest byte, and so red.
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_THROW(StringToColor("nope"), rtl::EConvertError);
  TColor c = 0;
  // In the short form every digit is doubled, so #f00 means #ff0000.
  EXPECT_TRUE(TryWebColorStrToColor("#f00", c));
  EXPECT_EQ(c, clRed);
  EXPECT_TRUE(TryWebColorStrToColor("#0000FF", c));
  EXPECT_EQ(c, clBlue);
  EXPECT_TRUE(TryWebColorStrToColor("Silver", c));
  EXPECT_EQ(c, clSilver);
  // Five digits fit neither the short nor the long form. The Try function returns false where
  // StringToColor raises.
  EXPECT_FALSE(TryWebColorStrToColor("#12345", c));
  EXPECT_FALSE(TryWebColorStrToColor("#xyzxyz", c));
}

TEST(Dialogs, ModalResultsAndCaptions) {
  // The results are compared with literal numbers, so reordering or renumbering the constants is
  // caught.
  EXPECT_EQ(mrOk, 1);
  EXPECT_EQ(mrYes, 6);
  EXPECT_EQ(mrNo, 7);
  EXPECT_EQ(mrClose, 8);
  EXPECT_EQ(mrAll, 12);
  EXPECT_EQ(mrYesToAll, 14);
  EXPECT_EQ(MsgDlgButtonResult(mbYes), mrYes);
  EXPECT_EQ(MsgDlgButtonResult(mbAll), mrAll);
  EXPECT_EQ(MsgDlgButtonResult(mbClose), mrClose);
  EXPECT_EQ(MsgDlgCaption(mtConfirmation), "Confirm");
  EXPECT_EQ(MsgDlgCaption(mtWarning), "Warning");
  EXPECT_EQ(MsgDlgButtonCaption(mbYesToAll), "Yes to &All");
  EXPECT_TRUE(mbYesNo.Contains(mbNo));
  EXPECT_FALSE(mbYesNo.Contains(mbOK));
}

TEST(Fonts, SizeHeightAndAssign) {
  TFont f;
  EXPECT_EQ(f.GetSize(), 8);
  // The height is the negated size in pixels at 96 dots per inch: 8 * 96 / 72 is 10.67, rounded to
  // 11. Size 12 gives exactly 16.
  EXPECT_EQ(f.GetHeight(), -11);
  int changes = 0;
  f.OnChange = rtl::TNotifyEvent([&](rtl::TObject*) { ++changes; });
  f.SetSize(12);
  EXPECT_EQ(f.GetHeight(), -16);
  f.SetStyle({fsBold, fsUnderline});
  TFont g;
  g.Assign(&f);
  EXPECT_EQ(g.GetSize(), 12);
  EXPECT_TRUE(g.GetStyle().Contains(fsUnderline));
  // One change comes from the size and one from the style. Assigning f to g alters g alone and
  // does not notify f.
  EXPECT_EQ(changes, 2);
  TBitmap notAFont;
  EXPECT_THROW(g.Assign(&notAFont), rtl::EConvertError);
}

namespace {

// A component that publishes a picture and a font, as the web controls do.
class TPictureHolder : public rtl::TComponent {
  RTL_DECLARE_CLASS(TPictureHolder, rtl::TComponent)

 public:
  explicit TPictureHolder(rtl::TComponent* owner) : rtl::TComponent(owner) {}
  // The getter hands out the holder's own object, and the setter copies into it with Assign, so no
  // ownership passes either way.
  TPicture* GetPicture() { return &FPicture; }
  void SetPicture(TPicture* v) { FPicture.Assign(v); }
  TFont* GetFont() { return &FFont; }
  void SetFont(TFont* v) { FFont.Assign(v); }

 private:
  TPicture FPicture;
  TFont FFont;
};

// Streaming finds the properties by the names given here, which then appear in the form text, as
// in Picture.Data.
RTL_DEFINE_CLASS(TPictureHolder, "VclTest") {
  c.Prop("Font", &TPictureHolder::GetFont, &TPictureHolder::SetFont);
  c.Prop("Picture", &TPictureHolder::GetPicture, &TPictureHolder::SetPicture);
}

}  // namespace

TEST(Streaming, PictureAndFontGoThroughFormText) {
  rtl::RegisterClass(TPictureHolder::StaticClass());
  TPictureHolder* a = rtl::Create<TPictureHolder>(nullptr);
  a->SetName("Holder");
  TPngImage png;
  // The pixel carries an alpha of 200, so the pixel comparison at the end also shows that partial
  // transparency survives the text form.
  png.SetRaster(TRaster(2, 1, TRGBQuad{1, 2, 3, 200}), true);
  a->GetPicture()->SetGraphic(&png);
  a->GetFont()->SetSize(14);
  a->GetFont()->SetStyle({fsItalic});
  const std::string text = rtl::ComponentToString(a);
  EXPECT_THAT(text, HasSubstr("Picture.Data"));
  EXPECT_THAT(text, HasSubstr("fsItalic"));

  TPictureHolder* b = rtl::Create<TPictureHolder>(nullptr);
  rtl::ReadComponentFromString(text, b);
  // The new holder started without a PNG, so the reader must have created the right graphic class
  // from the text. ASSERT stops the test here because the next line dereferences the graphic.
  ASSERT_NE(dynamic_cast<TPngImage*>(b->GetPicture()->GetGraphic()), nullptr);
  EXPECT_EQ(b->GetPicture()->GetGraphic()->ToRaster().Pixels, png.Raster().Pixels);
  EXPECT_EQ(b->GetFont()->GetSize(), 14);
  EXPECT_TRUE(b->GetFont()->GetStyle().Contains(fsItalic));
  a->Free();
  b->Free();
}
