// Grading a directory of submissions as a teaching assistant would: one
// reference, one key, twelve sources with the common faults. --test and
// --equiv give each the right line and exit code, and the machine reports
// (JSON, JUnit XML, TAP) parse with real consumers and say the same.
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "base/cp866.h"

namespace {

using Json = nlohmann::json;

// Both the reference file and correct.sch come from these lines, so that pair is equal byte for
// byte.
const std::vector<std::string> kReference = CommentedHalfAdderLines();

// One source file with the results expected of it. Its place in the list matters, because the
// tests pair it with the path at the same index.
struct Submission {
  const char* name;
  std::string bytes;
  // Empty for missing_port.sch, whose --test line is filled in where it is compared.
  std::string testLine;   // after "FILE: " in --test
  std::string equivLine;  // after "FILE: " in --equiv
  // 0 for a match, 1 for a wrong circuit, 3 for a source error, 4 for an interface that differs.
  int exitCode;           // alone, in either mode
  const char* status;     // in the JSON report
};

// Builds the same list at each call, so SetUp and the tests can ask for it separately and still
// agree on the indices. Some tests name entries 0, 1 and 4 directly: keep those places when adding
// a submission.
std::vector<Submission> Submissions() {
  std::string half = CrLfText(kReference);
  std::string lf;
  for (const std::string& line : kReference) lf += line + "\n";
  // The Cyrillic letters also name the two local contacts, so a wrongly read encoding could harm
  // the circuit and not just the comment. The text is stored once as it is and once converted to
  // CP866, both times with LF line ends.
  std::string utf8 = "{ полусумматор }\nSCHEME (A B) HALF (S CY) : LOCAL т н\n(A B) OR (т)\n(A B) AND (CY)\n"
                     "(CY) NOT (н)\n(т н) AND (S)\nEND\n";
  // reordered.sch swaps the inputs and the outputs in its header and must still match, so ports
  // are paired by name and not by place. In renamed.sch the two modes word the same mismatch
  // differently: --test starts from the key's column A, --equiv from the reference's input A.
  return {
      {"correct.sch", half, "4 passed, 0 failed", "equivalent", 0, "passed"},
      // S = A OR B is wrong for 1 1 only.
      {"one_row.sch", CrLfText({"SCHEME (A B) HALF (S CY)", "(A B) OR (S)", "(A B) AND (CY)", "END"}),
       "3 passed, 1 failed", "differs on 1 of 4 input sets", 1, "failed"},
      // S inverted: wrong in every row.
      {"every_row.sch",
       CrLfText({"SCHEME (A B) HALF (S CY) : LOCAL T N X", "(A B) OR (T)", "(A B) AND (CY)", "(CY) NOT (N)",
             "(T N) AND (X)", "(X) NOT (S)", "END"}),
       "0 passed, 4 failed", "differs on 4 of 4 input sets", 1, "failed"},
      {"renamed.sch", CrLfText({"SCHEME (X B) HALF (S CY)", "(X B) AND (CY)", "(X B) OR (S)", "END"}),
       "interface differs: input A is not one of the scheme's inputs (X B)",
       "interface differs: the scheme has no input A (A B)", 4, "interface"},
      {"reordered.sch",
       CrLfText({"SCHEME (B A) HALF (CY S) : LOCAL T N", "(A B) OR (T)", "(A B) AND (CY)", "(CY) NOT (N)",
             "(T N) AND (S)", "END"}),
       "4 passed, 0 failed", "equivalent", 0, "passed"},
      {"missing_port.sch", CrLfText({"SCHEME (A B) HALF (S)", "(A B) OR (S)", "END"}), "",
       "interface differs: the scheme has 1 outputs, the reference 2 (S CY)", 4, "interface"},
      {"broken.sch", CrLfText({"SCHEME (A B) HALF (S CY)", "(A B) XOR (S)", "(A B) AND (CY)", "END"}),
       "error: Call to unknown scheme", "error: Call to unknown scheme", 3, "error"},
      {"empty.sch", "", "error: Expected Scheme", "error: Expected Scheme", 3, "error"},
      {"lf.sch", lf, "4 passed, 0 failed", "equivalent", 0, "passed"},
      {"cp866.sch", Utf8ToCp866(utf8), "4 passed, 0 failed", "equivalent", 0, "passed"},
      {"utf8.sch", utf8, "4 passed, 0 failed", "equivalent", 0, "passed"},
      {"recursion.sch",
       CrLfText({"SCHEME (A B) HALF (S CY)", "(A B) LOOP (S CY)", "END", "SCHEME (A B) LOOP (S CY)", "(A B) LOOP (S CY)",
             "END"}),
       "error: Recursive definitions", "error: Recursive definitions", 3, "error"},
  };
}

// Each test gets a new fixture object and scratch directory, so paths_ starts empty and a test may
// add files without touching the others.
class GradingTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    reference_ = WriteSource("reference.sch", kReference);
    key_ = WriteBytes("key.vec", "A B | S CY\n0 0 | 0 0\n0 1 | 1 0\n1 0 | 1 0\n1 1 | 0 1\n");
    // Must come before the loop: an output file stream does not create directories, and WriteBytes
    // does not report a failed open.
    std::filesystem::create_directory(dir_ / "submissions");
    // Fills paths_ in list order, which makes paths_[k] the file of Submissions()[k].
    for (const Submission& s : Submissions()) paths_.push_back(WriteBytes("submissions/" + std::string(s.name), s.bytes));
  }
  // Puts the options between the mode and the key, then all twelve sources: --test --format=json
  // KEY correct.sch one_row.sch and so on.
  std::vector<std::string> Args(const std::string& mode, const std::string& key,
                                const std::vector<std::string>& options = {}) const {
    std::vector<std::string> args = {mode};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(key);
    args.insert(args.end(), paths_.begin(), paths_.end());
    return args;
  }
  // The result line of `path` in a text report: the line that begins with it.
  static std::string LineOf(const std::string& out, const std::string& path) {
    // The leading LF ties the match to the start of a line, so a path in the middle of a line is
    // not taken. The first line has no LF before it and is tested separately.
    std::size_t at = out.find("\n" + path + ": ");
    if (out.starts_with(path + ": ")) at = 0; else if (at != std::string::npos) ++at;
    if (at == std::string::npos) return "";
    // Skips the path and ": ". In "x\na.sch: ok\n" the line starts at 2, and 2 + 5 + 2 = 9 is
    // where "ok" begins. A path without a line gives an empty string, which equals no expected
    // line.
    std::string line = out.substr(at + path.size() + 2);
    return line.substr(0, line.find('\n'));
  }

  std::string reference_;
  std::string key_;
  std::vector<std::string> paths_;
};

