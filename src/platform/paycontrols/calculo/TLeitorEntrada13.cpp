#include "platform/paycontrols/calculo/TLeitorEntrada13.h"

#include <algorithm>
#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/CalculaFolhaMes.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {
namespace {

// The leaves that earn the 13th from the employer: maternity (the salário-maternidade carries it).
constexpr int kGruposQueContam[] = {3};
constexpr const char* kClasseAdiantamentoFerias = "6.003";
// The multiple-employment rows of the 13th salary (BDTIPOCALC).
constexpr int kMultiplosVinculos13 = 1;

}  // namespace

TLeitorEntrada13::TLeitorEntrada13(DbContext& db, int referencia, int ultimaVariavel)
    : db_(db), referencia_(referencia), ultimaVariavel_(ultimaVariavel ? ultimaVariavel : referencia - 1) {}

void TLeitorEntrada13::CarregaEmpresa(int empresa) {
    if (empresa_ == empresa) return;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    anos_ = LeAnos(leitura, empresa, 0);
    leitura.Commit();
    empresa_ = empresa;
    com13Gravado_.reset();
}

bool TLeitorEntrada13::Pode13Gravado(int empresa, int colaborador) {
    if (empresa_ != empresa) return true;
    if (!com13Gravado_) {
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        com13Gravado_.emplace();
        for (const DbRow& r : leitura
                                  .Query("select BDCODCOL from KPXF_EMP_T13SAL where BDCODEMP = ? and BDREF13 = ?",
                                         {empresa, (referencia_ / 100) * 100 + 12})
                                  .rows)
            com13Gravado_->insert(r[0].AsInt32());
        leitura.Commit();
    }
    return com13Gravado_->contains(colaborador);
}

TLeitorEntrada13::TAnos TLeitorEntrada13::LeAnos(Transaction& t, int empresa, int colaborador) const {
    const int ano = referencia_ / 100;
    const int janeiro = ano * 100 + 1, dezembro = ano * 100 + 12;
    const TDateTime_VEK primeiro = TDateTime_VEK::FromYmd(ano, 1, 1), ultimo = TDateTime_VEK::FromYmd(ano, 12, 31);
    TAnos anos;
    // the months before the 13th's own, averaged per employee when his contract is known
    for (auto& [codigo, medias] : TMedias::LeLancamentos(t, empresa, colaborador, janeiro, ultimaVariavel_))
        anos[codigo].medias = std::move(medias);
    // The employer's first days of a sick leave are salary, days of work (Lei 8.213/1991 art. 60
    // § 3): only the days without salary take the month's days.
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select S.BDCODCOL, coalesce(P.BDGRUPOSIT, 0), " + TSitColMGR::ColunasAfastamento("S") +
                               " from KPX_EMP_TSITCOL S left join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT where "
                               "S.BDCODEMP = ?{} and S.BDDATAINISEFIP <= ? and (S.BDDATAFIMSIT is null or "
                               "S.BDDATAFIMSIT >= ?) order by S.BDCODCOL, S.BDDATAINISEFIP",
                           "S.BDCODCOL", empresa, colaborador, {ultimo, primeiro})
             .rows) {
        if (std::find(std::begin(kGruposQueContam), std::end(kGruposQueContam), r[1].AsInt32()) != std::end(kGruposQueContam))
            continue;
        if (const auto sem = TPrimeirosDiasAfastamento::SemSalario(TSitColMGR::Afastamento(r, 2)))
            anos[r[0].AsInt32()].afastamentos.push_back({sem->inicio, sem->fim});
    }
    // Whole days of unjustified absence; justified ones and hours of lateness do not take days.
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select BDCODCOL, BDDATAFAL from KPX_EMP_TFALTAS_ITENS where BDCODEMP = ?{} and "
                           "BDTIPOFAL = 1 and BDTIPODESCFAL = 0 and BDDATAFAL between ? and ? order by BDCODCOL, "
                           "BDDATAFAL",
                           "BDCODCOL", empresa, colaborador, {primeiro, ultimo})
             .rows)
        anos[r[0].AsInt32()].faltas.push_back(r[1].AsDate());
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select V.BDCODCOL, sum(V.BDVALVA13) from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on "
                           "B.BDCODVER = V.BDCODVER where V.BDCODEMP = ?{} and V.BDREFA13 between ? and ? and "
                           "B.BDTIPOCODVER = ? group by V.BDCODCOL",
                           "V.BDCODCOL", empresa, colaborador,
                           {janeiro, dezembro, static_cast<int>(TTipoCodVerba::Provento)})
             .rows)
        if (!r[1].IsNull()) anos[r[0].AsInt32()].adiantamento = r[1].AsCurrency();
    // An entry linked to another contract of the database counts what that contract's stored 13th
    // took (an automated order leaves no figures of its own), its typed figures while it is not
    // stored. The year comes first among the parameters, in the select list.
    {
        DbParams params{referencia_ / 100, empresa};
        if (colaborador) params.emplace_back(colaborador);
        params.insert(params.end(), {referencia_, referencia_, kMultiplosVinculos13});
        const DbRows vinculos = t.Query(
            std::string("select MV.BDCODCOL, sum(coalesce((select S.BDBINSS13 from KPXF_EMP_T13SAL S where S.BDCODEMP = "
                        "MV.BDCODEMPVINC and S.BDCODCOL = MV.BDCODCOLVINC and S.BDANO13 = ? and MV.BDCODCOLVINC > 0 and "
                        "coalesce(MV.BDCODTERVINC, 0) = 0), MV.BDBASEINSS13COL)) from KPXF_EMP_TCOLCON_MVINC MV where "
                        "MV.BDCODEMP = ?") +
                (colaborador ? " and MV.BDCODCOL = ?" : "") +
                " and MV.BDREFCOL <= ? and (MV.BDREFFIM >= ? or coalesce(MV.BDREFFIM, 0) = 0) and "
                "coalesce(MV.BDTIPOCALC, 0) = ? group by MV.BDCODCOL",
            params);
        for (const DbRow& r : vinculos.rows)
            if (!r[1].IsNull()) anos[r[0].AsInt32()].baseInssOutrosVinculos = r[1].AsCurrency();
    }
    for (const DbRow& r :
         ConsultaDaEmpresa(t,
                           "select V.BDCODCOL, sum(V.BDVALVFE) from KPXF_EMP_TVERBAFE V join KPX_EMP_TFERIAS F on "
                           "F.BDCODEMP = V.BDCODEMP and F.BDCODCOL = V.BDCODCOL and F.BDINIPERAQUISFE = "
                           "V.BDINIPERAQUISFE and F.BDCODFE = V.BDCODFE join KPX_BASE_TVERBAS B on B.BDCODVER = "
                           "V.BDCODVER where V.BDCODEMP = ?{} and F.BDREFPAGFE between ? and ? and B.BDCLAVER "
                           "starting with ? group by V.BDCODCOL",
                           "V.BDCODCOL", empresa, colaborador,
                           {janeiro, dezembro, std::string(kClasseAdiantamentoFerias)})
             .rows)
        if (!r[1].IsNull()) anos[r[0].AsInt32()].adiantamentoFerias = r[1].AsCurrency();
    return anos;
}

