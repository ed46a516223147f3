#include "records/TfrConsultaFolhaComplementar_Treeview.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TTreeNode.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

constexpr const char* kBases = "VWRH_UNION_FC_FCT_MES_BASES";

// "DD/MM/YYYY" of a payment date kept as YYYYMMDD.
std::string TextoData(int aaaammdd) {
    auto dois = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return dois(aaaammdd % 100) + "/" + dois(aaaammdd / 100 % 100) + "/" + std::to_string(aaaammdd / 10000);
}

class TDCC : public TDadosConsultaCalculo {
public:
    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override { return SelectListaObjComp(filtro, 0, 0); }

    SqlCommand SelectListaObjComp(const TFiltroConsultaCalculo& filtro, int anoMesDe, int anoMesAte) override {
        wAnoMesCalcDe = anoMesDe;
        wAnoMesCalcAte = anoMesAte;
        wFiltroCalc = filtro.escopo;
        wAnoMes13 = filtro.anoMes;
        // the situations are judged in the last normal-payroll competence covered, else in the month
        TFiltroConsultaCalculo situacao = filtro;
        situacao.anoMes = anoMesAte > 0   ? anoMesAte
                          : anoMesDe > 0  ? anoMesDe
                          : wFiltroCalc == TReferenciaConsultaCalculo::rccMesAtual ? filtro.anoMes
                                                                                   : 0;
        if (wFiltroCalc != TReferenciaConsultaCalculo::rccMesAtual && wFiltroCalc != TReferenciaConsultaCalculo::rccAnoAtual)
            wAnoMes13 = 0;
        SqlCommand periodo = Periodo("X", true);
        SqlCommand fonte{"(select COL.BDCODEMP, EMP.BDNOMEMP, COL.BDCODCOL, COL.BDNOMCOL from VW_KPX_EMP_TCOLCON_CAD COL "
                         "join VW_TEMPRESAS_REF EMP on COL.BDCODEMP = EMP.BDCODEMP where COL.BDCODEMP > 0 and exists (select "
                         "X.BDCODEMP from " + std::string(kBases) + " X where X.BDCODEMP = COL.BDCODEMP and X.BDCODCOL = COL.BDCODCOL" +
                             periodo.sql + ")) calc",
                         periodo.params};
        if (filtro.empresas.Unica()) {
            fonte.sql.insert(fonte.sql.find(" and exists"), " and COL.BDCODEMP = ?");
            fonte.params.insert(fonte.params.begin(), CodigoUnico(filtro.empresas));
        }
        if (filtro.colaboradores.Unica()) {
            fonte.sql.insert(fonte.sql.find(" and exists"), " and COL.BDCODCOL = ?");
            fonte.params.insert(fonte.params.begin() + (filtro.empresas.Unica() ? 1 : 0), CodigoUnico(filtro.colaboradores));
        }
        return ConsultaRaiz(situacao, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL", std::move(fonte), "");
    }

    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override {
        TTreeNode* node = grupos.Node();
        const DbValue &empresa = grupos.Chave("BDCODEMP"), &colaborador = grupos.Chave("BDCODCOL");
        if (grupos.Nivel() == 1 && !node->HasChildren()) {
            const SqlCommand periodo = Periodo("FOLCOMP", true);
            DbParams params{empresa, colaborador};
            params.insert(params.end(), periodo.params.begin(), periodo.params.end());
            for (const DbRow& r : Le(tela, "select FOLCOMP.BDREFFC, coalesce(FOLCOMP.BDCODACCONV, 0) from " + std::string(kBases) +
                                               " FOLCOMP where FOLCOMP.BDCODEMP = ? and FOLCOMP.BDCODCOL = ?" + periodo.sql +
                                               " group by 1, 2 order by FOLCOMP.BDREFFC desc",
                                     params)) {
                const int acordo = r[1].AsInt32();
                const std::string texto = TextoData(r[0].AsInt32()) +
                                          (acordo != 0 ? " (ADC - " + std::to_string(acordo) + ")" : std::string(" (Complementar)"));
                TNoGrupo::Chaves chaves = grupos.No()->Com("BDCODACCONV", acordo);
                chaves.emplace_back("BDREFFC", r[0]);
                tela.AddChild(node, texto, std::move(chaves));
            }
            node->Expand();
        } else if (grupos.Nivel() == 2 && !node->HasChildren()) {
            // the payroll's normal-payroll competences: the month scope applies here, the year's does not
            const SqlCommand periodo = Periodo("FOLCOMP", false);
            DbParams params{empresa, colaborador, grupos.Chave("BDREFFC"), grupos.Chave("BDCODACCONV")};
            params.insert(params.end(), periodo.params.begin(), periodo.params.end());
            for (const DbRow& r : Le(tela, "select FOLCOMP.BDREFFN from " + std::string(kBases) +
                                               " FOLCOMP where FOLCOMP.BDCODEMP = ? and FOLCOMP.BDCODCOL = ? and FOLCOMP.BDREFFC = ? "
                                               "and coalesce(FOLCOMP.BDCODACCONV, 0) = ?" + periodo.sql +
                                               " group by 1 order by FOLCOMP.BDREFFN desc",
                                     params))
                tela.AddChild(node, "Folha normal de: " + TextoCompetencia(r[0].AsInt32()), grupos.No()->Com("BDREFFN", r[0]));
            node->Expand();
        } else if (grupos.Nivel() == 3) {
            return Verbas({empresa, colaborador, grupos.Chave("BDREFFC"), grupos.Chave("BDREFFN")});
        }
        return Verbas({DbValue(), DbValue(), DbValue(), DbValue()});
    }

    int wAnoMes13 = 0;
    int wAnoMesCalcDe = 0;
    int wAnoMesCalcAte = 0;
    TReferenciaConsultaCalculo wFiltroCalc = TReferenciaConsultaCalculo::rccMesAtual;

private:
    // The scope's condition over the payrolls of `alias`: the month (or year) of the payment, the
    // normal-payroll competences between the bounds; `comAno` false leaves the year's out.
    SqlCommand Periodo(const std::string& alias, bool comAno) const {
        SqlCommand c;
        const int competencia = wAnoMes13;
        const bool limites = wAnoMesCalcDe > 0 || wAnoMesCalcAte > 0;
        if (wFiltroCalc == TReferenciaConsultaCalculo::rccMesAtual) {
            if (competencia > 0) {
                c.sql += " and " + alias + ".BDREFCOMP = ?";
                c.params.push_back(competencia);
            }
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
                c.params.insert(c.params.end(), {competencia / 100 * 100 + 1, competencia / 100 * 100 + 12});
            }
            if (limites) {
                c.sql += " and " + alias + ".BDREFFN between ? and ?";
                const int de = wAnoMesCalcDe > 0 ? wAnoMesCalcDe : wAnoMesCalcAte;
                const int ate = wAnoMesCalcAte > 0 ? wAnoMesCalcAte : wAnoMesCalcDe;
                c.params.insert(c.params.end(), {de / 100 * 100 + 1, ate / 100 * 100 + 12});
            }
        }
        return c;
    }

