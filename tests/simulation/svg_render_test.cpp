// The SVG picture through Graphviz loaded on demand: drawn, refused, or
// missing with a message that says what to install.
#include "simulation/export/svg_render.h"

#include <gtest/gtest.h>

TEST(SvgRenderTest, DrawsAGraphAndRefusesBrokenText) {
  // Text already in the output shows that a drawing is appended: it must still stand at position 0
  // afterwards.
  std::string svg = "kept ";
  std::string problem;
  ASSERT_EQ(RenderSvg("digraph G { A -> B }", svg, problem), SvgResult::Drawn) << problem;
  EXPECT_EQ(svg.rfind("kept ", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find(">A</text>"), std::string::npos);

  // A fresh string, so that anything a refused graph wrote would show.
  std::string nothing;
  EXPECT_EQ(RenderSvg("digraph G { A -> ", nothing, problem), SvgResult::Refused);
  EXPECT_EQ(problem, "Graphviz could not read the graph");
  EXPECT_TRUE(nothing.empty());
}

TEST(SvgRenderTest, MissingGraphvizIsNamedWithWhatToInstall) {
  // Each case replaces one library name and leaves the other at its default. The last loads a real
  // library, so the failure comes at the function lookup and the message names gvContext, not the
  // file.
  const struct {
    GraphvizLibraries libraries;
    std::string named;
  } cases[] = {
      {{.gvc = "libquorvex-missing-gvc.so.6"}, "libquorvex-missing-gvc.so.6"},
      {{.cgraph = "libquorvex-missing-cgraph.so.6"}, "libquorvex-missing-cgraph.so.6"},
      {{.gvc = "libm.so.6"}, "gvContext"},  // a library without Graphviz's functions
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.named);
    std::string svg;
    std::string problem;
    EXPECT_EQ(RenderSvg("digraph G { A -> B }", svg, problem, test.libraries), SvgResult::NoGraphviz);
    // Searching backwards from position 0 can match only there, making this a prefix test.
    EXPECT_EQ(problem.rfind("--svg needs Graphviz (", 0), 0u) << problem;
    EXPECT_NE(problem.find(test.named), std::string::npos) << problem;
    EXPECT_NE(problem.find("install Graphviz's libgvc6 package"), std::string::npos) << problem;
    EXPECT_TRUE(svg.empty());
  }
}
