/*
 * Builds the tree of complementary payrolls: employees, their payments, the normal-payroll
 * competences each payment covers and, for kinds kept by contract, the contracts.
 * SelectListaObjComp stores the scope, the competence and the bounds, and Periodo turns them into
 * conditions both for the employee list and for the queries behind the nodes, so the tree query
 * has to run before a node is opened. Filhos reads the children of a node, and Verbas fills the
 * grid at the last level. Placeholders are positional throughout, so text and values are always
 * extended in the same order.
 */
#include "records/TDadosConsultaFolhaComplementar.h"

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TTreeNode.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

// "DD/MM/YYYY" of a payment date kept as YYYYMMDD.
std::string TextoData(int aaaammdd) {
    // 20240315 splits into 15, 3 and 2024, giving "15/03/2024".
    auto dois = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return dois(aaaammdd % 100) + "/" + dois(aaaammdd / 100 % 100) + "/" + std::to_string(aaaammdd / 10000);
}

}  // namespace

bool LimitesDaLista(const TListaObj& lista, int& de, int& ate) {
    // A position that holds no date edit, an empty one or an invalid date gives 0, which the rest
    // of the code takes as no bound.
    auto competencia = [&lista](int posicao) {
        const auto* edit = lista.As<TEdit_Date_Padrao_VEK>(posicao);
        return edit != nullptr && !edit->IsEmpty() && edit->ValidaData() ? edit->GetData_AnoMesBD() : 0;
    };
    de = competencia(4);
    ate = competencia(5);
    // One bound is enough for true; the other stays 0, and both outputs are set even when the
    // result is false.
    return de > 0 || ate > 0;
}

SqlCommand TDadosConsultaFolhaComplementar::SelectListaObj(const TFiltroConsultaCalculo& filtro) {
    // Passes the stored bounds back in. They start at 0, so a plain query has no bounds until a
    // call has set some.
    return SelectListaObjComp(filtro, wAnoMesCalcDe, wAnoMesCalcAte);
}