const TPeriodo* TLeitorEntrada13::Media(TEntradaMedias entrada, const TRHCOLAB_CONTR& c) {
    if (ultimaVariavel_ % 100 < 1 || ultimaVariavel_ % 100 > 12) return nullptr;  // nothing before January
    TMedias::PreencheContrato(entrada, c);
    medias_.Clear();
    medias_.SetEntrada(std::move(entrada));
    if (ultimaVariavel_ % 100 == 12) {
        medias_.AnoComp13 = ultimaVariavel_ / 100;
        medias_.Calcula({TTipoCalculoPeriodo::tcpCompDecimoTerc});
    } else {
        medias_.SetDataReferencia(TDateTime_VEK::FromInt(int64_t{ultimaVariavel_} * 100 + 1).AddMonths(1));
        medias_.Calcula({TTipoCalculoPeriodo::tcpDecimoTerc});
    }
    return medias_.CalcPeriodos.Count() ? &medias_.CalcPeriodos.Items(0) : nullptr;
}

TEntrada13Salario TLeitorEntrada13::Le(const TRHCOLAB_CONTR& c, const TDateTime_VEK& fimContrato) {
    TEntrada13Salario e;
    e.ano = referencia_ / 100;
    e.salarioMensal = SalarioMensal(c.GetTipoColaborador(), c.GetSalarioBase(), c.GetHorasMensais());
    e.admissao = c.GetDataAdmissao();
    e.fimContrato = fimContrato;
    e.dependentesIR = c.GetNroDependentesIRRF();
    e.aprendiz = c.GetTipoContrato() == TTipoContrato::Aprendiz;
    TAnos proprio;
    const TAnos* anos = &anos_;
    if (empresa_ != c.GetCodEmp()) {
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        proprio = LeAnos(leitura, c.GetCodEmp(), c.GetCodCol());
        leitura.Commit();
        anos = &proprio;
    }
    const auto a = anos->find(c.GetCodCol());
    if (a == anos->end()) return e;
    if (const TPeriodo* p = Media(a->second.medias, c)) e.mediaVariaveis = p->GetSomaVerbas();
    e.afastamentos = a->second.afastamentos;
    e.faltas = a->second.faltas;
    e.adiantamento = a->second.adiantamento;
    e.adiantamentoFerias = a->second.adiantamentoFerias;
    e.baseInssOutrosVinculos = a->second.baseInssOutrosVinculos;
    return e;
}

}  // namespace pm
