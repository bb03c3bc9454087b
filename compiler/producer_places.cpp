// Producer places. The place sets are made only for contacts that some
// statement drives or reads.
#include "compiler/producer_places.h"

#include <utility>

ProducerPlaces::ProducerPlaces(std::span<const std::string> statements)
    : order_(statements.size()),
      read_(statements.size()),
      driven_(statements.size()),
      drivers_(ContactSet::kNumbers),
      readers_(ContactSet::kNumbers),
      drivenByReaders_(ContactSet::kNumbers),
      readersDriveOne_(ContactSet::kNumbers, true) {
  std::size_t n = statements.size();
  ContactSet anyRead;
  ContactSet anyDriven;
  for (std::size_t x = 0; x < n; ++x) {
    order_[x] = x;
    read_[x] = ReadContacts(statements[x]);
    driven_[x] = DrivenContacts(statements[x]);
    anyRead.Join(read_[x]);
    anyDriven.Join(driven_[x]);
  }
  anyRead.ForEach([&](unsigned c) { readers_[c] = PlaceSet(n); });
  anyDriven.ForEach([&](unsigned c) { drivers_[c] = PlaceSet(n); });
  for (std::size_t x = 0; x < n; ++x) {
    bool drivesOne = driven_[x].Count() <= 1;
    read_[x].ForEach([&](unsigned c) {
      readers_[c].Insert(x);
      drivenByReaders_[c].Join(driven_[x]);
      if (!drivesOne) readersDriveOne_[c] = false;
    });
    driven_[x].ForEach([&](unsigned c) { drivers_[c].Insert(x); });
  }
}

bool ProducerPlaces::Produces(std::size_t from, std::size_t to) const {
  return DrivenAt(from).Meets(ReadAt(to)) && !DrivenAt(to).Meets(ReadAt(from));
}

std::size_t ProducerPlaces::NearestProducer(std::size_t place) const {
  const ContactSet& driven = DrivenAt(place);
  std::size_t nearest = kNone;
  ReadAt(place).ForEach([&](unsigned c) {
    for (std::size_t at = drivers_[c].After(place); at < nearest; at = drivers_[c].After(at)) {
      if (driven.Meets(ReadAt(at))) continue;  // the two feed each other
      nearest = at;
      break;
    }
  });
  return nearest;
}

void ProducerPlaces::Exchange(std::size_t first, std::size_t second) {
  // Every place leaves its sets before any enters, so a contact both
  // statements drive or read keeps both places.
  driven_[first].ForEach([&](unsigned c) { drivers_[c].Erase(first); });
  driven_[second].ForEach([&](unsigned c) { drivers_[c].Erase(second); });
  read_[first].ForEach([&](unsigned c) { readers_[c].Erase(first); });
  read_[second].ForEach([&](unsigned c) { readers_[c].Erase(second); });
  driven_[first].ForEach([&](unsigned c) { drivers_[c].Insert(second); });
  driven_[second].ForEach([&](unsigned c) { drivers_[c].Insert(first); });
  read_[first].ForEach([&](unsigned c) { readers_[c].Insert(second); });
  read_[second].ForEach([&](unsigned c) { readers_[c].Insert(first); });
  std::swap(order_[first], order_[second]);
  std::swap(read_[first], read_[second]);
  std::swap(driven_[first], driven_[second]);
}
