#include "termination/TManutencaoRescisao.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/rescisao/RegrasRescisao.h"
#include "platform/paycontrols/rescisao/SaldoFGTSRescisao.h"
#include "platform/paycontrols/rescisao/TRegrasMotivoRescisao.h"
#include "platform/staff/events/TDiasDeFeriado.h"
#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {
namespace {

constexpr int kSabado = 7, kDomingo = 1;
// eSocial reason (table 19) of the dismissal without just cause by the employer.
constexpr int kMotivoDispensaSemJustaCausa = 2;

// Where a termination is kept: the preview keeps its date and month under columns of its own,
// so that it never passes for a real termination.
struct TTabelaRescisao {
    const char* tabela;
    const char* data;
    const char* mes;
};
constexpr TTabelaRescisao kReal{"KPX_EMP_TRESCISAO", "BDDATARESCISAO", "BDREFRESCISAO"};
constexpr TTabelaRescisao kPrevia{"KPX_EMP_TRESCISAO_PREVIA", "BDDATARESCISAOPREV", "BDREFRESCISAOPREV"};

int AnoMes(const TDateTime_VEK& data) { return data.IsEmpty() ? 0 : data.GetAnoMes(); }

}  // namespace

TManutencaoRescisao::TManutencaoRescisao(DbContext& db, int empresa, int colaborador, bool previa)
    : db_(db), empresa_(empresa), colaborador_(colaborador), previa_(previa) {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query("select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                        {empresa, colaborador});
    leitura.Commit();
    if (!linhas.rows.empty()) admissao_ = linhas.rows.front()[0].AsDate();
}

TManutencaoRescisao::TManutencaoRescisao(DbContext& db, bool previa)
    : db_(db), empresa_(0), colaborador_(0), previa_(previa), execucao_(true),
      diasDeFeriado_(std::make_unique<TDiasDeFeriado>(db)) {}

TManutencaoRescisao::~TManutencaoRescisao() = default;

void TManutencaoRescisao::Colaborador(int empresa, int colaborador, const TDateTime_VEK& admissao) {
    empresa_ = empresa;
    colaborador_ = colaborador;
    admissao_ = admissao;
    carregada_.reset();
}

bool TManutencaoRescisao::CarregaRescisao(TDadosRescisao& d) {
    const TTabelaRescisao& onde = previa_ ? kPrevia : kReal;
    carregada_.reset();
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        std::string("select BDCODPRES, BDDATANOTIF, ") + onde.data +
            ", BDDATAPAGRESCISAO, BDDATAAVPREVIO, BDPROJECAOAVISO, BDDATAPAGGRFC, BDTIPOAVPREV, BDDIASTRABALHADOS, "
            "BDDIASINDENIZADOS, BDSALDOFGTS, BDCALCFGTSMESANT, BDREPOSICAOVAGA, BDNRCERTOBITO, BDINDPENALIM, "
            "BDPERFGTSRESC, BDVALFGTSRESC, BDCHAVEINDENTIFICACAO, BDCREDTRABGUIAMENSAL from " + onde.tabela + " where BDCODEMP = ? and BDCODCOL = ?",
        {empresa_, colaborador_});
    leitura.Commit();
    if (linhas.rows.empty()) return false;
    const DbRow& l = linhas.rows.front();
    d.codPres = l[0].AsInt32();
    d.dataNotif = l[1].AsDate();
    d.dataRescisao = l[2].AsDate();
    d.dataPagRescisao = l[3].AsDate();
    d.dataAvPrevio = l[4].AsDate();
    d.projecaoAviso = l[5].AsDate();
    d.dataPagGRFC = l[6].AsDate();
    d.tipoAviso = static_cast<TAvPResc>(l[7].AsInt32());
    d.diasTrabalhados = l[8].AsInt32();
    d.diasIndenizados = l[9].AsInt32();
    d.saldoFGTS = l[10].AsCurrency();
    d.calcFGTSMesAnt = !l[11].IsNull() && l[11].AsFlag();
    d.reposicaoVaga = l[12].IsNull() || l[12].AsFlag();
    d.nrCertObito = l[13].IsNull() ? std::string() : l[13].AsString();
    d.indPenAlim = l[14].IsNull() ? -1 : l[14].AsInt32();
    d.percFGTSResc = l[15].AsCurrency();
    d.valFGTSResc = l[16].AsCurrency();
    d.chaveIdentificacao = l[17].IsNull() ? std::string() : l[17].AsString();
    d.credTrabGuiaMensal = !l[18].IsNull() && l[18].AsFlag();
    carregada_ = d;
    return true;
}

