// One Graphviz context per picture; the graph, its layout and the rendered
// text are released on every way out. Graphviz's warnings stay quiet:
// only a refusal is reported.
#include "simulation/export/svg_render.h"

#include <graphviz/gvc.h>

#include <memory>

namespace {

struct ContextDeleter {
  void operator()(GVC_t* context) const { gvFreeContext(context); }
};

struct GraphDeleter {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

}  // namespace

bool RenderSvg(const std::string& dot, std::string& svg, std::string& problem) {
  agseterr(AGERR);
  std::unique_ptr<GVC_t, ContextDeleter> context(gvContext());
  std::unique_ptr<Agraph_t, GraphDeleter> graph(agmemread(dot.c_str()));
  if (!context || !graph) {
    problem = "Graphviz could not read the graph";
    return false;
  }
  if (gvLayout(context.get(), graph.get(), "dot") != 0) {
    problem = "Graphviz could not lay the graph out";
    return false;
  }
  char* data = nullptr;
  unsigned int length = 0;
  const int rendered = gvRenderData(context.get(), graph.get(), "svg", &data, &length);
  if (rendered == 0 && data != nullptr) svg.append(data, length);
  gvFreeRenderData(data);
  gvFreeLayout(context.get(), graph.get());
  if (rendered != 0) problem = "Graphviz could not draw the graph as SVG";
  return rendered == 0;
}
