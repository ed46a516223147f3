#include "platform/paycontrols/ferias/TCalcRel1_3Ferias.h"

#include <map>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/staff/registers/TKPX_BASE_TPREPVERBAS_RELMGR.h"
#include "platform/staff/registers/TTipo_1_3_Ferias.h"

namespace pm {
namespace {

DbColumn ColunaRelatorio(const char* nome, DbType tipo) {
    DbColumn c;
    c.name = nome;
    c.type = tipo;
    if (tipo == DbType::BigInt) c.scale = -4;
    return c;
}

}  // namespace

void TCalcRel1_3Ferias::Select_Calc(int referencia, const SqlCommand& empresas, const SqlCommand& colaboradores,
                                    const SqlCommand& sindicatos, const SqlCommand& classes, const SqlCommand& funcoes,
                                    const SqlCommand& centros) {
    if (TReferencia_VEK(referencia).IsEmpty()) throw Error("a competência da conferência de 1/3 de férias não foi informada");
    FRefAtual = referencia;
    auto emVigor = [](const char* tabela, const char* alias) {
        const std::string t(tabela), a(alias);
        return " left join " + t + " " + a + " on " + a + ".BDCODEMP = FER.BDCODEMP and " + a + ".BDCODCOL = FER.BDCODCOL and " +
               a + ".BDREFCOL = (select max(X.BDREFCOL) from " + t +
               " X where X.BDCODEMP = FER.BDCODEMP and X.BDCODCOL = FER.BDCODCOL and X.BDREFCOL <= FER.BDREFINIFE)";
    };
    std::string sql =
        "select FER.BDCODEMP, EMPREF.BDNOMEMP, FER.BDCODCOL, COLCAD.BDNOMCOL, FER.BDINIPERAQUISFE, FER.BDCODFE, "
        "FER.BDINIPERGOZOFE, FER.BDFIMPERGOZOFE, FER.BDQTDGOZOFE, FER.BDQTDABONOFE, FER.BDDATAPAGFE, FER.BDREFINIFE from "
        "KPX_EMP_TFERIAS FER" +
        emVigor("KPX_EMP_TCOLCON_CAD", "COLCAD") + emVigor("KPX_EMP_TCOL_VINC", "COLVINC") +
        emVigor("KPX_EMP_TCOLCON_VINC", "COLCONVINC") +
        " left join KPX_EMP_TCOL_VINCDIA VD on VD.BDCODEMP = FER.BDCODEMP and VD.BDCODCOL = FER.BDCODCOL and VD.BDDATACOL = "
        "(select max(X.BDDATACOL) from KPX_EMP_TCOL_VINCDIA X where X.BDCODEMP = FER.BDCODEMP and X.BDCODCOL = FER.BDCODCOL and "
        "X.BDDATACOL <= FER.BDINIPERGOZOFE)"
        " left join KPXF_EMP_TPREPFN CC on CC.BDCODEMP = FER.BDCODEMP and CC.BDCODCOL = FER.BDCODCOL and CC.BDORDEM = (select "
        "first 1 X.BDORDEM from KPXF_EMP_TPREPFN X where X.BDCODEMP = FER.BDCODEMP and X.BDCODCOL = FER.BDCODCOL and "
        "X.BDDATAENTRADA <= FER.BDINIPERGOZOFE order by X.BDDATAENTRADA desc, X.BDHORAENTRADA desc, X.BDORDEM desc)"
        " left join TEMPRESAS_REF EMPREF on EMPREF.BDCODEMP = FER.BDCODEMP and EMPREF.BDREFEMP = (select max(X.BDREFEMP) from "
        "TEMPRESAS_REF X where X.BDCODEMP = FER.BDCODEMP)"
        " where FER.BDREFINIFE = ? and FER.BDDATAPAGFE is not null";
    DbParams p{referencia};
    for (const SqlCommand* c : {&empresas, &colaboradores, &sindicatos, &classes, &funcoes, &centros}) {
        if (c->sql.empty()) continue;
        sql += " and " + c->sql;
        p.insert(p.end(), c->params.begin(), c->params.end());
    }
    sql += FOrdemImpressao == 1 ? " order by FER.BDCODEMP, upper(COLCAD.BDNOMCOL), FER.BDCODCOL, FER.BDINIPERGOZOFE"
                                : " order by FER.BDCODEMP, FER.BDCODCOL, FER.BDINIPERGOZOFE";
    TSQLMGR q(db_);
    q.CommandText(sql, CommandMode::Open, p);
    ferias_ = q.RowsHeld();
}

void TCalcRel1_3Ferias::Calcula1_3Ferias() {
    // The role of each configured verba.
    std::map<int, TTipo_1_3_Ferias> papeis;
    {
        TSQLMGR q(db_);
        q.CommandText("select BDCODVER, BDTIPOCODVERREL from KPX_BASE_TPREPVERBAS_REL where BDCODREL = ? and BDCAMPOREL = ?",
                      CommandMode::Open,
                      {TKPX_BASE_TPREPVERBAS_RELMGR::kRelacao13Ferias, TKPX_BASE_TPREPVERBAS_RELMGR::kCampo13Ferias});
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string papel = q.FN("BDTIPOCODVERREL").AsString();
            if (papel.empty() || papel.find_first_not_of("0123456789") != std::string::npos) continue;
            papeis[q.FN("BDCODVER").AsInteger()] = static_cast<TTipo_1_3_Ferias>(std::stoi(papel));
        }
    }
    FCDS = {};
    for (const DbColumn& c : ferias_.columns) FCDS.columns.push_back(c);
    for (const char* nome : {"BDBASEUMTERCO", "BDBASEABONO", "BDUMTERCODEVIDO", "BDUMTERCOPAGOFERIAS", "BDUMTERCOPAGOFOLHA",
                             "BDDIFERENCA"})
        FCDS.columns.push_back(ColunaRelatorio(nome, DbType::BigInt));
    FCDS.columns.push_back(ColunaRelatorio("BDPRAZOPAGAMENTO", DbType::Date));
    FCDSDet = {};
    for (auto [nome, tipo] : {std::pair("BDCODEMP", DbType::Integer), std::pair("BDCODCOL", DbType::Integer),
                              std::pair("BDINIPERAQUISFE", DbType::Date), std::pair("BDCODFE", DbType::Integer),
                              std::pair("BDREFFN", DbType::Integer), std::pair("BDCODVER", DbType::Integer),
                              std::pair("BDDESCVER", DbType::Varchar), std::pair("BDVALVFN", DbType::BigInt)})
        FCDSDet.columns.push_back(ColunaRelatorio(nome, tipo));
    const auto umTercoPago = [&](int verba) {
        const auto p = papeis.find(verba);
        return p != papeis.end() && (p->second == TTipo_1_3_Ferias::t13fUmTercoFerias ||
                                     p->second == TTipo_1_3_Ferias::t13fUmTercoAbono ||
                                     p->second == TTipo_1_3_Ferias::t13fDiferencaUmTerco);
    };
    for (size_t i = 0; i < ferias_.rows.size(); ++i) {
        const int empresa = ferias_.At(i, "BDCODEMP").AsInt32(), colaborador = ferias_.At(i, "BDCODCOL").AsInt32();
        const int competencia = ferias_.At(i, "BDREFINIFE").AsInt32();
        Currency base, baseAbono, pagoFerias, pagoFolha;
        TSQLMGR v(db_);
        v.CommandText("select BDCODVER, BDVALVFE from KPXF_EMP_TVERBAFE where BDCODEMP = ? and BDCODCOL = ? and BDINIPERAQUISFE "
                      "= ? and BDCODFE = ?",
                      CommandMode::Open, {empresa, colaborador, ferias_.At(i, "BDINIPERAQUISFE"), ferias_.At(i, "BDCODFE")});
        for (v.First(); !v.Eof(); v.Next()) {
            const int verba = v.FN("BDCODVER").AsInteger();
            const Currency valor = v.FN("BDVALVFE").Value().AsCurrency();
            const auto p = papeis.find(verba);
            if (p == papeis.end()) continue;
            if (p->second == TTipo_1_3_Ferias::t13fFerias) base += valor;
            if (p->second == TTipo_1_3_Ferias::t13fAbono) baseAbono += valor;
            if (umTercoPago(verba)) pagoFerias += valor;
        }
        // The normal payrolls from the vacation's month to December pay what the vacation did not.
        const int ano = competencia / 100;
        TSQLMGR f(db_);
        f.CommandText("select F.BDREFFN, F.BDCODVER, V.BDDESCVER, F.BDVALVFN from KPXF_EMP_TVERBAFN F join KPX_BASE_TVERBAS V on "
                      "V.BDCODVER = F.BDCODVER where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN between ? and ? order by "
                      "F.BDREFFN, F.BDCODVER",
                      CommandMode::Open, {empresa, colaborador, competencia, ano * 100 + 12});
        for (f.First(); !f.Eof(); f.Next()) {
            const int verba = f.FN("BDCODVER").AsInteger();
            if (!umTercoPago(verba)) continue;
            const Currency valor = f.FN("BDVALVFN").Value().AsCurrency();
            pagoFolha += valor;
            FCDSDet.rows.push_back({empresa, colaborador, ferias_.At(i, "BDINIPERAQUISFE"), ferias_.At(i, "BDCODFE"),
                                    f.FN("BDREFFN").AsInteger(), verba, f.FN("BDDESCVER").AsString(), valor});
        }
        const Currency devido = UmTerco(base) + UmTerco(baseAbono);
        DbRow row = ferias_.rows[i];
        for (const Currency& c : {base, baseAbono, devido, pagoFerias, pagoFolha, devido - pagoFerias - pagoFolha})
            row.push_back(c);
        row.push_back(TDateTime_VEK::FromYmd(ano, 12, 20));
        FCDS.rows.push_back(std::move(row));
    }
}

}  // namespace pm