std::optional<TManutencaoRescisao::TMotivo> TManutencaoRescisao::Motivo(int codPres) const {
    if (codPres <= 0) return std::nullopt;
    if (execucao_) {
        auto lido = motivos_.find(codPres);
        if (lido == motivos_.end()) lido = motivos_.emplace(codPres, LeMotivo(codPres)).first;
        return lido->second;
    }
    return LeMotivo(codPres);
}

std::optional<TManutencaoRescisao::TMotivo> TManutencaoRescisao::LeMotivo(int codPres) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDDESCPRES, BDCODMOTESRESC, BDGRRFPRES, BDAVPREPRES from KPX_BASE_TPREPRESC where BDCODPRES = ?",
        {codPres});
    leitura.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    const DbRow& l = linhas.rows.front();
    TMotivo motivo{codPres, l[0].AsString(), l[1].AsInt32(), l[2].AsInt32(), std::nullopt};
    if (!l[3].IsNull() && l[3].AsInt32() >= 0 && l[3].AsInt32() <= static_cast<int>(TAvPResc::aprSem_Data))
        motivo.aviso = static_cast<TAvPResc>(l[3].AsInt32());
    return motivo;
}

std::optional<TAvPResc> TManutencaoRescisao::AvisoDoMotivo(int codPres) const {
    const std::optional<TMotivo> motivo = Motivo(codPres);
    const TRegrasMotivoRescisao* regras = motivo ? RegrasMotivoRescisao(motivo->codMotESocial) : nullptr;
    if (!regras) return std::nullopt;
    if (motivo->aviso) return motivo->aviso;
    return regras->avisoDoEmpregador ? TAvPResc::aprIndenizado
           : regras->avisoDoEmpregado ? TAvPResc::aprTrabalhado
                                      : TAvPResc::aprSem_Data;
}

void TManutencaoRescisao::ExitCODPRES(TDadosRescisao& d) const {
    const std::optional<TAvPResc> aviso = AvisoDoMotivo(d.codPres);
    if (!aviso) return;
    d.tipoAviso = *aviso;
    ExitDATARESCISAO(d);
}

int TManutencaoRescisao::DiasTrabalhadosDoAviso(int codPres, std::optional<TAvPResc> tipo) const {
    const std::optional<TMotivo> motivo = Motivo(codPres);
    const TRegrasMotivoRescisao* regras = motivo ? RegrasMotivoRescisao(motivo->codMotESocial) : nullptr;
    if (!tipo) tipo = AvisoDoMotivo(codPres);
    if (!regras || !tipo) return 0;
    // the law's days beyond the minimum are never worked: any right above 30 gives the same days
    return PropoeDiasAviso(*regras, *tipo, kDiasAvisoMinimo).trabalhados;
}

TDateTime_VEK TManutencaoRescisao::FimDoAviso(const TDateTime_VEK& notificacao, int diasTrabalhados) {
    return diasTrabalhados > 0 ? notificacao.AddDays(diasTrabalhados) : notificacao;
}

TDateTime_VEK TManutencaoRescisao::PagamentoDoCalculo(const TDateTime_VEK& rescisao, const TDateTime_VEK& pagamento,
                                                       int referencia) {
    const TDateTime_VEK inicio = TReferencia_VEK(referencia).GetPriDiaToDate();
    return !pagamento.IsEmpty() && pagamento >= inicio ? pagamento : rescisao;
}

TDadosRescisao TManutencaoRescisao::PropoePrevia(int codPres, const TDateTime_VEK& notificacao,
                                                 std::optional<TAvPResc> tipo) const {
    TDadosRescisao d;
    d.codPres = codPres;
    d.dataNotif = notificacao;
    d.dataRescisao = notificacao;
    // the notice kind given, else the reason's, before the days are proposed once for it
    if (const std::optional<TAvPResc> aviso = tipo ? tipo : AvisoDoMotivo(codPres)) d.tipoAviso = *aviso;
    ExitDATARESCISAO(d);
    if (d.diasTrabalhados > 0) {
        d.dataRescisao = FimDoAviso(notificacao, d.diasTrabalhados);
        ExitDATARESCISAO(d);
    }
    // a balance the database does not hold whole is not proposed as if it were the contract's: the
    // clerk informs it from the FGTS statement
    if (const TSaldoFGTSGuardado saldo = SaldoFGTS(d); saldo.semDeposito.empty()) d.saldoFGTS = saldo.saldo;
    return d;
}

