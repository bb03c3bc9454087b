// `--svg`: the schematic laid out and drawn by Graphviz's own library (the
// dot layout and its SVG renderer), loaded only when a picture is asked
// for, so that no other mode pays for loading it.
#pragma once

#include <string>

/// The files Graphviz's libraries are loaded from (their names as the
/// dynamic loader looks them up); the defaults are those of the headers
/// the program is built against.
struct GraphvizLibraries {
  std::string gvc = "libgvc.so.6";
  std::string cgraph = "libcgraph.so.6";
};

enum class SvgResult {
  Drawn,
  Refused,    ///< Graphviz could not read, lay out or draw the graph
  NoGraphviz  ///< a library or one of its functions is missing
};

/// The SVG of a DOT text, appended to `svg`; otherwise the reason in `problem`.
SvgResult RenderSvg(const std::string& dot, std::string& svg, std::string& problem,
                    const GraphvizLibraries& libraries = {});
