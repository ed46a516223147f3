/*
 * Lists collective vacations in a tree of five grouped levels and shows the verbas of a single
 * vacation at the deepest one. SetGroups names the fields that form the levels, SelectListaObj
 * returns rows that hold those fields, sorted in the same order, and SelectSetGroupSQL answers for
 * the selected node. The three have to agree: a changed level affects the field list, the source's
 * columns, the order by and the level number tested for the grid.
 */
#include "records/TDadosConsultaFeriasColetivas.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/vekcontrols/TNoGrupo.h"

namespace pm {

namespace {

void Junta(SqlCommand& c, std::string& onde, const SqlCommand& condicao) {
    if (condicao.sql.empty()) return;
    onde += (onde.empty() ? " where " : " and ") + condicao.sql;
    c.params.insert(c.params.end(), condicao.params.begin(), condicao.params.end());
}

}  // namespace

void TDadosConsultaFeriasColetivas::SetGroups(TGroups& itens, std::string& groupSQL) {
    struct Nivel {
        const char* campo;
        TTipoCampoGrupo tipo;
        const char* exibe;
    };
    // The order here is the depth in the tree: the company is level 0 and the acquisition period
    // level 4. The last level displays BDCODFE, the key that SelectSetGroupSQL requires.
    const Nivel niveis[] = {{"BDCODEMP", TTipoCampoGrupo::Inteiro, "BDNOMEMP"},
                            {"BDINIFER", TTipoCampoGrupo::DataHora, ""},
                            {"BDQTDDIAS", TTipoCampoGrupo::Inteiro, ""},
                            {"BDCODCOL", TTipoCampoGrupo::Inteiro, "BDNOMCOL"},
                            {"BDINIPERAQUISFE", TTipoCampoGrupo::DataHora, "BDCODFE"}};
    for (const Nivel& n : niveis) {
        TGroupItem& item = itens.Add();
        item.SetFieldName(n.campo);
        item.SetFieldType(n.tipo);
        item.SetFieldDisplay(n.exibe);
    }
    groupSQL.clear();
}

SqlCommand TDadosConsultaFeriasColetivas::SelectListaObj(const TFiltroConsultaCalculo& filtro) {
    SqlCommand fonte{
        "(select z.BDCODEMP, emp.BDNOMEMP, z.BDCODCOL, col.BDNOMCOL, z.BDINIFER, z.BDQTDDIAS, z.BDINIPERAQUISFE, z.BDCODFE "
        "from KPX_EMP_TFERIAS fer join KPX_EMP_TFERIAS_COLETIVAS z on z.BDCODEMP = fer.BDCODEMP and z.BDCODCOL = "
        "fer.BDCODCOL and z.BDINIPERAQUISFE = fer.BDINIPERAQUISFE and z.BDCODFE = fer.BDCODFE join VW_TEMPRESAS_REF emp "
        "on emp.BDCODEMP = z.BDCODEMP left join VW_KPX_EMP_TCOLCON_CAD col on col.BDCODEMP = z.BDCODEMP and col.BDCODCOL = "
        "z.BDCODCOL",
        {}};
    std::string onde;
    Junta(fonte, onde, filtro.empresas.Condicao("z.BDCODEMP"));
    Junta(fonte, onde, filtro.colaboradores.Condicao("z.BDCODCOL"));
    // A vacation counts when its start or its end falls in the month, so one from 10 March to 8
    // April is listed under both. The two dates are bound twice, once for each between. Without a
    // competence, or under another scope, no date condition is added.
    if (filtro.escopo == TReferenciaConsultaCalculo::rccMesAtual && filtro.anoMes > 0) {
        const TReferencia_VEK mes(filtro.anoMes);
        const TDateTime_VEK primeiro = mes.GetPriDiaToDate(), ultimo = mes.GetUltDiaToDate();
        Junta(fonte, onde, {"(z.BDINIFER between ? and ? or z.BDFIMFER between ? and ?)", {primeiro, ultimo, primeiro, ultimo}});
    } else if (filtro.escopo == TReferenciaConsultaCalculo::rccAnoAtual && filtro.anoMes > 0) {
        // 202403 gives 2024. A vacation from 20 December 2023 to 8 January 2024 is listed under
        // both years.
        const int ano = filtro.anoMes / 100;
        Junta(fonte, onde, {"(extract(year from z.BDINIFER) = ? or extract(year from z.BDFIMFER) = ?)", {ano, ano}});
    }
    // Only now does the text of the conditions join the command that already holds their values;
    // the parenthesis closes the derived table that the outer query calls calc.
    fonte.sql += onde + ") calc";
    // the companies and employees are narrowed above; the base adds the situation alone
    TFiltroConsultaCalculo situacao = filtro;
    situacao.empresas = {};
    situacao.colaboradores = {};
    // The chosen order is taken out of the copy because the order by is written below, where the
    // grouping levels must come first.
    situacao.ordem = TTipoComboOrdenacao::coCodigo;
    SqlCommand c = ConsultaRaiz(situacao, "calc.*", std::move(fonte), "", true);
    // Sorted by the levels of SetGroups, so the rows of one node stay together. Alphabetical order
    // puts the name ahead of the employee's code but still below company, start and days.
    c.sql += " order by calc.BDCODEMP, calc.BDINIFER, calc.BDQTDDIAS, ";
    if (filtro.ordem == TTipoComboOrdenacao::coAlfabetica) c.sql += "calc.BDNOMCOL, ";
    c.sql += "calc.BDCODCOL, calc.BDINIPERAQUISFE, calc.BDCODFE";
    return c;
}

SqlCommand TDadosConsultaFeriasColetivas::SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview&) {
    // Only an acquisition period is a vacation: every other node shows an empty grid.
    const TNoGrupo* no = grupos.No();
    // The null test has to come first, as the key lookups here and below go through no.
    if (no == nullptr || grupos.Nivel() != 4 || !no->TemChave("BDCODFE")) return {};
    // BDDIASLICFE is the gap between the employee's own vacation and the end of the collective
    // one. If the collective vacation ends on the 30th and he has two vacations in it, ending on
    // the 10th and the 20th, the first gives 0 and the second 10. The left joins keep a vacation
    // that has no verbas: it still returns a row with its bases, the verba columns null and both
    // amounts 0. The four values bound at the end are the vacation's full key.
    return {"select "
            // the paid leave follows the employee's last vacation of the collective one, to its end
            "case when z.BDFIMFER > fer.BDFIMPERGOZOFE and not exists (select 1 from KPX_EMP_TFERIAS_COLETIVAS z2 join "
            "KPX_EMP_TFERIAS f2 on f2.BDCODEMP = z2.BDCODEMP and f2.BDCODCOL = z2.BDCODCOL and f2.BDINIPERAQUISFE = "
            "z2.BDINIPERAQUISFE and f2.BDCODFE = z2.BDCODFE where z2.BDCODEMP = z.BDCODEMP and z2.BDCODCOL = z.BDCODCOL "
            "and z2.BDINIFER = z.BDINIFER and f2.BDFIMPERGOZOFE > fer.BDFIMPERGOZOFE) then datediff(day from "
            "fer.BDFIMPERGOZOFE to z.BDFIMFER) else 0 end as BDDIASLICFE, "
            "vf.BDCODVER, vr.BDDESCVER, vf.BDREFVFE as BDREFV, vf.BDREFAUXVFE as BDREFAUXV, "
            "case when vr.BDTIPOCODVER in (0, 2) then vf.BDVALVFE else 0 end as BDPROVENTO, "
            "case when vr.BDTIPOCODVER in (1, 3) then vf.BDVALVFE else 0 end as BDDESCONTO, "
            "vf.BDIGNREFVFE as BDIGNREFV, vf.BDIGNVALVFE as BDIGNVALV, vr.BDTIPOCODVER, vr.BDORDEMTIPOCODVER, "
            "vr.BDORDEMVER, vr.BDFGTSVER, vr.BDINSSVER, vr.BDIRVER, vr.BDTIPOREFVER, vr.BDBASESFVER, vr.BDPISVER, "
            "vr.BDBASEHEVER, vr.BDBASEMAIORVER, vr.BDRAISVER, vr.BDBASEGPSVER, vr.BDCLAVER, 0 as BDREF, "
            "fer.BDCODEMP, fer.BDCODCOL, coalesce(empc.BDREFHOREMP, 'FALSE') as BDREFHOREMP, "
            "fer.BDSALBASEFE as BDSALBASE, fer.BDDEPFE as BDDEP, coalesce(fer.BDVALORINSSFE, fer.BDINSSFE) as BDINSS, "
            "0 as BDINSS13, fer.BDIRRFFE as BDIRRF, coalesce(fer.BDVALORFGTSFE, fer.BDFGTSFE) as BDFGTS, "
            "fer.BDINIPERAQUISFE, fer.BDINIPERGOZOFE, fer.BDFIMPERAQUISFE, fer.BDFIMPERGOZOFE, fer.BDCODFE, fer.BDQTDGOZOFE "
            "from KPX_EMP_TFERIAS fer join KPX_EMP_TFERIAS_COLETIVAS z on z.BDCODEMP = fer.BDCODEMP and z.BDCODCOL = "
            "fer.BDCODCOL and z.BDINIPERAQUISFE = fer.BDINIPERAQUISFE and z.BDCODFE = fer.BDCODFE "
            "left join KPXF_EMP_TVERBAFE vf on vf.BDCODEMP = fer.BDCODEMP and vf.BDCODCOL = fer.BDCODCOL and "
            "vf.BDINIPERAQUISFE = fer.BDINIPERAQUISFE and vf.BDCODFE = fer.BDCODFE "
            "left join VW_TVERBAS_REF vr on vr.BDCODVER = vf.BDCODVER "
            "left join VW_KPXF_BASE_TEMPCALC empc on empc.BDCODEMP = fer.BDCODEMP "
            "where fer.BDCODEMP = ? and fer.BDCODCOL = ? and fer.BDINIPERAQUISFE = ? and fer.BDCODFE = ? "
            "order by vr.BDORDEMTIPOCODVER, vr.BDORDEMVER, vf.BDCODVER",
            {no->Chave("BDCODEMP"), no->Chave("BDCODCOL"), no->Chave("BDINIPERAQUISFE"), no->Chave("BDCODFE")}};
}

}  // namespace pm
