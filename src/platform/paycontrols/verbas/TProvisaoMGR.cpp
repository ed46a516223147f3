#include "platform/paycontrols/verbas/TProvisaoMGR.h"

#include <algorithm>
#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// " and (COLUNA between ? and ? or COLUNA = ?)" with the codes bound, consecutive codes as one
// range, so that a long selection stays a short condition; nothing for an empty list.
void Condicao(std::string& sql, DbParams& params, const char* coluna, std::vector<int64_t> codigos) {
    if (codigos.empty()) return;
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    sql += " and (";
    for (size_t i = 0; i < codigos.size();) {
        size_t fim = i;
        while (fim + 1 < codigos.size() && codigos[fim + 1] == codigos[fim] + 1) ++fim;
        if (i > 0) sql += " or ";
        sql += coluna;
        if (fim == i) {
            sql += " = ?";
            params.push_back(codigos[i]);
        } else {
            sql += " between ? and ?";
            params.push_back(codigos[i]);
            params.push_back(codigos[fim]);
        }
        i = fim + 1;
    }
    sql += ")";
}

}  // namespace

TProvisaoMGR::TProvisaoMGR(DbContext& db, TComponent* owner, bool cad, const TTabelaProvisao& tabela)
    : TDAOFactory(db, owner, cad, tabela.tabela), tabela_(tabela) {}

bool TProvisaoMGR::SelectConsulta(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
    const std::string t = tabela_.tabela, ref = tabela_.competencia;
    std::string sql =
        "select P.*, (select first 1 R.BDNOMEMP from TEMPRESAS_REF R where R.BDCODEMP = P.BDCODEMP order by R.BDREFEMP "
        "desc) as BDNOMEMP, C.BDNOMCOL, CC.BDNOMCTA as BDNOMETOM, CC.BDNOMCTA from " + t +
        " P left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = P.BDCODEMP and C.BDCODCOL = P.BDCODCOL left join "
        "CENTROS_TPCC CC on CC.BDCODCENTRO = P.BDCODCENTRO and CC.BDCODTPCC = P.BDCODTPCC where 1 = 1";
    DbParams params;
    Condicao(sql, params, "P.BDCODEMP", empresas);
    Condicao(sql, params, "P.BDCODCOL", colaboradores);
    if (competencia != 0) {
        sql += " and P." + ref + " = ?";
        params.push_back(competencia);
    }
    sql += " order by P.BDCODEMP, P.BDCODCOL, P." + ref + ", P." + tabela_.ordemCentro + ", P." + tabela_.linha;
    CommandText(sql, CommandMode::Open, params);
    return !IsEmpty();
}

void TProvisaoMGR::DeleteApuracao(Transaction& t, const TTabelaProvisao& tabela, int empresa, int colaborador,
                                  int competencia) {
    t.Execute(std::string("delete from ") + tabela.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                  tabela.competencia + " = ?",
              {empresa, colaborador, competencia});
}

void TProvisaoMGR::DeleteApuracao(int empresa, int colaborador, int competencia) {
    Transaction t(Db().Connection(), Db().WriteOptions());
    DeleteApuracao(t, tabela_, empresa, colaborador, competencia);
    t.Commit();
}

void TProvisaoMGR::DeleteApuracao() {
    CommandText(std::string("delete from ") + tabela_.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                    tabela_.competencia + " = ?",
                CommandMode::Execute, {FN("BDCODEMP").Value(), FN("BDCODCOL").Value(), FN(tabela_.competencia).Value()});
}

uint64_t TProvisaoMGR::DeleteProvisao(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                                      const TColaboradores& manter) {
    Transaction t(Db().Connection(), Db().WriteOptions());
    std::string sql = std::string("select distinct BDCODEMP, BDCODCOL from ") + tabela_.tabela + " where " +
                      tabela_.competencia + " = ?";
    DbParams params{competencia};
    Condicao(sql, params, "BDCODEMP", empresas);
    Condicao(sql, params, "BDCODCOL", colaboradores);
    uint64_t apagadas = 0;
    for (const DbRow& r : t.Query(sql, params).rows) {
        const int empresa = r[0].AsInt32(), colaborador = r[1].AsInt32();
        if (manter.count({empresa, colaborador})) continue;
        apagadas += t.Execute(std::string("delete from ") + tabela_.tabela + " where BDCODEMP = ? and BDCODCOL = ? and " +
                                  tabela_.competencia + " = ?",
                              {empresa, colaborador, competencia});
    }
    t.Commit();
    return apagadas;
}

SqlCommand TProvisaoMGR::GetSelect_RescFC(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) const {
    SqlCommand c;
    c.sql =
        "select distinct F.BDCODEMP, F.BDCODCOL, F.BDREFFN from KPXF_EMP_TFOLHACOMP F join KPX_EMP_TRESCISAO R on "
        "R.BDCODEMP = F.BDCODEMP and R.BDCODCOL = F.BDCODCOL and R.BDREFRESCISAO = F.BDREFFN where F.BDREFFC between ? "
        "and ?";
    c.params = {competencia * 100 + 1, competencia * 100 + 31};
    Condicao(c.sql, c.params, "F.BDCODEMP", empresas);
    Condicao(c.sql, c.params, "F.BDCODCOL", colaboradores);
    c.sql += " order by F.BDCODEMP, F.BDCODCOL";
    return c;
}

}  // namespace pm
