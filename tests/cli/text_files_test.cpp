// Sources as Linux editors write them: the six text forms give the same
// results in every batch mode, standard input stands in for a file, and
// error columns are counted as editors count them.
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "tests/framework/text_forms.h"

namespace {

TEST_F(CliTest, EveryTextFormGivesTheSameResults) {
  std::string vectors = WriteBytes("nand.vec", "а б | выход\n0 0 | 1\n0 1 | 1\n1 0 | 1\n1 1 | 0\n");
  for (const TextForm& form : SixTextForms()) {
    SCOPED_TRACE(form.name);
    std::string file = WriteBytes(form.name + ".sch", form.bytes);
    CommandResult check = Run({"--check", file});
    CommandResult table = Run({"--table", file});
    CommandResult test = Run({"--test", file, vectors});
    if (form.name == "cp866-lone-lf") {
      // Line 3 holds "  (а б) AND (т)", the LF and line 4: the character
      // check meets the LF at column 16.
      std::string error = file + ":3:16: error: Incorrect token [10]\n"
                                 "    3 |   (а б) AND (т)◙  (т) NOT (выход)\n"
                                 "      |                ^\n";
      EXPECT_EQ(check.err, error);
      EXPECT_EQ(table.err, error);
      EXPECT_EQ(test.err, error);
      EXPECT_EQ(check.exitCode, 3);
      continue;
    }
    EXPECT_EQ(check.out, file + ": ok, 2 inputs, 1 outputs\n");
    EXPECT_EQ(table.out, "а б | выход\n0 0 | 1\n0 1 | 1\n1 0 | 1\n1 1 | 0\n");
    EXPECT_EQ(test.out, file + ": 4 passed, 0 failed\n4 passed, 0 failed\n");
    EXPECT_EQ(check.exitCode + table.exitCode + test.exitCode, 0);
  }
}

TEST_F(CliTest, VectorsFilesMayBeCp866WithAnyLineEnds) {
  std::string source = WriteBytes("nand.sch", SixTextForms()[2].bytes);
  std::string names = "А Б | ВЫХОД";  // capitals: names compare without regard to case
  for (const std::string& vectors :
       {Utf8ToCp866(names + "\r\n1 1 | 0\r\n"), Utf8ToCp866(names + "\n1 1 | 0\n"),
        "\xEF\xBB\xBF" + names + "\r\n1 1 | 0"}) {
    SCOPED_TRACE(vectors);
    EXPECT_EQ(Run({"--test", source, WriteBytes("v.vec", vectors)}).out, source + ": 1 passed, 0 failed\n1 passed, 0 failed\n");
  }
}

TEST_F(CliTest, StandardInputIsReadForADash) {
  std::string good = WriteBytes("nand.sch", SixTextForms()[3].bytes);
  std::string bad = WriteBytes("bad.sch", "SCHEME (A) M (B)\n(A) NOT (B);\nEND\n");
  EXPECT_EQ(RunPiped(good, {"--check", "-"}).out, "<stdin>: ok, 2 inputs, 1 outputs\n");
  CommandResult fromPipe = RunPiped(bad, {"--check", "-"});
  CommandResult fromFile = Run({"--check", bad});
  EXPECT_EQ(fromPipe.err, "<stdin>" + fromFile.err.substr(bad.size()));
  EXPECT_EQ(fromPipe.exitCode, fromFile.exitCode);
  EXPECT_EQ(RunPiped(good, {"--eval", "-", "11"}).out, "0\n");
  CommandResult twice = RunPiped(good, {"--check", "-", "-"});
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_NE(twice.err.find("only once"), std::string::npos) << twice.err;
}

TEST_F(CliTest, ErrorColumnsAreTheColumnsEditorsShow) {
  // The compiler counts a tab as 8 blanks; editors move it to the next
  // multiple of 8 plus one. Each line 2 below holds one bad character.
  struct Case {
    std::string line;  // UTF-8
    int column;        // where vim's "|" motion and VS Code put the cursor
    std::string shown;
  } cases[] = {
      {"\t,", 9, "        ,"},                  // compiler column 9 as well
      {"ab\t,", 9, "ab      ,"},                // compiler column 11
      {"\t\t,", 17, "                ,"},         // compiler column 17
      {"абв,", 4, "абв,"},                      // one column per letter
      {"а\tб,", 10, "а       б,"},               // compiler column 11
      {"  (A) NOT (B)  \t;", 17, "  (A) NOT (B)   ;"},  // compiler column 24
  };
  for (bool utf8 : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line + (utf8 ? " in UTF-8" : " in CP866"));
      std::string text = "SCHEME (A) M (B)\n" + c.line + "\n(A) NOT (B)\nEND\n";
      std::string file = WriteBytes("c.sch", utf8 ? text : Utf8ToCp866(text));
      CommandResult result = Run({"--check", file});
      EXPECT_EQ(result.err, file + ":2:" + std::to_string(c.column) + ": error: Incorrect token [10]\n" +
                                "    2 | " + c.shown + "\n      | " + std::string(c.column - 1, ' ') + "^\n");
    }
  }
}

TEST_F(CliTest, AColumnInsideATabsBlanksIsTheTabsOwn) {
  // An open comment is reported at the last character of the last line,
  // which the compiler counts inside the trailing tab's 8 blanks (column
  // 18 of "END { open" and the tab); editors put the tab at column 11.
  std::string file = WriteBytes("open.sch", "SCHEME (A) M (B)\n(A) NOT (B)\nEND { open\t\n");
  EXPECT_EQ(Run({"--check", file}).err, file + ":3:11: error: Expected } [20]\n" +
                                            "    3 | END { open      \n      |           ^\n");
}

TEST_F(CliTest, UnkeptCharactersAreReportedAtTheirOwnColumn) {
  // With the byte-order mark an emoji is read as a character no name may
  // hold: in a comment it changes nothing, in a name it is an error.
  std::string inComment = WriteBytes("c.sch", "\xEF\xBB\xBF{ 😀 }\nSCHEME (A) M (B)\n(A) NOT (B)\nEND\n");
  EXPECT_EQ(Run({"--check", inComment}).out, inComment + ": ok, 1 inputs, 1 outputs\n");
  std::string inName = WriteBytes("n.sch", "\xEF\xBB\xBFSCHEME (Aα) M (B)\n(Aα) NOT (B)\nEND\n");
  EXPECT_EQ(Run({"--check", inName}).err, inName + ":1:10: error: Incorrect token [10]\n" +
                                              "    1 | SCHEME (A\uFFFD) M (B)\n      |          ^\n");
}

}  // namespace
