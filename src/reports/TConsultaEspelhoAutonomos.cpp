/*
 * Streams the pay items of self-employed workers' services to a visitor, one row per item. The
 * select shapes each service like a payroll slip, with constants or nulls where a service has no
 * such value, for example the FGTS base or the admission date. Optional filters by company and
 * worker are appended to the text together with their parameters. Rows go to the visitor as they
 * are read, inside the caller's transaction, and are not collected here.
 */
#include "reports/TConsultaEspelhoAutonomos.h"

#include "platform/db/ResultSet.h"
#include "platform/db/Transaction.h"

namespace pm {

void TConsultaEspelhoAutonomos::Percorre(Transaction& leitura, int competencia, int empresa, const TSelecaoCodigos& autonomos,
                                         const TConsultaReciboFolha::Visitante& visitante) {
    // Items of type 0 or 2 go to the earnings column and the others to deductions, with zero in
    // the opposite column. The slip's key joins "AUT" to the service code, so service 12 gives
    // "AUT12". The inner join with the items means that a service without any yields no row.
    std::string sql =
        "select S.BDCODEMP Codigo_Empresa, cast(2 as integer) Colaborador, S.BDCODTER Codigo_Colaborador, "
        "cast('AUT' || S.BDCODSERV as varchar(25)) Chave_Recibo, S.BDREFINSSSERV Referencia_Folha, R.BDNOMEMP Nome_Empresa, "
        "E.BDCNPJEMP Cnpj_Empresa, S.BDLIQUIDO Liquido_Folha, S.BDBASEINSS Inss_Folha, cast(0 as numeric(18,4)) Base_Fgts, "
        "cast(0 as numeric(18,4)) FGTS_Folha, S.BDBASEIR IRRF_Folha, T.BDNOMTER Nome_Colaborador, T.BDCPFCNPJTER Cpf_Colaborador, "
        "cast(null as varchar(11)) Pis_Colaborador, cast('Autônomo' as varchar(60)) Funcao_Colaborador, "
        "cast(null as varchar(10)) CBO_Codigo, cast(null as date) Admissao_Colaborador, S.BDDATAPAGSERV Data_Referencia, "
        "TV.BDTIPOCODVER Tipo_Codigo_Verba, TV.BDORDEMVER Ordem_Verba, V.BDCODVER Codigo_Verba, "
        "iif(TV.BDTIPOCODVER in (0, 2), V.BDVALOR, cast(0 as numeric(18,4))) Proventos_Folha, "
        "iif(TV.BDTIPOCODVER in (0, 2), cast(0 as numeric(18,4)), V.BDVALOR) Descontos_Folha, V.BDREFERENCIA Referencia_Verba, "
        "TV.BDDESCVER Descricao_Verba, TV.BDCLAVER Classificacao_Verba "
        "from KPXF_BASE_CALC_TERC S "
        "join KPXF_BASE_CALC_TERC_VERBAS V on V.BDCODEMP = S.BDCODEMP and V.BDCODTER = S.BDCODTER and V.BDCODSERV = S.BDCODSERV "
        "join TTERCEIROS T on T.BDCODTER = S.BDCODTER join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER "
        "join TEMPRESAS E on E.BDCODEMP = S.BDCODEMP "
        // The company's name of the competence, else its first.
        "left join TEMPRESAS_REF R on R.BDCODEMP = S.BDCODEMP and R.BDREFEMP = coalesce((select max(X.BDREFEMP) from "
        "TEMPRESAS_REF X where X.BDCODEMP = S.BDCODEMP and X.BDREFEMP <= S.BDREFINSSSERV), (select min(X.BDREFEMP) from "
        "TEMPRESAS_REF X where X.BDCODEMP = S.BDCODEMP)) "
        "where S.BDREFINSSSERV = ?";
    // The competence belongs to the first question mark; the filters below add theirs in the order
    // their text is appended.
    DbParams params{competencia};
    // Company 0 means no filter by company.
    if (empresa != 0) {
        sql += " and S.BDCODEMP = ?";
        params.emplace_back(empresa);
    }
    // An empty condition means that the selection restricts nothing, so no "and" is added.
    if (const SqlCommand c = autonomos.Condicao("S.BDCODTER"); !c.sql.empty()) {
        sql += " and " + c.sql;
        params.insert(params.end(), c.params.begin(), c.params.end());
    }
    // Company, worker and service come first, so the items of one service arrive together, and a
    // visitor can see where a slip ends when the key changes.
    sql += " order by S.BDCODEMP, S.BDCODTER, S.BDCODSERV, TV.BDTIPOCODVER, TV.BDORDEMVER, V.BDCODVER";
    ResultSet linhas = leitura.Prepared(sql)->Open(params);
    while (linhas.Next()) visitante(linhas.Columns(), linhas.Row());
}

}  // namespace pm
