// Test stand-in for the program's editor dialogs: records every request the
// editors make and answers from a script, cmCancel when the script is out.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/editor/edit_buffer.h"
#include "framework/editor/editor.h"

// Takes over the editors' dialog hook for as long as the object lives, and the destructor puts the
// default dialog back. The hook is a plain function, so Answer reaches the object through the
// static current; only one script may be alive at a time. A request is recorded first, then the
// front answer is used up. The reply helpers build answers that fill in the dialog's data and
// return the closing command.
struct TDialogScript {
  using TAnswer = std::function<unsigned short(void*)>;
  struct TRequest {
    int kind;
    std::string text;  // the file name or find text the request carried
  };

  TDialogScript() {
    current = this;
    Framework().editing.dialog = Answer;
  }
  ~TDialogScript() {
    Framework().editing.dialog = DefaultEditorDialog;
    current = nullptr;
  }

  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const TRequest& request : requests) kinds.push_back(request.kind);
    return kinds;
  }

  std::vector<TRequest> requests;
  std::deque<TAnswer> answers;

 private:
  // The kind decides what info points to, so a new kind needs its case here before its text can be
  // read. Kinds not listed leave info untouched and record an empty text.
  static std::string TextOf(int kind, void* info) {
    switch (kind) {
      case edReadError: case edWriteError: case edCreateError: case edSaveModify: case edSaveAs:
      case edChangedOnDisk: case edOverwrite:
        return *static_cast<std::string*>(info);
      case edWriteInPlaceError: return static_cast<TInPlaceWriteError*>(info)->fileName;
      case edFind: return static_cast<TFindDialogRec*>(info)->find;
      case edReplace: return static_cast<TReplaceDialogRec*>(info)->find;
      default: return {};
    }
  }
  static unsigned short Answer(int kind, void* info) {
    TDialogScript& self = *current;
    // Recorded before the answer runs, since an answer such as NameReply overwrites the very
    // string that info points to.
    self.requests.push_back({kind, TextOf(kind, info)});
    if (self.answers.empty()) return cmCancel;
    TAnswer answer = self.answers.front();
    // Removed before it is called, so an answer that opens another dialog gets the next one.
    self.answers.pop_front();
    return answer(info);
  }
  static inline TDialogScript* current = nullptr;
};

inline TDialogScript::TAnswer Reply(unsigned short command) {
  return [command](void*) { return command; };
}

/// Save as: the dialog hands back `name`.
inline TDialogScript::TAnswer NameReply(std::string name) {
  return [name](void* info) {
    *static_cast<std::string*>(info) = name;
    return static_cast<unsigned short>(cmOK);
  };
}

inline TDialogScript::TAnswer FindReply(const char* text, std::uint16_t options) {
  // Captures the pointer, not the characters: the text must outlive the queued answer, as a
  // literal does.
  return [=](void* info) {
    auto* record = static_cast<TFindDialogRec*>(info);
    std::snprintf(record->find, sizeof record->find, "%s", text);
    record->options = options;
    return static_cast<unsigned short>(cmOK);
  };
}

inline TDialogScript::TAnswer ReplaceReply(const char* find, const char* with,
                                           std::uint16_t options) {
  return [=](void* info) {
    auto* record = static_cast<TReplaceDialogRec*>(info);
    std::snprintf(record->find, sizeof record->find, "%s", find);
    std::snprintf(record->replace, sizeof record->replace, "%s", with);
    record->options = options;
    return static_cast<unsigned short>(cmOK);
  };
}

/// The buffer's text with '|' at the cursor and '^' at the selection anchor.
inline std::string ShowCursor(const TEditBuffer& buffer) {
  std::string text = buffer.Text();
  std::size_t cursor = buffer.Cursor(), anchor = buffer.Anchor();
  if (anchor != cursor) text.insert(anchor, "^");
  text.insert(cursor + (anchor < cursor ? 1 : 0), "|");
  return text;
}
