#include "entries/TConsultaMultiplosVinculos.h"

#include <map>
#include <set>

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/ReadRows.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"

namespace pm {

std::vector<std::pair<int, std::string>> TConsultaMultiplosVinculos::CategoriasESocial(DbContext& db) {
    const DbRows r = ReadRows(db, "select BDCODIGO, BDDESCRICAO from KPX_ESOCIAL_TCATEGORIA order by BDCODIGO");
    std::vector<std::pair<int, std::string>> categorias;
    for (const DbRow& linha : r.rows) categorias.emplace_back(linha[0].AsInt32(), linha[1].IsNull() ? std::string() : linha[1].AsString());
    return categorias;
}

TConsultaMultiplosVinculos::CPFsPorAutomacao TConsultaMultiplosVinculos::CPFsDosVinculos(DbContext& db, int referencia,
                                                                                       const std::vector<std::string>& cpfsFiltro) {
    struct TCPF {
        std::string nome;
        int vinculos = 0;
        bool lancamento = false;
    };
    std::map<std::string, TCPF> cpfs;
    const std::set<std::string> filtro(cpfsFiltro.begin(), cpfsFiltro.end());
    auto aceita = [&](const std::string& cpf) { return filtro.empty() || filtro.contains(cpf); };

    auto sql = TSQLMGR::CreateMgr(db);
    sql->SetCompentencia(referencia);
    sql->CommandText("select C.BDCPFCOL, CAD.BDNOMCOL from KPX_EMP_TCOLCON C "
                     "left join VW_KPX_EMP_TCOLCON_CAD CAD on (CAD.BDCODEMP = C.BDCODEMP and CAD.BDCODCOL = C.BDCODCOL) "
                     "join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = C.BDCODEMP and coalesce(EMP.BDSITEMP, 'FALSE') <> 'TRUE') "
                     "where exists (select 1 from KPXF_EMP_TCOLCON_FGTSGPS F where F.BDCODEMP = C.BDCODEMP and F.BDCODCOL = C.BDCODCOL) "
                     "and not exists (select 1 from KPX_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL "
                     "and R.BDDATARESCISAO < ?)",
                     CommandMode::Open, {TReferencia_VEK(referencia).GetPriDiaToDate()});
    for (sql->First(); !sql->Eof(); sql->Next()) {
        const std::string cpf = TKPXF_MVAUTMGR::CpfMascarado(sql->FN("BDCPFCOL").Value().AsString());
        if (!aceita(cpf)) continue;
        TCPF& c = cpfs[cpf];
        ++c.vinculos;
        if (c.nome.empty()) c.nome = sql->FN("BDNOMCOL").Value().AsString();
    }
    sql->CommandText("select distinct C.BDCPFCOL from KPX_EMP_TCOLCON C join KPXF_EMP_TCOLCON_MVINC MV on "
                     "(MV.BDCODEMP = C.BDCODEMP and MV.BDCODCOL = C.BDCODCOL) where coalesce(MV.BDREFFIM, 0) = 0 or MV.BDREFFIM >= ?",
                     CommandMode::Open, {referencia});
    for (sql->First(); !sql->Eof(); sql->Next()) {
        const std::string cpf = TKPXF_MVAUTMGR::CpfMascarado(sql->FN("BDCPFCOL").Value().AsString());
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
        const std::string cpf = sql->FN("BDCPF").Value().AsString();
        const int codigo = sql->FN("BDCODMVAUT").Value().AsInt32();
        const bool alterado = sql->FN("BDMODIFICADO").Value().AsString() == "TRUE";
        auto& u = ultima[cpf];
        if (codigo > u.first) u = {codigo, alterado};
        if (!alterado) semAlteracao.insert(cpf);
    }
    CPFsPorAutomacao grupos;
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
    if (r.rows.empty()) return {};
    const DbRow& c = r.rows.front();
    return {c[0].AsString() == "TRUE", c[1].AsString() == "TRUE", c[2].AsString() == "TRUE"};
}

}  // namespace pm
