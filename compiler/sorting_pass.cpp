// The pass keeps every chain in a producer forest instead of walking it
// from each place: an exchange changes the statement at a chain's end, so
// only the links into that place and the links that now find a nearer
// producer there change. The first are mended when a root query meets the
// stale node; the second are found among the readers of what the arriving
// statement drives, from the exchanged place back.
#include "compiler/sorting_pass.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Node = ProducerForest::Node;

// The contacts a reader must drive to feed every driver passed so far, as
// far as they are told by what single-result readers drive.
class FeedBack {
 public:
  explicit FeedBack(ContactWords start) : count_(start.Count()) {
    for (std::size_t i = 0; i < count_; ++i) words_[i] = start.Word(i);
  }
  bool Meets(ContactWords other) const { return ContactWords(words_.data(), count_).Meets(other); }
  void Keep(ContactWords other) {
    for (std::size_t i = 0; i < count_; ++i) words_[i] &= other.Word(i);
  }

 private:
  std::array<std::uint64_t, 4> words_{};
  std::size_t count_;
};

class SortingPass {
 public:
  SortingPass(ProducerPlaces& places, ProducerForest& forest) : places_(places), forest_(forest) {}

  void LinkAll() {
    links_.resize(places_.Count());
    for (std::size_t place = 0; place < places_.Count(); ++place) links_[place] = places_.NearestProducer(place);
    forest_.Reset(links_);
  }

  // The far end of the chain from `place`. Short chains are walked link by
  // link; a walk that runs long goes on through the forest, and the next
  // places go there at once until a later walk is tried again.
  std::size_t ChainEnd(std::size_t place) {
    Node node = forest_.NodeAt(place);
    if (walkAgainIn_ > 0) {
      --walkAgainIn_;
      return ChainEndInForest(node);
    }
    for (int step = 0; step < kWalkedLinks; ++step) {
      Node link = forest_.LinkOf(node);
      if (link == ProducerForest::kNoNode) return forest_.PlaceOf(node);
      if (forest_.Stale(link))
        LinkToProducer(node);  // the statement it was linked to has left
      else
        node = link;
    }
    walkAgainIn_ = kPlacesBeforeWalking;
    return ChainEndInForest(node);
  }

  // The chain from a place mended below a stale root ends where the chain
  // from the mended place does.
  std::size_t ChainEndInForest(Node node) {
    for (;;) {
      Node root = forest_.RootOf(node);
      if (!forest_.Stale(root)) return forest_.PlaceOf(root);
      node = forest_.BelowRoot(root);
      LinkToProducer(node);
    }
  }

  // The statements at `front` and at the chain's end `end` change places.
  void Exchange(std::size_t front, std::size_t end) {
    places_.Exchange(front, end);
    Node arrived = forest_.Renew(end);
    LinkToProducer(arrived);
    places_.DrivenAt(end).ForEach([&](unsigned c) { AdoptReaders(c, front, end, arrived); });
  }

 private:
  void LinkToProducer(Node node) {
    std::size_t producer = places_.NearestProducer(forest_.PlaceOf(node));
    forest_.Relink(node, producer == ProducerPlaces::kNone ? ProducerForest::kNoNode : forest_.NodeAt(producer));
  }

  // Readers of `contact` between `front` and `end` whose nearest producer
  // is now the statement that arrived at `end`. Going back from `end`, a
  // driver of the contact already serves every reader before it unless
  // that reader feeds it too, and once no reader can feed every driver
  // passed, nothing before is left to find.
  void AdoptReaders(unsigned contact, std::size_t front, std::size_t end, Node arrived) {
    const PlaceSets& readers = places_.Readers();
    const PlaceSets& drivers = places_.Drivers();
    FeedBack feedBack(places_.DrivenByReaders(contact));
    bool oneEach = places_.ReadersDriveOneEach(contact);
    for (std::size_t upTo = end;;) {
      std::size_t driver = drivers.Before(contact, upTo);
      if (driver != PlaceSets::kNone && driver <= front) driver = PlaceSets::kNone;
      std::size_t from = driver == PlaceSets::kNone ? front + 1 : driver;
      for (std::size_t p = readers.Before(contact, upTo); p != PlaceSets::kNone && p >= from; p = readers.Before(contact, p))
        Adopt(p, end, arrived);
      if (driver == PlaceSets::kNone) return;
      ContactWords driverReads = places_.ReadAt(driver);
      if (!feedBack.Meets(driverReads)) return;
      if (oneEach) feedBack.Keep(driverReads);
      upTo = driver;
    }
  }

  void Adopt(std::size_t place, std::size_t end, Node arrived) {
    Node node = forest_.NodeAt(place);
    Node link = forest_.LinkOf(node);
    if (link != ProducerForest::kNoNode && forest_.PlaceOf(link) <= end) return;
    if (!places_.Produces(end, place)) return;
    forest_.Relink(node, arrived);
  }

  static constexpr int kWalkedLinks = 32;
  static constexpr int kPlacesBeforeWalking = 63;

  ProducerPlaces& places_;
  ProducerForest& forest_;
  std::vector<std::size_t> links_;
  int walkAgainIn_ = 0;
};

}  // namespace

bool RunSortingPass(ProducerPlaces& places, ProducerForest& forest, const std::function<bool()>& stop,
                    std::size_t placesPerQuestion, bool& stopped) {
  SortingPass pass(places, forest);
  pass.LinkAll();
  bool exchanged = false;
  for (std::size_t a = 0; a < places.Count(); ++a) {
    if (stop && a % placesPerQuestion == placesPerQuestion - 1 && stop()) {
      stopped = true;
      return false;
    }
    std::size_t end = pass.ChainEnd(a);
    if (end == a) continue;
    pass.Exchange(a, end);
    exchanged = true;
  }
  return exchanged;
}
