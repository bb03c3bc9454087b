// Verilog identifiers: transliteration of CP866 Cyrillic, characters and
// words Verilog does not allow, and names that meet in one scope.
#include "simulation/export/verilog_export.h"

#include <gtest/gtest.h>

namespace {

TEST(VerilogIdentifier, MakesLegalNames) {
  struct Case {
    const char* name;  // CP866
    const char* identifier;
  } cases[] = {
      {"HALF_ADDER2", "HALF_ADDER2"},
      {"wire", "wire_"},                   // a keyword
      {"Wire", "Wire"},                    // keywords are small letters only
      {"logic", "logic_"},                 // SystemVerilog's and Icarus Verilog's
      {"bool", "bool_"},                   // Icarus Verilog's own
      {"1A", "_1A"},                       // no leading digit
      {"A:B", "A_B"},
      {"MY ADDER", "MY_ADDER"},            // a scheme name of two words
      {"\x88\xE2\xAE\xA3", "Itog"},        // Итог
      {"\x86\x93\x8A", "ZHUK"},            // ЖУК: capitals beside capitals
      {"\x86\xE3\xAA", "Zhuk"},            // Жук
      {"\xE9\xA8", "shchi"},               // щи
      {"\xAE\xA1\xEA\xF1\xAC", "obyom"},   // объём: the hard sign leaves nothing
      {"\x9C", "_"},                       // Ь alone leaves nothing at all
      {"\xF0\xA6", "Yozh"},                // Ёж
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    EXPECT_EQ(VerilogIdentifier(c.name), c.identifier);
  }
}

TEST(VerilogScope, ATakenIdentifierGetsTheFirstFreeSuffix) {
  VerilogScope scope;
  EXPECT_EQ(scope.Claim("\x98"), "Sh");  // Ш
  EXPECT_EQ(scope.Claim("Sh"), "Sh_2");
  EXPECT_EQ(scope.Claim("Sh_2"), "Sh_2_2");
  EXPECT_EQ(scope.Claim("Sh"), "Sh_3");
  EXPECT_EQ(scope.Claim("sh"), "sh");  // Verilog tells letter case apart
}

}  // namespace
