/*
 * Keeps the accounting postings of an invoice's INSS retention in step with its row. The order is
 * Criar_Contabilizacao, SetValidacaoOnLine, OnLine and then the save, whose AfterPostRow replaces
 * the postings only if OnLine accepted the data. TOL_KPXF_EMP_NF links each invoice to the keys of
 * its postings, and both replacing and deleting find them through it.
 */
#include "platform/paycontrols/notas/TKPXF_EMP_TNOTASFISCAISMGR.h"

#include "platform/core/Error.h"
#include "platform/dao/TContabilizacaoOnLine.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {

namespace {

// The configuration's formula of the retention, and how the messages name it.
constexpr const char* kFormulaRetencao = "RETINSSNF";
constexpr const char* kDescricaoRetencao = "retenção de INSS sobre notas fiscais";

}  // namespace

TKPXF_EMP_TNOTASFISCAISMGR::TKPXF_EMP_TNOTASFISCAISMGR(DbContext& db, TComponent* owner, bool cad)
    : TLancamentoPadraoNFRHMGR(db, owner, cad, kTable) {}

TKPXF_EMP_TNOTASFISCAISMGR::~TKPXF_EMP_TNOTASFISCAISMGR() = default;

void TKPXF_EMP_TNOTASFISCAISMGR::getUltimaNotaFiscal(int empresa, int competencia) {
    // The invoice with the highest key in the competence counts as the last.
    CommandText("select first 1 * from KPXF_EMP_TNOTASFISCAIS where BDCODEMP = ? and BDREFNF = ? order by BDCHAVE desc",
                CommandMode::Open, {empresa, competencia});
}

void TKPXF_EMP_TNOTASFISCAISMGR::getConsultaNotasFiscais(int empresa) {
    // The left join keeps invoices whose cost centre is not found, with an empty name.
    AbreConsulta(empresa, ", C.BDNOMCTA as bdNOMETOM",
                 "left join CENTROS_TPCC C on C.BDCODCENTRO = N.BDCODCENTRO and C.BDCODTPCC = N.BDCODTPCC");
}

void TKPXF_EMP_TNOTASFISCAISMGR::Criar_Contabilizacao(int transacao) {
    transacao_ = transacao;
    contabilizacao_ = std::make_unique<TContabilizacaoOnLine>(Db(), transacao, TContabilizacaoMGR::kSistemaFolha,
                                                              kFormulaRetencao, kDescricaoRetencao);
    // A check made with the previous object does not count for the new one.
    validada_ = false;
}

void TKPXF_EMP_TNOTASFISCAISMGR::SetValidacaoOnLine(int empresa, int plano, int competencia, int64_t centro,
                                                    Currency retencao, const TDateTime_VEK& emissao,
                                                    const std::string& numero) {
    if (!contabilizacao_) throw Error("contabilização on-line não criada para " + std::string(kTable));
    // New data voids the earlier check: until OnLine accepts it, a save leaves the postings as
    // they were.
    validada_ = false;
    dados_ = {empresa, plano, competencia, centro, retencao, emissao,
              "Retenção de INSS da nota fiscal " + (numero.empty() ? std::string("sem número") : numero)};
}

bool TKPXF_EMP_TNOTASFISCAISMGR::OnLine() {
    if (!contabilizacao_) throw Error("contabilização on-line não criada para " + std::string(kTable));
    validada_ = contabilizacao_->OnLine(dados_);
    return validada_;
}

const std::string& TKPXF_EMP_TNOTASFISCAISMGR::ErroContabil() const {
    // Static, so that the reference returned stays valid when there is no accounting object.
    static const std::string nenhum;
    return contabilizacao_ ? contabilizacao_->Erro() : nenhum;
}

void TKPXF_EMP_TNOTASFISCAISMGR::RetiraLancamentos(Transaction& t, bool todosOsVinculos) {
    const DbValue empresa = FN("BDCODEMP").Value(), nota = FN("BDCHAVE").Value();
    // The postings go before the links, because the subquery finds them through the link rows.
    // Only those of this transacao_ are removed.
    t.Execute("delete from KQMB_EMPRESAS_TLAN L where L.BDCODEMP = ? and L.BDTRANSACAO = ? and L.BDCHAVE in "
              "(select O.BDCHAVELAN from TOL_KPXF_EMP_NF O where O.BDCODEMP = ? and O.BDCHAVENF = ?)",
              {empresa, transacao_, empresa, nota});
    if (todosOsVinculos) {
        t.Execute("delete from TOL_KPXF_EMP_NF where BDCODEMP = ? and BDCHAVENF = ?", {empresa, nota});
        return;
    }
    // Drops just the links whose posting is gone; a link to a posting of another BDTRANSACAO
    // stays, as that posting was not deleted above.
    t.Execute("delete from TOL_KPXF_EMP_NF O where O.BDCODEMP = ? and O.BDCHAVENF = ? and not exists "
              "(select 1 from KQMB_EMPRESAS_TLAN L where L.BDCODEMP = O.BDCODEMP and L.BDCHAVE = O.BDCHAVELAN)",
              {empresa, nota});
}

// The posting checked for this save replaces the invoice's earlier ones (a changed value, rate or
// cost centre posts anew; an amount gone to zero leaves none).
void TKPXF_EMP_TNOTASFISCAISMGR::AfterPostRow() {
    if (!validada_) return;
    // Cleared before writing, so one check serves one save even if the writing fails.
    validada_ = false;
    WriteWithRow([&](Transaction& t) {
        RetiraLancamentos(t, false);
        // Each key written is linked to the invoice in the same transaction, so the next save or
        // deletion can find it.
        for (int chave : contabilizacao_->Grava(t))
            t.Execute("insert into TOL_KPXF_EMP_NF (BDCODEMP, BDCHAVENF, BDCHAVELAN) values (?, ?, ?)",
                      {FN("BDCODEMP").Value(), FN("BDCHAVE").Value(), chave});
    });
}

void TKPXF_EMP_TNOTASFISCAISMGR::AfterDeleteRow() {
    // With the invoice gone every link goes, even one whose posting remains under another
    // BDTRANSACAO.
    WriteWithRow([&](Transaction& t) { RetiraLancamentos(t, true); });
}

}  // namespace pm
