// Files as a Linux user makes them, in a real terminal: a source written by
// printf with LF line ends runs and is saved with LF line ends, and a UTF-8
// file name shows as its letters while a name typed in Save as is created
// in UTF-8, as ls shows it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

constexpr const char* kRunPrompt = "Esc - выход";

class LinuxFilesTerminalTest : public TmuxShellTest {
 protected:
  LinuxFilesTerminalTest() : TmuxShellTest("quorvex_files_") {}

  void PrepareDirectory() override {
    std::ofstream(dir_ / "схема.sch", std::ios::binary) << "SCHEME (A) M (B)\r\n(A) NOT (B)\r\nEND\r\n";
  }

  void Quit() {
    session_->Press("M-x");
    ASSERT_TRUE(session_->WaitForText("QUIT 0"));
  }
};

TEST_F(LinuxFilesTerminalTest, AnLfFileRunsAndIsSavedWithLfLineEnds) {
  if (!ShellReady()) return;
  session_->TypeLine("printf '{ inverter }\\nSCHEME (A) M (B)\\n(A) NOT (B)\\nEND\\n' > lf.sch");
  session_->TypeLine("'" QUORVEX_BINARY "' lf.sch; echo \"QU\"\"IT $?\"");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return AnyRowHas(rows, "║SCHEME (A) M (B)") && AnyRowHas(rows, "║END") && !AnyRowHas(rows, "◙");
  }));
  session_->Press("C-F9");
  ASSERT_TRUE(session_->WaitForText(kRunPrompt));
  session_->Press("Escape");
  ASSERT_TRUE(session_->WaitForText("║{ inverter }"));
  session_->Press("End");
  session_->Command({"send-keys", "-l", " x"});
  session_->Press("F2");
  ASSERT_TRUE(session_->WaitFor([&](const std::vector<std::string>&) {
    return ReadFile(dir_ / "lf.sch").starts_with("{ inverter } x\n");
  }));
  Quit();
  EXPECT_EQ(ReadFile(dir_ / "lf.sch"), "{ inverter } x\nSCHEME (A) M (B)\n(A) NOT (B)\nEND\n");
}

TEST_F(LinuxFilesTerminalTest, Utf8NamesShowAsTheirLettersAndSaveAsCreatesUtf8Names) {
  if (!ShellReady()) return;
  session_->TypeLine("'" QUORVEX_BINARY "'; echo \"QU\"\"IT $?\"");
  ASSERT_TRUE(session_->WaitForText("About"));
  session_->Press("Enter");
  session_->Press("F3");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return AnyRowHas(rows, "Open a file") && AnyRowHas(rows, " схема.sch ");
  }));
  session_->TypeLine("схема.sch");
  ASSERT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return !AnyRowHas(rows, "Open a file") && AnyRowHas(rows, "/схема.sch ═");
  }));
  session_->Press("M-f");
  session_->Press("a");
  ASSERT_TRUE(session_->WaitForText("Save file as"));
  session_->TypeLine("тест.sch");
  ASSERT_TRUE(session_->WaitForText("/тест.sch ═"));
  Quit();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "тест.sch"));
  session_->TypeLine("ls");
  EXPECT_TRUE(session_->WaitFor([](const std::vector<std::string>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
      return row.find("тест.sch") != std::string::npos && row.find("схема.sch") != std::string::npos;
    });
  }));
}

}  // namespace
