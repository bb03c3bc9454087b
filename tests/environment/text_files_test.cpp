// Files as Linux users write them, in the editor: each text form is saved
// back in its own format, characters the code page lacks are saved only
// after a question, and UTF-8 file names show as their own letters while
// the program keeps their exact bytes.
#include "environment_fixture.h"
#include "tests/framework/text_forms.h"

namespace {

namespace fs = std::filesystem;

class TextFilesTest : public EnvironmentTest {
 protected:
  /// Answers the next box with `key` after checking its text.
  void ExpectBox(const std::string& text, std::uint16_t key) {
    terminal.Then([this, text, key] {
      EXPECT_EQ(TopMessage(), text);
      terminal.PushKey(key);
    });
  }
  /// Starts on an untitled window and closes the About box.
  void StartWithoutFiles() {
    terminal.Then([this] { terminal.PushKey(kbEnter); });
    Start({});
  }
};

TEST_F(TextFilesTest, EachFormSavedAfterOneTypedLetterDiffersInThatLetterOnly) {
  std::vector<TextForm> forms = SixTextForms();
  std::vector<std::string> paths;
  for (const TextForm& form : forms) paths.push_back(WriteFile(form.name + ".sch", form.bytes));
  Start(paths);
  for (std::size_t k = 0; k < forms.size(); ++k) {
    SCOPED_TRACE(forms[k].name);
    TSchemeEditWindow* window = VisibleWindows()[0];
    for (TSchemeEditWindow* candidate : VisibleWindows())
      if (candidate->editor->fileName == paths[k]) window = candidate;
    window->Select();
    // "я" typed at the start of line 2, then F2.
    terminal.PushKey(kbDown);
    terminal.PushKey(kbHome);
    terminal.PushText("\xEF");
    terminal.PushKey(kbF2);
    Pump();
    std::string expected = forms[k].bytes;
    expected.insert(expected.find('\n') + 1, forms[k].cp866 ? "\xEF" : "я");
    EXPECT_EQ(ReadFile(paths[k]), expected);
  }
}

TEST_F(TextFilesTest, CharactersTheCodePageLacksAreReplacedOnlyAfterAsking) {
  std::string path = WriteFile("emoji.sch", "\xEF\xBB\xBF{ 😀 α }\nSCHEME (A) M (B)\n(A) NOT (B)\nEND\n");
  Start({path});
  EXPECT_TRUE(ScreenHas("{ ⌂ ⌂ }")) << Screen();
  std::string question = path + " holds 2 characters that cannot be kept. Save with them replaced by ?";
  terminal.PushText("X");
  terminal.PushKey(kbF2);
  ExpectBox(question, kbEsc);
  Pump();
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF{ 😀 α }\nSCHEME (A) M (B)\n(A) NOT (B)\nEND\n") << "refused: untouched";
  EXPECT_TRUE(FrontWindow()->editor->Modified());

  terminal.PushKey(kbF2);
  ExpectBox(question, kbEnter);
  Pump();
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBFX{ ? ? }\nSCHEME (A) M (B)\n(A) NOT (B)\nEND\n");
  terminal.PushText("Y");
  terminal.PushKey(kbF2);
  Pump();
  EXPECT_EQ(TopMessage(), "") << "asked at the first save only";
  EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBFXY{ ? ? }\nSCHEME (A) M (B)\n(A) NOT (B)\nEND\n");
}

TEST_F(TextFilesTest, Utf8NamesShowAsTheirLettersAndTypedNamesAreCreatedInUtf8) {
  WriteFile("схема.sch", kHalfAdder);
  StartWithoutFiles();
  terminal.PushKey(kbF3);
  terminal.Then([&] {
    EXPECT_TRUE(ScreenHas("схема.sch")) << Screen();
    terminal.PushText(Utf8ToCp866("схема.sch") + "\r");
  });
  Pump();
  ASSERT_NE(FrontWindow(), nullptr);
  EXPECT_EQ(FrontWindow()->editor->fileName, PathOf("схема.sch"));
  EXPECT_NE(Row(2).find("/схема.sch"), std::string::npos) << Screen();

  Command(cmSaveAs);
  terminal.Then([&] { terminal.PushText(Utf8ToCp866("тест.sch") + "\r"); });
  Pump();
  EXPECT_EQ(ReadFile(PathOf("тест.sch")), kHalfAdder);
  EXPECT_NE(Row(2).find("/тест.sch"), std::string::npos) << Screen();
}

TEST_F(TextFilesTest, ANameThatDoesNotConvertKeepsItsBytes) {
  // "\xFF" is no UTF-8: the name shows with the unkept character, and both
  // choosing it in the list and taking the name line that shows it open
  // that very file.
  std::string odd = WriteFile("a\xFF" "b.sch", kHalfAdder);
  StartWithoutFiles();
  for (bool fromNameLine : {false, true}) {
    SCOPED_TRACE(fromNameLine ? "name line" : "list");
    terminal.PushKey(kbF3);
    terminal.Then([&] {
      EXPECT_TRUE(ScreenHas("a⌂b.sch")) << Screen();
      terminal.PushKey(kbTab);   // to the list: "../", then the file
      terminal.PushKey(kbDown);  // the name line shows the file's name
      if (fromNameLine) terminal.PushKey(kbShiftTab);
      terminal.PushKey(kbEnter);
    });
    Pump();
    ASSERT_NE(FrontWindow(), nullptr);
    EXPECT_EQ(FrontWindow()->editor->fileName, odd);
  }
  terminal.PushText("X");
  terminal.PushKey(kbF2);
  Pump();
  EXPECT_EQ(ReadFile(odd), std::string("X") + kHalfAdder);
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1) << "no second file";
}

