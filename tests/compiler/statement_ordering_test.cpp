#include "compiler/statement_ordering.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/compiler/record_text.h"

namespace {

TEST(StatementOrdering, FeedsMatchesWholeReferencesOnly) {
  struct Case {
    const char* x;
    const char* y;
    bool feeds;
  } cases[] = {
      {"($1)NOT($5)", "($5 $6)AND($3)", true},
      {"($1)NOT($6)", "($5 $6)AND($3)", true},
      {"($1)NOT($1)", "($12)NOT($3)", false},
      {"($1)NOT($12)", "($1 $2)AND($3)", false},
      {"($1 $2)AND($3)", "($1)NOT($2)", false},  // y drives what x reads, not the reverse
      {"($1)X()", "($1)NOT($2)", false},         // no results drive nothing
      {"()ZERO($4)", "($4)NOT($5)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " -> " + c.y);
    EXPECT_EQ(Feeds(c.x, c.y), c.feeds);
  }
}

TEST(StatementOrdering, SortsProducersBeforeConsumers) {
  struct Case {
    std::vector<std::string> statements;
    std::vector<std::string> sorted;
  } cases[] = {
      // The half adder: OR and the AND of CY move ahead of their readers.
      {{"($5 $6)AND($3)", "($1 $2)OR($5)", "($1 $2)AND($4)", "($4)NOT($6)"},
       {"($1 $2)OR($5)", "($1 $2)AND($4)", "($4)NOT($6)", "($5 $6)AND($3)"}},
      // Already in producer-before-consumer order: nothing moves.
      {{"($1)NOT($3)", "($1 $3)AND($4)", "($3)NOT($5)", "($4 $5)OR($2)"},
       {"($1)NOT($3)", "($1 $3)AND($4)", "($3)NOT($5)", "($4 $5)OR($2)"}},
      // Two statements that drive each other keep their places.
      {{"($3)NOT($4)", "($4)NOT($3)"}, {"($3)NOT($4)", "($4)NOT($3)"}},
      {{}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.statements.size());
    SortStatements(c.statements);
    EXPECT_EQ(c.statements, c.sorted);
  }
}

// The sort spelled out with the textual rule: the output references of x,
// each with a blank after it, looked up in y's trimmed argument list.
bool TextualFeeds(const std::string& x, const std::string& y) {
  std::string results = x.substr(x.find('(', x.find(')')) + 1);
  results = results.substr(0, results.find(')'));
  std::string arguments = y.substr(1, y.find(')') - 1) + ' ';
  for (std::size_t at = 0; at < results.size();) {
    std::size_t blank = std::min(results.find(' ', at), results.size());
    if (arguments.find(results.substr(at, blank - at) + ' ') != std::string::npos) return true;
    at = blank + 1;
  }
  return false;
}

void TextualSort(std::vector<std::string>& s) {
  for (int pass = 0; pass < 101; ++pass) {
    bool exchanged = false;
    for (std::size_t a = 0; a < s.size(); ++a) {
      std::size_t best = a;
      for (std::size_t b = a + 1; b < s.size(); ++b)
        if (TextualFeeds(s[b], s[best]) && !TextualFeeds(s[best], s[b])) best = b;
      if (best > a) {
        std::swap(s[a], s[best]);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
}

std::string RandomList(std::mt19937& random, int contacts, int maxWords) {
  std::string list;
  int words = std::uniform_int_distribution<int>(0, maxWords)(random);
  for (int i = 0; i < words; ++i)
    list += (i ? " $" : "$") + std::to_string(std::uniform_int_distribution<int>(1, contacts)(random));
  return list;
}

// Random wirings, cycles and multiply driven contacts included, must come
// out exactly as the pass-by-pass textual sort leaves them.
TEST(StatementOrdering, AgreesWithTheTextualSortOnRandomWirings) {
  std::mt19937 random(1987);
  for (int round = 0; round < 200; ++round) {
    int contacts = 2 + round % 20;
    std::vector<std::string> statements(1 + round % 40);
    for (std::string& s : statements)
      s = "(" + RandomList(random, contacts, 3) + ")S(" + RandomList(random, contacts, 2) + ")";
    std::vector<std::string> expected = statements;
    TextualSort(expected);
    SortStatements(statements);
    ASSERT_EQ(statements, expected) << "round " << round;
  }
}

TEST(StatementOrdering, AReversedChainComesOutInChainOrder) {
  std::vector<std::string> statements;
  for (int i = 60; i >= 1; --i)
    statements.push_back("($" + std::to_string(i) + ")NOT($" + std::to_string(i + 1) + ")");
  std::vector<std::string> expected = statements;
  TextualSort(expected);
  SortStatements(statements);
  EXPECT_EQ(statements, expected);
}

// A long sort asks `stop` as it goes: an answer of true ends it unfinished
// (the compilation is then out of memory), false lets it finish as without.
TEST(StatementOrdering, StopEndsALongSortAndOtherwiseChangesNothing) {
  std::vector<std::string> statements;
  for (int k = 19999; k >= 0; --k)
    statements.push_back("($" + std::to_string(3 + (k + 79) % 80) + " $2)AND($" + std::to_string(3 + k % 80) + ")");
  int questions = 0;
  bool finished = true;
  StatementOrder(statements, [&] { return ++questions == 3; }, &finished);
  EXPECT_FALSE(finished);
  EXPECT_EQ(questions, 3);

  questions = 0;
  std::vector<std::size_t> asked = StatementOrder(statements, [&] { return ++questions < 0; }, &finished);
  EXPECT_TRUE(finished);
  EXPECT_GT(questions, 0);
  EXPECT_EQ(asked, StatementOrder(statements));

  Compilation compilation;
  compilation.schemeList = RecordsFromText("<B1>(A)X(B)\n<B1>($1)X($2)\n");
  for (const std::string& statement : statements) compilation.schemeList.Append(statement);
  compilation.lowMemory = [] { return true; };
  OrderStatements(compilation);
  EXPECT_TRUE(compilation.outOfMemory);
}

TEST(StatementOrdering, OrdersEachSchemeBetweenItsHeaderOrLocalAndItsEnd) {
  Compilation compilation;
  compilation.schemeList = RecordsFromText(
      "<B1>(A B)HALF(S CY)\n<B1>($1 $2)HALF($3 $4)\n<B2>$5 $6\n($5 $6)AND($3)\n($1 $2)OR($5)\n"
      "($1 $2)AND($4)\n($4)NOT($6)\n<B3>\n<B1>($1)X($2)\n($3)NOT($2)\n($1)NOT($3)\n<B3>\n");
  OrderStatements(compilation);
  EXPECT_EQ(DumpList(compilation.schemeList),
            "<B1>(A B)HALF(S CY)\n<B1>($1 $2)HALF($3 $4)\n<B2>$5 $6\n($1 $2)OR($5)\n($1 $2)AND($4)\n"
            "($4)NOT($6)\n($5 $6)AND($3)\n<B3>\n<B1>($1)X($2)\n($1)NOT($3)\n($3)NOT($2)\n<B3>\n");
}

TEST(StatementOrdering, StopsAtTheEndOfAListWithoutEndRecord) {
  Compilation compilation;
  compilation.schemeList = RecordsFromText("<B1>(A)X(B)\n<B1>($1)X($2)\n($3)NOT($2)\n($1)NOT($3)\n");
  OrderStatements(compilation);
  EXPECT_EQ(DumpList(compilation.schemeList), "<B1>(A)X(B)\n<B1>($1)X($2)\n($1)NOT($3)\n($3)NOT($2)\n");
  EXPECT_EQ(StatementRanges(compilation.schemeList).size(), 1u);
}

}  // namespace
