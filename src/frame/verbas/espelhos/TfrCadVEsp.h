#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "frame/verbas/espelhos/TDadosVerbasEspelho.h"
#include "frame/verbas/espelhos/TMembroVEsp.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit_Codigo_Search_VEK;
class TItemEsp;
class TLabel;
class TListVEsp;
class TMenuItem;
class TPopupMenu;
class TTreeNode;
class TTreeView;

// "Espelhos das verbas": the mirrors of one verba sim of one entity. The tree shows the calculation
// types (image 0) with their items (1 with mirrors, 2 without) and, under each item, the pay items
// that mirror the verba sim there (3). Insert adds a mirror through "TfrLancVEsp", Delete removes
// the selected one; nothing is stored until OK, which replaces this entity's mirrors of the verba
// (of the type typed, or of every type when none is) with the tree's, in one transaction; spExcluir
// deletes them. The mirrors of other entities (of the same verba and start) are never shown or
// touched: an entity (or plan) of 0 would stand for all of them, and is refused. The rights are
// those of the entry screen of the verbas sim mirrored.
//
// Members (TfrCadVEspSind ...) differ only in their table, key columns and title: each fills the
// field map (SetDadosTabelas) and makes its table manager (GetObjetoDAO).
class TfrCadVEsp : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kSemEntidade =
        "A verba sim não identifica a sua entidade (código 0): os seus espelhos não podem ser editados.";
    static constexpr int kImagemTipo = 0;
    static constexpr int kImagemItemComEspelho = 1;
    static constexpr int kImagemItemSemEspelho = 2;
    static constexpr int kImagemEspelho = 3;

    ~TfrCadVEsp() override;

    TLabel* lbCODCTP;
    TEdit_Codigo_Search_VEK* edCODCTP;
    TLabel* lbEsp;
    TTreeView* tvEsp;
    TPopupMenu* ppEsp;
    TMenuItem* miInsere;
    TMenuItem* miExclui;

    const TDadosVerbasEspelho& Dados() const { return *dados_; }
    TListVEsp& Itens() const { return *itens_; }
    const TMembroVEsp& Membro() const { return *membro_; }

    void tvEspEnter(TObject* sender);
    void tvEspExit(TObject* sender);
    // Insert adds a mirror, Delete removes the one selected.
    void tvEspKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void InsereEsp();
    void ExcluiEsp();
    // The selected node; nullptr after telling that none is.
    TTreeNode* SelEsp();
    // The statement that deletes the stored mirrors of the verba sim of this entity: of `item`'s
    // type, or of the type typed, or of every type when none is.
    SqlCommand Exclui(const TItemEsp* item) const;
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void CODCTPSetFocus();

protected:
    TfrCadVEsp(TComponent* owner, const TMembroVEsp& membro, int64_t plano, int64_t codigo, std::string nome, int verba,
               int dia, int mes, int ano);

    virtual void SetDadosTabelas(TDadosVerbasEspelho& dados) = 0;
    virtual TDAOFactory* GetObjetoDAO() = 0;
    // What every member's SetDadosTabelas writes: its columns, and the values it was made with.
    void PreencheDados(TDadosVerbasEspelho& dados) const;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    // The entity's conditions over the mirror rows of alias `alias` ("" for none), appended.
    void CondicoesEntidade(std::string& sql, DbParams& params, const std::string& alias) const;
    int TipoDigitado() const;
    void MontaArvore();
    std::string PrivilegioVerbasSim() const;
    bool Permitido(bool permitido, const char* texto) const;

    const TMembroVEsp* membro_;
    int64_t plano_;
    int64_t codigo_;
    std::string nome_;
    int verba_;
    int dia_;
    int mes_;
    int ano_;
    TDAOFactory* dao_ = nullptr;
    std::unique_ptr<TDadosVerbasEspelho> dados_;
    std::unique_ptr<TListVEsp> itens_;
    uint16_t ultimaTecla_ = 0;
};

}  // namespace pm
