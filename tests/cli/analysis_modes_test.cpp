// --minimize, --synthesize, --dot and --svg on the examples and on random
// circuits: expressions checked against the truth table and against the
// tests' own minimum, synthesized sources compiled and compared row by
// row, pictures read by Graphviz, an XML parser and an SVG renderer.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "cli_fixture.h"
#include "reference_minimum.h"

namespace {

// The tests run the program in its analysis modes and judge what it prints by means of their own.
// The text of --table becomes a Table, against which the printed expressions are evaluated row by
// row; the cost of each sum that is not constant is then held against ReferenceMinimum.
// Synthesized sources are written out and fed back to the program, so --check, --table, --equiv
// and --test judge them. All evaluation rests on one row numbering: the first input is the highest
// bit of the row number, and rows come in rising order. Pictures also go through dot and
// rsvg-convert, which must be on the path.
const std::string kExamples = QUORVEX_SOURCE_DIR "/examples/";

// Sources whose names begin with broken_ are left out, since the callers demand exit code 0 from
// each one. A directory is listed in no fixed order, so the names are sorted to keep runs alike.
std::vector<std::string> ExampleSources() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".sch") && !name.starts_with("broken_")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The separator is matched as a whole and must not be empty, for the search would then never move
// on. There is at least one part, and a separator at the very end leaves an empty last one: "A
// B\n" split at "\n" gives "A B" and "".
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// A truth table as --table prints it: names, then one row per input set.
struct Table {
  // The printed order matters: the position of a name here decides which bit of a row number is
  // its value.
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::vector<std::string> rows;  // output digits of row r, blanks removed

  // The header and each row must hold " | ", as both halves are taken without a check. "A B | S
  // CY" gives inputs A, B and outputs S, CY; the row "0 1 | 1 0" is kept as "10". The input digits
  // are dropped, so a row is known only by its place in the list.
  explicit Table(const std::string& text) {
    std::vector<std::string> lines = Split(text, "\n");
    std::vector<std::string> names = Split(lines[0], " | ");
    inputs = Split(names[0], " ");
    outputs = Split(names[1], " ");
    for (std::size_t k = 1; k < lines.size(); ++k) {
      // The newline that ends the output leaves an empty last part, which is no row.
      if (lines[k].empty()) continue;
      std::string digits;
      const std::vector<std::string> sides = Split(lines[k], " | ");
      for (char c : sides[1])
        if (c != ' ') digits += c;
      rows.push_back(digits);
    }
  }

  // `output` is an index into `outputs` and also the digit's place in a row. Only `on` is filled,
  // with the rows that print 1; the other row set stays as EmptyRows made it.
  BooleanFunction Function(std::size_t output) const {
    const int variables = static_cast<int>(inputs.size());
    BooleanFunction function{variables, EmptyRows(variables), EmptyRows(variables)};
    for (std::uint32_t r = 0; r < rows.size(); ++r)
      if (rows[r][output] == '1') AddRow(function.on, r);
    return function;
  }
};

// A literal's value in row r: input k is bit inputs - 1 - k of r.
bool LiteralValue(const std::string& literal, const std::vector<std::string>& inputs, std::uint32_t row) {
  // With inputs A B C and row 6, binary 110, A is bit 2 and reads 1, while C is bit 0 and reads 0,
  // so C' is true. The final comparison with `complemented` is what turns the bit over.
  const bool complemented = literal.ends_with("'");
  const std::string name = complemented ? literal.substr(0, literal.size() - 1) : literal;
  const auto at = std::find(inputs.begin(), inputs.end(), name);
  EXPECT_NE(at, inputs.end()) << literal;
  const int k = static_cast<int>(at - inputs.begin());
  return (((row >> (inputs.size() - 1 - k)) & 1) != 0) != complemented;
}

