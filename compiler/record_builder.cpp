// Record builder. Items and records are never cut in length: a header or a
// statement joined from many lines may grow past 255 characters. Text the
// parser has not checked gives meaningless records, but never a fault.
#include "compiler/record_builder.h"

#include "compiler/scheme_records.h"

namespace {

bool IsSpacing(char c) { return c == ' ' || c == '\t'; }
// Parentheses and the colon stand without blanks on either side.
bool TakesNoBlankBeside(char c) { return c == '(' || c == ')' || c == ':'; }

// True when `text`, upper-cased, begins with `prefix`. The prefix holds
// capital Latin letters and punctuation, which only themselves and the small
// Latin letters upper-case into.
bool StartsWithKeyword(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char want = prefix[i];
    bool letter = want >= 'A' && want <= 'Z';
    if (text[i] != want && !(letter && text[i] == want + ('a' - 'A'))) return false;
  }
  return true;
}

// Asks the low-memory test after an item; true when the build must stop.
bool MemoryRunsLow(Compilation& compilation) {
  if (!compilation.lowMemory || !compilation.lowMemory()) return false;
  compilation.outOfMemory = true;
  return true;
}

// Cuts the normalised lines into items, joining text to the piece carried
// over from earlier lines until its ")" arrives.
class ItemSplitter {
 public:
  explicit ItemSplitter(Compilation& compilation) : compilation_(compilation) {}

  void Run() {
    compilation_.schemeList.RemoveAll();
    // Two items a line is the common case (a statement's inputs, then its
    // name and outputs): room made at once spares copying a long list each
    // time it doubles.
    compilation_.schemeList.Reserve(2 * compilation_.sourceLines.Count());
    for (const std::string& line : compilation_.sourceLines.Entries())
      if (!SplitLine(NormalizeLine(line))) return;
  }

 private:
  // False when memory ran low.
  bool SplitLine(const std::string& normalized) {
    std::string_view rest = normalized;
    if (carrying_) {
      FinishPiece(rest);
      if (!carrying_ && MemoryRunsLow(compilation_)) return false;
    }
    while (!rest.empty()) {
      TakeItem(rest);
      if (MemoryRunsLow(compilation_)) return false;
    }
    return true;
  }

  void FinishPiece(std::string_view& rest) {
    std::size_t close = rest.find(')');
    piece_ += ' ';
    if (close == std::string_view::npos) {
      piece_ += rest;
      rest = {};
      return;
    }
    piece_ += rest.substr(0, close + 1);
    rest = DropLeadingColon(rest.substr(close + 1));
    carrying_ = false;
    compilation_.schemeList.Append(NormalizeLine(piece_));
    piece_.clear();
  }

  void TakeItem(std::string_view& rest) {
    if (rest.size() == 3 && StartsWithKeyword(rest, "END")) {
      compilation_.schemeList.Append(rest);
      rest = {};
    } else if (StartsWithKeyword(rest, "END ")) {
      compilation_.schemeList.Append(rest.substr(0, 3));
      rest.remove_prefix(4);
    } else if (std::size_t close = rest.find(')'); close != std::string_view::npos) {
      compilation_.schemeList.Append(rest.substr(0, close + 1));
      rest = DropLeadingColon(rest.substr(close + 1));
    } else {
      piece_.assign(rest);
      carrying_ = true;
      rest = {};
    }
  }

  static std::string_view DropLeadingColon(std::string_view text) {
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    return text;
  }

  Compilation& compilation_;
  std::string piece_;
  bool carrying_ = false;
};

// Recognises headers, local parts and ends among the items and glues the
// two items of every header and statement into one record.
class RecordMarker {
 public:
  explicit RecordMarker(Compilation& compilation) : compilation_(compilation) {}

  void Run() {
    const StringList& items = compilation_.schemeList;
    work_.Reserve(items.Count() / 2 + 1);  // a statement's two items make one record
    for (std::size_t i = 0; i < items.Count(); ++i) {
      std::string item = NormalizeLine(items.At(i));
      if (StartsWithKeyword(item, "SCHEME(")) {
        MarkHeader(item, items.At(++i));  // the name and output group follow
      } else if (!MarkLocal(item)) {
        MarkOther(item);
      }
      if (MemoryRunsLow(compilation_)) return;
    }
    compilation_.schemeList = std::move(work_);
  }

 private:
  void MarkHeader(const std::string& inputs, const std::string& rest) {
    work_.Append(HeaderMarker + inputs.substr(6) + rest);
  }

  // The local forms, with or without names, with or without a leading ":".
  bool MarkLocal(const std::string& item) {
    struct LocalForm {
      std::string_view prefix;
      std::size_t dropped;
    };
    static constexpr LocalForm kForms[] = {
        {"LOCAL ", 6}, {"LOCAL(", 5}, {":LOCAL ", 7}, {":LOCAL(", 6}};
    for (const LocalForm& form : kForms) {
      if (!StartsWithKeyword(item, form.prefix)) continue;
      SplitLocal(std::string_view(item).substr(form.dropped));
      return true;
    }
    return false;
  }

  // The local names become the local record; the first statement's argument
  // group, which shares the item, becomes the carried piece.
  void SplitLocal(std::string_view rest) {
    std::size_t open = rest.find('(');
    if (open == std::string_view::npos) open = rest.size();
    work_.Append(NormalizeLine(LocalMarker + std::string(rest.substr(0, open))));
    piece_.assign(rest.substr(open));
    carrying_ = true;
  }

  void MarkOther(const std::string& item) {
    if (carrying_) {
      piece_ += item;
      work_.Append(piece_);
      carrying_ = false;
    } else if (item.size() == 3 && StartsWithKeyword(item, "END")) {
      work_.Append(std::string(1, EndMarker));
    } else {
      piece_ = item;
      carrying_ = true;
    }
  }

  Compilation& compilation_;
  StringList work_;
  std::string piece_;
  bool carrying_ = false;
};

}  // namespace

std::string NormalizeLine(std::string_view text) {
  // Tabs count as blanks; a run of blanks becomes one blank, which is kept
  // only between two characters that are neither parenthesis nor colon.
  std::string result;
  result.reserve(text.size());
  bool blankPending = false;
  for (char c : text) {
    if (IsSpacing(c)) {
      blankPending = !result.empty();
      continue;
    }
    if (blankPending && !TakesNoBlankBeside(result.back()) && !TakesNoBlankBeside(c)) result += ' ';
    blankPending = false;
    result += c;
  }
  return result;
}

void SplitItems(Compilation& compilation) { ItemSplitter(compilation).Run(); }

void MarkRecords(Compilation& compilation) { RecordMarker(compilation).Run(); }
