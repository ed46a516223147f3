/*
 * Gathers what the multiple-links screens need: lists of categories and CPFs, company and category
 * lookups, and the statement behind the grid of one CPF. CPFsDosVinculos merges several reads in
 * memory, keyed by the CPF in the form CpfMascarado gives, and then sorts the CPFs into groups.
 * VinculosDoCPF runs nothing: it builds one union of contracts and self-employed registrations
 * together with its parameters, which must be added in the order their marks appear in the text.
 * Throughout, a company whose BDSITEMP is null counts as active, and an entry whose end is null or
 * 0 counts as open.
 */
#include "entries/TConsultaMultiplosVinculos.h"

#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"

namespace pm {
namespace {

// The eSocial categories of employment: any other link is self-employed.
constexpr const char* kCategoriasEmpregoMV = "(101, 102, 103, 104, 105, 106, 111, 201, 202)";

// Strips the mask inside the SQL, so "12.345/0-1" becomes "1234501" and a masked column can be
// compared with plain digits.
std::string DigitosMV(const std::string& coluna) {
    return "replace(replace(replace(" + coluna + ", '.', ''), '/', ''), '-', '')";
}

}  // namespace

std::vector<std::pair<int, std::string>> TConsultaMultiplosVinculos::CategoriasESocial(DbContext& db) {
    const DbRows r = ReadRows(db, "select BDCODIGO, BDDESCRICAO from KPX_ESOCIAL_TCATEGORIA order by BDCODIGO");
    std::vector<std::pair<int, std::string>> categorias;
    // A null description becomes an empty one, so the category still appears in the list.
    for (const DbRow& linha : r.rows) categorias.emplace_back(linha[0].AsInt32(), linha[1].IsNull() ? std::string() : linha[1].AsString());
    return categorias;
}

// Works in four reads: contracts, which add CPFs; their link entries, which flag CPFs already
// found; third parties, which add more CPFs or links; and automations, which decide the group. The
// map then yields each group sorted by CPF.
TConsultaMultiplosVinculos::CPFsPorAutomacao TConsultaMultiplosVinculos::CPFsDosVinculos(DbContext& db, int referencia,
                                                                                       const std::vector<std::string>& cpfsFiltro) {
    struct TCPF {
        std::string nome;
        int vinculos = 0;
        bool lancamento = false;
    };
    std::map<std::string, TCPF> cpfs;
    const std::set<std::string> filtro(cpfsFiltro.begin(), cpfsFiltro.end());
    // An empty filter accepts everyone. The filter is compared with the masked CPF, so its values
    // must be in that form.
    auto aceita = [&](const std::string& cpf) { return filtro.empty() || filtro.contains(cpf); };

    auto sql = TSQLMGR::CreateMgr(db);
    sql->SetCompentencia(referencia);
    // A contract counts when it has FGTS/GPS data and no termination dated before the first day of
    // the competence; one terminated on that day or later still counts.
    sql->CommandText("select C.BDCPFCOL, CAD.BDNOMCOL from KPX_EMP_TCOLCON C "
                     "left join VW_KPX_EMP_TCOLCON_CAD CAD on (CAD.BDCODEMP = C.BDCODEMP and CAD.BDCODCOL = C.BDCODCOL) "
                     "join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = C.BDCODEMP and coalesce(EMP.BDSITEMP, 'FALSE') <> 'TRUE') "
                     "where exists (select 1 from KPXF_EMP_TCOLCON_FGTSGPS F where F.BDCODEMP = C.BDCODEMP and F.BDCODCOL = C.BDCODCOL) "
                     "and not exists (select 1 from KPX_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL "
                     "and R.BDDATARESCISAO < ?)",
                     CommandMode::Open, {TReferencia_VEK(referencia).GetPriDiaToDate()});
    for (sql->First(); !sql->Eof(); sql->Next()) {
        // Bringing each CPF to one form lets a person's contracts and third-party records fall on
        // the same key, however they were typed.
        const std::string cpf = TKPXF_MVAUTMGR::CpfMascarado(sql->FN("BDCPFCOL").Value().AsString());
        if (!aceita(cpf)) continue;
        // The first sight of a CPF creates it with 0 links, and each row then adds one. The first
        // name that is not empty stays, so a contract's name comes before a third party's.
        TCPF& c = cpfs[cpf];
        ++c.vinculos;
        if (c.nome.empty()) c.nome = sql->FN("BDNOMCOL").Value().AsString();
    }
    // Only the end is tested, so an entry that starts after the competence counts too.
    sql->CommandText("select distinct C.BDCPFCOL from KPX_EMP_TCOLCON C join KPXF_EMP_TCOLCON_MVINC MV on "
                     "(MV.BDCODEMP = C.BDCODEMP and MV.BDCODCOL = C.BDCODCOL) where coalesce(MV.BDREFFIM, 0) = 0 or MV.BDREFFIM >= ?",
                     CommandMode::Open, {referencia});
    for (sql->First(); !sql->Eof(); sql->Next()) {
        const std::string cpf = TKPXF_MVAUTMGR::CpfMascarado(sql->FN("BDCPFCOL").Value().AsString());
        // Uses find rather than [], so an entry cannot bring in a CPF the contract read left out.
        // Third parties are read afterwards, so the flag reaches only CPFs that have a contract
        // from the first read.
        if (auto c = cpfs.find(cpf); c != cpfs.end()) c->second.lancamento = true;
    }
    sql->CommandText("select BDCPFCNPJTER, BDNOMTER from TTERCEIROS", CommandMode::Open);
    for (sql->First(); !sql->Eof(); sql->Next()) {
        const std::string documento = sql->FN("BDCPFCNPJTER").Value().AsString();
        if (StripDocumentMask(documento).size() != 11) continue;  // a CNPJ is no person
        const std::string cpf = TKPXF_MVAUTMGR::CpfMascarado(documento);
        if (!aceita(cpf)) continue;
        TCPF& c = cpfs[cpf];
        ++c.vinculos;
        if (c.nome.empty()) c.nome = sql->FN("BDNOMTER").Value().AsString();
    }

    // Per CPF: whether its latest automation is marked changed, and whether any is not.
    std::map<std::string, std::pair<int, bool>> ultima;
    std::set<std::string> semAlteracao;
    sql->CommandText("select BDCPF, BDCODMVAUT, BDMODIFICADO from KPXF_MVAUT", CommandMode::Open);
    for (sql->First(); !sql->Eof(); sql->Next()) {
        // Taken as stored, without CpfMascarado, so it meets the keys of `cpfs` only when saved in
        // the same form.
        const std::string cpf = sql->FN("BDCPF").Value().AsString();
        const int codigo = sql->FN("BDCODMVAUT").Value().AsInt32();
        const bool alterado = sql->FN("BDMODIFICADO").Value().AsString() == "TRUE";
        auto& u = ultima[cpf];
        // The pair starts as {0, false} and a higher code replaces it, so row order does not
        // matter between different codes. Codes 1 (changed) and 2 (not changed) end as {2, false}.
        if (codigo > u.first) u = {codigo, alterado};
        if (!alterado) semAlteracao.insert(cpf);
    }
    CPFsPorAutomacao grupos;
    // Walks the sources, so an automation whose CPF has no link here is left out. Code 1 unchanged
    // and code 2 changed puts the CPF in both of the first two groups; code 1 changed and code 2
    // unchanged puts it only in `automatizados`. The third group excludes the others, as it
    // requires no automation at all. A CPF with one link, no entry and no automation lands in
    // none.
    for (const auto& [cpf, c] : cpfs) {
        const auto u = ultima.find(cpf);
        if (u != ultima.end() && u->second.second) grupos.alterados.emplace_back(cpf, c.nome);
        if (semAlteracao.contains(cpf)) grupos.automatizados.emplace_back(cpf, c.nome);
        if (u == ultima.end() && (c.vinculos > 1 || c.lancamento)) grupos.semAutomacao.emplace_back(cpf, c.nome);
    }
    return grupos;
}

std::optional<std::string> TConsultaMultiplosVinculos::NomeEmpresaAtiva(DbContext& db, int referencia, const std::string& cnpj) {
    auto sql = TSQLMGR::CreateMgr(db);
    sql->SetCompentencia(referencia);
    // Takes one row even if several active companies share the CNPJ. The comparison is exact, so
    // `cnpj` must be written as the column stores it.
    sql->CommandText("select first 1 EMP_DEST.BDNOMEMP from VW_TEMPRESAS_REF EMP_DEST where EMP_DEST.BDCNPJEMP = ? and "
                     "coalesce(EMP_DEST.BDSITEMP, 'FALSE') <> 'TRUE'",
                     CommandMode::Open, {cnpj});
    if (sql->IsEmpty()) return std::nullopt;
    return sql->FN("BDNOMEMP").Value().AsString();
}

TConsultaMultiplosVinculos::CadastrosDaCategoria TConsultaMultiplosVinculos::Cadastros(DbContext& db, int categoria) {
    const DbRows r = ReadRows(db, "select CAT.BDCADCOL, CAT.BDCADPRO, CAT.BDCADAUT from KPX_ESOCIAL_TCATEGORIA ESO left join "
                                  "KPX_BASE_TCATEGORIA CAT on (CAT.BDCODCATEGORIA = ESO.BDCATEGORIACOL) where ESO.BDCODIGO = ?",
                                  {categoria});
    // An unknown category code gives all three registers as false, the same as a category kept in
    // none of them.
    if (r.rows.empty()) return {};
    const DbRow& c = r.rows.front();
    return {c[0].AsString() == "TRUE", c[1].AsString() == "TRUE", c[2].AsString() == "TRUE"};
}

// Binds 17 values in text order. The contract half takes 6 from `responsaveis`, then the CPF, the
// last day and the competence; the self-employed half takes 6 more, then the competence and the
// CPF. Moving a piece of the SQL means moving its params.insert as well. Rows sort with employment
// first ('FALSE' before 'TRUE'), by kind when `falta`, then the links named most often.
SqlCommand TConsultaMultiplosVinculos::VinculosDoCPF(const std::string& cpf, int referencia, bool falta) {
    // No CPF chosen: the query with a CPF no one has (an empty grid with its columns).
    const std::string chave = cpf.empty() ? std::string("-") : cpf;
    DbParams params;
    // How many of the person's entries in force, of his contracts and of his self-employed
    // registrations, name a link as responsible (`condicao` over the entry MV, and `propria` for
    // the registrations' entries alone).
    auto responsaveis = [&](const std::string& condicao, const std::string& propria) {
        std::string contagem;
        for (const auto& [tabela, dono, ini, fim] :
             {std::tuple{"KPXF_EMP_TCOLCON_MVINC", std::string("KPX_EMP_TCOLCON O on (O.BDCODEMP = MV.BDCODEMP and O.BDCODCOL = "
                                                                "MV.BDCODCOL) where ") +
                                                        TKPXF_MVAUTMGR::CpfMascaradoSql("O.BDCPFCOL"),
                         "BDREFCOL", "BDREFFIM"},
              std::tuple{"KPXF_BASE_TTERC_MVINC", std::string("TTERCEIROS O on (O.BDCODTER = MV.BDCODTER) where ") +
                                                       TKPXF_MVAUTMGR::CpfMascaradoSql("O.BDCPFCNPJTER"),
                         "BDREFTERC", "BDREFTERCFIM"}}) {
            // The string_view makes this a comparison of text; == on two const char* would compare
            // addresses.
            const bool terceiros = std::string_view(ini) == "BDREFTERC";
            contagem += std::string(contagem.empty() ? "(" : " + ") + "(select count(*) from " + tabela + " MV join " + dono +
                        " = ? and " + condicao + (terceiros ? propria : std::string()) + " and MV." + ini +
                        " <= ? and (coalesce(MV." + fim + ", 0) = 0 or MV." + fim + " >= ?))";
            params.insert(params.end(), {chave, referencia, referencia});
        }
        return contagem + ")";
    };
    const TReferencia_VEK ref(referencia);
    // The two halves of the union must agree column by column, ten each, and the first one names
    // them. That is why the self-employed half casts its nulls for company, name and CNPJ. A
    // contract without a category counts as employment.
    std::string sql =
        std::string("select 0 as BDORDEM, X.*, cast(null as numeric(18,4)) as BDBASEINSSN, cast(null as numeric(18,4)) as "
                    "BDVALORINSSN from (") +
        "select COL.BDCODEMP, cast(EMP.BDNOMEMP as varchar(200)) as BDNOMEMP, COL.BDCODCOL, "
        "cast(case COL.BDCONTRCOL when 0 then 'Colaborador' when 1 then 'Contribuinte' when 9 then 'Socio' else '' end as "
        "varchar(60)) as BDCONTRCOL, COL.BDCONTRCOL as BDTIPO, "
        "cast(case when FGTS.BDCATEGORIAESOCIAL is null or FGTS.BDCATEGORIAESOCIAL in " +
        std::string(kCategoriasEmpregoMV) +
        " then 'FALSE' else 'TRUE' end as varchar(5)) as BDAUTONOMO, "
        "cast(EMP.BDCNPJEMP as varchar(18)) as BDCNPJRESP, FGTS.BDCATEGORIAESOCIAL, ";
    // An entry names this contract when its responsible CNPJ, stripped of the mask, is the
    // company's and the category agrees; a contract without a category accepts any.
    sql += responsaveis(DigitosMV("MV.BDCNPJRESP") +
                            " = EMP.BDCNPJEMP and (FGTS.BDCATEGORIAESOCIAL is null or MV.BDCATEGORIAESOCIAL = FGTS.BDCATEGORIAESOCIAL)",
                        "") +
           " as BDQTDVINC, cast('TRUE' as varchar(5)) as BDREADONLY "
           "from KPX_EMP_TCOLCON COL join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = COL.BDCODEMP and coalesce(EMP.BDSITEMP, 'FALSE') "
           "<> 'TRUE') left join VW_KPXF_EMP_TCOLCON_FGTSGPS FGTS on (FGTS.BDCODEMP = COL.BDCODEMP and FGTS.BDCODCOL = COL.BDCODCOL) "
           "where " +
           TKPXF_MVAUTMGR::CpfMascaradoSql("COL.BDCPFCOL") +
           " = ? and COL.BDDATAADMCOL <= ? and not exists (select 1 from KPX_EMP_TRESCISAO R where R.BDCODEMP = COL.BDCODEMP and "
           "R.BDCODCOL = COL.BDCODCOL and R.BDREFRESCISAO < ?) "
           "union all "
           "select cast(null as integer), cast(null as varchar(200)), TER.BDCODTER, cast('Autônomo' as varchar(60)), 9, "
           "cast('TRUE' as varchar(5)), cast(null as varchar(18)), FT.BDCATEGORIATER, ";
    // Keeps contracts admitted up to the last day of the competence, so one starting mid-month is
    // already shown.
    params.insert(params.end(), {chave, ref.GetUltDiaToDate(), referencia});
    // A self-employed link is named by an entry linked to it, never one of its own.
    sql += responsaveis("coalesce(MV.BDCODTERVINC, 0) = TER.BDCODTER and (FT.BDCATEGORIATER is null or MV.BDCATEGORIAESOCIAL = "
                        "FT.BDCATEGORIATER)",
                        " and MV.BDCODTER <> TER.BDCODTER") +
           ", cast('TRUE' as varchar(5)) "
           "from TTERCEIROS TER left join KPXF_BASE_TTERC_FGTSGPS FT on (FT.BDCODTER = TER.BDCODTER and FT.BDREFTER = (select "
           "max(Y.BDREFTER) from KPXF_BASE_TTERC_FGTSGPS Y where Y.BDCODTER = TER.BDCODTER and Y.BDREFTER <= ?)) "
           "where " +
           TKPXF_MVAUTMGR::CpfMascaradoSql("TER.BDCPFCNPJTER") + " = ?" + ") X order by X.BDAUTONOMO, " +
           (falta ? "X.BDTIPO, " : "") + "X.BDQTDVINC desc, X.BDCODCOL, X.BDCNPJRESP, X.BDCATEGORIAESOCIAL";
    // The competence comes before the CPF because its mark sits in the join, ahead of the where.
    params.insert(params.end(), {referencia, chave});
    return {sql, params};
}

}  // namespace pm
