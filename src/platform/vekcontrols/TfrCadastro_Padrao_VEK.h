#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TStatusBar.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

class TDAOFactory;

// The register screen: a record of one table shown in edits bound by a fields container. The
// screen declares its container and its fields (Campo: label, edit and column in one step), and
// in FormCreate (base first) creates its manager (flag true, kept with Possui), binds it with
// SetFieldsContainer and names its consult (container's SetSearch).
// The base gives the rest: the key edit left forwards loads the record or starts a new one, and
// the toolbar and its keys
//
//   spNovo      Ctrl+N          a new record (the next code when the key takes one)
//   spOK        Ctrl+S          save (the edit being typed is left first, so its checks run)
//   spExcluir   Ctrl+Delete     delete, after the confirmation
//   spCancelar  Ctrl+Z          discard what was typed
//   spPrimeiro, spAnterior, spProximo, spUltimo   Ctrl+Home, Ctrl+PageUp, Ctrl+PageDown, Ctrl+End
//   spConsulta  F9              the consult of the field being typed (or of the record's key)
//
// work on the container, with the user's rights on the screen, the audit log and one transaction
// per save. Changes not saved are offered for saving before the record is left or the screen
// closes. The grid variants show rows of a second manager (SetDAOFactory, SetGridConsulta) in
// grGridCad; a row clicked is loaded, Delete or F3 on it deletes it.
class TfrCadastro_Padrao_VEK : public TfrSimples_VEK {
public:
    explicit TfrCadastro_Padrao_VEK(TComponent* owner);

    // The screen's record: `container` shows the rows of `dao`.
    void SetFieldsContainer(TDAOFactory& dao, TFieldsContainer& container);
    TFieldsContainer* FieldsContainer() const { return container_; }
    // The container the toolbar works on now.
    virtual TFieldsContainer* ContainerAtivo() const { return container_; }

    // The grid again from its manager.
    void AtualizaGrid();

    TToolBar* tbPadrao;
    TSpeedButton* spNovo;
    TSpeedButton* spOK;
    TSpeedButton* spExcluir;
    TSpeedButton* spCancelar;
    TSpeedButton* spPrimeiro;
    TSpeedButton* spAnterior;
    TSpeedButton* spProximo;
    TSpeedButton* spUltimo;
    TSpeedButton* spConsulta;
    TStatusBar* sbStatus;
    TGrid_Padrao_VEK* grGridCad = nullptr;

    // The toolbar's handlers (a task drives the screen through them too).
    void spNovoClick(TObject* sender);
    void spOKClick(TObject* sender);
    void spExcluirClick(TObject* sender);
    void spCancelarClick(TObject* sender);
    void spPrimeiroClick(TObject* sender);
    void spAnteriorClick(TObject* sender);
    void spProximoClick(TObject* sender);
    void spUltimoClick(TObject* sender);
    void spConsultaClick(TObject* sender);

protected:
    // A field of `container` in one step: the label captioned `legenda` (named as the control
    // with "lb" for its two-letter prefix: edCODEMP, lbCODEMP), then the control `nome` of type
    // T (both on `pai`, else on the form), bound to `coluna` with the label that names it in
    // messages. The field is returned for its settings (SetChave, SetObrigatorio ...).
    template <class T>
    TCampoContainer& Campo(TFieldsContainer& container, std::string coluna, TLabel*& label, std::string_view legenda,
                           T*& controle, std::string_view nome, TWinControl* pai = nullptr) {
        label = Legenda(nome, legenda, pai);
        controle = Add<T>(nome, pai);
        return container.Add(std::move(coluna), controle, label);
    }

    // The grid variants: grGridCad, fed by the manager SetDAOFactory returns.
    void CriaGrid();
    // The grid's manager (kept with Possui); none by default.
    virtual TDAOFactory* SetDAOFactory() { return nullptr; }
    // Fills the grid's manager; by default its rows of the keys typed before the record's own key.
    virtual void SetGridConsulta();
    // The container whose rows the grid shows.
    virtual TFieldsContainer* ContainerGrid() const { return container_; }
    TDAOFactory* GridDAO() const { return gridDao_; }
    // Hears the record changes of a container (status bar, grid).
    void Acompanha(TFieldsContainer& container);

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormKeyDown(uint16_t& key, TShiftState shift) override;

private:
    TLabel* Legenda(std::string_view nomeControle, std::string_view legenda, TWinControl* pai);
    // Leaves the control being typed forwards, so its checks and lookups run; false when it
    // kept the focus.
    bool SaiDoControle();
    void Navega(TNavegacao para);
    void AtualizaStatus();
    void CarregaDaGrid();
    void ExcluiDaGrid();

    TFieldsContainer* container_ = nullptr;
    TDAOFactory* gridDao_ = nullptr;
};

}  // namespace pm