// "A B' + C" in row r, with its count of products and literals.
bool SumOfProducts(const std::string& text, const std::vector<std::string>& inputs, std::uint32_t row,
                   std::pair<std::size_t, long>* cost = nullptr) {
  // A constant returns before any counting, so `cost` stays as the caller set it. That is why the
  // callers compare costs only for functions that are neither 0 nor 1 throughout.
  if (text == "0" || text == "1") return text == "1";
  bool value = false;
  for (const std::string& product : Split(text, " + ")) {
    bool all = true;
    for (const std::string& literal : Split(product, " ")) {
      // The literal is evaluated before `all` is tested, so each name is looked up even in a
      // product that is already false. Counting does not depend on values either: "A B' + A' B"
      // costs 2 products and 4 literals in any row. The counts are added to what `cost` holds, so
      // it must start at zero and be passed for one row only.
      all = LiteralValue(literal, inputs, row) && all;
      if (cost) ++cost->second;
    }
    if (cost) ++cost->first;
    value = value || all;
  }
  return value;
}

// "(A + B') C" in row r.
bool ProductOfSums(const std::string& text, const std::vector<std::string>& inputs, std::uint32_t row) {
  // Factors are cut off one at a time, each either a bracketed sum or a bare literal. In "(A + B')
  // C" the bracket closes at index 7, so the first factor is the 8 characters from 0; the next
  // begins at 9 and, with no blank after it, runs to the end of the text.
  if (text == "0" || text == "1") return text == "1";
  bool value = true;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text[at] == '(' ? text.find(')', at) + 1 : text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string factor = text.substr(at, end - at);
    // The brackets go before the split, or they would be taken as part of the first and last
    // names.
    if (factor.front() == '(') factor = factor.substr(1, factor.size() - 2);
    bool any = false;
    for (const std::string& literal : Split(factor, " + ")) any = LiteralValue(literal, inputs, row) || any;
    value = value && any;
    // One more than `end` steps over the blank between factors; after the last factor it passes
    // the end of the text and stops the loop.
    at = end + 1;
  }
  return value;
}

// The "NAME = EXPRESSION" lines, a "(heuristic)" mark taken off.
std::map<std::string, std::string> Expressions(const std::string& out, std::set<std::string>* heuristic = nullptr) {
  // Each line that is not empty is taken to hold " = ", and the text before the first one is the
  // output's name. The map sorts by name, so callers look an output up by name and cannot rely on
  // the printed order.
  std::map<std::string, std::string> expressions;
  for (const std::string& line : Split(out, "\n")) {
    if (line.empty()) continue;
    const std::size_t equals = line.find(" = ");
    std::string expression = line.substr(equals + 3);
    if (expression.ends_with(" (heuristic)")) {
      // " (heuristic)" is 12 characters with its leading blank. The mark has to go, or the
      // evaluators would look it up as a contact.
      expression.resize(expression.size() - 12);
      if (heuristic) heuristic->insert(line.substr(0, equals));
    }
    expressions[line.substr(0, equals)] = expression;
  }
  return expressions;
}

// Adds to the command-line fixture the two steps the tests share: reading a source's truth table,
// and taking a source through synthesis and back.
class AnalysisModesTest : public CliTest {
 protected:
  Table TableOf(const std::string& source) {
    CommandResult table = Run({"--table", source});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    return Table(table.out);
  }

  // The synthesized source of `source` compiles, has the same table and
  // --equiv finds it equivalent.
  void ExpectSynthesisEquivalent(const std::string& source) {
    // An ASSERT leaves only this helper, so the calling test goes on with its next source or
    // trial. The copy has one fixed name and is overwritten by each call.
    CommandResult synthesized = Run({"--synthesize", source});
    ASSERT_EQ(synthesized.exitCode, 0) << synthesized.err;
    const std::string copy = WriteBytes("synthesized.sch", synthesized.out);
    CommandResult check = Run({"--check", copy});
    ASSERT_EQ(check.exitCode, 0) << check.err << synthesized.out;
    // Rows are compared by position, which also holds the copy to the original's order of inputs
    // and outputs.
    EXPECT_EQ(TableOf(copy).rows, TableOf(source).rows);
    // The verdict line names the second file given, hence `copy` in the expected text.
    CommandResult equiv = Run({"--equiv", source, copy});
    EXPECT_EQ(equiv.exitCode, 0);
    EXPECT_EQ(equiv.out, copy + ": equivalent\n");
  }
};