void TManutencaoRescisao::ExitDATARESCISAO(TDadosRescisao& d) const {
    if (d.dataRescisao.IsEmpty()) return;
    const std::optional<TMotivo> motivo = Motivo(d.codPres);
    if (const TRegrasMotivoRescisao* regras = motivo ? RegrasMotivoRescisao(motivo->codMotESocial) : nullptr;
        regras && !admissao_.IsEmpty() && admissao_ <= d.dataRescisao) {
        const TDateTime_VEK aviso = d.dataNotif.IsEmpty() ? d.dataRescisao : d.dataNotif;
        const int direito = regras->avisoDoEmpregado ? kDiasAvisoEmpregado : DiasAvisoPrevio(admissao_, aviso);
        const TDiasAviso dias = PropoeDiasAviso(*regras, d.tipoAviso, direito);
        d.diasTrabalhados = dias.trabalhados;
        // the entry keeps whole days: a half day of art. 484-A is paid as the day begun
        d.diasIndenizados = static_cast<int>(dias.indenizados.RoundTo(0, RoundingRule::HalfUp).IntegerPart());
        if (d.diasTrabalhados > 0 && d.dataAvPrevio.IsEmpty()) d.dataAvPrevio = d.dataNotif;
    }
    ExitDias(d);
    d.dataPagRescisao = DataPagamentoRescisao(d.dataRescisao, Feriados(d.dataRescisao, d.dataRescisao.AddDays(kPrazoPagamentoRescisao)));
}

void TManutencaoRescisao::ExitDias(TDadosRescisao& d) const {
    if (d.dataRescisao.IsEmpty()) return;
    d.projecaoAviso = d.diasIndenizados > 0 ? ProjecaoAvisoPrevio(d.dataRescisao, Currency::FromInteger(d.diasIndenizados))
                                            : TDateTime_VEK();
}

std::vector<std::string> TManutencaoRescisao::Valida(const TDadosRescisao& d) const {
    std::vector<std::string> erros;
    const std::optional<TMotivo> motivo = Motivo(d.codPres);
    if (d.codPres <= 0) erros.push_back("Informe o código da rescisão.");
    else if (!motivo) erros.push_back("Código de rescisão " + std::to_string(d.codPres) + " não cadastrado.");
    // the employer who dismisses without cause owes the notice (CLT art. 487): it is worked,
    // indemnified or waived, never left out
    if (motivo && motivo->codMotESocial == kMotivoDispensaSemJustaCausa && d.tipoAviso != TAvPResc::aprIndenizado &&
        d.tipoAviso != TAvPResc::aprTrabalhado && d.tipoAviso != TAvPResc::aprDispensado)
        erros.push_back("Na dispensa sem justa causa por iniciativa do empregador, informe o tipo de aviso prévio: "
                        "0 - Indenizado, 1 - Trabalhado ou 3 - Dispensado.");
    if (d.dataNotif.IsEmpty()) erros.push_back("Informe a data de notificação.");
    else if (d.dataNotif.GetDiaDaSemana() == kSabado || d.dataNotif.GetDiaDaSemana() == kDomingo)
        erros.push_back("A data de notificação deve ser um dia de segunda a sexta-feira.");
    if (d.dataRescisao.IsEmpty()) {
        erros.push_back("Informe a data da rescisão.");
    } else {
        if (!admissao_.IsEmpty() && d.dataRescisao < admissao_)
            erros.push_back("A data da rescisão não pode ser anterior à data de admissão (" + admissao_.ToString() + ").");
        if (!d.dataNotif.IsEmpty() && d.dataNotif > d.dataRescisao)
            erros.push_back("A data de notificação não pode ser posterior à data da rescisão.");
    }
    if (d.dataPagRescisao.IsEmpty()) erros.push_back("Informe a data de pagamento da rescisão.");
    else if (!d.dataRescisao.IsEmpty() && d.dataRescisao > d.dataPagRescisao)
        erros.push_back("A data da rescisão não pode ser posterior a data de pagamento da rescisão.");
    return erros;
}

TSaldoFGTSGuardado TManutencaoRescisao::SaldoFGTS(const TDadosRescisao& d) const {
    if (d.dataRescisao.IsEmpty()) return {};
    TReferencia_VEK limite = TReferencia_VEK::OfDate(d.dataRescisao);
    if (d.calcFGTSMesAnt) limite = limite.AddMonths(-1);
    const int antes = limite.GetAnoMesDB();
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    TSaldoFGTSGuardado guardado;
    guardado.semDeposito = CompetenciasSemFGTS(leitura, empresa_, colaborador_, admissao_, antes);
    // a run reads the balances of the company's employees at once
    const bool daEmpresa = execucao_;
    if (daEmpresa && saldos_.empresa == empresa_ && saldos_.antes == antes) {
        leitura.Commit();
        const auto saldo = saldos_.porColaborador.find(colaborador_);
        if (saldo != saldos_.porColaborador.end()) guardado.saldo = saldo->second;
        return guardado;
    }
    const DbParams chave = daEmpresa ? DbParams{empresa_, antes} : DbParams{empresa_, colaborador_, antes};
    std::map<int, Currency> saldos;
    for (const std::string& sql : ConsultasSaldoFGTS(daEmpresa))
        for (const DbRow& r : leitura.Query(sql, chave).rows) saldos[r[0].AsInt32()] += r[1].AsCurrency();
    leitura.Commit();
    if (saldos.contains(colaborador_)) guardado.saldo = saldos[colaborador_];
    if (daEmpresa) saldos_ = {empresa_, antes, std::move(saldos)};
    return guardado;
}

