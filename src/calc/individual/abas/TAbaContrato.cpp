#include "calc/individual/abas/TAbaContrato.h"

#include <array>

#include "platform/dao/TSQLMGR.h"
#include "platform/staff/contract/RowInForce.h"

namespace pm {
namespace {

struct TContratoCategoria {
    int categoria;
    const char* tabela;
    const char* inicio;
    const char* fim;
    const char* rotulo;
};

constexpr std::array<TContratoCategoria, 5> kContratos{{
    {103, "KPX_EMP_TCOLCON_APRENDIZ", "BDINICIOCONTRATO", "BDFIMCONTRATO", "Contrato Aprendiz"},
    {107, "KPX_EMP_TVERDE_AMARELO", "BDDATAINI", "BDDATAFIM", "Contrato Verde e Amarelo"},
    {108, "KPX_EMP_TVERDE_AMARELO", "BDDATAINI", "BDDATAFIM", "Contrato Verde e Amarelo"},
    {111, "KPX_EMP_TINTERMITENTE", "BDDATAINISERVTI", "BDDATAFIMSERVTI", "Contrato Intermitente"},
    {901, "KPX_EMP_TCOLCON_ESTAGIO", "BDDATAEST", "BDDATATERMEST", "Contrato Estágio"},
}};

std::string CodigoEDescricao(const TDAOField& codigo, const TDAOField& descricao) {
    return codigo.IsNull() ? std::string() : std::to_string(codigo.AsInteger()) + " - " + descricao.AsString();
}

std::string MesDaColuna(const char* coluna) {
    return std::string("extract(year from C.") + coluna + ") * 100 + extract(month from C." + coluna + ")";
}

}  // namespace

TAbaContrato::TPaineis TAbaContrato::Carrega(DbContext& db, int empresa, int colaborador, int referencia) {
    TPaineis paineis;
    auto sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select G.BDCATEGORIACOL, CAT.BDDESCCATEGORIA, G.BDCATEGORIAESOCIAL, ES.BDDESCRICAO"
                     " from KPXF_EMP_TCOLCON_FGTSGPS G"
                     " left join KPX_BASE_TCATEGORIA CAT on CAT.BDCODCATEGORIA = G.BDCATEGORIACOL"
                     " left join KPX_ESOCIAL_TCATEGORIA ES on ES.BDCODIGO = G.BDCATEGORIAESOCIAL"
                     " where G.BDCODEMP = ? and G.BDCODCOL = ? and " +
                         RowInForce("KPXF_EMP_TCOLCON_FGTSGPS", "G", {"BDCODEMP", "BDCODCOL"}, "BDREFCOL"),
                     CommandMode::Open, {empresa, colaborador, CompetenciaDeBusca(referencia)});
    if (sql->IsEmpty()) return paineis;
    paineis.categoriaCol = CodigoEDescricao(sql->FN("BDCATEGORIACOL"), sql->FN("BDDESCCATEGORIA"));
    paineis.categoriaESocial = CodigoEDescricao(sql->FN("BDCATEGORIAESOCIAL"), sql->FN("BDDESCRICAO"));
    const int categoria = sql->FN("BDCATEGORIAESOCIAL").AsInteger();

    for (const auto& contrato : kContratos) {
        if (contrato.categoria != categoria) continue;
        paineis.tipoContrato = contrato.rotulo;
        // An open contract (no end) holds on.
        sql->CommandText(std::string("select first 1 C.") + contrato.inicio + " as INICIO, C." + contrato.fim +
                             " as FIM from " + contrato.tabela + " C where C.BDCODEMP = ? and C.BDCODCOL = ? and " +
                             MesDaColuna(contrato.inicio) + " <= ? and (C." + contrato.fim + " is null or " + MesDaColuna(contrato.fim) +
                             " >= ?) order by C." + contrato.inicio,
                         CommandMode::Open, {empresa, colaborador, referencia, referencia});
        if (!sql->IsEmpty()) {
            paineis.inicioContrato = sql->FN("INICIO").AsDate().ToString();
            if (!sql->FN("FIM").IsNull()) paineis.finalContrato = sql->FN("FIM").AsDate().ToString();
        }
    }
    return paineis;
}

}  // namespace pm
