#include "platform/vekcontrols2/TPagamentosESocial.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace

TPagamentosESocial TPagamentosESocial::Le(Transaction& t, int empresa, int colaborador, int mes) {
    const DbRows colcon =
        t.Query("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
    if (colcon.rows.empty()) throw Error(fmt::format("o colaborador {} da empresa {} não existe", colaborador, empresa));
    TPagamentosESocial p;
    p.mes = mes;
    p.cpf = colcon.rows.front()[0].IsNull() ? std::string() : OnlyDigits(colcon.rows.front()[0].AsString());
    const TReferencia_VEK referencia(mes);
    const TDateTime_VEK primeiro = referencia.GetPriDiaToDate(), ultimo = referencia.GetUltDiaToDate();
    const int ano = mes / 100;

    // the normal payrolls paid in the month; a month with a termination was declared by it
    for (const DbRow& f : t.Query("select N.BDREFFN, N.BDDATAPGTOFN, N.BDLIQUIDO, N.BDDEPFN, (select first 1 R.BDDATARESCISAO "
                                  "from KPX_EMP_TRESCISAO R where R.BDCODEMP = N.BDCODEMP and R.BDCODCOL = N.BDCODCOL and "
                                  "R.BDREFRESCISAO = N.BDREFFN) from KPXF_EMP_TFOLHANORMAL N where N.BDCODEMP = ? and "
                                  "N.BDCODCOL = ? and N.BDDATAPGTOFN between ? and ? order by N.BDDATAPGTOFN, N.BDREFFN",
                                  {empresa, colaborador, primeiro, ultimo})
                              .rows) {
        const int competencia = f[0].AsInt32();
        const bool rescisao = !f[4].IsNull();
        TPagamentoESocial pg;
        pg.data = f[1].AsDate();
        pg.tipo = rescisao ? 2 : 1;
        pg.periodo = competencia;
        pg.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativo(competencia, rescisao);
        pg.liquido = Valor(f[2]);
        pg.deducaoDependentes = Valor(f[3]);
        pg.tipoCalculo = TRemuneracaoESocial::kTipoCalculoFolhaNormal;
        p.pagamentos.push_back(std::move(pg));
    }
    // the complements paid in the month: one of a competence is declared with that competence, an
    // agreement's (all its competences one statement) with the month that pays it
    for (const DbRow& f : t.Query("select F.BDREFFC, coalesce(F.BDCODACCONV, 0), min(F.BDREFFN), sum(F.BDLIQUIDO), "
                                  "max(F.BDDEPFC) from KPXF_EMP_TFOLHACOMP F where F.BDCODEMP = ? and F.BDCODCOL = ? and "
                                  "F.BDREFFC between ? and ? group by F.BDREFFC, coalesce(F.BDCODACCONV, 0), case when "
                                  "coalesce(F.BDCODACCONV, 0) = 0 then F.BDREFFN else 0 end order by 1, 2, 3",
                                  {empresa, colaborador, mes * 100 + 1, mes * 100 + 31})
                              .rows) {
        const TDateTime_VEK data = TDateTime_VEK::FromInt(f[0].AsInt32());
        const int acordo = f[1].AsInt32();
        const int competencia = f[2].AsInt32();
        TPagamentoESocial pg;
        pg.data = data;
        pg.tipo = 1;
        pg.periodo = TRemuneracaoESocial::CompetenciaDeclarada(competencia, data, acordo);
        pg.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativoComplementar(data);
        pg.liquido = Valor(f[3]);
        pg.deducaoDependentes = Valor(f[4]);
        pg.rra = competencia / 100 < ano;
        pg.tipoCalculo = TRemuneracaoESocial::kTipoCalculoFolhaComplementar;
        p.pagamentos.push_back(std::move(pg));
    }
    std::stable_sort(p.pagamentos.begin(), p.pagamentos.end(),
                     [](const TPagamentoESocial& a, const TPagamentoESocial& b) { return a.data < b.data; });
    p.dependentesIR = TRemuneracaoESocial::LeDependentesIR(t, empresa, colaborador, mes);
    return p;
}

}  // namespace pm
