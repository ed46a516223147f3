#include "platform/paycontrols/calculo/TTabelasFolhaMes.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/paycontrols/statutory/TableProblems.h"
#include "platform/paycontrols/tables/TInssFaixasMGR.h"
#include "platform/paycontrols/tables/TIrDadosMGR.h"
#include "platform/paycontrols/tables/TIrFaixasMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDFAIXASMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDITENSMGR.h"
#include "platform/paycontrols/tables/TKPXF_TABELAS_TIRREDUCAOMGR.h"
#include "platform/paycontrols/tables/TSalFamFaixasMGR.h"
#include "platform/paycontrols/tables/TSalMinMGR.h"
#include "platform/staff/contract/TTipoCalculoRH.h"

namespace pm {
namespace {

// The normal payroll in the IR data's kinds (the payroll-kind combo) and in the reduction's (the
// calculation checklist).
constexpr int kTipoComboFolhaNormal = 1;

int TabelaPrincipal(DbContext& db, const char* tabela, const char* codigo) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText(std::string("select first 1 ") + codigo + " from " + tabela + " order by iif(upper(BDPRINCIPAL) = 'TRUE', 0, 1), " +
                         codigo,
                     CommandMode::Open);
    return sql->IsEmpty() ? 1 : sql->FN(codigo).AsInteger();
}

void Verifica(std::vector<std::string>& problemas, const std::vector<std::string>& daTabela) {
    problemas.insert(problemas.end(), daTabela.begin(), daTabela.end());
}

}  // namespace

TTabelasFolhaMes TTabelasFolhaMes::Carrega(DbContext& db, int competencia) {
    TTabelasFolhaMes t;
    t.competencia = competencia;
    const std::string mes = TReferencia_VEK(competencia).GetParseToStr(FmtMonthYear);

    const int codInss = TabelaPrincipal(db, "KPXF_TABELAS_TINSS", "BDCODINSS");
    auto inss = TInssFaixasMGR::CreateMgr(db, nullptr, false);
    const int refInss = inss->CompetenciaEmVigor(codInss, competencia);
    t.inss = {codInss, refInss, {}};
    if (refInss == 0) {
        t.problemas.push_back("Tabela de INSS " + std::to_string(codInss) + " não cadastrada para a competência " + mes + ".");
    } else {
        inss->SelectFaixasINSS(codInss, refInss);
        for (inss->First(); !inss->Eof(); inss->Next())
            t.inss.bands.push_back({inss->FN("BDORDEM").AsInteger(), inss->FN("BDFAIXAINSS").AsCurrency(),
                                    inss->FN("BDALIQINSS").AsCurrency(), inss->FN("BDPARCELADEDUZIR").AsCurrency()});
        Verifica(t.problemas, TableProblems(t.inss));
    }

    const int codIr = TabelaPrincipal(db, "KPXF_TABELAS_TIR", "BDCODIR");
    auto dados = TIrDadosMGR::CreateMgr(db, nullptr, false);
    if (!dados->Select_Calculo_Individual(codIr, 0, competencia, kTipoComboFolhaNormal)) {
        t.problemas.push_back("Tabela de IRRF " + std::to_string(codIr) + " não cadastrada para a competência " + mes + ".");
    } else {
        t.irrf = {codIr, dados->GetREFIR(), dados->GetVALDEPIR(), dados->GetDESCONTOSIMPLIFICADO(), {},
                  dados->GetDESCMINIR()};
        auto faixas = TIrFaixasMGR::CreateMgr(db, nullptr, false);
        faixas->SelectFaixasIR(codIr, dados->GetCODDIR());
        for (faixas->First(); !faixas->Eof(); faixas->Next())
            t.irrf.bands.push_back({faixas->GetORDEMIR(), faixas->GetFAIXAIR(), faixas->GetALIQIR(), faixas->GetPARCDEDIR()});
        Verifica(t.problemas, TableProblems(t.irrf));

        auto reducao = TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(db, nullptr, false);
        if (reducao->Select_Vigente(codIr, competencia)) {
            auto itens = TKPXF_TABELAS_TIRREDITENSMGR::CreateMgr(db, nullptr, false);
            itens->SelectItensCalc(codIr, reducao->GetCODIRRED());
            t.tiposReducao = itens->GetTipos();
            t.reducaoSeAplica = t.CobreTipo(kTipoCheckListFolhaNormal);
            t.reducao = {codIr, reducao->GetREFIR(), {}};
            auto bandas = TKPXF_TABELAS_TIRREDFAIXASMGR::CreateMgr(db, nullptr, false);
            bandas->SelectFaixasIr(codIr, reducao->GetCODIRRED());
            for (bandas->First(); !bandas->Eof(); bandas->Next()) {
                const DbDecimal indice = bandas->GetINDICE();
                int64_t milionesimos = indice.raw;
                for (int s = indice.scale; s < -6; ++s) milionesimos /= 10;
                for (int s = indice.scale; s > -6; --s) milionesimos *= 10;
                t.reducao.bands.push_back({bandas->GetCODFAIXA(), bandas->GetVALORATE(), bandas->GetLIMITEDED(), milionesimos});
            }
            if (!t.tiposReducao.empty()) Verifica(t.problemas, TableProblems(t.reducao));
        }
    }

    auto salFam = TSalFamFaixasMGR::CreateMgr(db, nullptr, false);
    if (!salFam->SelectSalFamFaixasVigentes(competencia)) {
        t.problemas.push_back("Tabela de salário-família não cadastrada para a competência " + mes + ".");
    } else {
        t.salarioFamilia.competence = salFam->GetREFSF();
        for (salFam->First(); !salFam->Eof(); salFam->Next())
            t.salarioFamilia.bands.push_back({salFam->GetORDEM(), salFam->GetBASESF(), salFam->GetVALSF()});
        Verifica(t.problemas, TableProblems(t.salarioFamilia));
    }

    auto salMin = TSalMinMGR::CreateMgr(db, nullptr, false);
    if (salMin->Select_SalMinVigente(competencia)) t.salarioMinimo = salMin->GetSALMIN();
    return t;
}

}  // namespace pm