TEST_F(AnalysisModesTest, MinimalExpressionsOfTheExamplesMatchTheirTablesAndTheMinimum) {
  for (const std::string& name : ExampleSources()) {
    SCOPED_TRACE(name);
    const Table table = TableOf(kExamples + name);
    CommandResult sop = Run({"--minimize", kExamples + name});
    CommandResult pos = Run({"--minimize", "--pos", kExamples + name});
    ASSERT_EQ(sop.exitCode, 0) << sop.err;
    ASSERT_EQ(pos.exitCode, 0) << pos.err;
    std::set<std::string> heuristic;
    // Both runs report into one set, which must stay empty: a result marked heuristic makes no
    // claim to be the smallest and could not fairly be held to the reference below.
    const std::map<std::string, std::string> sums = Expressions(sop.out, &heuristic);
    const std::map<std::string, std::string> products = Expressions(pos.out, &heuristic);
    EXPECT_TRUE(heuristic.empty());
    ASSERT_EQ(sums.size(), table.outputs.size());
    for (std::size_t o = 0; o < table.outputs.size(); ++o) {
      SCOPED_TRACE(table.outputs[o]);
      // The cost is taken from one extra evaluation at row 0, since it is the same in every row
      // and would add up if passed each time.
      std::pair<std::size_t, long> cost{0, 0};
      SumOfProducts(sums.at(table.outputs[o]), table.inputs, 0, &cost);
      for (std::uint32_t r = 0; r < table.rows.size(); ++r) {
        const bool expected = table.rows[r][o] == '1';
        ASSERT_EQ(SumOfProducts(sums.at(table.outputs[o]), table.inputs, r), expected) << r;
        ASSERT_EQ(ProductOfSums(products.at(table.outputs[o]), table.inputs, r), expected) << r;
      }
      const BooleanFunction function = table.Function(o);
      // A function with no row on, or with all of them on, prints as 0 or 1 and has no products to
      // count. For the others only the numbers of products and literals must agree, not the text,
      // as a function may have several smallest sums. The products of sums are checked for their
      // values alone.
      if (CountRows(function.on) > 0 && CountRows(function.on) < function.Rows()) {
        const std::optional<std::pair<std::size_t, long>> reference = ReferenceMinimum(function);
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(cost, *reference);
      }
    }
  }
}

TEST_F(AnalysisModesTest, NotationOfSumsProductsAndConstants) {
  // A source that does not compile gets its error, as in the other modes.
  const std::string broken = WriteSource("b.sch", {"SCHEME (A) B (Y)", "(T) NOT (Y)", "END"});
  CommandResult error = Run({"--minimize", broken});
  EXPECT_NE(error.exitCode, 0);
  EXPECT_NE(error.err.find("Unknown contact name"), std::string::npos) << error.err;
  // T is A + B and N1 is the complement of A B, so S = T N1 is true when exactly one input is.
  // That gives A B' + A' B as a sum and (A' + B') (A + B) as a product. Z and O print as
  // constants, and CY reads the same in both notations because a factor of one literal gets no
  // brackets.
  const std::string good = WriteSource("g.sch", {"SCHEME (A B) C (S CY Z O N) : LOCAL T N1", "(A B) OR (T)",
                                                 "(A B) AND (CY)", "(CY) NOT (N1)", "(T N1) AND (S)", "() ZERO (Z)",
                                                 "() ONE (O)", "(A) NOT (N)", "END"});
  EXPECT_EQ(Run({"--minimize", good}).out, "S = A B' + A' B\nCY = A B\nZ = 0\nO = 1\nN = A'\n");
  EXPECT_EQ(Run({"--minimize", "--pos", good}).out, "S = (A' + B') (A + B)\nCY = A B\nZ = 0\nO = 1\nN = A'\n");
}

