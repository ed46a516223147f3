#include "platform/paycontrols/calculo/FolhasNormaisGravadas.h"

#include <string_view>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {
namespace {

constexpr std::string_view kClassePensao = "0.030.0.1";

Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace

void SomaInssFolhaNormal(Transaction& leitura, int empresa, int colaborador, int competencia, TOutrasFolhas& outras) {
    const DbRows normal = leitura.Query("select BDBINSSFN, BDINSSFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and "
                                        "BDCODCOL = ? and BDREFFN = ?",
                                        {empresa, colaborador, competencia});
    if (normal.rows.empty()) return;
    outras.baseInss += Valor(normal.rows.front()[0]);
    outras.inss += Valor(normal.rows.front()[1]);
    const DbRows ferias = leitura.Query("select sum(BDINSSFE) from KPXF_EMP_TFERIASMES where BDCODEMP = ? and "
                                        "BDCODCOL = ? and BDREFFE = ?",
                                        {empresa, colaborador, competencia});
    if (!ferias.rows.empty()) outras.inss += Valor(ferias.rows.front()[0]);
}

void SomaIrFolhasNormaisPagas(Transaction& leitura, const TCatalogoVerbas& catalogo, int empresa, int colaborador,
                              int mesPagamento, TOutrasFolhas& outras) {
    const TReferencia_VEK mes(mesPagamento);
    const DbRows normais = leitura.Query(
        "select BDREFFN, BDINSSFN, BDIRRFFN, BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and "
        "BDCODCOL = ? and BDREFFN between ? and ?",
        {empresa, colaborador, mes.AddMonths(-2).GetAnoMesDB(), mesPagamento});
    for (const DbRow& n : normais.rows) {
        if (n[3].IsNull() || n[3].AsDate().GetAnoMes() != mesPagamento) continue;
        // its taxable income and alimony from its items, by the same incidences
        for (const DbRow& v : leitura.Query("select BDCODVER, BDVALVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and "
                                            "BDCODCOL = ? and BDREFFN = ?",
                                            {empresa, colaborador, n[0].AsInt32()})
                                  .rows) {
            const TVerbaCadastro* c = catalogo.Busca(v[0].AsInt32());
            if (c == nullptr || c->tipo == TTipoCodVerba::Informativo) continue;
            const Currency valor = Valor(v[1]);
            if (ClassificacaoVerba::ComparaClassificacoes(c->classificacao, kClassePensao)) outras.pensaoIr += valor;
            else if (c->ir == TVerbaIncidencia::viFolha_Normal)
                outras.rendimentoIr += c->tipo == TTipoCodVerba::Provento ? valor : -valor;
        }
        outras.inssIr += Valor(n[1]);
        outras.ir += Valor(n[2]);
    }
}

}  // namespace pm
