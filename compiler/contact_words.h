// A contact set stored elsewhere as a few 64-bit words, one bit per
// contact: the packed form in which statement ordering keeps the sets of
// every place, as narrow as the scheme's contacts allow.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

class ContactWords {
 public:
  ContactWords(const std::uint64_t* words, std::size_t count) : words_(words), count_(count) {}

  std::size_t Count() const { return count_; }
  std::uint64_t Word(std::size_t i) const { return words_[i]; }

  bool Meets(ContactWords other) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (words_[i] & other.words_[i]) return true;
    return false;
  }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t i = 0; i < count_; ++i)
      for (std::uint64_t bits = words_[i]; bits != 0; bits &= bits - 1)
        visit(static_cast<unsigned>(i * 64 + std::countr_zero(bits)));
  }

 private:
  const std::uint64_t* words_;
  std::size_t count_;
};
