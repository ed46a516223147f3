#pragma once
#include <string>

#include "platform/core/TReferencia_VEK.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"
#include "reports/TextoSql.h"

namespace pm {

// The employees a report screen asks for: the codes typed in its edits and filters (empty: any),
// their contract data read at `competencia`.
struct TFiltrosColaborador {
    TSelecaoCodigos empresas, colaboradores, classes, funcoes, centrosCusto, sindicatos, bancos, agencias;
    int competencia = 0;  // YYYYMM
};

// The filters of a report screen over the employees of `linhas` (" where ..."), their contract data
// in force at the competence's end.
inline void FiltraColaboradores(TextoSql& t, const TFiltrosColaborador& f, const std::string& linhas) {
    const TDateTime_VEK fimMes = TReferencia_VEK(f.competencia).GetUltDiaToDate();
    if (!f.classes.Vazia()) t.JuntaVigente("KPX_EMP_TCOLCON_VINC", "VINC", linhas, f.competencia);
    if (!f.sindicatos.Vazia()) t.JuntaVigente("KPX_EMP_TCOL_VINC", "COLVINC", linhas, f.competencia);
    if (!f.bancos.Vazia() || !f.agencias.Vazia()) t.JuntaVigente("KPXF_EMP_TCOLCON_BANCO", "BAN", linhas, f.competencia);
    if (!f.funcoes.Vazia())
        t(" left join KPX_EMP_TCOL_VINCDIA VINCDIA on VINCDIA.BDCODEMP = " + linhas + ".BDCODEMP and VINCDIA.BDCODCOL = " +
              linhas + ".BDCODCOL and VINCDIA.BDDATACOL = (select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where "
              "X.BDCODEMP = " + linhas + ".BDCODEMP and X.BDCODCOL = " + linhas + ".BDCODCOL and X.BDDATACOL <= ?)",
          fimMes);
    if (!f.centrosCusto.Vazia())
        t(" left join KPXF_EMP_TPREPFN CC on CC.BDCODEMP = " + linhas + ".BDCODEMP and CC.BDCODCOL = " + linhas +
              ".BDCODCOL and CC.BDORDEM = (select first 1 X.BDORDEM from KPXF_EMP_TPREPFN X where X.BDCODEMP = " + linhas +
              ".BDCODEMP and X.BDCODCOL = " + linhas + ".BDCODCOL and X.BDDATAENTRADA <= ? order by X.BDDATAENTRADA desc, "
              "X.BDHORAENTRADA desc, X.BDORDEM desc)",
          fimMes);
    t(" where 1 = 1");
    t.E(f.empresas.Condicao(linhas + ".BDCODEMP"));
    t.E(f.colaboradores.Condicao(linhas + ".BDCODCOL"));
    t.E(f.classes.Condicao("VINC.BDCODCLA"));
    t.E(f.sindicatos.Condicao("COLVINC.BDCODSINTRAB"));
    t.E(f.bancos.Condicao("BAN.BDCODFEBRABAN"));
    t.E(f.agencias.Condicao("BAN.BDCODAGBAN"));
    t.E(f.funcoes.Condicao("VINCDIA.BDCODTFUC"));
    t.E(f.centrosCusto.Condicao("CC.BDCODTPCC"));
}

}  // namespace pm