TEST_F(GradingTest, EverySubmissionGetsItsLineAndCode) {
  std::vector<Submission> submissions = Submissions();
  CommandResult test = Run(Args("--test", key_));
  CommandResult equiv = Run(Args("--equiv", reference_));
  // The exit code is not simply the largest one: codes 1, 3 and 4 all occur among the sources, and
  // 3 wins over 4.
  EXPECT_EQ(test.exitCode, 3) << "a source error outweighs an interface and a wrong circuit";
  EXPECT_EQ(equiv.exitCode, 3);
  // Five matching sources give 4 passes each and one_row.sch gives 3, together 23; one_row.sch
  // fails once and every_row.sch four times. Sources with an error or a different interface add
  // nothing to either count.
  EXPECT_TRUE(test.out.ends_with("\n23 passed, 5 failed\n")) << test.out;
  for (std::size_t k = 0; k < submissions.size(); ++k) {
    const Submission& s = submissions[k];
    SCOPED_TRACE(s.name);
    // The key has a CY column that the scheme without CY lacks.
    std::string testLine = s.testLine.empty() ? "interface differs: output CY is not one of the scheme's outputs (S)"
                                              : s.testLine;
    EXPECT_EQ(LineOf(test.out, paths_[k]), testLine);
    EXPECT_EQ(LineOf(equiv.out, paths_[k]), s.equivLine);
    // Run alone, a source shows its own exit code, which the run over all of them hides behind the
    // 3.
    EXPECT_EQ(Run({"--test", key_, paths_[k]}).exitCode, s.exitCode);
    EXPECT_EQ(Run({"--equiv", reference_, paths_[k]}).exitCode, s.exitCode);
  }
  // For one_row.sch at A=1 B=1, OR gives S=1 where 0 is due. The star marks only the output that
  // differs, so CY=1 has none.
  EXPECT_NE(equiv.out.find(paths_[1] + ": differs on 1 of 4 input sets\n  inputs A=1 B=1: expected S=0 CY=1, got S=1* CY=1\n"),
            std::string::npos)
      << equiv.out;
}

