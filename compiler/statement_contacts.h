// The contacts a statement record reads and drives, as sets of contact
// numbers: what statement ordering works on instead of the record text.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Contact numbers 0 to 255, the range of a reference.
class ContactSet {
 public:
  static constexpr unsigned kNumbers = 256;

  void Add(unsigned number) { words_[number / 64] |= std::uint64_t{1} << (number % 64); }
  bool Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
  bool Meets(const ContactSet& other) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (words_[i] & other.words_[i]) return true;
    return false;
  }
  void Join(const ContactSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
  }
  void Keep(const ContactSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] &= other.words_[i];
  }
  int Count() const {
    int count = 0;
    for (std::uint64_t word : words_) count += std::popcount(word);
    return count;
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t i = 0; i < words_.size(); ++i)
      for (std::uint64_t bits = words_[i]; bits != 0; bits &= bits - 1)
        visit(static_cast<unsigned>(i * 64 + std::countr_zero(bits)));
  }

 private:
  std::array<std::uint64_t, 4> words_{};
};

/// What a statement reads: every "$n" of its argument list that a blank or
/// the end of the list follows, wherever it stands.
ContactSet ReadContacts(std::string_view statement);

/// What a statement drives: the references of its result list.
ContactSet DrivenContacts(std::string_view statement);
