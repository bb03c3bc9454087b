// Link-cut forest without re-rooting: a tree's root is always the far end
// of a chain, so links only ever hang a root below another tree's node.
#include "compiler/producer_forest.h"

void ProducerForest::Reset(std::span<const std::size_t> links) {
  std::size_t places = links.size();
  splay_.assign(places, SplayNode{});
  place_.resize(places);
  nodeAt_.resize(places);
  for (std::size_t i = 0; i < places; ++i) {
    place_[i] = static_cast<std::uint32_t>(i);
    nodeAt_[i] = static_cast<Node>(i);
    // A lone node's splay parent is its link.
    splay_[i].link = links[i] == kNoPlace ? kNoNode : static_cast<Node>(links[i]);
    splay_[i].up = splay_[i].link;
  }
}

ProducerForest::Node ProducerForest::Renew(std::size_t place) {
  Node node = static_cast<Node>(splay_.size());
  splay_.emplace_back();
  place_.push_back(static_cast<std::uint32_t>(place));
  nodeAt_[place] = node;
  return node;
}

void ProducerForest::Relink(Node node, Node producer) {
  Access(node);
  Node above = splay_[node].child[0];
  if (above != kNoNode) {
    splay_[above].up = kNoNode;
    splay_[node].child[0] = kNoNode;
  }
  splay_[node].up = producer;
  splay_[node].link = producer;
}

ProducerForest::Node ProducerForest::RootOf(Node node) {
  Access(node);
  Node root = Leftmost(node);
  Splay(root);
  return root;
}

ProducerForest::Node ProducerForest::BelowRoot(Node root) {
  Node right = splay_[root].child[1];
  if (right == kNoNode) return kNoNode;
  Node below = Leftmost(right);
  Splay(below);
  return below;
}

bool ProducerForest::IsSplayRoot(Node x) const {
  Node up = splay_[x].up;
  return up == kNoNode || (splay_[up].child[0] != x && splay_[up].child[1] != x);
}

void ProducerForest::Rotate(Node x) {
  Node y = splay_[x].up;
  Node z = splay_[y].up;
  int side = splay_[y].child[1] == x ? 1 : 0;
  if (!IsSplayRoot(y)) splay_[z].child[splay_[z].child[1] == y ? 1 : 0] = x;
  splay_[x].up = z;
  Node moved = splay_[x].child[1 - side];
  splay_[y].child[side] = moved;
  if (moved != kNoNode) splay_[moved].up = y;
  splay_[x].child[1 - side] = y;
  splay_[y].up = x;
}

void ProducerForest::Splay(Node x) {
  while (!IsSplayRoot(x)) {
    Node y = splay_[x].up;
    if (!IsSplayRoot(y)) {
      Node z = splay_[y].up;
      bool straight = (splay_[z].child[0] == y) == (splay_[y].child[0] == x);
      Rotate(straight ? y : x);
    }
    Rotate(x);
  }
}

// Makes the path from x's root down to x one splay tree with x at its top
// and nothing of the path below x in it.
void ProducerForest::Access(Node x) {
  Node last = kNoNode;
  for (Node at = x; at != kNoNode; at = splay_[at].up) {
    Splay(at);
    splay_[at].child[1] = last;
    last = at;
  }
  Splay(x);
}

ProducerForest::Node ProducerForest::Leftmost(Node x) const {
  while (splay_[x].child[0] != kNoNode) x = splay_[x].child[0];
  return x;
}
