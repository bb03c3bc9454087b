// The forest of producer chains during one sorting pass: every place links
// to the place of its nearest producer further back, so the far end of the
// chain from a place is the root of its tree. Kept as a link-cut forest
// (splay trees over preferred paths), so a root is found and a link made
// or cut in logarithmic time however long the chains grow.
//
// When a place's statement changes, the place gets a new node and the old
// one goes stale: the places linked to it keep their links until a root
// query reaches the stale node, and are linked anew then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ProducerForest {
 public:
  using Node = std::uint32_t;
  static constexpr Node kNoNode = UINT32_MAX;

  static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

  /// One node per place, each linked to the place `links` names (kNoPlace: none).
  void Reset(std::span<const std::size_t> links);

  Node NodeAt(std::size_t place) const { return nodeAt_[place]; }
  std::size_t PlaceOf(Node node) const { return place_[node]; }
  bool Stale(Node node) const { return nodeAt_[place_[node]] != node; }
  /// The node's producer link, or kNoNode.
  Node LinkOf(Node node) const { return splay_[node].link; }

  /// The place takes a new node, unlinked; the old one goes stale.
  Node Renew(std::size_t place);
  /// Takes `node` from its producer, if it has one, and links it to
  /// `producer` (kNoNode: to none).
  void Relink(Node node, Node producer);

  /// The root of the node's tree.
  Node RootOf(Node node);
  /// Right after `RootOf(node)` gave `root`: the node just below the root
  /// on the way up from `node` (kNoNode when `node` is the root).
  Node BelowRoot(Node root);

 private:
  struct SplayNode {
    Node child[2] = {kNoNode, kNoNode};
    Node up = kNoNode;  // splay parent, or the path's producer link for a splay root
    Node link = kNoNode;
  };

  bool IsSplayRoot(Node x) const;
  void Rotate(Node x);
  void Splay(Node x);
  void Access(Node x);
  Node Leftmost(Node x) const;

  std::vector<SplayNode> splay_;
  std::vector<std::uint32_t> place_;
  std::vector<Node> nodeAt_;
};
