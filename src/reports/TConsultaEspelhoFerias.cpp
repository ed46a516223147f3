/*
 * Streams the vacations paid in one competence to a visitor, one row per verba, by a single
 * statement whose text and parameters grow side by side. The vacation's own table drives it: inner
 * joins bring its verbas, their register, the company and the contract, so a vacation without
 * verbas gives no row. The name, the documents and the company's name come by left joins and may
 * be null. Rows go out as fetched, inside the caller's transaction.
 */
#include "reports/TConsultaEspelhoFerias.h"

#include "platform/db/ResultSet.h"
#include "platform/db/Transaction.h"

namespace pm {

void TConsultaEspelhoFerias::Percorre(Transaction& leitura, int competencia, int empresa, const TSelecaoCodigos& colaboradores,
                                      const TConsultaReciboFolha::Visitante& visitante) {
    // A row kept per competence (name, documents) as it was in the vacation's month, else its first.
    const auto vigente = [](const char* tabela, const char* alias) {
        const std::string t = tabela, a = alias;
        // With rows kept at 5 and 9, a vacation paid at 7 takes 5; one paid at 3 has nothing at or
        // before it and also takes 5.
        return " left join " + t + " " + a + " on " + a + ".BDCODEMP = F.BDCODEMP and " + a + ".BDCODCOL = F.BDCODCOL and " + a +
               ".BDREFCOL = coalesce((select max(X.BDREFCOL) from " + t +
               " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL and X.BDREFCOL <= F.BDREFPAGFE), (select "
               "min(X.BDREFCOL) from " + t + " X where X.BDCODEMP = F.BDCODEMP and X.BDCODCOL = F.BDCODCOL))";
    };
    // The null casts keep the function's columns present for readers of the slip's names. A
    // verba's value lands on one side only: 150.00 of type 1 gives 0 in Proventos_Folha and 150.00
    // in Descontos_Folha.
    std::string sql =
        "select F.BDCODEMP Codigo_Empresa, F.BDCODCOL Codigo_Colaborador, "
        "cast(F.BDINIPERAQUISFE as varchar(12)) || '-' || cast(F.BDCODFE as varchar(12)) Chave_Recibo, "
        "F.BDINIPERAQUISFE Inicio_Aquisitivo, F.BDFIMPERAQUISFE Fim_Aquisitivo, F.BDCODFE Codigo_Ferias, "
        "F.BDREFPAGFE Referencia_Folha, R.BDNOMEMP Nome_Empresa, E.BDCNPJEMP Cnpj_Empresa, F.BDLIQUIDO Liquido_Folha, "
        "F.BDBINSSFE Inss_Folha, F.BDBFGTSFE Base_Fgts, F.BDFGTSFE FGTS_Folha, F.BDBIRRFFE IRRF_Folha, "
        "CAD.BDNOMCOL Nome_Colaborador, C.BDCPFCOL Cpf_Colaborador, DOC.BDPISCOL Pis_Colaborador, "
        "cast(null as varchar(60)) Funcao_Colaborador, cast(null as varchar(10)) CBO_Codigo, C.BDDATAADMCOL Admissao_Colaborador, "
        "F.BDDATAPAGFE Data_Referencia, TV.BDTIPOCODVER Tipo_Codigo_Verba, TV.BDORDEMVER Ordem_Verba, V.BDCODVER Codigo_Verba, "
        "iif(TV.BDTIPOCODVER in (0, 2), V.BDVALVFE, cast(0 as numeric(18,4))) Proventos_Folha, "
        "iif(TV.BDTIPOCODVER in (0, 2), cast(0 as numeric(18,4)), V.BDVALVFE) Descontos_Folha, V.BDREFVFE Referencia_Verba, "
        "TV.BDDESCVER Descricao_Verba, TV.BDCLAVER Classificacao_Verba "
        "from KPX_EMP_TFERIAS F "
        "join KPXF_EMP_TVERBAFE V on V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDINIPERAQUISFE = "
        "F.BDINIPERAQUISFE and V.BDCODFE = F.BDCODFE "
        "join KPX_BASE_TVERBAS TV on TV.BDCODVER = V.BDCODVER join TEMPRESAS E on E.BDCODEMP = F.BDCODEMP "
        "join KPX_EMP_TCOLCON C on C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL "
        "left join TEMPRESAS_REF R on R.BDCODEMP = F.BDCODEMP and R.BDREFEMP = coalesce((select max(X.BDREFEMP) from "
        "TEMPRESAS_REF X where X.BDCODEMP = F.BDCODEMP and X.BDREFEMP <= F.BDREFPAGFE), (select min(X.BDREFEMP) from "
        "TEMPRESAS_REF X where X.BDCODEMP = F.BDCODEMP))" +
        vigente("KPX_EMP_TCOLCON_CAD", "CAD") + vigente("KPX_EMP_TCOLCON_DOCREF", "DOC") + " where F.BDREFPAGFE = ?";
    // Placeholders are positional: the competence comes first, and each condition added below must
    // append its values in the same step as its text.
    DbParams params{competencia};
    if (empresa != 0) {
        sql += " and F.BDCODEMP = ?";
        params.emplace_back(empresa);
    }
    if (const SqlCommand c = colaboradores.Condicao("F.BDCODCOL"); !c.sql.empty()) {
        sql += " and " + c.sql;
        params.insert(params.end(), c.params.begin(), c.params.end());
    }
    // Keeps the verbas of one vacation together, by the same two columns that make Chave_Recibo,
    // after company and employee.
    sql += " order by F.BDCODEMP, F.BDCODCOL, F.BDINIPERAQUISFE, F.BDCODFE, TV.BDTIPOCODVER, TV.BDORDEMVER, V.BDCODVER";
    ResultSet linhas = leitura.Prepared(sql)->Open(params);
    while (linhas.Next()) visitante(linhas.Columns(), linhas.Row());
}

}  // namespace pm
