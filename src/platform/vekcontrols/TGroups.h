#pragma once
#include <deque>
#include <string_view>

#include "platform/vekcontrols/TGroupItem.h"

namespace pm {

class TTreeNode;
class TNoGrupo;

// The levels of a grouped tree (TGroupItem), in order, and the node selected: the tree's owner
// sets the values of the selected path into the levels it declared, and the keys of deeper nodes
// (those added as a node is opened) travel in the node itself (TNoGrupo).
class TGroups {
public:
    TGroupItem& Add() { return itens_.emplace_back(); }
    TGroupItem& getItems(int indice) { return itens_.at(static_cast<size_t>(indice)); }
    const TGroupItem& getItems(int indice) const { return itens_.at(static_cast<size_t>(indice)); }
    int Count() const { return static_cast<int>(itens_.size()); }
    void Clear() { itens_.clear(); }

    // The node selected, its level (-1: none) and its keys.
    TTreeNode* Node() const { return node_; }
    void SetNode(TTreeNode* node);
    int Nivel() const;
    const TNoGrupo* No() const;
    // A key of the selected node's path; a null value when it has none.
    const DbValue& Chave(std::string_view campo) const;

private:
    std::deque<TGroupItem> itens_;
    TTreeNode* node_ = nullptr;
};

}  // namespace pm
