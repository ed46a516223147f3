#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entries/TReconciliacaoMV.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/screens/staff/TEdit_CpfCnpj.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

namespace pm {

class TConsultaGrupoDAO;
class TInconsistencias_VEK;
struct TLadoMV;
class TKPXF_MVAUTMGR;
class TLogEvent;

// "Cadastro de múltiplo vínculo automático (INSS)": a person's links, in the order the organiser
// gave them, become from the initial competence on the multiple-link entries of every contract
// (each names every link before it as responsible for the INSS already collected), the entries
// that no longer fit the order are closed, moved or deleted, and each link's SEFIP occurrence
// takes its multiple-link twin. Confirming prepares everything, tells it and asks; the save then
// writes the entries, the occurrences with their versioned copies, the closing of a conflicting
// automation, the automation row and the audit of what was applied, in one transaction.
class TfrCadMVAut : public TfrCadastro_Padrao_VEK {
public:
    static constexpr const char* kConsulta = "TfrConsMVAut";

    explicit TfrCadMVAut(TComponent* owner);
    ~TfrCadMVAut() override;

    // [code of the automation in force (0: none), CPF, competence, the organiser's grid, its
    // inconsistency list]; each position taken when present and of its class.
    void SetListaObj(const TListaObj& lista) override;

    TLabel* lbCODMVAUT;
    TEdit_Codigo_Padrao* edCODMVAUT;
    TLabel* lbCPF;
    TEdit_CpfCnpj* edCPF;
    TGroupBox* gbLancAutomatico;
    TLabel* lbREFINI;
    TEdit_Competencia_VEK* dtREFINI;
    TLabel* lbREFFIM;
    TEdit_Competencia_VEK* dtREFFIM;
    TLabel* lbInformacao;
    TGroupBox* gbLancManual;
    TLabel* lbRefIniManual;
    TEdit_Competencia_VEK* dtRefIniManual;
    TLabel* lbRefFimManual;
    TEdit_Competencia_VEK* dtRefFimManual;
    TFieldsContainerFolha* FieldsContainer;

    void edCPFValidar(TObject* sender);
    void dtREFFIMChange(TObject* sender);

    // What the last confirmation counted (occurrences, inclusions, alterations, closings, deletions).
    const TContadoresMV& Contadores() const { return contadores_; }

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    // An audit entry of the save: its kind (0 inclusion, 1 alteration, 2 deletion) and lines.
    struct TAuditoria {
        int tipo = 0;
        std::vector<std::string> linhas{};
    };

    void FieldsContainerValidateOK(TObject* sender, bool& inconsistente);
    bool PerguntaConflito();
    void ClearIncons();
    bool ConfirmaIncMVAut();
    // The entries and the occurrences of a contract, of a self-employed registration.
    void PreparaMVColCon(const std::vector<TVinculoOrdemMV>& ordem, size_t posicao);
    void PreparaOcorrenciaColCon(int empresa, int colaborador);
    void PreparaMVTer(const std::vector<TVinculoOrdemMV>& ordem, size_t posicao);
    void PreparaOcorrenciaTer(int terceiro);
    void PreparaMV(const TLadoMV& lado, const std::vector<TVinculoOrdemMV>& ordem, size_t posicao);
    void PreparaOcorrencia(const TLadoMV& lado, int empresa, int codigo);
    void CopiaVersionados(const TLadoMV& lado, const DbParams& dono, bool empregado);
    void Mensagem(const TMensagemMV& mensagem, const std::string& complemento);
    std::vector<TVinculoOrdemMV> Ordem() const;
    std::vector<std::string> LinhasOrdem() const;
    void FieldsContainerBeforePost(TObject* sender);
    void IncluirLog(TObject* sender, std::vector<SqlCommand>& log);
    void FieldsContainerAfterConfirmation(TObject* sender);
    bool NovaAutomacao() const;
    int Inicial() const;
    int Final() const;
    std::string Cpf() const;

    TKPXF_MVAUTMGR* FDaoMVAut = nullptr;
    TConsultaGrupoDAO* FDaoMultVinc = nullptr;
    TInconsistencias_VEK* FInconsistencias_VEK = nullptr;
    std::string FCPFOrigem;
    int codigoPedido_ = 0;
    int competencia_ = 0;
    std::vector<SqlCommand> FSLScripts;
    std::vector<TAuditoria> auditoria_;
    TContadoresMV contadores_;
    TLogEvent* FLogEvent = nullptr;
    TForm* dono_ = nullptr;
};

}  // namespace pm
