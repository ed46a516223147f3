#pragma once
#include <memory>
#include <string>

#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TfrDigitacao_Padrao_VEK.h"

namespace pm {

class TEdit;
class TEdit_Codigo_Padrao;
class TEdit_Codigo_Search_VEK;
class TEdit_Date_Padrao_VEK;
class TEdit_Competencia_VEK;
class TEdit_Numerico_Padrao_VEK;
class TEdit_NumeroNF;
class TEdit_TomadorNF;
class TLabel;
class TLancamentoPadraoNFRHMGR;

// "Lançamento padrão de notas fiscais": the fields every invoice entry has (company, key,
// competence, number, cost centre, issue date, value) and the steps its members share. A member
// adds its own fields, creates its manager in FormCreate (SetGerenciador) and hooks the events it
// needs. The key takes the next free key of the company; a key typed as 0 is a new entry too.
class TfrLancamentoPadraoNF : public TfrDigitacao_Padrao_VEK {
public:
    explicit TfrLancamentoPadraoNF(TComponent* owner);

    TFieldsContainerFolha* fcNotaFiscal;
    TLabel* lbCODEMP;
    TEdit_Codigo_Search_VEK* edCODEMP;
    TLabel* lbCHAVE;
    TEdit_Codigo_Search_VEK* edCHAVE;
    TLabel* lbREFNF;
    TEdit_Competencia_VEK* edREFNF;
    TLabel* lbNotaFiscal;
    TEdit_NumeroNF* edNotaFiscal;
    TLabel* lbCODTPCC;
    TEdit_TomadorNF* edCODTPCC;
    TLabel* lbDATAEMINF;
    TEdit_Date_Padrao_VEK* edDATAEMINF;
    TLabel* lbVALNF;
    TEdit_Numerico_Padrao_VEK* edVALNF;
    // The origin kind of an entry an integration placed.
    TLabel* lbTipoLan;

    // The refusal to delete an entry of an origin kind, which it names.
    static std::string MensagemNaoExclui(int tipo);
    // A key typed as 0 asks for a new entry: `container` starts one with the next free key of the
    // company, as the new-record button does. `emCurso` guards against the new record's own event.
    static void ChaveZeroNovoRegistro(TFieldsContainer& container, const TEdit_Codigo_Padrao& chave, bool& emCurso);

protected:
    // Without a member the form edits nothing: its fields stay off.
    void FormShow() override;

    // Binds the member's manager to the fields and names its consult.
    void SetGerenciador(std::unique_ptr<TLancamentoPadraoNFRHMGR> dao, const std::string& consulta);

    // The company's invoices with INSS retention are entered in the fiscal books module.
    bool EmpresaRetemINSS() const;
    // Before a delete: an entry an integration placed, or one of a company whose retentions the
    // fiscal books keep, is refused with its reason.
    void RecusaExclusaoProtegida();
    // The company's cost-centre plan at the entry's competence.
    int PlanoEmpresa() const;
    // The origin kind of the record loaded (0 for a new one).
    int TipoLancamento() const;
    bool Inserindo() const;
    // Shows lbTipoLan with the kind's name for the kinds above `acima`.
    void MostraTipo(int acima);
    // Writes the cost-centre plan and the origin kind of the record just written (in the save's
    // transaction): `plano` the plan, the kind the typed one unless an integration placed it.
    void GravaPlanoETipo(DbValue plano, bool gravaTipo = true);

    TLancamentoPadraoNFRHMGR* FLancamentoPadraoNFDAO = nullptr;

private:
    void fcNotaFiscalAfterInsert(TObject* sender);
    bool novaChave_ = false;
};

}  // namespace pm
