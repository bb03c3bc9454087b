// The testbench: one reg vector for the inputs, one wire vector for the
// outputs, a check task, and one step per case.
#include "simulation/export/verilog_testbench.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/heap_limit.h"

namespace {

// `text` inside a Verilog string that $display formats.
std::string DisplayString(const std::string& text) {
  std::string quoted;
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return quoted;
}

std::string Bits(const ContactValue* values, std::size_t count, bool dontCareAsZero) {
  std::string bits;
  for (std::size_t k = count; k-- > 0;) bits += values[k] == kDontCare ? (dontCareAsZero ? '0' : 'x') : char('0' + values[k]);
  return std::to_string(count) + "'b" + bits;
}

std::string Declarations(const VerilogModuleFace& face) {
  std::string text = "  reg [" + std::to_string(face.inputs.size() - 1) + ":0] in;\n  wire [" +
                     std::to_string(face.outputs.size() - 1) + ":0] out;\n  integer passed, failed;\n\n  " +
                     face.identifier + " dut (";
  for (std::size_t k = 0; k < face.inputs.size(); ++k) text += "." + face.inputs[k] + "(in[" + std::to_string(k) + "]), ";
  for (std::size_t k = 0; k < face.outputs.size(); ++k)
    text += "." + face.outputs[k] + "(out[" + std::to_string(k) + "])" + (k + 1 < face.outputs.size() ? ", " : "");
  return text + ");\n\n";
}

// check(care, want, line text): a case fails when a cared-for output is
// not the wanted value (x or z never is).
std::string CheckTask(const VerilogModuleFace& face, std::size_t whereBytes) {
  std::string got;
  std::string arguments;
  for (std::size_t k = 0; k < face.outputs.size(); ++k) {
    got += (k ? " " : "") + face.outputs[k] + "=%b";
    arguments += ", out[" + std::to_string(k) + "]";
  }
  std::string width = std::to_string(face.outputs.size() - 1);
  return "  task check(input [" + width + ":0] care, input [" + width + ":0] want, input [8*" + std::to_string(whereBytes) + "-1:0] where);\n"
         "    begin\n"
         "      if (((out ^ want) & care) !== 0) begin\n"
         "        failed = failed + 1;\n"
         "        $display(\"%0s, got " + got + "\", where" + arguments + ");\n"
         "      end else\n"
         "        passed = passed + 1;\n"
         "    end\n"
         "  endtask\n\n";
}

// Whether `more` bytes fit in `text` within the heap budget: the string
// grows by doubling, and while it moves both blocks are held.
bool RoomFor(const std::string& text, std::size_t more) {
  if (text.size() + more <= text.capacity()) return true;
  const std::size_t grown = std::max(text.capacity() * 2, text.size() + more);
  return grown + kSafetyPoolSize <= FreeHeapBytes();
}

// A testbench given up: `text` as it was before it.
TestbenchResult Abandon(std::string& text, std::size_t start, TestbenchResult why) {
  text.resize(start);
  return why;
}

// One step: the case's inputs applied, then the check of its row's outputs.
std::string Step(const VerilogModuleFace& face, const VectorRow& row, const ContactValue* in,
                 const VectorBinding& binding, const std::string& vectorsName, std::size_t& whereBytes) {
  std::vector<ContactValue> care(face.outputs.size(), 0);
  std::vector<ContactValue> want(face.outputs.size(), 0);
  std::string where = vectorsName + ":" + std::to_string(row.line) + ": inputs";
  for (std::size_t k = 0; k < face.inputs.size(); ++k) where += " " + face.inputs[k] + "=" + char('0' + in[k]);
  where += ": expected";
  for (std::size_t column = 0; column < row.outputs.size(); ++column) {
    auto k = static_cast<std::size_t>(binding.outputIndex[column]);
    care[k] = row.outputs[column] == kDontCare ? 0 : 1;
    want[k] = care[k] ? row.outputs[column] : 0;
    where += " " + face.outputs[k] + "=" + (care[k] ? char('0' + want[k]) : 'x');
  }
  whereBytes = std::max(whereBytes, where.size());
  return "    in = " + Bits(in, face.inputs.size(), true) + "; #1 check(" + Bits(care.data(), care.size(), true) +
         ", " + Bits(want.data(), want.size(), true) + ", \"" + DisplayString(where) + "\");\n";
}

}  // namespace

TestbenchResult AppendVerilogTestbench(const VerilogModuleFace& face, VectorStream& vectors,
                                       const VectorBinding& binding, const std::string& vectorsName,
                                       std::string& text) {
  const std::size_t start = text.size();
  std::size_t whereBytes = 1;
  VectorRow row;
  std::vector<ContactValue> in;
  bool read = vectors.Rewind();
  while (read && vectors.NextRow(row)) {
    const RowCases cases(row, binding);
    for (std::uint64_t c = 0; c < cases.Count(); ++c) {
      in.clear();
      cases.AppendInputs(c, in);
      const std::string step = Step(face, row, in.data(), binding, vectorsName, whereBytes);
      if (!RoomFor(text, step.size())) return Abandon(text, start, TestbenchResult::OutOfMemory);
      text += step;
    }
  }
  if (!vectors.ReadProblem().empty()) return Abandon(text, start, TestbenchResult::Unreadable);
  // The check task's width is known once every step is made.
  const std::string head = "\n// Self-checking testbench of " + DisplayString(vectorsName) +
                           ", written by quorvex --testbench.\nmodule quorvex_testbench;\n" + Declarations(face) +
                           CheckTask(face, whereBytes) + "  initial begin\n    passed = 0;\n    failed = 0;\n";
  const std::string tail = "    $display(\"%0d passed, %0d failed\", passed, failed);\n    $finish;\n  end\nendmodule\n";
  if (!RoomFor(text, head.size() + tail.size())) return Abandon(text, start, TestbenchResult::OutOfMemory);
  text.insert(start, head);
  text += tail;
  return TestbenchResult::Written;
}
