// A gate network: the circuit a synthesis builds, before it is laid out on
// the grid. Nodes are the variables W X Y Z and gates of the program's kinds
// with at most two inputs; equal gates on equal inputs are one node, so
// whatever two outputs have in common is built once.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "circuit/circuit.h"
#include "logic/boolean_function.h"

namespace logikon {

struct NetNode {
    ElementKind kind = KIND_NONE;  // a gate kind, or KIND_W .. KIND_Z for a variable
    int in1 = -1;                  // node indices; -1 where the kind has no such input
    int in2 = -1;
};

struct NetOutput {
    int number = 1;  // the 2 of OUT2
    int node = -1;
};

// The 16-row table of a signal over all four variables: bit a is its value
// for the assignment a (W = 8, X = 4, Y = 2, Z = 1, as the VAR_ bits).
using FullTable = uint16_t;

class Network {
public:
    // The node of a variable (VAR_W .. VAR_Z), made on first use.
    int variable(uint8_t var_bit);
    // The node of a gate on inputs a and b (b unused for NOT). Inputs of the
    // symmetric kinds are kept in ascending order, so AND(a, b) and AND(b, a)
    // are one node.
    int gate(ElementKind kind, int a, int b = -1);
    int add_output(int number, int node);

    const std::vector<NetNode>& nodes() const { return nodes_; }
    const std::vector<NetOutput>& outputs() const { return outputs_; }

    // Value table of a node.
    FullTable table(int node) const;
    // The nodes that some output depends on (variables included), ascending.
    std::vector<int> live_nodes() const;
    // Gates (NOT included) that some output depends on, per kind code 0..6.
    std::array<int, 7> gate_counts() const;
    int gate_count() const;
    // The longest path from a variable to an output, in gates.
    int depth() const;
    // Copies node of other (and what it depends on) into this network.
    int import(const Network& other, int node);

private:
    std::vector<NetNode> nodes_;
    std::vector<NetOutput> outputs_;
    std::map<std::tuple<ElementKind, int, int>, int> index_;
};

// The variable kind (KIND_W ..) of a VAR_ bit, and back; KIND_NONE / 0 otherwise.
ElementKind variable_kind(uint8_t var_bit);
uint8_t variable_of_kind(ElementKind kind);
// The table of a variable over all four variables.
FullTable variable_table(uint8_t var_bit);
// The value table of a two-input (or NOT) gate kind on input tables.
FullTable gate_table(ElementKind kind, FullTable a, FullTable b);

}  // namespace logikon