SqlCommand TDadosConsultaFolhaComplementar::SelectListaObjComp(const TFiltroConsultaCalculo& filtro, int anoMesDe, int anoMesAte) {
    // These members must be set before Periodo is called below, since it reads them and not the
    // filter.
    wAnoMesCalcDe = anoMesDe;
    wAnoMesCalcAte = anoMesAte;
    wFiltroCalc = filtro.escopo;
    wAnoMes13 = filtro.anoMes;
    // the situations are judged in the last normal-payroll competence covered, else in the month
    TFiltroConsultaCalculo situacao = filtro;
    // With bounds 202401 to 202403 the situations are judged in 202403, with only the first in
    // 202401. Without bounds the month scope uses the filter's competence, and any other scope
    // gives 0.
    situacao.anoMes = anoMesAte > 0                                            ? anoMesAte
                      : anoMesDe > 0                                           ? anoMesDe
                      : wFiltroCalc == TReferenciaConsultaCalculo::rccMesAtual ? filtro.anoMes
                                                                               : 0;
    if (wFiltroCalc != TReferenciaConsultaCalculo::rccMesAtual && wFiltroCalc != TReferenciaConsultaCalculo::rccAnoAtual)
        wAnoMes13 = 0;
    // The opening test on BDCODEMP supplies the "where", so each later condition can simply start
    // with "and".
    SqlCommand fonte{"(select COL.BDCODEMP, EMP.BDNOMEMP, COL.BDCODCOL, COL.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD COL "
                     "join VW_TEMPRESAS_REF EMP on COL.BDCODEMP = EMP.BDCODEMP where COL.BDCODEMP > 0",
                     {}};
    // Only a single company or employee is narrowed here; situacao still carries the whole
    // selection on to ConsultaRaiz.
    if (filtro.empresas.Unica()) {
        fonte.sql += " and COL.BDCODEMP = ?";
        fonte.params.push_back(CodigoUnico(filtro.empresas));
    }
    if (filtro.colaboradores.Unica()) {
        fonte.sql += " and COL.BDCODCOL = ?";
        fonte.params.push_back(CodigoUnico(filtro.colaboradores));
    }
    const SqlCommand periodo = Periodo("X", true);
    // Using exists keeps one row per employee however many payrolls match, and leaves out those
    // with none in the period. The period's text comes after the company and employee conditions,
    // so its values are appended last.
    fonte.sql += " and exists (select X.BDCODEMP from " + std::string(tipo_.bases) +
                 " X where X.BDCODEMP = COL.BDCODEMP and X.BDCODCOL = COL.BDCODCOL" + periodo.sql + ")) calc";
    fonte.params.insert(fonte.params.end(), periodo.params.begin(), periodo.params.end());
    return ConsultaRaiz(situacao, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL", std::move(fonte), "");
}

// The caller's params must start with company and employee, followed by one value for each
// placeholder in onde; the period's values are added after them. ordem carries the group by as
// well as the order by.
SqlCommand TDadosConsultaFolhaComplementar::Filhos(const std::string& colunas, const std::string& onde, DbParams params,
                                                   bool comAno, const std::string& ordem) const {
    const SqlCommand periodo = Periodo("FOLCOMP", comAno);
    params.insert(params.end(), periodo.params.begin(), periodo.params.end());
    return {"select " + colunas + " from " + std::string(tipo_.bases) + " FOLCOMP where FOLCOMP.BDCODEMP = ? and " +
                "FOLCOMP.BDCODCOL = ?" + onde + periodo.sql + " " + ordem,
            std::move(params)};
}

SqlCommand TDadosConsultaFolhaComplementar::SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) {
    TTreeNode* node = grupos.Node();
    const DbValue &empresa = grupos.Chave("BDCODEMP"), &colaborador = grupos.Chave("BDCODCOL");
    const int nivel = grupos.Nivel();
    // The level whose nodes show verbas: the contract where the kind has one, else the
    // normal-payroll competence.
    const int ultimo = tipo_.porContrato ? 4 : 3;
    if (nivel == 1 && !node->HasChildren()) {
        // Kinds without agreements select a constant 0, so the row has a second column to read
        // either way.
        const std::string acordo = tipo_.porAcordo ? "coalesce(FOLCOMP.BDCODACCONV, 0)" : "0";
        // Grouping by agreement splits one payment date into several nodes: 20240315 with
        // agreement 7 and with none gives "15/03/2024 (ADC - 7)" and "15/03/2024 (Complementar)".
        for (const DbRow& r : tela.Le(Filhos("FOLCOMP.BDREFFC, " + acordo, "", {empresa, colaborador}, true,
                                             std::string("group by 1") + (tipo_.porAcordo ? ", 2" : "") +
                                                 " order by FOLCOMP.BDREFFC desc")).rows) {
            const int codigoAcordo = r[1].AsInt32();
            std::string texto = TextoData(r[0].AsInt32());
            if (tipo_.porAcordo)
                texto += codigoAcordo != 0 ? " (ADC - " + std::to_string(codigoAcordo) + ")" : std::string(" (Complementar)");
            // The agreement is kept in the key even when it is 0, because the next level reads it
            // back to tell such payments apart.
            TNoGrupo::Chaves chaves = grupos.No()->Com("BDCODACCONV", codigoAcordo);
            chaves.emplace_back("BDREFFC", r[0]);
            tela.AddChild(node, texto, std::move(chaves));
        }
        node->Expand();
    } else if (nivel == 2 && !node->HasChildren()) {
        // the payroll's normal-payroll competences: the month scope applies here, the year's does not
        DbParams params{empresa, colaborador, grupos.Chave("BDREFFC")};
        std::string onde = " and FOLCOMP.BDREFFC = ?";
        if (tipo_.porAcordo) {
            // The same coalesce as in the level above, so that a key of 0 finds the rows whose
            // agreement is null.
            onde += " and coalesce(FOLCOMP.BDCODACCONV, 0) = ?";
            params.push_back(grupos.Chave("BDCODACCONV"));
        }
        for (const DbRow& r : tela.Le(Filhos("FOLCOMP.BDREFFN", onde, std::move(params), false,
                                             "group by 1 order by FOLCOMP.BDREFFN desc")).rows)
            tela.AddChild(node, "Folha normal de: " + TextoCompetencia(r[0].AsInt32()), grupos.No()->Com("BDREFFN", r[0]));
        node->Expand();
    } else if (nivel == 3 && tipo_.porContrato && !node->HasChildren()) {
        // For a kind by contract, level 3 only adds nodes and the grid stays empty until a
        // contract is selected.
        for (const DbRow& r : tela.Le(Filhos("FOLCOMP.BDCODCONTTI", " and FOLCOMP.BDREFFC = ? and FOLCOMP.BDREFFN = ?",
                                             {empresa, colaborador, grupos.Chave("BDREFFC"), grupos.Chave("BDREFFN")}, false,
                                             "group by 1 order by FOLCOMP.BDCODCONTTI desc")).rows)
            tela.AddChild(node, "Contrato: " + std::to_string(r[0].AsInt32()), grupos.No()->Com("BDCODCONTTI", r[0]));
        node->Expand();
    } else if (nivel == ultimo) {
        // The order of these values is the order of the placeholders in Verbas, with the contract
        // last.
        DbParams chave{empresa, colaborador, grupos.Chave("BDREFFC"), grupos.Chave("BDREFFN")};
        if (tipo_.porContrato) chave.push_back(grupos.Chave("BDCODCONTTI"));
        return Verbas(std::move(chave));
    }
    return {};
}

