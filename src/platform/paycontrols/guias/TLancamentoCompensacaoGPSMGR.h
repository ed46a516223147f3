#pragma once
#include <memory>
#include <string>

#include "platform/dao/TContabilizacaoOnLine.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// The company's GPS compensation entries (KPXF_EMP_TLANCCOMPGPS): an excess of a competence
// (YYYY13 for the 13th) deducted from the guides of a range of months, up to a percentage of each
// guide and up to the amount. What each guide took is in KPXF_EMP_TCOMPENSACAO_GPS (written by
// the GPS).
//
// With the online accounting created (Criar_Contabilizacao), an entry is posted to the accounting
// as it is saved: the screen hands the check what the posting reads (SetValidacaoOnLine) and runs
// it (OnLine) before the save; the save's Post writes the posting in the save's transaction, after
// the entry has its key, tied to it in TOL_KPXF_EMP_TCOMPGP, so a save that fails leaves no
// posting. Deleting an entry removes its postings with it.
class TLancamentoCompensacaoGPSMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TLANCCOMPGPS";
    // The accounting transaction of the compensations' postings.
    static constexpr int kTransacaoCompensacao = 200;
    // The accounting postings of one entry (company, key), captions as their names.
    static constexpr const char* kSqlContabilizacao =
        "select cont.BDCHAVE as \"Chave\", cont.BDDATA as \"Data\", cont.BDCODPLAPADRAO as \"bdPLANOCONTA\", cont.BDCODHIST as "
        "\"bdPLANOHIST\", cont.BDDEBITO as \"Débito\", cont.BDCREDITO as \"Crédito\", cont.BDCODTPHI as \"Histórico\", "
        "cont.BDVALOR as \"Valor\", cont.BDCOMPL as \"Complemento\", cont.BDTRANSACAO as \"Transação\", cont.BDCODEMP as "
        "\"Empresa\" from KQMB_EMPRESAS_TLAN cont join TOL_KPXF_EMP_TCOMPGP BAIXA on BAIXA.BDCODEMP = cont.BDCODEMP and "
        "BAIXA.BDCHAVELAN = cont.BDCHAVE where BAIXA.BDCODEMP = ? and BAIXA.BDCHAVECOMP = ? order by cont.BDCHAVE";

    TLancamentoCompensacaoGPSMGR(DbContext& db, TComponent* owner, bool cad);
    ~TLancamentoCompensacaoGPSMGR() override;
    static std::unique_ptr<TLancamentoCompensacaoGPSMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad) {
        return std::make_unique<TLancamentoCompensacaoGPSMGR>(db, owner, cad);
    }
    // The company's entries (0: every company) with the taker's name (bdNOMETOM) and what is still
    // to compensate (BDDISPONIVEL).
    void GetConsulta(int empresa);
    // What the guides took of an entry: bdreferencia, bdvalcompensado, bdvalorreeembolso.
    void SelectHistorico(int empresa, int chave);

    // The company's cost-centre plan at the competence (0: none).
    int PlanoCentroCusto(int empresa, int competencia);
    // A judicial or administrative process of the company on the contributions (event 2, object 1
    // or 2) in force at the competence.
    bool ProcessoNaoIncidencia(int empresa, int competencia);
    // The compensation of the competence belongs to the PER/DCOMP: the company is in production
    // (option 1) with the DCTFWeb from a start at or before it.
    bool CompensacaoNaDCTFWeb(int empresa, int competencia);

    void Criar_Contabilizacao(int transacao);
    // What the check and the posting of the entry about to be saved read.
    void SetValidacaoOnLine(int empresa, int plano, int competencia, int64_t centro, Currency valor);
    // The check: false when the entry cannot be posted, the reason in ErroContabil (FErroContabil).
    bool OnLine();
    const std::string& ErroContabil() const;
    bool FValidaOnline = false;
    bool FErroContabil = false;

protected:
    void AfterPostRow() override;
    void AfterDeleteRow() override;

private:
    void RetiraLancamentos(Transaction& t);

    std::unique_ptr<TContabilizacaoOnLine> contabilizacao_;
    TContabilizacaoOnLine::TDados dados_;
    int transacao_ = kTransacaoCompensacao;
    bool validada_ = false;
};

}  // namespace pm
