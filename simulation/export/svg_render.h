// `--svg`: the schematic laid out and drawn by Graphviz's own library (the
// dot layout and its SVG renderer), linked into the program.
#pragma once

#include <string>

/// The SVG of a DOT text; false with `problem` when Graphviz refuses it.
bool RenderSvg(const std::string& dot, std::string& svg, std::string& problem);
