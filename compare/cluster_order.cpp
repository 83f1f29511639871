#include "compare/cluster_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavo {
namespace {

// The merges so far: cluster c (an index of one of its members) holds the
// leaves of its left then its right part.
struct Tree {
  std::vector<std::size_t> left, right;  // per merge
  std::vector<std::size_t> node;         // per cluster index: its latest tree node
};

void Leaves(const Tree& t, std::size_t n, std::size_t node, std::vector<std::size_t>& out) {
  // Nodes below n are leaves; n + m is merge m. Iterative: deep trees of
  // thousands of leaves must not exhaust the stack.
  std::vector<std::size_t> stack{node};
  while (!stack.empty()) {
    const std::size_t v = stack.back();
    stack.pop_back();
    if (v < n) {
      out.push_back(v);
      continue;
    }
    stack.push_back(t.right[v - n]);
    stack.push_back(t.left[v - n]);
  }
}

}  // namespace

std::vector<std::size_t> AverageLinkageOrder(std::span<const double> distances, std::size_t n) {
  if (n < 3) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
  }
  double largest = 0.0;
  for (double d : distances)
    if (!std::isnan(d)) largest = std::max(largest, d);
  std::vector<double> d(distances.begin(), distances.end());
  for (double& x : d)
    if (std::isnan(x)) x = largest;
  std::vector<std::size_t> size(n, 1);
  std::vector<bool> active(n, true);
  Tree tree;
  tree.node.resize(n);
  for (std::size_t i = 0; i < n; ++i) tree.node[i] = i;
  std::vector<std::size_t> chain;
  for (std::size_t merges = 0; merges + 1 < n;) {
    if (chain.empty()) {
      const auto first =
          static_cast<std::size_t>(std::find(active.begin(), active.end(), true) - active.begin());
      chain.push_back(first);
    }
    const std::size_t a = chain.back();
    // The nearest active cluster; the one before a on the chain wins a tie,
    // which is what makes the chain end in a pair of mutual neighbours.
    const std::size_t previous = chain.size() >= 2 ? chain[chain.size() - 2] : n;
    std::size_t b = previous;
    double best = previous < n ? d[a * n + previous] : std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < n; ++j) {
      if (!active[j] || j == a) continue;
      if (d[a * n + j] < best) best = d[a * n + j], b = j;
    }
    if (b != previous) {
      chain.push_back(b);
      continue;
    }
    // a and b are each other's nearest: merge b into a's index.
    chain.pop_back();
    chain.pop_back();
    const auto sa = static_cast<double>(size[a]), sb = static_cast<double>(size[b]);
    for (std::size_t j = 0; j < n; ++j) {
      if (!active[j] || j == a || j == b) continue;
      const double merged = (sa * d[a * n + j] + sb * d[b * n + j]) / (sa + sb);
      d[a * n + j] = d[j * n + a] = merged;
    }
    active[b] = false;
    size[a] += size[b];
    const auto [low, high] = std::minmax(a, b);
    tree.left.push_back(tree.node[low]);
    tree.right.push_back(tree.node[high]);
    tree.node[a] = n + merges;
    ++merges;
  }
  const auto root =
      static_cast<std::size_t>(std::find(active.begin(), active.end(), true) - active.begin());
  std::vector<std::size_t> order;
  Leaves(tree, n, tree.node[root], order);
  return order;
}

}  // namespace tavo