TManutencaoRescisao::TFGTSAdiantamento13 TManutencaoRescisao::FGTSAdiantamento13(int referencia) const {
    const int anterior = TReferencia_VEK(referencia).AddMonths(-1).GetAnoMesDB();
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query(
        "select coalesce(sum(iif(BDREFA13 = ?, BDFGTSA13, 0)), 0), coalesce(sum(iif(BDREFA13 = ?, BDFGTSA13, 0)), 0) from "
        "KPXF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 in (?, ?)",
        {referencia, anterior, empresa_, colaborador_, referencia, anterior});
    leitura.Commit();
    return {r.rows.front()[0].AsCurrency(), r.rows.front()[1].AsCurrency()};
}

TDateTime_VEK TManutencaoRescisao::TransferidoDaEmpresa() const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select first 1 BDDATATRF from KPX_EMP_TTRANSCOL where BDCODEMPORIG = ? and BDCODCOLORIG = ? order by BDDATATRF desc",
        {empresa_, colaborador_});
    leitura.Commit();
    return linhas.rows.empty() || linhas.rows.front()[0].IsNull() ? TDateTime_VEK() : linhas.rows.front()[0].AsDate();
}

void TManutencaoRescisao::Grava(Transaction& t, const TDadosRescisao& d) {
    const TTabelaRescisao& onde = previa_ ? kPrevia : kReal;
    t.Execute(
        std::string("update or insert into ") + onde.tabela + " (BDCODEMP, BDCODCOL, BDCODPRES, BDDATANOTIF, " +
            onde.data + ", " + onde.mes + ", BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDDATAAVPREVIO, BDTIPOAVPREV, BDDIASTRABALHADOS, "
        "BDDIASINDENIZADOS, BDPROJECAOAVISO, BDREFPROJECAOAVISO, BDDATAPAGGRFC, BDSALDOFGTS, BDCALCFGTSMESANT, "
        "BDREPOSICAOVAGA, BDNRCERTOBITO, BDINDPENALIM, BDPERFGTSRESC, BDVALFGTSRESC, BDCHAVEINDENTIFICACAO, "
        "BDCREDTRABGUIAMENSAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL)",
        {empresa_, colaborador_, d.codPres, d.dataNotif, d.dataRescisao, AnoMes(d.dataRescisao),
         d.dataPagRescisao, AnoMes(d.dataPagRescisao), d.dataAvPrevio, static_cast<int>(d.tipoAviso),
         d.diasTrabalhados, d.diasIndenizados, d.projecaoAviso, AnoMes(d.projecaoAviso), d.dataPagGRFC,
         d.saldoFGTS, d.calcFGTSMesAnt, d.reposicaoVaga, d.nrCertObito,
         d.indPenAlim < 0 ? DbValue() : DbValue(d.indPenAlim), d.percFGTSResc, d.valFGTSResc,
         d.chaveIdentificacao.empty() ? DbValue() : DbValue(d.chaveIdentificacao),
         std::string(d.credTrabGuiaMensal ? "TRUE" : "FALSE")});
}

void TManutencaoRescisao::Exclui(Transaction& t) {
    const DbParams chave{empresa_, colaborador_};
    t.Execute(std::string("delete from ") + (previa_ ? kPrevia : kReal).tabela + " where BDCODEMP = ? and BDCODCOL = ?", chave);
    ExcluiCalculoPrevia(t, empresa_, colaborador_);
}

void TManutencaoRescisao::ExcluiCalculoPrevia(Transaction& t, int empresa, int colaborador) {
    for (const char* tabela : {"KPXF_EMP_TVERBAFN_PREV_RESC_DET", "KPXF_EMP_TVERBAFN_PREV_RESC", "KPXF_EMP_TFOLHANORMAL_PREV_RESC"})
        t.Execute(std::string("delete from ") + tabela + " where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
}

std::vector<TDateTime_VEK> TManutencaoRescisao::Feriados(const TDateTime_VEK& de, const TDateTime_VEK& ate) const {
    if (diasDeFeriado_) return diasDeFeriado_->Dias(empresa_, colaborador_, de, ate);
    return TFeriadosMGR::CreateMgr(db_, nullptr)->GetDiasDeFeriado(empresa_, colaborador_, de, ate);
}

}  // namespace pm
