// Clusters: a column-wise grid of ~titled~ items with one current item,
// moved by the arrows, pressed by Space, a click or an item's shortcut.
// Check boxes ([X], one bit each) and radio buttons ((*), one of them) keep
// a 16-bit record field: boxes top to bottom are bits 0, 1, 2...; the
// radio field is the index of the chosen button.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/view.h"

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::initializer_list<std::string_view> aItems);

  void Draw() override;
  TPalette& GetPalette() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;

  std::size_t DataSize() override;
  void GetData(void* record) override;
  void SetData(const void* record) override;
  std::size_t DataAlignment() override { return alignof(std::uint16_t); }

  /// Whether item `item` is marked.
  virtual bool Mark(int item) = 0;
  /// What pressing item `item` does to the value.
  virtual void Press(int item) = 0;
  /// Called when item `item` becomes the current one.
  virtual void MovedTo(int item);
  /// The box drawn before each item, with its marker at column 2.
  virtual std::string_view Icon() const = 0;
  virtual char Marker() const = 0;

  /// Items can be disabled one by one: bit n for item n.
  bool ButtonState(int item) const;
  void SetButtonState(std::uint32_t mask, bool enable);

  std::vector<std::string> items;
  std::uint16_t value = 0;
  int sel = 0;
  std::uint32_t enableMask = 0xFFFFFFFF;

 private:
  int Count() const { return static_cast<int>(items.size()); }
  int ColumnOf(int item) const;
  int RowOf(int item) const;
  int ItemAt(TPoint local) const;
  void MoveSelection(int item);
  int NextEnabled(int from, int step) const;
  bool HandleKey(const TKeyDownEvent& key);
  bool HandleShortcut(const TKeyDownEvent& key);
  void TrackMouse(TEvent& event);
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  bool Mark(int item) override;
  void Press(int item) override;
  std::string_view Icon() const override { return " [ ] "; }
  char Marker() const override { return 'X'; }
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  /// The chosen button becomes the current item too.
  void SetData(const void* record) override;
  std::string_view Icon() const override { return " ( ) "; }
  char Marker() const override { return '\x07'; }
};
