/*
 * Adds what an employee's stored normal payrolls withheld to the totals of another payroll: INSS
 * by competence, IRRF by month of payment. The sums work on reader functions, so the same
 * arithmetic serves rows queried for one employee or rows supplied by the caller in another way.
 * The overloads that take a transaction just build those readers and pass them on. The income for
 * the tax is rebuilt from the pay items through the catalogue, while the INSS and the tax come
 * from the payroll's header.
 */
#include "platform/paycontrols/calculo/FolhasNormaisGravadas.h"

#include <string_view>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {
namespace {

constexpr std::string_view kClassePensaoGravada = "0.030.0.1";

}  // namespace

// The returned function holds the transaction by reference, so it must not be called after
// `leitura` is gone.
TLeLinhas LinhasDoColaborador(Transaction& leitura, int colaborador) {
    return [&leitura, colaborador](const std::string& sql, const DbParams& valores) {
        DbParams comColaborador = valores;
        // Added last because its question mark is appended at the end of the SQL.
        comColaborador.emplace_back(colaborador);
        return leitura.Query(sql + " and BDCODCOL = ?", comColaborador).rows;
    };
}

TLeVerbasFolhaNormal VerbasFolhaNormalDoColaborador(Transaction& leitura, int empresa, int colaborador) {
    return [le = LinhasDoColaborador(leitura, colaborador), empresa](int competencia) {
        return le("select BDCODCOL, BDCODVER, BDVALVFN from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDREFFN = ?",
                  {empresa, competencia});
    };
}

void SomaInssFolhaNormal(Transaction& leitura, int empresa, int colaborador, int competencia, TOutrasFolhas& outras) {
    SomaInssFolhaNormal(LinhasDoColaborador(leitura, colaborador), empresa, competencia, outras);
}

std::vector<DbRow> FolhaNormalGravada(const TLeLinhas& le, int empresa, int competencia) {
    return le("select BDCODCOL, BDBINSSFN, BDINSSFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?",
              {empresa, competencia});
}

void SomaInssFolhaNormal(const TLeLinhas& le, int empresa, int competencia, TOutrasFolhas& outras) {
    const std::vector<DbRow> normal = FolhaNormalGravada(le, empresa, competencia);
    // Without a stored normal payroll the vacation's INSS is not added either. With one
    // withholding 300.00 and vacation rows of 120.00 and 30.00, inss grows by 450.00, while the
    // base grows by the payroll's alone.
    if (normal.empty()) return;
    outras.baseInss += normal.front()[1].AsCurrency();
    outras.inss += normal.front()[2].AsCurrency();
    for (const DbRow& ferias : le("select BDCODCOL, BDINSSFE from KPXF_EMP_TFERIASMES where BDCODEMP = ? and BDREFFE = ?",
                                  {empresa, competencia}))
        outras.inss += ferias[1].AsCurrency();
}

void SomaIrFolhasNormaisPagas(Transaction& leitura, const TCatalogoVerbas& catalogo, int empresa, int colaborador,
                              int mesPagamento, TOutrasFolhas& outras) {
    SomaIrFolhasNormaisPagas(LinhasDoColaborador(leitura, colaborador), VerbasFolhaNormalDoColaborador(leitura, empresa, colaborador),
                             catalogo, empresa, mesPagamento, outras);
}

void SomaIrFolhasNormaisPagas(const TLeLinhas& folhas, const TLeVerbasFolhaNormal& verbas, const TCatalogoVerbas& catalogo,
                              int empresa, int mesPagamento, TOutrasFolhas& outras) {
    const TReferencia_VEK mes(mesPagamento);
    // For mesPagamento 202402 this reads the competences 202312 to 202402; the payment date then
    // decides which of them count.
    const std::vector<DbRow> normais =
        folhas("select BDCODCOL, BDREFFN, BDINSSFN, BDIRRFFN, BDDATAPGTOFN from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and "
               "BDREFFN between ? and ?",
               {empresa, mes.AddMonths(-2).GetAnoMesDB(), mesPagamento});
    for (const DbRow& n : normais) {
        if (n[4].IsNull() || n[4].AsDate().GetAnoMes() != mesPagamento) continue;
        // its taxable income and alimony from its items, by the same incidences
        for (const DbRow& v : verbas(n[1].AsInt32())) {
            const TVerbaCadastro* c = catalogo.Busca(v[1].AsInt32());
            // An item missing from the catalogue has no known incidence and is passed over, as are
            // informative ones.
            if (c == nullptr || c->tipo == TTipoCodVerba::Informativo) continue;
            const Currency valor = v[2].AsCurrency();
            // Alimony is tested first so that it goes to its own total and does not also reduce
            // the income. Of the rest, an earning of 3000.00 and a deduction of 200.00 with this
            // incidence give 2800.00.
            if (ClassificacaoVerba::ComparaClassificacoes(c->classificacao, kClassePensaoGravada)) outras.pensaoIr += valor;
            else if (c->ir == TVerbaIncidencia::viFolha_Normal)
                outras.rendimentoIr += c->tipo == TTipoCodVerba::Provento ? valor : -valor;
        }
        outras.inssIr += n[2].AsCurrency();
        outras.ir += n[3].AsCurrency();
    }
}

}  // namespace pm
