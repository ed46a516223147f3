#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPanel.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/TPermissoes.h"

namespace pm {

class TDAOFactory;
class TFieldsContainer;

// The consult: the rows of a list manager in the grid grGrid_Padrao_VEK, whose columns a fields
// container bound to it gives (container->SetGrid(grGrid_Padrao_VEK)), narrowed by the text
// typed in edFiltro over the column chosen in cbCampoFiltro.
//
// A consult opened from an edit (F9, or with the edit first in its list) brings the chosen row
// back on Enter, a double click or spOK: it writes the row's key values into the opener's key
// edits (those of the opener's fields container the row has; else the column the edit asks for,
// ColunaRetorno), closes, focuses the edit and posts an Enter, so the opener resolves it as if typed.
// Its rights are those of the screen it serves: the container's PrivilegioForm, else the right its
// registration declares (UnderRightOf), else the opener's screen; without the consult right it does
// not open. spExcluir and spExcluirTodos delete rows, with the delete right, a confirmation that
// Enter refuses and the audit log, in one transaction; they are absent unless the screen offers
// deletion (SetExclusao): a consult that picks a row must not be one Enter away from emptying a
// register. spOK and the deletions are off while no row is listed or selected. The BeforeDelete
// of the grid's fields container runs before each record's deletion, the manager on it, in the
// deletion's transaction. A row the screen protects (MotivoNaoExclui) stays: alone it is refused
// with its reason; among several, the others are deleted and the message lists each row kept
// with its reason.
//
// A consult creates its manager in SetDAOFactory (flag false, kept with Possui) and opens the
// list in FormCreate after the base step.
enum class TExclusaoConsulta { Nenhuma, Registro, Todos };

class TfrConsulta_Padrao_VEK : public TfrSimples_VEK {
public:
    explicit TfrConsulta_Padrao_VEK(TComponent* owner);

    TDAOFactory* DAOFactory() const { return dao_; }
    // The control the chosen row goes back to: the first of the list, else the owner.
    TControl* Destino() const;
    TFieldsContainer* ContainerGrid() const;
    std::string PrivilegioForm() const;
    TPermissoes Permissoes() const;

    // The grid again from the manager (after the screen opened the list anew).
    void RefreshGrid();
    // Brings the selected row back to the opener; false when there is none.
    bool Seleciona();
    // Appends " <code> - ^<name>" to the caption, the name's blanks written " ^".
    void AcrescentaCaption(std::string_view codigo, std::string_view nome);
    // The deletion the screen offers: none (the default), the selected row, or also every row listed.
    void SetExclusao(TExclusaoConsulta exclusao);
    TExclusaoConsulta Exclusao() const { return exclusao_; }

    TToolBar* tbConsulta;
    TSpeedButton* spOK;
    TSpeedButton* spExcluir;
    TSpeedButton* spExcluirTodos;
    // The mirrors of the selected row's verba: hidden unless the consult lists verbas sim, which
    // shows it and opens them.
    TSpeedButton* spEspelhado;
    TPanel* pnFiltro;
    TLabel* lbFiltro;
    TComboBox* cbCampoFiltro;
    TEdit* edFiltro;
    TGrid_Padrao_VEK* grGrid_Padrao_VEK;
    TStatusBar* sbStatus;

    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spExcluirTodosClick(TObject* sender);

protected:
    // The list's manager, kept with Possui.
    virtual TDAOFactory* SetDAOFactory() { return nullptr; }
    // Positions the manager on a record of the grid (its rows are the grid's, in order).
    void PosicionaDAO(int registro);
    // The screen's own return of a chosen record to its opener; true when it did it, and the
    // standard return (the keys into the opener's edits, Enter posted) is skipped.
    virtual bool ExecuteRetornoConsulta(int /*registro*/) { return false; }
    // Whether a chosen row goes back at all; a consult that serves one opener only does nothing
    // for another.
    virtual bool RetornaRegistro() const { return true; }
    // Why a listed record may not be deleted, as the sentence told to the person; empty when only
    // the rights decide.
    virtual std::string MotivoNaoExclui(int /*registro*/) const { return {}; }
    // After a deletion landed, before the grid is shown again: a screen whose deletion took more
    // rows than those chosen lists its manager anew.
    virtual void ExclusaoGravada() {}

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

    // How the text typed in edFiltro finds the rows of a column: 0 in the text the cell shows; 1
    // as the numbers the column keeps for the names that contain it (getStrCodigoType), for a
    // kind stored by its number and shown by its name.
    virtual int FiltroType(std::string_view /*coluna*/) const { return 0; }
    // The numbers of a kind-1 column whose names contain the text typed.
    virtual std::vector<int64_t> getStrCodigoType(std::string_view /*coluna*/, std::string_view /*texto*/) const { return {}; }
    // The positions of the names that contain the text, case and accents aside: the numbers of a
    // kind kept by its place in a list of names.
    static std::vector<int64_t> PosicoesDosNomes(const std::vector<std::string>& nomes, std::string_view texto);

    // After the grid was filled (the tree variant builds its nodes).
    virtual void GridCarregada() {}
    // The record selected changed (the grid variant refreshes its detail).
    virtual void RegistroSelecionado(int /*registro*/) {}

private:
    void PreencheCamposFiltro();
    void Filtra();
    // The buttons that act on the selected row, or on the rows listed, only while there is one.
    void AtualizaAcoes();
    bool Exclui(const std::vector<int>& registros);
    // The record by the grid's key columns ("Código verba 40, Data lançamento 10/05/2024").
    std::string DescreveRegistro(int registro) const;
    std::string ColunaDoDestino(const TControl& destino) const;

    TDAOFactory* dao_ = nullptr;
    TExclusaoConsulta exclusao_ = TExclusaoConsulta::Nenhuma;
};

}  // namespace pm
