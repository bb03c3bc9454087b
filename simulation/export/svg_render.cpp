// One Graphviz context per picture; the graph, its layout and the rendered
// text are released on every way out. Graphviz's warnings stay quiet:
// only a refusal is reported. The headers give the functions' types; the
// functions themselves come from the libraries opened for this picture.
#include "simulation/export/svg_render.h"

#include <graphviz/gvc.h>

#include <memory>

#include "base/shared_library.h"

namespace {

// The Graphviz calls a picture makes, found in the two libraries.
struct Graphviz {
  explicit Graphviz(const GraphvizLibraries& files) : gvc(files.gvc), cgraph(files.cgraph) {}

  // Takes each function's type from the Graphviz header by decltype, so a call through these
  // pointers is checked like a direct one. All nine lookups run before the test, and a single
  // missing function makes the result false; no pointer may be called in that case.
  bool Load() {
    setError = cgraph.Find<decltype(agseterr)>("agseterr");
    readGraph = cgraph.Find<decltype(agmemread)>("agmemread");
    closeGraph = cgraph.Find<decltype(agclose)>("agclose");
    newContext = gvc.Find<decltype(gvContext)>("gvContext");
    freeContext = gvc.Find<decltype(gvFreeContext)>("gvFreeContext");
    layout = gvc.Find<decltype(gvLayout)>("gvLayout");
    freeLayout = gvc.Find<decltype(gvFreeLayout)>("gvFreeLayout");
    render = gvc.Find<decltype(gvRenderData)>("gvRenderData");
    freeRender = gvc.Find<decltype(gvFreeRenderData)>("gvFreeRenderData");
    return setError && readGraph && closeGraph && newContext && freeContext && layout && freeLayout && render &&
           freeRender;
  }

  // The gvc library's message comes first; cgraph's is given only when gvc has none.
  std::string Problem() const { return !gvc.Problem().empty() ? gvc.Problem() : cgraph.Problem(); }

  // The libraries are held beside the pointers found in them, so both last as long as this object
  // and a pointer must not be kept beyond it.
  SharedLibrary gvc;
  SharedLibrary cgraph;
  decltype(&agseterr) setError = nullptr;
  decltype(&agmemread) readGraph = nullptr;
  decltype(&agclose) closeGraph = nullptr;
  decltype(&gvContext) newContext = nullptr;
  decltype(&gvFreeContext) freeContext = nullptr;
  decltype(&gvLayout) layout = nullptr;
  decltype(&gvFreeLayout) freeLayout = nullptr;
  decltype(&gvRenderData) render = nullptr;
  decltype(&gvFreeRenderData) freeRender = nullptr;
};

SvgResult Draw(const Graphviz& graphviz, const std::string& dot, std::string& svg, std::string& problem) {
  graphviz.setError(AGERR);
  auto freeContext = [&](GVC_t* context) { graphviz.freeContext(context); };
  auto closeGraph = [&](Agraph_t* graph) { graphviz.closeGraph(graph); };
  // Locals are destroyed in reverse order, so the graph, declared second, is closed before the
  // context is freed. This holds on the early returns too. Both deleters refer to `graphviz`,
  // which the caller keeps alive throughout.
  std::unique_ptr<GVC_t, decltype(freeContext)> context(graphviz.newContext(), freeContext);
  std::unique_ptr<Agraph_t, decltype(closeGraph)> graph(graphviz.readGraph(dot.c_str()), closeGraph);
  if (!context || !graph) {
    problem = "Graphviz could not read the graph";
    return SvgResult::Refused;
  }
  if (graphviz.layout(context.get(), graph.get(), "dot") != 0) {
    problem = "Graphviz could not lay the graph out";
    return SvgResult::Refused;
  }
  char* data = nullptr;
  unsigned int length = 0;
  const int rendered = graphviz.render(context.get(), graph.get(), "svg", &data, &length);
  // The text is copied by its length while Graphviz still owns the buffer; after a failed
  // rendering `svg` is left as it was.
  if (rendered == 0 && data != nullptr) svg.append(data, length);
  graphviz.freeRender(data);
  // The layout hangs on the graph and the context, so it is freed here, before the two owners
  // release them on return.
  graphviz.freeLayout(context.get(), graph.get());
  if (rendered != 0) problem = "Graphviz could not draw the graph as SVG";
  return rendered == 0 ? SvgResult::Drawn : SvgResult::Refused;
}

}  // namespace

SvgResult RenderSvg(const std::string& dot, std::string& svg, std::string& problem,
                    const GraphvizLibraries& libraries) {
  // Lives until Draw has returned, since Draw calls through its pointers up to the last deleter.
  Graphviz graphviz(libraries);
  if (!graphviz.Load()) {
    problem = "--svg needs Graphviz (" + graphviz.Problem() + "); install Graphviz's libgvc6 package";
    return SvgResult::NoGraphviz;
  }
  return Draw(graphviz, dot, svg, problem);
}