    static SqlCommand Verbas(DbParams chave) {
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
                "from VWRH_UNION_FC_FCT_MES FOLCOMP join " + std::string(kBases) + " FOLCOMPB on FOLCOMPB.BDCODEMP = FOLCOMP.BDCODEMP "
                "and FOLCOMPB.BDCODCOL = FOLCOMP.BDCODCOL and FOLCOMPB.BDREFFC = FOLCOMP.BDREFFC and FOLCOMPB.BDREFFN = FOLCOMP.BDREFFN "
                "join VW_TVERBAS_REF VERBASREF on VERBASREF.BDCODVER = FOLCOMP.BDCODVER where FOLCOMP.BDCODEMP = ? and "
                "FOLCOMP.BDCODCOL = ? and FOLCOMP.BDREFFC = ? and FOLCOMP.BDREFFN = ? order by FOLCOMP.BDCODEMP, FOLCOMP.BDCODCOL, "
                "VERBASREF.BDORDEMTIPOCODVER, VERBASREF.BDORDEMVER, FOLCOMP.BDCODVER",
                std::move(chave)};
    }

    static std::vector<DbRow> Le(TfrConsulta_Padrao_Calculos_Treeview& tela, const std::string& sql, const DbParams& params) {
        Transaction leitura(tela.Db().Connection(), DbContext::ReadOptions());
        DbRows linhas = leitura.Query(sql, params);
        leitura.Commit();
        return std::move(linhas.rows);
    }
};

}  // namespace

TfrConsultaFolhaComplementar_Treeview::TfrConsultaFolhaComplementar_Treeview(TComponent* owner)
    : TfrConsultaCalculoComAfastamentos(owner, "") {
    SetCaption("Consulta Cálculos de Folha Complementar");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaComplementar_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDCC>();
}

std::vector<std::string> TfrConsultaFolhaComplementar_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAFC", "dmFolhaEmpresaCadastro", "tbVerbaFC", "FC", "BDREFFC");
}

bool TfrConsultaFolhaComplementar_Treeview::UsaLimitesFolhaNormal(int& de, int& ate) const {
    auto competencia = [this](int posicao) {
        const auto* edit = FListaObj.As<TEdit_Date_Padrao_VEK>(posicao);
        return edit != nullptr && !edit->IsEmpty() && edit->ValidaData() ? edit->GetData_AnoMesBD() : 0;
    };
    de = competencia(4);
    ate = competencia(5);
    return de > 0 || ate > 0;
}

}  // namespace pm
