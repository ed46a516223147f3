#pragma once
#include <memory>
#include <string>

#include "platform/dao/TContabilizacaoOnLine.h"
#include "platform/paycontrols/notas/TLancamentoPadraoNFRHMGR.h"

namespace pm {

// Invoices of products and services with INSS retention (KPXF_EMP_TNOTASFISCAIS).
//
// With the online accounting created (Criar_Contabilizacao), the retention of a typed invoice is
// posted to the accounting as it is saved: the screen hands the check what the posting reads
// (SetValidacaoOnLine) and runs it (OnLine) before the save; the save's Post then replaces the
// invoice's earlier postings by the one checked, in the save's transaction, each tied to the
// invoice in TOL_KPXF_EMP_NF. Deleting an invoice removes its postings with it, whichever screen
// deletes it. The accounting module's own entries of an invoice are never touched.
class TKPXF_EMP_TNOTASFISCAISMGR : public TLancamentoPadraoNFRHMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TNOTASFISCAIS";
    // The accounting transaction of the retention's postings.
    static constexpr int kTransacaoRetencao = 200;

    TKPXF_EMP_TNOTASFISCAISMGR(DbContext& db, TComponent* owner, bool cad);
    ~TKPXF_EMP_TNOTASFISCAISMGR() override;
    static std::unique_ptr<TKPXF_EMP_TNOTASFISCAISMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TKPXF_EMP_TNOTASFISCAISMGR>(db, owner, cad);
    }

    // The company's last invoice of the competence (the highest key); empty when none.
    void getUltimaNotaFiscal(int empresa, int competencia);
    // The company's invoices with the cost centre's name (bdNOMETOM) and the origin's (BDDESCRICAO).
    void getConsultaNotasFiscais(int empresa);

    // The online accounting of the retention, posting under `transacao`.
    void Criar_Contabilizacao(int transacao);
    // What the check and the posting of the invoice about to be saved read: the retained amount,
    // posted on the issue date to the accounts the company's configuration gives the cost centre.
    void SetValidacaoOnLine(int empresa, int plano, int competencia, int64_t centro, Currency retencao,
                            const TDateTime_VEK& emissao, const std::string& numero);
    // The check: false when the invoice cannot be posted, the reason in ErroContabil.
    bool OnLine();
    const std::string& ErroContabil() const;

protected:
    void AfterPostRow() override;
    void AfterDeleteRow() override;

private:
    // Removes the invoice's postings of the retention and, with `todosOsVinculos`, every tie of the
    // invoice to the accounting (else only the ties left without their entry).
    void RetiraLancamentos(Transaction& t, bool todosOsVinculos);

    std::unique_ptr<TContabilizacaoOnLine> contabilizacao_;
    TContabilizacaoOnLine::TDados dados_;
    int transacao_ = kTransacaoRetencao;
    bool validada_ = false;  // a checked posting waits for the save's Post
};

}  // namespace pm
