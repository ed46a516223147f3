/*
 * Rebuilds an employee's stored normal payroll of one competence from four sources: the history of
 * details, the pay items, the payroll header and the 13th salaries paid in the month. Details are
 * gathered first, by pay item code, so that they can be attached while the pay items are read. The
 * header then gives the bases, the taxes and the net, and the 13th salaries are added on top of
 * its bases. The accounting of the verbas comes last, over the filled result.
 */
#include "platform/paycontrols/calculo/CalculoGravadoFolhaNormal.h"

#include <map>
#include <string>
#include <vector>

#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/verbas/T13SalarioMGR.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/paycontrols/verbas/THist_FolhaDetalheMGR.h"
#include "platform/paycontrols/verbas/TVerbaFNMGR.h"

namespace pm {

bool ExisteFolhaNormalGravada(DbContext& db, const TChaveCalculoIndividual& chave) {
    return TFolhaNormalMGR::CreateMgr(db, nullptr, false)->TemFolhaNoMes(chave.empresa, chave.colaborador, chave.referencia);
}

TCalculoGravado CarregaFolhaNormalGravada(DbContext& db, const TChaveCalculoIndividual& chave) {
    TCalculoGravado gravado;
    const int empresa = chave.empresa, colaborador = chave.colaborador, referencia = chave.referencia;
    std::map<int, std::string> detalhes;
    auto historico = THist_FolhaDetalheMGR::CreateMgr(db, nullptr, false);
    historico->Select_ProcessoCalculo(empresa, colaborador, referencia);
    for (historico->First(); !historico->Eof(); historico->Next()) {
        // A pay item with several detail rows gets them as lines of one text, in the order read:
        // "a" then "b" gives "a\nb". The first has no line break before it.
        std::string& texto = detalhes[historico->GetCODVER()];
        texto += (texto.empty() ? "" : "\n") + historico->GetDETALHEFND();
    }
    std::vector<TVerbaCalc> verbas;
    auto verbasFN = TVerbaFNMGR::CreateMgr(db, nullptr, false);
    verbasFN->Select_Verbas_CalcInd(empresa, colaborador, referencia);
    for (verbasFN->First(); !verbasFN->Eof(); verbasFN->Next()) {
        TVerbaCalc v;
        v.codigo = verbasFN->GetCODVER();
        v.descricao = verbasFN->GetDESCVER();
        v.classificacao = verbasFN->FN("BDCLAVER").AsString();
        v.tipo = static_cast<TTipoCodVerba>(verbasFN->GetTIPOCODVFN());
        v.referencia = verbasFN->GetREFVFN();
        v.referenciaAuxiliar = verbasFN->GetREFAUXVFN();
        v.valor = verbasFN->GetVALVFN();
        // `find` rather than `[]`, so a pay item without details keeps its default text and adds
        // nothing to the map.
        if (auto d = detalhes.find(v.codigo); d != detalhes.end()) v.detalhe = d->second;
        verbas.push_back(std::move(v));
    }
    gravado.verbas = TVerbasCalc(std::move(verbas));

    auto cabecalho = TFolhaNormalMGR::CreateMgr(db, nullptr, false);
    // This call also leaves the manager on the payroll's row, which the getters below read, so it
    // must come before them. Without a header the result still carries the verbas read above.
    if (!cabecalho->TemFolhaNoMes(empresa, colaborador, referencia)) return gravado;
    TFolhaNormalMGR& f = *cabecalho;
    TBasesFolha& b = gravado.bases;
    b.FSalarioBase = f.GetSALBASEFN();
    b.FBaseINSSN = f.GetBINSSFN();
    b.FValorINSSN = f.GetINSSFN();
    b.FBaseFGTSN = f.GetBFGTSFN();
    b.FValorFGTSN = f.GetFGTSFN();
    b.FBaseIRN = f.GetBIRRFFN();
    b.FValorIRN = f.GetIRRFFN();
    b.FValorSalFam = f.GetSALFAMFN();
    b.FBaseRais = f.FN("BDBRAISFN").AsCurrency();
    b.FValorDepN = f.FN("BDDEPFN").AsCurrency();
    // The 13th salary the month pays (a termination's), as the run showed it.
    const auto valor = [&f](const char* coluna) { return f.FN(coluna).IsNull() ? Currency() : f.FN(coluna).AsCurrency(); };
    b.FBaseINSS13 = valor("BDBINSS13FN");
    b.FValorINSS13 = valor("BDINSS13FN");
    b.FBaseFGTS13 = valor("BDBFGTS13FN");
    b.FValorFGTS13 = valor("BDFGTS13FN");
    b.FBaseIR13 = valor("BDBIRRF13FN");
    b.FValorIR13 = valor("BDIRRF13FN");
    // The 13th salary paid in the month by its own payroll adds its bases to the month's.
    auto pago13 = T13SalarioMGR::CreateMgr(db, nullptr, false);
    // Must follow the assignments above, which would overwrite the sums. With 1,000.00 in the
    // header's INSS base and 500.00 in a 13th paid by its own payroll, the base becomes 1,500.00.
    // The tax amounts and the FGTS base stay as the header has them.
    pago13->Select_CalculoIndividualFolhaNormal(empresa, colaborador, referencia);
    for (pago13->First(); !pago13->Eof(); pago13->Next()) {
        b.FBaseINSS13 += pago13->GetBASEINSS13();
        b.FBaseIR13 += pago13->GetBASEIR13();
    }
    gravado.liquido = f.GetLIQUIDO();
    gravado.ContabilizaVerbas();
    return gravado;
}

}  // namespace pm
