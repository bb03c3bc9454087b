// Libraries opened on demand: typed look-ups that work, and the loader's
// reasons when a library or a function is missing.
#include "base/shared_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

// Opens libraries by name at run time and calls functions found in them through typed pointers.
// Failures show as a closed library or a null pointer, with the reason in Problem(), and a move
// hands the open library on. The tests rely on the C maths library being installed as libm.so.6.
TEST(SharedLibraryTest, FindsAFunctionByItsDeclaredType) {
  SharedLibrary maths("libm.so.6");
  ASSERT_TRUE(maths.IsOpen()) << maths.Problem();
  double (*hypotenuse)(double, double) = maths.Find<double(double, double)>("hypot");
  ASSERT_NE(hypotenuse, nullptr) << maths.Problem();
  EXPECT_EQ(hypotenuse(3.0, 4.0), 5.0);
  EXPECT_TRUE(maths.Problem().empty());
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsAReasonNotACrash) {
  SharedLibrary missing("libquorvex-no-such-library.so.1");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_NE(missing.Problem().find("libquorvex-no-such-library.so.1"), std::string::npos) << missing.Problem();
  // A look-up in a library that did not open gives null as well, so callers may check the pointer
  // alone.
  EXPECT_EQ(missing.Find<void()>("anything"), nullptr);

  SharedLibrary maths("libm.so.6");
  EXPECT_EQ(maths.Find<void()>("quorvex_no_such_function"), nullptr);
  // The library itself is open here, so the reason must name the function.
  EXPECT_NE(maths.Problem().find("quorvex_no_such_function"), std::string::npos) << maths.Problem();
}

TEST(SharedLibraryTest, AMovedLibraryStaysOpenInItsNewOwner) {
  SharedLibrary first("libm.so.6");
  SharedLibrary second(std::move(first));
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is what is checked
  ASSERT_TRUE(second.IsOpen());
  // Starts as a failed open, so the assignment must replace that state with the open library.
  SharedLibrary third("libquorvex-no-such-library.so.1");
  third = std::move(second);
  ASSERT_TRUE(third.IsOpen());
  // Calling through the pointer shows that the library is still loaded after two moves.
  EXPECT_EQ(third.Find<double(double)>("sqrt")(16.0), 4.0);
}
