#pragma once

namespace pm {

class DbContext;

// The descriptions the registers show beside a code they name (column DESCRICAO, the code bound to
// the statement's one parameter), one statement a kind of code; the principal statutory tables a
// new company starts with; whether an eSocial category exists.
struct TConsultaDescricoes {
    static constexpr const char* kCidade =
        "select C.BDNOMCID || coalesce(' - ' || U.BDSIGLAUF, '') as DESCRICAO from TCIDADE C "
        "left join TUF U on U.BDCODUF = C.BDCODUF where C.BDCODCID = ?";
    static constexpr const char* kEstado =
        "select BDSIGLAUF || coalesce(' - ' || BDDESCUF, '') as DESCRICAO from TUF where BDCODUF = ?";
    static constexpr const char* kSindicato =
        "select BDDESCSINTRAB as DESCRICAO from KPX_BASE_TSINDTRAB where BDCODSINTRAB = ?";
    static constexpr const char* kTabelaInss = "select BDDESCINSS as DESCRICAO from KPXF_TABELAS_TINSS where BDCODINSS = ?";
    static constexpr const char* kTabelaIr = "select BDDESCIR as DESCRICAO from KPXF_TABELAS_TIR where BDCODIR = ?";
    static constexpr const char* kFpas = "select BDFPAS || ' - ' || coalesce(BDDESCRICAO, '') as DESCRICAO from "
                                         "KPX_BASE_TFPAS_TERCEIROS where BDCODFPASTERC = ?";

    // The principal INSS and IR tables (marked BDPRINCIPAL), else table 1.
    static int TabelaInssPrincipal(DbContext& db);
    static int TabelaIrPrincipal(DbContext& db);
    // The category is a row of eSocial's table 1.
    static bool CategoriaESocialExiste(DbContext& db, int categoria);
};

}  // namespace pm
