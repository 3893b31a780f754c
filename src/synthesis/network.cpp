/*
 * Keeps a gate network as a flat list in which a node's inputs come before it, because gate takes
 * the indices of existing nodes and appends. The queries rest on that order: tables and levels are
 * found in one forward pass, and what a node depends on in one backward pass. New nodes go through
 * gate, where index_ turns a repeated kind and inputs into the existing node, so outputs share
 * logic without further work. Appending a node in another way would break both the sharing and the
 * passes.
 */
#include "synthesis/network.h"

#include <algorithm>

namespace logikon {

ElementKind variable_kind(uint8_t var_bit) {
    switch (var_bit) {
        case VAR_W:
            return KIND_W;
        case VAR_X:
            return KIND_X;
        case VAR_Y:
            return KIND_Y;
        case VAR_Z:
            return KIND_Z;
        default:
            return KIND_NONE;
    }
}

uint8_t variable_of_kind(ElementKind kind) {
    if (kind == KIND_W) return VAR_W;
    if (kind == KIND_X) return VAR_X;
    if (kind == KIND_Y) return VAR_Y;
    if (kind == KIND_Z) return VAR_Z;
    return 0;
}

// Row a is set where the variable's bit is set in a: W (8) gives 0xFF00 and Z (1) gives 0xAAAA.
FullTable variable_table(uint8_t var_bit) {
    FullTable t = 0;
    for (int a = 0; a < 16; ++a) {
        if (a & var_bit) t = static_cast<FullTable>(t | (1u << a));
    }
    return t;
}

// Works on all 16 rows at once. The operands are promoted to int, so the casts cut the
// complemented results back to 16 bits. NOT ignores b.
FullTable gate_table(ElementKind kind, FullTable a, FullTable b) {
    switch (kind) {
        case KIND_NOT:
            return static_cast<FullTable>(~a);
        case KIND_AND:
            return static_cast<FullTable>(a & b);
        case KIND_OR:
            return static_cast<FullTable>(a | b);
        case KIND_XOR:
            return static_cast<FullTable>(a ^ b);
        case KIND_XNOR:
            return static_cast<FullTable>(~(a ^ b));
        case KIND_NAND:
            return static_cast<FullTable>(~(a & b));
        case KIND_NOR:
            return static_cast<FullTable>(~(a | b));
        default:
            return 0;
    }
}

int Network::variable(uint8_t var_bit) {
    return gate(variable_kind(var_bit), -1, -1);
}

int Network::gate(ElementKind kind, int a, int b) {
    // The second input is dropped before the key is made, so a stray b cannot give two NOT nodes
    // on one input.
    if (kind == KIND_NOT) b = -1;
    // AND on 5 and 2 is stored as AND on 2 and 5. Variables are not of the gate class and keep
    // their -1 inputs.
    if (kind != KIND_NOT && element_class(kind) == CLASS_GATE && b < a) std::swap(a, b);
    const auto key = std::make_tuple(kind, a, b);
    if (auto it = index_.find(key); it != index_.end()) return it->second;
    nodes_.push_back({kind, a, b});
    const int id = static_cast<int>(nodes_.size()) - 1;
    index_.emplace(key, id);
    return id;
}

int Network::add_output(int number, int node) {
    outputs_.push_back({number, node});
    return static_cast<int>(outputs_.size()) - 1;
}

FullTable Network::table(int node) const {
    // Nodes refer only to nodes made before them.
    std::vector<FullTable> t(static_cast<std::size_t>(node) + 1);
    for (int i = 0; i <= node; ++i) {
        const NetNode& n = nodes_[i];
        if (element_class(n.kind) == CLASS_VARIABLE) {
            t[i] = variable_table(variable_of_kind(n.kind));
        } else {
            // NOT has in2 = -1, which must not be used as an index; the 0 passed instead is
            // ignored by gate_table.
            t[i] = gate_table(n.kind, t[n.in1], n.in2 >= 0 ? t[n.in2] : 0);
        }
    }
    return t[node];
}

std::vector<int> Network::live_nodes() const {
    std::vector<bool> live(nodes_.size(), false);
    for (const NetOutput& o : outputs_) {
        if (o.node >= 0) live[o.node] = true;
    }
    // Going from the highest index down, a node's users have been seen before the node itself, so
    // one pass marks everything the outputs reach.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        if (!live[i]) continue;
        if (nodes_[i].in1 >= 0) live[nodes_[i].in1] = true;
        if (nodes_[i].in2 >= 0) live[nodes_[i].in2] = true;
    }
    std::vector<int> result;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i]) result.push_back(static_cast<int>(i));
    }
    return result;
}

std::array<int, 7> Network::gate_counts() const {
    std::array<int, 7> counts{};
    for (int i : live_nodes()) {
        if (element_class(nodes_[i].kind) == CLASS_GATE) ++counts[static_cast<std::size_t>(kind_code(nodes_[i].kind))];
    }
    return counts;
}

int Network::gate_count() const {
    int total = 0;
    for (int c : gate_counts()) total += c;
    return total;
}

// Variables are at level 0 and a gate is one above its deeper input, with NOT counted as a gate.
// An XOR made of four NANDs on two variables has levels 1, 2, 2 and 3, so its depth is 3.
int Network::depth() const {
    std::vector<int> level(nodes_.size(), 0);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const NetNode& n = nodes_[i];
        if (element_class(n.kind) != CLASS_GATE) continue;
        int l = level[n.in1];
        if (n.in2 >= 0) l = std::max(l, level[n.in2]);
        level[i] = l + 1;
    }
    int d = 0;
    for (const NetOutput& o : outputs_) {
        if (o.node >= 0) d = std::max(d, level[o.node]);
    }
    return d;
}

// Marks what node depends on, then rebuilds those nodes in ascending order, so that the mapped
// inputs exist when a gate needs them. Since gate reuses equal nodes, the result may be a node
// this network already had. The index must be a valid node of other.
int Network::import(const Network& other, int node) {
    std::vector<bool> needed(static_cast<std::size_t>(node) + 1, false);
    needed[node] = true;
    for (int i = node; i >= 0; --i) {
        if (!needed[i]) continue;
        if (other.nodes_[i].in1 >= 0) needed[other.nodes_[i].in1] = true;
        if (other.nodes_[i].in2 >= 0) needed[other.nodes_[i].in2] = true;
    }
    std::vector<int> mapped(needed.size(), -1);
    for (int i = 0; i <= node; ++i) {
        if (!needed[i]) continue;
        const NetNode& n = other.nodes_[i];
        if (element_class(n.kind) == CLASS_VARIABLE) {
            mapped[i] = gate(n.kind, -1, -1);
        } else {
            mapped[i] = gate(n.kind, mapped[n.in1], n.in2 >= 0 ? mapped[n.in2] : -1);
        }
    }
    return mapped[node];
}

}  // namespace logikon