// The scope's condition over the payrolls of `alias`: the month (or year) of the payment, the
// normal-payroll competences between the bounds; `comAno` false leaves the year's out.
SqlCommand TDadosConsultaFolhaComplementar::Periodo(const std::string& alias, bool comAno) const {
    SqlCommand c;
    const int competencia = wAnoMes13;
    const bool limites = wAnoMesCalcDe > 0 || wAnoMesCalcAte > 0;
    if (wFiltroCalc == TReferenciaConsultaCalculo::rccMesAtual) {
        if (competencia > 0) {
            c.sql += " and " + alias + ".BDREFCOMP = ?";
            c.params.push_back(competencia);
        }
        // In the month scope each bound applies on its own and to the exact competence.
        if (wAnoMesCalcDe > 0) {
            c.sql += " and " + alias + ".BDREFFN >= ?";
            c.params.push_back(wAnoMesCalcDe);
        }
        if (wAnoMesCalcAte > 0) {
            c.sql += " and " + alias + ".BDREFFN <= ?";
            c.params.push_back(wAnoMesCalcAte);
        }
    } else if (wFiltroCalc == TReferenciaConsultaCalculo::rccAnoAtual && comAno) {
        if (competencia > 0) {
            c.sql += " and " + alias + ".BDREFCOMP between ? and ?";
            // Widens the competence to its whole year: 202405 gives 202401 to 202412.
            c.params.insert(c.params.end(), {competencia / 100 * 100 + 1, competencia / 100 * 100 + 12});
        }
        if (limites) {
            c.sql += " and " + alias + ".BDREFFN between ? and ?";
            // In the year scope a missing bound borrows the other, and both are then stretched to
            // full years. From 202403 alone gives 202401 to 202412; 202403 to 202502 gives 202401
            // to 202512.
            const int de = wAnoMesCalcDe > 0 ? wAnoMesCalcDe : wAnoMesCalcAte;
            const int ate = wAnoMesCalcAte > 0 ? wAnoMesCalcAte : wAnoMesCalcDe;
            c.params.insert(c.params.end(), {de / 100 * 100 + 1, ate / 100 * 100 + 12});
        }
    }
    return c;
}