TEST_F(AnalysisModesTest, UsageProblemsOfTheModes) {
  const std::string source = kExamples + "half_adder.sch";
  // No file, one file too many, and an option that belongs to another mode: each is a problem of
  // usage, so the exit code is 2 rather than one that speaks of the circuit.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--minimize"}, "--minimize needs one file name"},
      {{"--minimize", source, source}, "--minimize needs one file name"},
      {{"--minimize", "--flat", source}, "unexpected option --flat for --minimize"},
      {{"--dot", "--pos", source}, "unexpected option --pos for --dot"},
      {{"--synthesize", "--pos", source}, "unexpected option --pos for --synthesize"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    CommandResult result = Run(test.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
  }
  // A file that cannot be opened ends with the same code as a wrong command line.
  EXPECT_EQ(Run({"--svg", dir_.string() + "/missing.sch"}).exitCode, 2);
}

TEST_F(AnalysisModesTest, SynthesizedExamplesCompileAndMatch) {
  for (const std::string& name : ExampleSources()) {
    // The trace names the example in any failure inside the helper, whose own lines are the same
    // for all of them.
    SCOPED_TRACE(name);
    ExpectSynthesisEquivalent(kExamples + name);
  }
}

// Names the synthesis would pick for its own contacts are taken already.
TEST_F(AnalysisModesTest, SynthesisKeepsClearOfTheSchemesOwnNames) {
  // The scheme's name p differs from the input P by case alone, and S, S1, T, X and P_N are all in
  // use as contacts. S1 is driven from the output Y, so an output is read inside the scheme as
  // well.
  const std::string source = WriteSource(
      "names.sch", {"SCHEME (P S P_N) p (Y S1 T) : LOCAL X", "(P S) OR (X)", "(X P_N) AND (Y)", "(P P_N) OR (T)",
                    "(Y) NOT (S1)", "END"});
  ExpectSynthesisEquivalent(source);
  CommandResult synthesized = Run({"--synthesize", source});
  // The header has to come back with its names unchanged, the lower-case p included.
  EXPECT_NE(synthesized.out.find("SCHEME (P S P_N) p (Y S1 T)"), std::string::npos) << synthesized.out;
}

// A table with don't-care outputs and inputs: the scheme made from it
// passes every specified row, and is named after the file.
TEST_F(AnalysisModesTest, SynthesisFromVectorsMatchesEverySpecifiedRow) {
  const std::string table = WriteBytes("votes.vec",
                                       "# majority of three where the first two agree, else C\n"
                                       "A B C | M K\n"
                                       "0 0 x | 0 x   # both low\n"
                                       "1 1 x | 1 1\n"
                                       "0 1 0 | 0 0\n"
                                       "0 1 1 | 1 x\n"
                                       "1 0 x | x 0\n");
  CommandResult synthesized = Run({"--synthesize", table});
  ASSERT_EQ(synthesized.exitCode, 0) << synthesized.err;
  // The file name votes.vec loses its extension and is put in capitals to name the scheme.
  EXPECT_NE(synthesized.out.find("SCHEME (A B C) VOTES (M K)"), std::string::npos) << synthesized.out;
  const std::string scheme = WriteBytes("votes.sch", synthesized.out);
  CommandResult test = Run({"--test", table, scheme});
  EXPECT_EQ(test.exitCode, 0) << test.out << test.err;
  // An x among the inputs stands for both values, so the five rows cover 2 + 2 + 1 + 1 + 2 = 8
  // input sets, and each set counts as a test.
  EXPECT_NE(test.out.find("8 passed, 0 failed"), std::string::npos) << test.out;
  // The don't-cares are taken where they help: A=1 B=0 lets M be A + B C,
  // and K, given only where A and B agree or differ, is A B.
  EXPECT_EQ(Run({"--minimize", scheme}).out, "M = A + B C\nK = A B\n");
}

// Seeded random tables of 1 to 8 inputs and two outputs, a fifth of the
// output values x and some inputs x: each synthesized scheme passes its
// own table.
TEST_F(AnalysisModesTest, RandomTablesSynthesizeToSchemesThatPassThem) {
  // The fixed seed repeats the same trials on each run with a given standard library; the
  // distribution's mapping may differ between libraries.
  std::mt19937 random(41);
  for (int trial = 0; trial < 30; ++trial) {
    // The number of inputs goes round from 1 to 8, so 30 trials meet each size at least three
    // times.
    const int inputs = 1 + trial % 8;
    std::string text;
    for (int k = 0; k < inputs; ++k) text += (k ? " I" : "I") + std::to_string(k);
    text += " | Y Z\n";
    std::uniform_int_distribution<int> value(0, 9);
    // Every input set once; now and then two rows merged into one with an x input.
    for (std::uint32_t row = 0; row < (1u << inputs); ++row) {
      // Only an even row can merge, as it differs from the next one in the last input alone. With
      // three inputs, row 4 becomes "1 0 x" and stands for rows 4 and 5. It happens for about one
      // even row in ten.
      const bool merge = inputs > 1 && row % 2 == 0 && value(random) == 0;
      for (int k = 0; k < inputs; ++k)
        text += std::string(k ? " " : "") + (merge && k == inputs - 1 ? "x" : std::to_string((row >> (inputs - 1 - k)) & 1));
      text += " |";
      for (int o = 0; o < 2; ++o) {
        const int v = value(random);
        // Of the ten values 0 and 1 give x, 2 to 5 give 0 and 6 to 9 give 1, which makes the fifth
        // of don't-cares.
        text += v < 2 ? " x" : v < 6 ? " 0" : " 1";
      }
      text += "\n";
      // The second row of a merged pair is passed over. Written as well, it would give its input
      // set twice, perhaps with other outputs.
      if (merge) ++row;
    }
    SCOPED_TRACE("trial " + std::to_string(trial) + "\n" + text);
    const std::string table = WriteBytes("random.vec", text);
    CommandResult synthesized = Run({"--synthesize", table});
    ASSERT_EQ(synthesized.exitCode, 0) << synthesized.err;
    CommandResult test = Run({"--test", table, WriteBytes("random.sch", synthesized.out)});
    EXPECT_EQ(test.exitCode, 0) << test.out << test.err;
    // The blank before the 0 keeps "10 failed" from passing as none.
    EXPECT_NE(test.out.find(" 0 failed"), std::string::npos) << test.out;
  }
}

TEST_F(AnalysisModesTest, TablesThatCannotMakeASchemeAreRefused) {
  const struct {
    std::string table;
    std::string message;
  } cases[] = {
      {"A B | X\n0 0 | 1\n1 1 | 0\n", "no row gives input set A=0 B=1 (2 of 4 input sets are given)"},
      {"A B | X\n0 x | 1\n0 1 | 0\n1 x | 0\n", "line 3 gives X=0 for input set A=0 B=1, an earlier row the other value"},
      {"A END | X\nx x | 1\n", "the name END is reserved"},
      {"A a | X\nx x | 1\n", "the name a stands twice"},
      {"A B-C | X\nx x | 1\n", "the name B-C cannot be a contact name"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.message);
    CommandResult result = Run({"--synthesize", WriteBytes("t.vec", test.table)});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
  }
}

// Random gate networks of 1 to 8 inputs: their minimal expressions match
// their tables and their synthesized sources match them row by row.
TEST_F(AnalysisModesTest, RandomCircuitsMinimizeAndSynthesize) {
  // The 24 trials pair each of the 8 input counts with each of the 3 output counts exactly once,
  // as 8 and 3 have no common factor.
  std::mt19937 random(29);
  for (int trial = 0; trial < 24; ++trial) {
    const int inputs = 1 + trial % 8;
    const int outputs = 1 + trial % 3;
    // There are 4 to 43 gates. At least 4 against at most 3 outputs leaves a gate for a local, so
    // the LOCAL list is never empty; at most 8 + 43 = 51 contacts stay well inside the 90 a scheme
    // may have.
    const int gates = 4 + static_cast<int>(random() % 40);
    std::vector<std::string> signals;
    std::string header = "SCHEME (";
    for (int k = 0; k < inputs; ++k) {
      signals.push_back("I" + std::to_string(k));
      header += (k ? " " : "") + signals.back();
    }
    header += ") R (";
    for (int k = 0; k < outputs; ++k) header += (k ? " O" : "O") + std::to_string(k);
    header += ") : LOCAL";
    std::vector<std::string> lines;
    for (int g = 0; g < gates; ++g) {
      // The last gates drive the outputs, counting down: with 10 gates and 3 outputs, gates 7, 8
      // and 9 drive O2, O1 and O0. The gates before them each drive a local of their own.
      const std::string target = g >= gates - outputs ? "O" + std::to_string(gates - 1 - g) : "T" + std::to_string(g);
      if (g < gates - outputs) header += " " + target;
      // Operands come from the inputs and the targets of earlier gates, so no gate reads an
      // undriven contact and no loop can form. Both may be the same signal, and the second is
      // drawn even for a NOT.
      const std::string a = signals[random() % signals.size()];
      const std::string b = signals[random() % signals.size()];
      const int kind = static_cast<int>(random() % 3);
      lines.push_back(kind == 0 ? "(" + a + ") NOT (" + target + ")"
                                : "(" + a + " " + b + ") " + (kind == 1 ? "AND" : "OR") + " (" + target + ")");
      // The target joins the list only after its own operands are drawn, which keeps a gate from
      // reading itself.
      signals.push_back(target);
    }
    // The header goes in last because the gate loop adds the locals' names to it.
    lines.insert(lines.begin(), header);
    lines.push_back("END");
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::string source = WriteSource("r.sch", lines);
    const Table table = TableOf(source);
    const std::map<std::string, std::string> sums = Expressions(Run({"--minimize", source}).out);
    for (std::size_t o = 0; o < table.outputs.size(); ++o) {
      std::pair<std::size_t, long> cost{0, 0};
      for (std::uint32_t r = 0; r < table.rows.size(); ++r)
        ASSERT_EQ(SumOfProducts(sums.at(table.outputs[o]), table.inputs, r, r == 0 ? &cost : nullptr),
                  table.rows[r][o] == '1');
      const BooleanFunction function = table.Function(o);
      if (CountRows(function.on) > 0 && CountRows(function.on) < function.Rows()) {
        EXPECT_EQ(cost, ReferenceMinimum(function).value());
      }
    }
    ExpectSynthesisEquivalent(source);
  }
}

// Every input, output and statement of the main scheme named in the SVG.
void ExpectSvgNamesEverything(const std::string& svg, const std::vector<std::string>& names, std::size_t statements) {
  // Names are looked for in the text elements, statements in the titles of the node groups, where
  // they appear as s1, s2 and so on. Matching by local-name() finds the elements with or without a
  // namespace prefix.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(svg.c_str())) << svg.substr(0, 200);
  std::set<std::string> texts;
  std::set<std::string> titles;
  for (pugi::xpath_node text : document.select_nodes("//*[local-name()='text']")) texts.insert(text.node().text().get());
  for (pugi::xpath_node node : document.select_nodes("//*[local-name()='g'][@class='node']/*[local-name()='title']"))
    titles.insert(node.node().text().get());
  for (const std::string& name : names) EXPECT_TRUE(texts.count(name)) << name;
  for (std::size_t s = 1; s <= statements; ++s) EXPECT_TRUE(titles.count("s" + std::to_string(s))) << s;
  // The number after the last must be missing, which shows that the picture has no more statements
  // than were counted.
  EXPECT_FALSE(titles.count("s" + std::to_string(statements + 1)));
}

TEST_F(AnalysisModesTest, PicturesOfTheExamplesAreReadByGraphvizAndXml) {
  for (const std::string& name : ExampleSources()) {
    SCOPED_TRACE(name);
    const std::string source = kExamples + name;
    // Each example is drawn both as written and with --flat. Only the exit code of dot is looked
    // at here, as proof that it can read and lay out the text.
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"--dot"}, {"--dot", "--flat"}}) {
      std::vector<std::string> args = mode;
      args.push_back(source);
      CommandResult dot = Run(args);
      ASSERT_EQ(dot.exitCode, 0) << dot.err;
      const std::string file = WriteBytes("picture.dot", dot.out);
      EXPECT_EQ(std::system(("dot -Tsvg '" + file + "' > /dev/null").c_str()), 0);
    }
    const Table table = TableOf(source);
    std::vector<std::string> names = table.inputs;
    names.insert(names.end(), table.outputs.begin(), table.outputs.end());
    // The main scheme's statements: one node each, numbered in order.
    CommandResult dot = Run({"--dot", source});
    // The expected count comes from the --dot output: lines that begin with an s name and open an
    // attribute list, edges left out by their "->". The SVG must then show the same statements, so
    // the two modes are held to each other.
    std::size_t statements = 0;
    for (const std::string& line : Split(dot.out, "\n"))
      if (line.starts_with("  s") && line.find(" [") != std::string::npos && line.find("->") == std::string::npos)
        ++statements;
    CommandResult svg = Run({"--svg", source});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    ExpectSvgNamesEverything(svg.out, names, statements);
  }
}