TEST_F(GradingTest, JsonAndJunitReportsParseAndSayTheSame) {
  std::vector<Submission> submissions = Submissions();
  for (const char* mode : {"--test", "--equiv"}) {
    SCOPED_TRACE(mode);
    // --equiv compares with a scheme and --test with vectors, so the first file depends on the
    // mode.
    std::string key = std::string(mode) == "--test" ? key_ : reference_;
    CommandResult json = Run(Args(mode, key, {"--format=json"}));
    CommandResult junit = Run(Args(mode, key, {"--format=junit"}));
    EXPECT_EQ(json.exitCode, 3);
    EXPECT_EQ(junit.exitCode, 3);
    // Throws on malformed JSON, which fails the test. The size is then asserted so that the
    // lookups by index below stay within the array.
    Json report = Json::parse(json.out);
    ASSERT_EQ(report["sources"].size(), submissions.size());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(junit.out.c_str())) << junit.out;
    pugi::xml_node suite = document.child("testsuites").child("testsuite");
    EXPECT_EQ(suite.attribute("tests").as_int(), 12);
    // one_row, every_row, renamed and missing_port; the three errors are broken, empty and
    // recursion, which leaves five of the twelve passing.
    EXPECT_EQ(suite.attribute("failures").as_int(), 4) << "two wrong, two interfaces";
    EXPECT_EQ(suite.attribute("errors").as_int(), 3);
    // Walks the XML test cases, the JSON sources, the submissions and the paths in step, so both
    // reports must keep the order of the command line.
    std::size_t k = 0;
    for (pugi::xml_node testcase : suite.children("testcase")) {
      const Submission& s = submissions[k];
      SCOPED_TRACE(s.name);
      const Json& source = report["sources"][k];
      EXPECT_EQ(source["file"], paths_[k]);
      EXPECT_EQ(testcase.attribute("name").as_string(), paths_[k]);
      EXPECT_EQ(source["status"], s.status);
      // A missing child in pugixml is an empty node whose attribute reads as "", so a passing
      // source gives an empty verdict and needs no special case.
      std::string verdict = testcase.child("failure") ? testcase.child("failure").attribute("message").as_string()
                                                      : testcase.child("error").attribute("message").as_string();
      // The counts are looked at only where the report holds them. For one_row.sch the list of
      // failures has 1 entry and for every_row.sch 4, matching "failed".
      bool ran = source.contains("passed");
      if (ran) {
        EXPECT_EQ(source["failures"].size(), source["failed"].get<std::size_t>()) << "all shown, under 20";
      }
      if (s.exitCode == 0) {
        EXPECT_FALSE(testcase.child("failure") || testcase.child("error"));
      } else if (!s.testLine.empty()) {
        // missing_port.sch has an empty testLine and so does not get here in either mode; its
        // status is still checked above.
        EXPECT_EQ(verdict, std::string(mode) == "--test" ? s.testLine : s.equivLine);
      }
      ++k;
    }
    // Catches an XML report with too few test cases, which would otherwise just end the loop
    // early.
    EXPECT_EQ(k, submissions.size());
  }
}

TEST_F(GradingTest, TapIsReadByProve) {
  if (std::system("command -v prove >/dev/null 2>&1") != 0) GTEST_SKIP() << "prove is not installed";
  CommandResult all = Run(Args("--test", key_, {"--format=tap"}));
  std::string report = WriteBytes("report.tap", all.out);
  // prove runs "cat report.tap" and judges its TAP: some points fail.
  EXPECT_NE(std::system(("prove -e cat '" + report + "' >/dev/null 2>&1").c_str()), 0);
  // Entries 0 and 4 are correct.sch and reordered.sch, both full passes, so prove must exit with 0
  // where the whole set made it fail.
  std::string passing = WriteBytes("passing.tap", Run({"--test", "--format=tap", key_, paths_[0], paths_[4]}).out);
  EXPECT_EQ(std::system(("prove -e cat '" + passing + "' >/dev/null 2>&1").c_str()), 0);
  // The plan counts sources, not vectors: 12 points, with one_row.sch as the second and first
  // failing one. The comparison stops there, leaving the later lines open.
  EXPECT_TRUE(all.out.starts_with("TAP version 13\n1..12\nok 1 - " + paths_[0] + "\nnot ok 2 - " + paths_[1] + "\n"))
      << all.out;
}

