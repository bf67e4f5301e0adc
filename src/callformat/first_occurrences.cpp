/*
 * Finds where each name first begins in one walk over the text. The names are first added to a
 * shared prefix tree, link then sets the fail links and nextEnding, and scan records in firstEnd
 * where each name first ends; the result turns those ends into starts. This order is fixed: link
 * needs the complete tree, and scan needs the links. Nodes refer to each other by index, since the
 * vector moves them as it grows.
 */
#include "callformat/first_occurrences.h"

#include <array>
#include <deque>
#include <utility>

namespace callformat {

namespace {

constexpr auto NotFound = std::string_view::npos;
constexpr int Root = 0;
constexpr int None = -1;

struct Node {
    std::vector<std::pair<unsigned char, int>> children;
    // Longest proper suffix of this node's prefix that is itself a prefix of some name; the root
    // when there is none.
    int fail = Root;
    int nextEnding = None;  // the nearest node down the fail links that ends a name
    bool endsName = false;
    std::size_t depth = 0;
    std::size_t firstEnd = NotFound;
};

struct Automaton {
    std::vector<Node> nodes = std::vector<Node>(1);
    // The root's edges stand here and its children list stays empty, which makes the lookup at the
    // root a single index.
    std::array<int, 256> rootChildren;

    Automaton() { rootChildren.fill(None); }

    int child(int node, unsigned char byte) const {
        if (node == Root) return rootChildren[byte];
        for (const auto& [label, target] : nodes[static_cast<std::size_t>(node)].children) {
            if (label == byte) return target;
        }
        return None;
    }

    // Returns the node where the name ends; equal names get the same node and so share one
    // firstEnd.
    int add(std::string_view name) {
        int node = Root;
        for (const char c : name) {
            const auto byte = static_cast<unsigned char>(c);
            int next = child(node, byte);
            if (next == None) {
                next = static_cast<int>(nodes.size());
                nodes.emplace_back();
                nodes.back().depth = nodes[static_cast<std::size_t>(node)].depth + 1;
                if (node == Root) {
                    rootChildren[byte] = next;
                } else {
                    nodes[static_cast<std::size_t>(node)].children.emplace_back(byte, next);
                }
            }
            node = next;
        }
        nodes[static_cast<std::size_t>(node)].endsName = true;
        return node;
    }

    // The state after reading one more byte: the longest name prefix that ends there.
    int step(int node, unsigned char byte) const {
        // Each fail link leads to a shorter prefix, so the loop reaches the root at the latest.
        for (;;) {
            const int next = child(node, byte);
            if (next != None) return next;
            if (node == Root) return Root;
            node = nodes[static_cast<std::size_t>(node)].fail;
        }
    }

    void link() {
        std::deque<int> waiting;
        for (const int next : rootChildren) {
            if (next != None) waiting.push_back(next);
        }
        // Breadth first: the fail target is always shallower than the node it is set for, so its
        // own fail link and nextEnding are already set when they are read here. Nodes of depth one
        // keep the root as their fail link.
        while (!waiting.empty()) {
            const int node = waiting.front();
            waiting.pop_front();
            for (const auto& [byte, next] : nodes[static_cast<std::size_t>(node)].children) {
                const int fail = step(nodes[static_cast<std::size_t>(node)].fail, byte);
                Node& target = nodes[static_cast<std::size_t>(next)];
                target.fail = fail;
                const Node& failNode = nodes[static_cast<std::size_t>(fail)];
                target.nextEnding = failNode.endsName ? fail : failNode.nextEnding;
                waiting.push_back(next);
            }
        }
    }

    // A name whose first end is known has had every name that ends it found too, so the walk
    // down the endings stops there and each name is recorded once.
    void scan(std::string_view text, std::size_t endings) {
        int node = Root;
        for (std::size_t at = 0; at < text.size() && endings > 0; ++at) {
            node = step(node, static_cast<unsigned char>(text[at]));
            int ending = nodes[static_cast<std::size_t>(node)].endsName ? node : nodes[static_cast<std::size_t>(node)].nextEnding;
            while (ending != None && nodes[static_cast<std::size_t>(ending)].firstEnd == NotFound) {
                nodes[static_cast<std::size_t>(ending)].firstEnd = at;
                --endings;
                ending = nodes[static_cast<std::size_t>(ending)].nextEnding;
            }
        }
    }
};

}  // namespace

std::vector<std::size_t> firstOccurrences(const std::vector<std::string>& names, std::string_view text) {
    Automaton automaton;
    std::vector<int> ends;
    ends.reserve(names.size());
    for (const std::string& name : names) ends.push_back(name.empty() ? None : automaton.add(name));
    automaton.link();
    std::size_t endings = 0;
    // Counted by node, not by name, so that duplicates do not keep the scan from stopping early.
    for (const Node& node : automaton.nodes) endings += node.endsName ? 1 : 0;
    automaton.scan(text, endings);

    std::vector<std::size_t> starts;
    starts.reserve(names.size());
    for (const int end : ends) {
        if (end == None) {
            starts.push_back(0);
            continue;
        }
        const Node& node = automaton.nodes[static_cast<std::size_t>(end)];
        // For "he" and "she" in "ushe" both end at 3, giving 3 + 1 - 2 = 2 and 3 + 1 - 3 = 1.
        starts.push_back(node.firstEnd == NotFound ? NotFound : node.firstEnd + 1 - node.depth);
    }
    return starts;
}

}  // namespace callformat