TEST_F(TextFilesTest, NamesThatShowAlikeEachOpenAndSaveAsThemselves) {
  // "\xFE" and "\xFF" are no UTF-8, so both names show as "a⌂b.sch"; the
  // list sorts them by their bytes. The entry chosen is the file opened,
  // and Save as with its preset writes the window's own file, not the
  // first one of the directory that shows so.
  const std::string names[] = {WriteFile("a\xFE" "b.sch", "1"), WriteFile("a\xFF" "b.sch", "2")};
  StartWithoutFiles();
  for (bool fromNameLine : {false, true}) {
    for (int entry : {1, 2}) {
      SCOPED_TRACE(std::string(fromNameLine ? "name line, entry " : "list, entry ") + std::to_string(entry));
      terminal.PushKey(kbF3);
      terminal.Then([&] {
        terminal.PushKey(kbTab);  // to the list: "../", then the two files
        for (int k = 0; k < entry; ++k) terminal.PushKey(kbDown);
        if (fromNameLine) terminal.PushKey(kbShiftTab);
        terminal.PushKey(kbEnter);
      });
      Pump();
      ASSERT_NE(FrontWindow(), nullptr);
      EXPECT_EQ(FrontWindow()->editor->fileName, names[entry - 1]);
      Command(cmSaveAs);
      terminal.Then([&] { terminal.PushKey(kbEnter); });
      terminal.Then([&] { terminal.PushKey(kbEnter); });  // overwrite its own file: Yes
      Pump();
      EXPECT_EQ(FrontWindow()->editor->fileName, names[entry - 1]);
      EXPECT_EQ(ReadFile(names[0]), "1");
      EXPECT_EQ(ReadFile(names[1]), "2");
    }
  }
}

TEST_F(TextFilesTest, RetrieveDesktopReopensACyrillicName) {
  std::string path = WriteFile("схема.sch", "\xA0");
  Start({path});
  Command(cmSaveDesktop);
  Pump();
  FrontWindow()->Close();
  Command(cmRetrieveDesktop);
  Pump();
  ASSERT_NE(FrontWindow(), nullptr);
  EXPECT_EQ(FrontWindow()->editor->fileName, path);
  EXPECT_TRUE(ScreenHas("схема.sch")) << Screen();
}

}  // namespace
