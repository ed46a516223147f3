#pragma once
#include <string>

#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TButton;
class TEdit_Codigo_Search_VEK;
class TLabel;
class TListVEsp;
class TTreeNode;
class TTreeView;

// "Lançamento de espelho": adds one mirror verba to the item of a calculation type chosen in a
// tree of mirrors. Opened with [the tree (its selected node: the item, or a mirror under it), the
// list that owns the item records]; OK adds under the item a mirror node (image 3, text code
// + " - " + reduced description) carrying a new record of the list with the type, the item and the
// mirror, gives the item the image of an item with mirrors and closes. Nothing is stored here: the
// screen of the tree stores it.
class TfrLancVEsp : public TfrSimples_VEK {
public:
    static constexpr int kImagemItemComEspelho = 1;
    static constexpr int kImagemEspelho = 3;

    static constexpr const char* kSemItem = "Selecione o ítem do tipo de cálculo que recebe o espelho.";

    explicit TfrLancVEsp(TComponent* owner);

    TLabel* lbItem;
    TLabel* lbCODVERESP;
    TEdit_Codigo_Search_VEK* edCODVERESP;
    TButton* btOK;
    TButton* btCancelar;

    void SetListaObj(const TListaObj& lista) override;
    void btOKClick(TObject* sender);

protected:
    void FormShow() override;

private:
    // Whether `codigo` is a pay item of the chart (not a group), with its text as the tree shows it.
    bool LeVerba(int codigo, std::string& texto) const;

    TTreeView* arvore_ = nullptr;
    TListVEsp* itens_ = nullptr;
    TTreeNode* item_ = nullptr;
};

}  // namespace pm