TEST_F(AnalysisModesTest, FullAdderPictureRendersToPng) {
  CommandResult svg = Run({"--svg", kExamples + "full_adder.sch"});
  ASSERT_EQ(svg.exitCode, 0);
  const std::string file = WriteBytes("full_adder.svg", svg.out);
  const std::string png = (dir_ / "full_adder.png").string();
  ASSERT_EQ(std::system(("rsvg-convert '" + file + "' -o '" + png + "'").c_str()), 0);
  const std::string bytes = ReadFile(png);
  // Bytes up to 23 are read below: 8 of signature, 4 of length, 4 of chunk type, then width and
  // height.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // Width and height from the IHDR chunk: a picture, not a dot.
  auto word = [&](std::size_t at) {
    // PNG stores its numbers with the high byte first. The casts matter where char is signed, as a
    // byte from 0x80 up would otherwise spread its sign over the higher bytes.
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_GT(word(16), 300);
  EXPECT_GT(word(20), 100);
}

// The dynamic loader's record of the files it loads (LD_DEBUG=files):
// Graphviz only for a picture, and no library the program links in.
TEST_F(AnalysisModesTest, GraphvizIsLoadedForPicturesOnly) {
  const std::string source = kExamples + "full_adder.sch";
  // LD_DEBUG=files makes the dynamic loader write its record to standard error, so table.err holds
  // the names of the libraries loaded and not only the program's messages.
  CommandResult table = Run({"--table", source}, "LD_DEBUG=files");
  ASSERT_EQ(table.exitCode, 0) << table.err;
  for (const char* library : {"libgvc", "libcgraph", "libglpk", "libpugixml", "libncursesw", "libtinfo"})
    EXPECT_EQ(table.err.find(library), std::string::npos) << library << " loaded for --table:\n" << table.err;
  // The second run is the control: libgvc.so appears in the record when a picture is asked for, so
  // its absence above is not due to a record that was never written.
  CommandResult svg = Run({"--svg", source}, "LD_DEBUG=files");
  ASSERT_EQ(svg.exitCode, 0) << svg.err;
  EXPECT_NE(svg.err.find("libgvc.so"), std::string::npos) << svg.err;
}

// Graphviz without its layout plugins (an empty plugin folder) cannot draw:
// that is the installation's fault, not the circuit's, so the exit is 2.
TEST_F(AnalysisModesTest, GraphvizThatCannotLayOutIsAnInstallationProblem) {
  // GVBINDIR tells Graphviz where to look for its plugins, and the folder made here stays empty.
  const std::filesystem::path plugins = dir_ / "no_plugins";
  std::filesystem::create_directory(plugins);
  CommandResult svg = Run({"--svg", kExamples + "full_adder.sch"}, "GVBINDIR='" + plugins.string() + "'");
  EXPECT_EQ(svg.exitCode, 2) << svg.err;
  EXPECT_NE(svg.err.find("full_adder.sch: Graphviz could not lay the graph out"), std::string::npos) << svg.err;
  // Nothing may reach standard output, or a caller who redirects it would be left with a broken
  // picture.
  EXPECT_TRUE(svg.out.empty());
}

TEST_F(AnalysisModesTest, LargeSchemeIsCutWithANote) {
  // The 79 locals stand one to a line, and with A and Y they make 81 contacts, inside the limit of
  // 90. There are fewer locals than statements, so most are driven several times; T1 is the target
  // of statements 79, 158 and so on.
  std::vector<std::string> lines{"SCHEME (A) BIG (Y) : LOCAL"};
  for (int k = 1; k < 80; ++k) lines.push_back("T" + std::to_string(k));
  // 600 statements, each a NOT of A onto a local, the last onto Y.
  for (int k = 1; k <= 600; ++k)
    lines.push_back("(A) NOT (" + (k == 600 ? std::string("Y") : "T" + std::to_string(1 + k % 79)) + ")");
  lines.push_back("END");
  const std::string source = WriteSource("big.sch", lines);
  CommandResult dot = Run({"--dot", source});
  ASSERT_EQ(dot.exitCode, 0) << dot.err;
  // 600 statements less the 500 drawn leave the 100 named in the note.
  EXPECT_NE(dot.out.find("drawing cut at 500 statements; 100 more not drawn"), std::string::npos);
  const std::string file = WriteBytes("big.dot", dot.out);
  // The shortened text must still be a whole graph that dot accepts.
  EXPECT_EQ(std::system(("dot -Tsvg '" + file + "' > /dev/null").c_str()), 0);
}

}  // namespace
