#include "platform/paycontrols/guias/TLancamentoCompensacaoGPSMGR.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {
namespace {

constexpr const char* kFormula = "COMPGPS";
constexpr const char* kDescricao = "compensação de GPS";

}  // namespace

TLancamentoCompensacaoGPSMGR::TLancamentoCompensacaoGPSMGR(DbContext& db, TComponent* owner, bool cad)
    : TDAOFactory(db, owner, cad, kTable) {}

TLancamentoCompensacaoGPSMGR::~TLancamentoCompensacaoGPSMGR() = default;

void TLancamentoCompensacaoGPSMGR::GetConsulta(int empresa) {
    CommandText(
        "select C.BDCODEMP as bdCODEMP, C.BDCHAVE as bdCHAVE, C.BDREFCGPS as bdREFCGPS, C.BDCODTPCC as bdCODTPCC, "
        "T.BDNOMCTA as bdNOMETOM, C.BDREFINICGPS as bdREFINICGPS, C.BDREFFIMCGPS as bdREFFIMCGPS, C.BDPERCGPS as bdPERCGPS, "
        "C.BDVALDESCCGPS as bdVALDESCCGPS, C.BDVALDESCCGPS - coalesce((select sum(H.BDVALCOMPENSACAO) from "
        "KPXF_EMP_TCOMPENSACAO_GPS H where H.BDCODEMP = C.BDCODEMP and H.BDSEQUENCIA = C.BDCHAVE), 0) as BDDISPONIVEL, "
        "C.BDOBSCGPS as bdOBSCGPS from KPXF_EMP_TLANCCOMPGPS C left join CENTROS_TPCC T on T.BDCODCENTRO = C.BDCODCENTRO and "
        "T.BDCODTPCC = C.BDCODTPCC where (? = 0 or C.BDCODEMP = ?) order by C.BDCODEMP, C.BDCHAVE",
        CommandMode::Open, {empresa, empresa});
}

void TLancamentoCompensacaoGPSMGR::SelectHistorico(int empresa, int chave) {
    CommandText(
        "select BDREFGPS as bdreferencia, BDVALCOMPENSACAO as bdvalcompensado, BDVALORREEMBOLSO as bdvalorreeembolso from "
        "KPXF_EMP_TCOMPENSACAO_GPS where BDCODEMP = ? and BDSEQUENCIA = ? order by BDREFGPS",
        CommandMode::Open, {empresa, chave});
}

int TLancamentoCompensacaoGPSMGR::PlanoCentroCusto(int empresa, int competencia) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    const DbRows r = t.Query("select first 1 coalesce(BDCODCENTROS, 0) from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? "
                             "order by BDREFEMP desc",
                             {empresa, competencia});
    return r.rows.empty() ? 0 : r.rows[0][0].AsInt32();
}

bool TLancamentoCompensacaoGPSMGR::ProcessoNaoIncidencia(int empresa, int competencia) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    return !t.Query("select first 1 1 from TPROCESSO_JUDADM_ITEM I join TPROCESSO_JUDADM P on P.BDCODEMP = I.BDCODEMP and "
                    "P.BDCODPROC = I.BDCODPROC where I.BDCODEMP = ? and I.BDCODEVT = 2 and I.BDCODOBJ in (1, 2) and "
                    "P.BDREFINIPROCESSO <= ? and (P.BDREFFIMPROCESSO is null or P.BDREFFIMPROCESSO >= ?)",
                    {empresa, competencia, competencia})
                .rows.empty();
}

bool TLancamentoCompensacaoGPSMGR::CompensacaoNaDCTFWeb(int empresa, int competencia) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    const DbRows r = t.Query("select coalesce(BDREFINIDCTFWEB, 0), coalesce(BDOPCAOESOCIAL, 2) from KPX_ESOCIAL_TFASEAMENTO "
                             "where BDCODEMP = ?",
                             {empresa});
    if (r.rows.empty()) return false;
    const int inicio = r.rows[0][0].AsInt32();
    return inicio > 0 && competencia >= inicio && r.rows[0][1].AsInt32() == 1;
}

void TLancamentoCompensacaoGPSMGR::Criar_Contabilizacao(int transacao) {
    transacao_ = transacao;
    contabilizacao_ = std::make_unique<TContabilizacaoOnLine>(Db(), transacao, TContabilizacaoMGR::kSistemaFolha, kFormula, kDescricao);
    validada_ = false;
}

void TLancamentoCompensacaoGPSMGR::SetValidacaoOnLine(int empresa, int plano, int competencia, int64_t centro, Currency valor) {
    if (!contabilizacao_) throw Error("contabilização on-line não criada para " + std::string(kTable));
    validada_ = false;
    // A 13th-salary entry (YYYY13) is posted in December of its year.
    const int mes = competencia % 100 == 13 ? competencia / 100 * 100 + 12 : competencia;
    dados_ = {empresa, plano, mes, centro, valor, TReferencia_VEK(mes).GetUltDiaToDate(),
              "Compensação de GPS da competência " + (competencia % 100 == 13 ? "13/" + std::to_string(competencia / 100)
                                                                              : TReferencia_VEK(mes).GetParseToStr(FmtMonthYear))};
}

bool TLancamentoCompensacaoGPSMGR::OnLine() {
    if (!contabilizacao_) throw Error("contabilização on-line não criada para " + std::string(kTable));
    validada_ = contabilizacao_->OnLine(dados_);
    FErroContabil = !validada_;
    return validada_;
}

const std::string& TLancamentoCompensacaoGPSMGR::ErroContabil() const {
    static const std::string nenhum;
    return contabilizacao_ ? contabilizacao_->Erro() : nenhum;
}

void TLancamentoCompensacaoGPSMGR::RetiraLancamentos(Transaction& t) {
    const DbValue empresa = FN("BDCODEMP").Value(), chave = FN("BDCHAVE").Value();
    t.Execute("delete from KQMB_EMPRESAS_TLAN L where L.BDCODEMP = ? and L.BDTRANSACAO = ? and L.BDCHAVE in "
              "(select O.BDCHAVELAN from TOL_KPXF_EMP_TCOMPGP O where O.BDCODEMP = ? and O.BDCHAVECOMP = ?)",
              {empresa, transacao_, empresa, chave});
    t.Execute("delete from TOL_KPXF_EMP_TCOMPGP where BDCODEMP = ? and BDCHAVECOMP = ?", {empresa, chave});
}

// The entry has its key now: the posting checked replaces its earlier ones in the save's transaction.
void TLancamentoCompensacaoGPSMGR::AfterPostRow() {
    if (!validada_) return;
    validada_ = false;
    WriteWithRow([&](Transaction& t) {
        if (FN("BDCHAVE").AsInteger() <= 0) throw Error("lançamento de compensação sem chave não pode ser contabilizado");
        RetiraLancamentos(t);
        for (int lancamento : contabilizacao_->Grava(t))
            t.Execute("insert into TOL_KPXF_EMP_TCOMPGP (BDCODEMP, BDCHAVECOMP, BDCHAVELAN) values (?, ?, ?)",
                      {FN("BDCODEMP").Value(), FN("BDCHAVE").Value(), lancamento});
    });
}

void TLancamentoCompensacaoGPSMGR::AfterDeleteRow() {
    if (contabilizacao_) WriteWithRow([&](Transaction& t) { RetiraLancamentos(t); });
}

}  // namespace pm
