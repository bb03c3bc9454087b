// A pipe or a device where the program expects a file: every place the
// environment opens a named file refuses it at once with its usual message,
// instead of waiting for a writer or reading without end.
#include <sys/stat.h>

#include <functional>

#include "environment/desktop_file.h"
#include "environment/help_command.h"
#include "environment_fixture.h"

namespace {

class NonRegularFilesTest : public EnvironmentTest {
 protected:
  /// `name` in the test's directory as a pipe (`pipe` true) or as a link to
  /// /dev/zero; its full path.
  std::string Plant(const std::string& name, bool pipe) {
    std::string path = PathOf(name);
    if (pipe) {
      EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", path);
    }
    return path;
  }
};

TEST_F(NonRegularFilesTest, EveryEntryPointRefusesPipesAndDevicesAtOnce) {
  struct Case {
    const char* name;
    std::string file;           // planted in the test's directory
    bool onCommandLine;         // else the program starts without files
    std::function<void()> ask;  // what opens the file once started
    std::string message;        // "%s" stands for the file's full path
  };
  const Case cases[] = {
      {"a source named on the command line", "SRC.SCH", true, [] {}, "Error reading file %s."},
      {"Retrieve desktop", DesktopFileName, false, [this] { Command(cmRetrieveDesktop); },
       "Could not open desktop file"},
      {"the help file", kHelpFileName, false, [this] { terminal.PushKey(kbF1); }, "Could not open help file."},
  };
  for (const Case& c : cases) {
    for (bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (pipe ? " as a pipe" : " as /dev/zero"));
      std::string path = Plant(c.file, pipe);
      std::string message = c.message;
      if (std::size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, path);
      auto expectBox = [&] {
        terminal.Then([&] {
          EXPECT_EQ(TopMessage(), message);
          terminal.PushKey(kbEnter);
        });
      };
      if (c.onCommandLine) {
        expectBox();
        Start({path});
      } else {
        terminal.PushKey(kbEnter);  // the About box
        Start({});
        SchemeAppState().helpProgramDirectory = directory;  // no help file beside the program here
        expectBox();
        c.ask();
        Pump();
      }
      EXPECT_TRUE(terminal.StepsDone());
      app.reset();
      std::filesystem::remove(path);
    }
  }
}

}  // namespace