SqlCommand TDadosConsultaFolhaComplementar::Verbas(DbParams chave) const {
    // Where bases are kept by contract the join has to match it too, or each verba would repeat
    // for every contract of the same payment and competence.
    const std::string contrato = tipo_.porContrato ? " and FOLCOMPB.BDCODCONTTI = FOLCOMP.BDCODCONTTI" : "";
    // Verbas whose BDTIPOREFVER is 4 show the largest reference, the others the sum. Types 0 and 2
    // put the value in BDPROVENTO and all others in BDDESCONTO, with zero in the opposite column,
    // so each amount shows on one side only.
    return {"select FOLCOMP.BDCODVER, VERBASREF.BDDESCVER, "
            "case when VERBASREF.BDTIPOREFVER = 4 then FOLCOMP.BDREFVFN_MAX else FOLCOMP.BDREFVFN_SUM end BDREFV, "
            "case when VERBASREF.BDTIPOREFVER = 4 then FOLCOMP.BDREFAUXVFN_MAX else FOLCOMP.BDREFAUXVFN_SUM end BDREFAUXV, "
            "case when VERBASREF.BDTIPOCODVER in (0, 2) then FOLCOMP.BDVALVFN else 0.0000 end BDPROVENTO, "
            "case when VERBASREF.BDTIPOCODVER in (0, 2) then 0.0000 else FOLCOMP.BDVALVFN end BDDESCONTO, "
            "FOLCOMP.BDIGNREFVFN BDIGNREFV, FOLCOMP.BDIGNVALVFN BDIGNVALV, VERBASREF.BDTIPOCODVER, VERBASREF.BDORDEMTIPOCODVER, "
            "VERBASREF.BDORDEMVER, VERBASREF.BDINSSVER, VERBASREF.BDFGTSVER, VERBASREF.BDIRVER, VERBASREF.BDTIPOREFVER, "
            "VERBASREF.BDBASESFVER, VERBASREF.BDPISVER, VERBASREF.BDBASEHEVER, VERBASREF.BDBASEMAIORVER, VERBASREF.BDRAISVER, "
            "VERBASREF.BDBASEGPSVER, VERBASREF.BDCLAVER, FOLCOMP.BDREFCOMP BDREF, FOLCOMP.BDCODEMP, FOLCOMP.BDCODCOL, "
            "coalesce((select first 1 E.BDREFHOREMP from VW_KPXF_BASE_TEMPCALC E where E.BDCODEMP = FOLCOMP.BDCODEMP), 'FALSE') "
            "BDREFHOREMP, FOLCOMPB.BDSALBASE, FOLCOMPB.BDDEP, FOLCOMPB.BDINSS, FOLCOMPB.BDINSS13, FOLCOMPB.BDIRRF, FOLCOMPB.BDFGTS "
            "from " + std::string(tipo_.verbas) + " FOLCOMP join " + tipo_.bases + " FOLCOMPB on FOLCOMPB.BDCODEMP = FOLCOMP.BDCODEMP "
            "and FOLCOMPB.BDCODCOL = FOLCOMP.BDCODCOL and FOLCOMPB.BDREFFC = FOLCOMP.BDREFFC and FOLCOMPB.BDREFFN = FOLCOMP.BDREFFN" +
                contrato + " join VW_TVERBAS_REF VERBASREF on VERBASREF.BDCODVER = FOLCOMP.BDCODVER where FOLCOMP.BDCODEMP = ? and "
            "FOLCOMP.BDCODCOL = ? and FOLCOMP.BDREFFC = ? and FOLCOMP.BDREFFN = ?" +
                (tipo_.porContrato ? " and FOLCOMP.BDCODCONTTI = ?" : "") +
                " order by FOLCOMP.BDCODEMP, FOLCOMP.BDCODCOL, VERBASREF.BDORDEMTIPOCODVER, VERBASREF.BDORDEMVER, "
                "FOLCOMP.BDCODVER",
            std::move(chave)};
}

}  // namespace pm
