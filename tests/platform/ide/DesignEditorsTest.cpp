// The inspector's editors of plain values: what a typed text stores, and
// what a text the property cannot hold raises.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ide/DesignEditors.h"

namespace {

using namespace ide;

// One property for each integer type under test. Each field starts at 7, so a row that still reads
// 7 after an edit shows that the old value was kept.
class TNumbers : public rtl::TComponent {
  RTL_DECLARE_CLASS(TNumbers, rtl::TComponent)
 public:
  using rtl::TComponent::TComponent;
  int Count = 7;
  std::int16_t Small = 7;
  std::uint16_t Word = 7;
  rtl::Int64 Big = 7;
};
RTL_DEFINE_CLASS(TNumbers, "DesignEditorsTest") {
  c.Prop("Count", &TNumbers::Count, &TNumbers::Count);
  c.Prop("Small", &TNumbers::Small, &TNumbers::Small);
  c.Prop("Word", &TNumbers::Word, &TNumbers::Word);
  c.Prop("Big", &TNumbers::Big, &TNumbers::Big);
}

TEST(DesignEditors, AnIntegerOutsideItsTypeIsRefusedAndTheValueKept) {
  struct TCase {
    const char* Prop;
    const char* Text;
    const char* Shown;  // the row's value after the edit
    const char* Error;  // "" when the edit is taken
  } cases[] = {
      {"Count", "2147483647", "2147483647", ""},
      {"Count", "-2147483648", "-2147483648", ""},
      {"Count", "2147483648", "7", "Value must be between -2147483648 and 2147483647"},
      {"Count", "-2147483649", "7", "Value must be between -2147483648 and 2147483647"},
      {"Count", "4294967303", "7", "Value must be between -2147483648 and 2147483647"},
      {"Small", "-32768", "-32768", ""},
      {"Small", "40000", "7", "Value must be between -32768 and 32767"},
      {"Word", "65535", "65535", ""},
      {"Word", "-1", "7", "Value must be between 0 and 65535"},
      {"Big", "-2147483649", "-2147483649", ""},
      {"Big", "99999999999999999999", "7", "Invalid property value"},
      {"Count", "12abc", "7", "Invalid property value"},
  };
  // The refused texts are ones a plain narrowing would accept: 4294967303 is 2^32 + 7 and would
  // wrap to the starting 7, so there only the error tells a refusal from a wrap. Likewise 40000
  // would become -25536 in 16 bits, and -1 would become 65535 in the unsigned Word.
  for (const auto& c : cases) {
    // A new object for each case, so no case starts from the value an earlier one stored.
    TNumbers n(nullptr);
    std::unique_ptr<TPropertyEditor> e = CreatePropertyEditor(&n, *rtl::GetPropInfo(&n, c.Prop), nullptr);
    ASSERT_TRUE(e) << c.Prop;
    EXPECT_EQ(e->ClassName(), "TIntegerProperty") << c.Prop;
    // Stays empty unless SetValue throws, which is how the table's "" stands for an accepted edit.
    std::string error;
    try {
      e->SetValue(c.Text);
    } catch (const rtl::Exception& ex) {
      error = ex.Message();
    }
    EXPECT_EQ(error, c.Error) << c.Prop << " " << c.Text;
    // Read after the throw as well: a refused text must leave the property unchanged.
    EXPECT_EQ(e->GetValue(), c.Shown) << c.Prop << " " << c.Text;
  }
}

}  // namespace