TEST_F(GradingTest, EquivalenceCountsEveryInputSetOfAWideCircuit) {
  // 19 inputs, one output: the parity of all of them, against the same
  // parity with one input inverted, which differs on every input set.
  std::string names;
  for (int k = 0; k < 19; ++k) names += (k ? " I" : "I") + std::to_string(k);
  // Chains 18 two-input XOR calls: I0 and I1 give X1, X1 and I2 give X2, and so on until X17 and
  // I18 give Y. The inverted form starts the chain from N, the inverse of I0, and is otherwise the
  // same.
  auto parity = [&](bool inverted) {
    std::vector<std::string> lines = {"SCHEME (" + names + ") P (Y) : LOCAL" + (inverted ? " N" : std::string())};
    std::string previous = "I0";
    if (inverted) {
      lines.push_back("(I0) NOT (N)");
      previous = "N";
    }
    for (int k = 1; k < 19; ++k) {
      std::string next = k == 18 ? "Y" : "X" + std::to_string(k);
      // Adds each intermediate contact to the LOCAL list in the header line while the calls are
      // written. The last result is Y, already declared as the output, and must not be listed
      // again.
      lines[0] += k == 18 ? "" : " " + next;
      lines.push_back("(" + previous + " I" + std::to_string(k) + ") XOR (" + next + ")");
      previous = next;
    }
    lines.push_back("END");
    // XOR is not built in, as broken.sch shows, so its scheme is appended after the one that calls
    // it. C is (A OR B) AND NOT (A AND B).
    for (const std::string& line : std::vector<std::string>{"SCHEME (A B) XOR (C) : LOCAL T U V", "(A B) OR (T)",
                                                             "(A B) AND (U)", "(U) NOT (V)", "(T V) AND (C)", "END"})
      lines.push_back(line);
    return lines;
  };
  std::string plain = WriteSource("parity.sch", parity(false));
  std::string inverted = WriteSource("inverted.sch", parity(true));
  EXPECT_EQ(Run({"--equiv", plain, plain}).out, plain + ": equivalent\n");
  // 19 inputs make 2^19 = 524288 input sets. With one difference shown, the last line must count
  // the other 524287.
  CommandResult differs = Run({"--equiv", "--max-failures=1", plain, inverted});
  EXPECT_TRUE(differs.out.starts_with(inverted + ": differs on 524288 of 524288 input sets\n  inputs I0=0 "))
      << differs.out;
  EXPECT_TRUE(differs.out.ends_with("\n  ... and 524287 more\n")) << differs.out;
}

}  // namespace

namespace {

TEST_F(GradingTest, FileNamesThatAreNoUtf8KeepEveryReportReadable) {
  // A name with a byte that is no UTF-8 and one with a "#": the XML still
  // parses, the JSON too, and each TAP point stays one line.
  std::string odd = WriteBytes("submissions/odd\xFF#1.sch", CrLfText(kReference));
  CommandResult junit = Run({"--test", "--format=junit", key_, odd});
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(junit.out.c_str())) << junit.out;
  // XML must be valid text, so the stray byte is expected as the replacement character U+FFFD,
  // while the "#" stays as it is.
  EXPECT_EQ(document.child("testsuites").child("testsuite").child("testcase").attribute("name").as_string(),
            (dir_ / "submissions" / "odd\uFFFD#1.sch").string());
  // The parser rejects invalid UTF-8 inside strings, so parsing without an exception also shows
  // that the byte was not copied raw.
  EXPECT_NO_THROW(Json::parse(Run({"--test", "--format=json", key_, odd}).out));
  // TAP keeps the raw byte but puts a backslash before the "#", which would otherwise begin a
  // directive and cut the name short. Comparing the whole output also proves that the point takes
  // exactly one line.
  EXPECT_EQ(Run({"--test", "--format=tap", key_, odd}).out,
            "TAP version 13\n1..1\nok 1 - " + (dir_ / "submissions").string() + "/odd\xFF\\#1.sch\n");
}

}  // namespace
