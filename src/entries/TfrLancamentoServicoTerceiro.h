#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TCalculo_Autonomo;
class TEdit;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_TomadorNF;
class TInconsistenciasCalc;
class TInconsistencias_VEK;
class TKPX_BASE_TSERVTERCMGR;
class TLabel;
class TLogEvent;

// "Lançamento de serviços para autônomos": one service of a contributor at a company. Confirming
// it calculates the service (the RPA: INSS, SEST/SENAT, IRRF, ISS) from what is typed, and the
// entry and its calculation are stored in one transaction: a calculation that fails refuses the
// save with its reason, so no service is ever stored without its calculation. Services that the
// fiscal bookkeeping sent change only their centre/taker and payment date, are stored without a
// calculation of their own and are never deleted here; a service an issued DARF holds cannot be
// changed or deleted. Opened by a calculation screen with its company and contributor, the screen
// stores only the entries (the caller calculates).
class TfrLancamentoServicoTerceiro : public TfrDigitacao_Padrao_VEK {
public:
    static constexpr const char* kFormularioBloqueio = "frCalculoIndividualAutonomo";

    explicit TfrLancamentoServicoTerceiro(TComponent* owner);
    ~TfrLancamentoServicoTerceiro() override;

    TFieldsContainerFolha* fcServico;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCODTER;
    TEdit_Codigo_Search_VEK* edCODTER;
    TLabel* lbCODSERV;
    TEdit_Codigo_Search_VEK* edCODSERV;
    TLabel* lbNRDOC;
    TEdit* edNRDOC;
    TLabel* lbDATASERV;
    TEdit_Date_Padrao_VEK* edDATASERV;
    TLabel* lbHORASERV;
    TEdit* edHORASERV;
    TLabel* lbDATAPAGSERV;
    TEdit_Date_Padrao_VEK* edDATAPAGSERV;
    TLabel* lbVALORSERV;
    TEdit_Numerico_Padrao_VEK* edVALORSERV;
    TLabel* lbCODTPCC;
    TEdit_TomadorNF* edCODTPCC;
    TLabel* lbCODCID;
    TEdit_Codigo_Search_VEK* edCODCID;
    TLabel* lbCODATVM;
    TEdit_Codigo_Search_VEK* edCODATVM;
    TLabel* lbPERCISS;
    TEdit_Numerico_Padrao_VEK* edPERCISS;
    TLabel* lbDATACONTABILIZACAO;
    TEdit_Date_Padrao_VEK* edDATACONTABILIZACAO;
    TLabel* lbOBSSERV;
    TEdit* edOBSSERV;
    TLabel* lbTipoLan;
    // What the calculation found: errors refuse the save, the rest is told with it.
    TInconsistencias_VEK* InconsistenciasCalc;

    // A company search edit and the contributor's edit, both filled: the screen works for them,
    // both fixed, and stores only the entries.
    void SetListaObj(const TListaObj& lista) override;

    // Whether the screen calculates the services it stores.
    bool Calcula() const { return !FNaoCalcula; }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void edCODTERExit(TObject* sender);
    void edDATASERVExit(TObject* sender);
    void edPERCISSEnter(TObject* sender);
    void fcServicoAfterLoadFields(TObject* sender);
    void fcServicoAfterInsert(TObject* sender);
    void fcServicoValidateOK(TObject* sender, bool& inconsistente);
    void fcServicoBeforeApplyUpdates(TObject* sender);
    void fcServicoLogGravacao(TObject* sender, std::vector<SqlCommand>& log);
    void fcServicoAfterConfirmation(TObject* sender);
    void fcServicoBeforeDelete(TObject* sender);

    // The detail fields follow `habilitado`; a fiscal row keeps its payment date open.
    void StatusDosCampos(bool habilitado);
    bool Inserindo() const;
    bool IntegracaoFiscal() const;
    int TipoLancamento() const;
    // The calculation lock of the service date: told, true.
    bool ExisteBloqueioCalc();
    // Links of the contributor without values in the service month: told, true.
    bool EncontrouInconsOrganizacaoMV();
    // Calculates the service as typed; false when it may not be stored.
    bool ExecuteCalcAtual();
    std::string Descricao() const;
    void CopiaInconsistencias(const TInconsistenciasCalc& lista);

    TKPX_BASE_TSERVTERCMGR* servicos_ = nullptr;
    TLogEvent* FLogEvent = nullptr;
    std::unique_ptr<TCalculo_Autonomo> FCalculo;
    // The calculation of the confirmation under way is done (and waits in FCalculo for the save).
    bool FCalculou = false;
    bool FNaoCalcula = false;
    // Contributor and service month whose inactive-contributor question was answered "Sim".
    std::optional<std::pair<int, int>> FInativoRespondido;
    // An issued DARF holds the stored service loaded.
    bool FDarfEmitido = false;
};

}  // namespace pm
