// Where one scheme's statements stand while they are sorted, and for each
// contact the places of the statements that drive it and of those that
// read it, kept in step as statements change places. A statement's nearest
// producer further back is then a few look-ups.
//
// Contacts are renumbered 0, 1, ... in the order of their numbers, so the
// sets of a place take one word for up to 64 contacts and two for 128.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compiler/contact_words.h"
#include "compiler/place_sets.h"

class ProducerPlaces {
 public:
  static constexpr std::size_t kNone = PlaceSets::kNone;

  explicit ProducerPlaces(std::span<const std::string> statements);

  std::size_t Count() const { return order_.size(); }
  /// Element j is the index of the statement at place j.
  const std::vector<std::size_t>& Order() const { return order_; }
  /// The words a contact set takes.
  std::size_t Width() const { return width_; }
  ContactWords ReadAt(std::size_t place) const { return {&words_[place * 2 * width_], width_}; }
  ContactWords DrivenAt(std::size_t place) const { return {&words_[(place * 2 + 1) * width_], width_}; }

  /// Whether the statement at `from` feeds the one at `to` without being fed by it.
  bool Produces(std::size_t from, std::size_t to) const;
  /// The nearest place after `place` whose statement produces for the one at `place`; kNone if none.
  std::size_t NearestProducer(std::size_t place) const;
  /// The statements at the two places change places.
  void Exchange(std::size_t first, std::size_t second);

  /// The places of each contact's drivers and readers, one set per contact.
  const PlaceSets& Drivers() const { return drivers_; }
  const PlaceSets& Readers() const { return readers_; }
  /// What the statements that read the contact drive, all together, and
  /// whether none of them drives more than one contact.
  ContactWords DrivenByReaders(unsigned contact) const { return {&drivenByReaders_[contact * width_], width_}; }
  bool ReadersDriveOneEach(unsigned contact) const { return readersDriveOne_[contact]; }

 private:
  // Moves the places in `sets` of the contacts in the packed sets numbered
  // `firstSet` and `secondSet` (a place's read set is 2 * place, its driven
  // set 2 * place + 1) as their statements change places.
  void Move(PlaceSets& sets, std::size_t firstSet, std::size_t secondSet, std::size_t first, std::size_t second);

  std::vector<std::size_t> order_;
  std::size_t width_ = 1;
  std::vector<std::uint64_t> words_;  // by place, what it reads and then what it drives, moving with the statements
  PlaceSets drivers_;
  PlaceSets readers_;
  std::vector<std::uint64_t> drivenByReaders_;
  std::vector<bool> readersDriveOne_;
  std::vector<std::uint64_t> drivenByAny_;  // the contacts some statement drives
};
