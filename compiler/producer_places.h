// Where one scheme's statements stand while they are sorted, and for each
// contact the places of the statements that drive it and of those that
// read it, kept in step as statements change places. A statement's nearest
// producer further back is then a few look-ups.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "compiler/place_set.h"
#include "compiler/statement_contacts.h"

class ProducerPlaces {
 public:
  static constexpr std::size_t kNone = PlaceSet::kNone;

  explicit ProducerPlaces(std::span<const std::string> statements);

  std::size_t Count() const { return order_.size(); }
  /// Element j is the index of the statement at place j.
  const std::vector<std::size_t>& Order() const { return order_; }
  const ContactSet& ReadAt(std::size_t place) const { return read_[place]; }
  const ContactSet& DrivenAt(std::size_t place) const { return driven_[place]; }

  /// Whether the statement at `from` feeds the one at `to` without being fed by it.
  bool Produces(std::size_t from, std::size_t to) const;
  /// The nearest place after `place` whose statement produces for the one at `place`; kNone if none.
  std::size_t NearestProducer(std::size_t place) const;
  /// The statements at the two places change places.
  void Exchange(std::size_t first, std::size_t second);

  const PlaceSet& Drivers(unsigned contact) const { return drivers_[contact]; }
  const PlaceSet& Readers(unsigned contact) const { return readers_[contact]; }
  /// What the statements that read the contact drive, all together, and
  /// whether none of them drives more than one contact.
  const ContactSet& DrivenByReaders(unsigned contact) const { return drivenByReaders_[contact]; }
  bool ReadersDriveOneEach(unsigned contact) const { return readersDriveOne_[contact]; }

 private:
  std::vector<std::size_t> order_;
  std::vector<ContactSet> read_;    // by place, moving with the statements
  std::vector<ContactSet> driven_;
  std::vector<PlaceSet> drivers_;
  std::vector<PlaceSet> readers_;
  std::vector<ContactSet> drivenByReaders_;
  std::vector<bool> readersDriveOne_;
};
